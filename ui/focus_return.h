#pragma once
// Gives the keyboard focus back when a dialog or message box closes. Some window managers leave
// no window active after a transient window goes away, and then the main window's access keys do
// nothing until the player clicks. The window that opened the dialog (the main window, or the
// dialog still open beneath a message box) is activated again.

#include <QObject>
#include <QPointer>

class QWidget;

class FocusReturn : public QObject {
    Q_OBJECT

  public:
    // Watches every dialog of the application on behalf of mainWindow.
    explicit FocusReturn(QWidget* mainWindow);
    // While suspended (the program is ending) nothing is activated.
    void Suspend() { suspended_ = true; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Activate(QPointer<QWidget> opener);

    QWidget* main_;
    bool suspended_ = false;
};
