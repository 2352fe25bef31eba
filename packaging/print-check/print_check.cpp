// farmrisk-print-check: prints a page as the desktop program prints, through the print support
// module found from where this program is, and saves it from the print preview as a PDF file.
// packaging/check-installed.sh copies it beside the installed programs and runs it offscreen, to
// show that the installation's module loads and prints. Not installed.
//   farmrisk-print-check PDF-FILE

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/print_device.h"
#include "ui/print_module.h"
#include "ui/print_window.h"

namespace {

// The mapped file whose path ends with name, or "".
std::string Mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const auto path = line.find('/');
        if (path == std::string::npos) continue;
        const std::string file = line.substr(path);
        if (file.find(name) != std::string::npos) return file;
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: farmrisk-print-check PDF-FILE\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QString pdf = QString::fromLocal8Bit(argv[1]);
    if (!Mapped("libQt6PrintSupport").empty()) {
        std::fprintf(stderr,
                     "farmrisk-print-check: Qt's print support is loaded before printing\n");
        return 1;
    }
    // The player's part: Save as PDF in the preview, then the file's name in the file dialog.
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (auto* message = qobject_cast<QMessageBox*>(modal)) {
            std::fprintf(stderr, "farmrisk-print-check: %s\n", qPrintable(message->text()));
            message->reject();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // Typed in, as the player would.
            if (auto* name = files->findChild<QLineEdit*>("fileNameEdit")) name->setText(pdf);
            QMetaObject::invokeMethod(files, "accept");
        } else if (modal->objectName() == "PrintPreview") {
            // Queued: the file dialog's own loop then runs outside this timer's turn.
            if (auto* save = modal->findChild<QAction*>("actSavePdf"))
                QMetaObject::invokeMethod(save, &QAction::trigger, Qt::QueuedConnection);
        }
    });
    player.start(50);
    const bool printed = PrintToSystem(nullptr, [](PrintDevice& device) {
        device.Text(0, 0, "FarmRisk print check");
        device.EndJob();
    });
    player.stop();
    const std::string module = Mapped(kPrintSupportFileName);
    if (!printed || module.empty() || Mapped("libQt6PrintSupport").empty()) {
        std::fprintf(stderr, "farmrisk-print-check: nothing was printed\n");
        return 1;
    }
    std::printf("printed through %s\n", module.c_str());
    return 0;
}
