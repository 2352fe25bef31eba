// FarmRisk: the desktop program. Started with --install-data DIRECTORY it is instead the data
// installer that fills a data directory from the bundled market data set.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <cstring>

#include "core/session_state.h"
#include "ui/data_installer.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kInstallDataOption) == 0) {
        QCoreApplication installer(argc, argv);
        return RunDataInstaller(QString::fromLocal8Bit(argv[2]),
                                DataBundleCandidates(QCoreApplication::applicationDirPath()));
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("FarmRisk");

    Session session;
    MainWindow window(session);
    window.show();

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const auto seed = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    const int status = window.Start(args, QDir::currentPath().toStdString(), seed);
    if (status >= 0) return status;
    return QApplication::exec();
}
