#pragma once
// frmLogin: the player's name. Every change of a box is copied into the session at once, so after
// a restart the names typed before stay held until a box is edited.

#include <QDialog>

struct Session;
class Shell;
class QLineEdit;

inline constexpr const char* kNameMissingMessage = "You must enter your name.";

class LoginDialog : public QDialog {
    Q_OBJECT

  public:
    LoginDialog(Session& session, Shell& shell, QWidget* mainWindow);

  public slots:
    // Esc and the close box ask whether to quit FarmRisk; on No the login stays.
    void reject() override;

  private:
    void OnOk();

    Session& s_;
    Shell& shell_;
};
