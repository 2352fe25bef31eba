#pragma once
// The window manager's close request (the close box, Alt+F4) for a window that a modal dialog
// blocks. Qt passes such a request over without a word, so the main window's close box did
// nothing behind the login; this filter hands it to the window as a close event all the same,
// and the window decides what closing means under the dialog that is up. It reads the X11
// window system's messages; on another window system it filters nothing.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <cstdint>

class QWidget;

class BlockedCloseFilter : public QAbstractNativeEventFilter {
  public:
    // Filters the requests for window from now on, until it is destroyed.
    explicit BlockedCloseFilter(QWidget* window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    QPointer<QWidget> window_;
    std::uint32_t wmProtocols_ = 0;
    std::uint32_t wmDeleteWindow_ = 0;
};
