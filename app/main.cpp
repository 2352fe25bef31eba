// FarmRisk: the desktop program.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include "core/session_state.h"
#include "core/startup.h"
#include "ui/qt_shell.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("FarmRisk");

    Session session;
    QMainWindow window;
    window.setWindowTitle("FarmRisk");
    auto* graph = new QLabel(&window);
    window.setCentralWidget(graph);
    window.resize(640, 440);
    window.show();

    QtShell shell(session, &window);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const auto seed = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    const int status =
        ProgramStart(session, shell, args, QDir::currentPath().toStdString(), seed);
    if (status >= 0) return status;
    graph->setPixmap(QPixmap::fromImage(shell.Image().Image()));
    return QApplication::exec();
}
