#include "ui/blocked_close.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace {
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}
}  // namespace

BlockedCloseFilter::BlockedCloseFilter(QWidget* window) : window_(window) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    wmProtocols_ = Atom(x11->connection(), "WM_PROTOCOLS");
    wmDeleteWindow_ = Atom(x11->connection(), "WM_DELETE_WINDOW");
    if (wmProtocols_ != XCB_ATOM_NONE && wmDeleteWindow_ != XCB_ATOM_NONE)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

bool BlockedCloseFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !window_) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    if (request->format != 32 || request->type != wmProtocols_ ||
        request->data.data32[0] != wmDeleteWindow_ ||
        request->window != static_cast<xcb_window_t>(window_->winId()))
        return false;
    // A window no dialog blocks gets the request from Qt itself.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window_) return false;
    // Delivered once the window system's message is handled: the window may ask a question.
    QTimer::singleShot(0, window_, [window = window_] {
        if (!window) return;
        QCloseEvent close;
        QCoreApplication::sendEvent(window, &close);
    });
    return true;
}
