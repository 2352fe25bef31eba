#pragma once
// Form1 ("About FarmRisk"): product name and version, year and the project's notice.

#include <QDialog>

class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    explicit AboutDialog(QWidget* mainWindow);
};

void ShowAboutBox(QWidget* mainWindow);
