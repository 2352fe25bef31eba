#include "ui/focus_return.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

FocusReturn::FocusReturn(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {
    qApp->installEventFilter(this);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && !suspended_) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow()) {
            QWidget* parent = dialog->parentWidget();
            Activate(parent ? parent->window() : main_);
        }
    }
    return QObject::eventFilter(watched, event);
}

void FocusReturn::Activate(QPointer<QWidget> opener) {
    // After the hide has run its course: the dialog's exec has returned and any window it
    // chose to open next is already up.
    QTimer::singleShot(0, this, [this, opener] {
        if (suspended_) return;
        QWidget* target = QApplication::activeModalWidget();
        if (!target) target = (opener && opener->isVisible()) ? opener.data() : main_;
        if (!target->isVisible()) return;
        target->activateWindow();
    });
}
