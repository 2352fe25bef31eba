#pragma once
// The data installation check and its window ("Installing Data Files"). When the data directory
// holds fewer files than the full data set, the installer program is started beside FarmRisk and
// the window follows the file count until the set is complete, or until the player, asked after a
// stall, chooses to continue with what is there or to stop.

#include <QDialog>
#include <QStringList>
#include <string>

class QLabel;
class QListWidget;

class InstallWindow : public QDialog {
    Q_OBJECT

  public:
    InstallWindow(const QString& dataDirectory, QWidget* mainWindow);
    // Counts the directory's files, shows the percentage and refreshes the file list.
    int Refresh(int fullCount);
    void ShowSuccess();

  private:
    QString directory_;
    QLabel* percentshow_;
    QListWidget* file1_;
};

// Files (not folders) directly in the directory.
int CountDataFiles(const QString& directory);

// The program that fills the data directory, with its arguments before the directory.
struct InstallerCommand {
    QString program;
    QStringList arguments;
};
// FarmRisk itself in its installer mode.
InstallerCommand DefaultInstallerCommand();

// The check of the start-up; false when the player chose to stop.
bool InstallDataFiles(const std::string& dataPath, QWidget* mainWindow,
                      const InstallerCommand& installer = DefaultInstallerCommand());
