#pragma once
// frmHelp ("FarmRisk Help"): the help text of the data directory, read afresh at every opening.

#include <QDialog>
#include <string>

class HelpDialog : public QDialog {
    Q_OBJECT

  public:
    HelpDialog(const QString& text, QWidget* mainWindow);
};

// Help, Contents: the help window, modal; a help file that is missing, empty, unreadable or too
// large gives a message saying so instead.
void ShowHelp(QWidget* mainWindow, const std::string& dataPath);
