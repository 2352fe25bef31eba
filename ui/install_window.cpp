#include "ui/install_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/installed_count.h"
#include "ui/accessible.h"
#include "ui/data_installer.h"
#include "ui/install_progress.h"
#include "ui/placement.h"

namespace {

QFont SerifFont() {
    QFont f("Serif", 12);
    f.setStyleHint(QFont::Serif);
    return f;
}

// Keeps the window painted and the installer's progress flowing while waiting.
void Pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

enum class StallChoice { Wait, Continue, Stop };

StallChoice AskAfterStall(QWidget* parent, int count, int fullCount, bool installerRunning,
                          const QString& directory) {
    QMessageBox box(QMessageBox::Warning, "Installing Data Files",
                    QString("Only %1 of the %2 data files are in %3.\n\n"
                            "%4You may continue with the files that are there (some seasons may "
                            "not load), or stop FarmRisk.")
                        .arg(count)
                        .arg(fullCount)
                        .arg(directory)
                        .arg(installerRunning ? "The installer has not added a file for a while.  "
                                              : "The installer has finished.  "),
                    QMessageBox::NoButton, parent);
    QPushButton* wait =
        installerRunning ? box.addButton("&Wait Longer", QMessageBox::AcceptRole) : nullptr;
    QPushButton* cont = box.addButton("&Continue", QMessageBox::AcceptRole);
    QPushButton* stop = box.addButton("&Stop", QMessageBox::RejectRole);
    box.setDefaultButton(wait ? wait : cont);
    box.setEscapeButton(stop);
    box.exec();
    if (box.clickedButton() == stop) return StallChoice::Stop;
    if (wait && box.clickedButton() == wait) return StallChoice::Wait;
    return StallChoice::Continue;
}

}  // namespace

int CountDataFiles(const QString& directory) {
    return static_cast<int>(QDir(directory).entryList(QDir::Files | QDir::Hidden).size());
}

InstallWindow::InstallWindow(const QString& dataDirectory, QWidget* mainWindow)
    : QDialog(mainWindow), directory_(dataDirectory) {
    setObjectName("install");
    setWindowTitle("Installing Data Files");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* label1 = new QLabel("Installing Data Files Please Wait...", this);
    label1->setObjectName("Label1");
    percentshow_ = new QLabel("0% Installed", this);
    percentshow_->setObjectName("percentshow");
    for (QLabel* l : {label1, percentshow_}) {
        l->setFont(SerifFont());
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    file1_ = new QListWidget(this);
    file1_->setObjectName("File1");
    NameForReader(file1_, "Data files");
    file1_->setMaximumHeight(60);
    layout->addWidget(file1_);
    resize(310, 150);  // 4650 by 1320 twips, with room for the file list
    // Low over the main window, so the notices centred over it leave the progress in view.
    PlaceNearBottom(this, mainWindow);
}

int InstallWindow::Refresh(int fullCount) {
    const QStringList files = QDir(directory_).entryList(QDir::Files | QDir::Hidden);
    const int count = static_cast<int>(files.size());
    percentshow_->setText(QString("%1% Installed").arg(InstalledPercent(count, fullCount)));
    file1_->clear();
    file1_->addItems(files);
    repaint();
    return count;
}

void InstallWindow::ShowSuccess() {
    percentshow_->setText("Installation Successful");
    repaint();
}

InstallerCommand DefaultInstallerCommand() {
    return {QCoreApplication::applicationFilePath(), {kInstallDataOption}};
}

bool InstallDataFiles(const std::string& dataPath, QWidget* mainWindow,
                      const InstallerCommand& command) {
    QString directory = QString::fromStdString(dataPath);
    if (!directory.endsWith('/')) directory += '/';
    // A missing data directory is made here and filled by the installer. The working directory is
    // left alone: a data directory given relative to it must keep meaning the same place.
    QDir().mkpath(directory);
    if (CountDataFiles(directory) >= INSTALLED_FILE_COUNT) return true;

    InstallWindow window(directory, mainWindow);
    window.show();
    window.Refresh(INSTALLED_FILE_COUNT);

    // The installer is a separate program; FarmRisk goes on counting files while it works.
    auto* installer = new QProcess(QCoreApplication::instance());
    QObject::connect(installer, &QProcess::finished, installer, &QObject::deleteLater);
    installer->start(command.program,
                     command.arguments + QStringList{QFileInfo(directory).absoluteFilePath()});
    QPointer<QProcess> running(installer);
    const auto installerRunning = [&running] {
        return running && running->state() != QProcess::NotRunning;
    };

    Pause(500);
    QMessageBox::information(mainWindow, "FarmRisk",
                             "Installing Data Files Press [OK] to Continue");

    InstallWatch watch(INSTALLED_FILE_COUNT, kInstallStallMilliseconds);
    int elapsed = 0;
    for (;;) {
        const int count = window.Refresh(INSTALLED_FILE_COUNT);
        const InstallWatch::Step step = watch.Observe(count, elapsed, installerRunning());
        if (step == InstallWatch::Step::Done) break;
        if (step == InstallWatch::Step::Ask) {
            const StallChoice choice = AskAfterStall(mainWindow, count, INSTALLED_FILE_COUNT,
                                                     installerRunning(), directory);
            if (choice == StallChoice::Stop) return false;
            if (choice == StallChoice::Continue) return true;
            watch.KeepWaiting(elapsed);
        }
        Pause(kInstallPollMilliseconds);
        elapsed += kInstallPollMilliseconds;
    }
    window.ShowSuccess();
    Pause(500);
    return true;
}
