#pragma once
// frmHelp ("FarmRisk Help"): the help text of the data directory, read afresh at every opening.

#include <QDialog>
#include <optional>
#include <string>

inline constexpr const char* kHelpFileName = "frhelp5.ans";

// The help file's lines, each followed by a line break; nothing when the file cannot be read.
std::optional<std::string> ReadHelpText(const std::string& dataPath);

class HelpDialog : public QDialog {
    Q_OBJECT

  public:
    HelpDialog(const QString& text, QWidget* mainWindow);
};

// Help, Contents: the help window, modal; a missing help file gives a message instead.
void ShowHelp(QWidget* mainWindow, const std::string& dataPath);
