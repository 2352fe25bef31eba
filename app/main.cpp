// FarmRisk: the desktop program. Started with --install-data DIRECTORY it is instead the data
// installer that fills a data directory from the bundled market data set.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <cstring>
#include <iostream>
#include <utility>

#include "app/season_files.h"
#include "core/session_state.h"
#include "core/version.h"
#include "season/data_location.h"
#include "season/journal.h"
#include "season/startup.h"
#include "ui/data_installer.h"
#include "ui/deferred_icon_style.h"
#include "ui/main_window.h"

namespace {

const char* const kUsage =
    "usage: farmrisk [DATA-DIRECTORY] [TRACE] [SEASON.farmrisk]\n"
    "       farmrisk --install-data DIRECTORY\n"
    "       farmrisk --version\n"
    "Plays one season of the FarmRisk price-risk management exercise.\n"
    "DATA-DIRECTORY is the market data set to play on; without it, data/ of the\n"
    "current directory when that holds a data set, else the data set installed\n"
    "with FarmRisk. TRACE shows every start-up step in a message box.\n"
    "SEASON.farmrisk is a saved season to open and play on.\n"
    "--install-data copies the bundled data set into DIRECTORY, leaving the files\n"
    "already there alone; the installation check of the start-up runs it.\n";

// The menu's icon for the windows too: from the icon theme, or from the icons installed beside the
// program when its prefix is not one the theme searches.
QIcon ProgramIcon() {
    QIcon icon = QIcon::fromTheme("farmrisk");
    if (!icon.isNull()) return icon;
    const QDir icons(QCoreApplication::applicationDirPath() + "/../share/icons/hicolor");
    for (const QString& size : icons.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString png = icons.filePath(size + "/apps/farmrisk.png");
        if (QFileInfo::exists(png)) icon.addFile(png);
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "farmrisk (FarmRisk) " << kProgramVersion << "\n";
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], kInstallDataOption) == 0) {
        QCoreApplication installer(argc, argv);
        return RunDataInstaller(QString::fromLocal8Bit(argv[2]),
                                DataBundleCandidates(QCoreApplication::applicationDirPath()));
    }

    QApplication app(argc, argv);
    QApplication::setStyle(new DeferredIconStyle);
    QApplication::setApplicationName("FarmRisk");
    QApplication::setApplicationVersion(kProgramVersion);
    QApplication::setDesktopFileName("farmrisk");
    QApplication::setWindowIcon(ProgramIcon());

    // A season file (the desktop's "open with") is opened; every other word is the start-up's.
    // One that cannot be read is still the season file, told as such, and never taken for the
    // data directory.
    std::vector<std::string> args;
    QString seasonFile;
    for (int i = 1; i < argc; ++i) {
        const QString word = QString::fromLocal8Bit(argv[i]);
        if (seasonFile.isEmpty() && word.endsWith(kJournalExtension))
            seasonFile = QFileInfo(word).absoluteFilePath();
        else
            args.emplace_back(argv[i]);
    }
    const std::string currentDirectory = QDir::currentPath().toStdString();
    args = WithDefaultDataDirectory(args, currentDirectory,
                                    QCoreApplication::applicationDirPath().toStdString());
    Session session;
    Session probe;
    ParseCommandLine(probe, args, currentDirectory);
    std::optional<Unfinished> unfinished = FindUnfinished(probe.gsDataPath);

    MainWindow window(session);
    window.SetSeasonOpener(
        [&window, &session](const QString& path) { ChooseSeasonToOpen(window, session, path); });
    window.show();
    if (!seasonFile.isEmpty() && OpenSeasonFile(window, session, seasonFile, probe.gsDataPath))
        return QApplication::exec();
    if (unfinished && OfferResume(*unfinished, &window)) {
        session = std::move(unfinished->season);
        window.ShowResumedSeason();
        window.SetSeasonStart(unfinished->start ? &*unfinished->start : nullptr);
        window.EnableJournal(unfinished->path.toStdString(), WholeActions(unfinished->text).size());
        unfinished.reset();  // the window holds the season and its first day now
        return QApplication::exec();
    }
    QDir().mkpath(SeasonsFolder());
    window.EnableJournal(NewJournalPath().toStdString());
    const auto seed = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    const int status = window.Start(args, currentDirectory, seed);
    if (status >= 0) return status;
    return QApplication::exec();
}
