#pragma once
// frmIntro: the introduction shown at every start-up, without a title bar, near the bottom of the
// main window so the title picture stays in view. "C&redits" is the default button.

#include <QDialog>

#include "core/version.h"

class Shell;

// The credits message: the project's notice and the design, programming and sponsor blocks.
extern const char* const kCreditsText;
inline constexpr const char* kCreditsTitle = "FarmRisk " FARMRISK_VERSION " Credits";

class IntroDialog : public QDialog {
    Q_OBJECT

  public:
    IntroDialog(Shell& shell, QWidget* mainWindow);

  public slots:
    // There is no cancel button: Esc leaves the introduction open.
    void reject() override {}

  private:
    Shell& shell_;
};
