// farmrisk-script: plays a season script headless and prints the transcript.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/runner/runner.h"

#ifdef FARMRISK_SCRIPT_PDF
#include <QGuiApplication>
#include <memory>

#include "ui/print_device_qt.h"

namespace {

// The print command writes its PDF with the desktop program's printer. Fonts need a GUI
// application, made at the first print; nothing is shown, so the offscreen platform serves.
PdfPrinterFactory PdfPrinter(std::unique_ptr<QGuiApplication>& app) {
    return [&app](const std::string& path, std::string&) -> std::unique_ptr<PrintDevice> {
        static int argc = 1;
        static char name[] = "farmrisk-script";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        }
        return MakePdfPrintDevice(path);
    };
}

}  // namespace
#endif

int main(int argc, char** argv) {
    RunnerOptions options;
#ifdef FARMRISK_SCRIPT_PDF
    std::unique_ptr<QGuiApplication> app;
    options.pdfPrinter = PdfPrinter(app);
#endif
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc) {
            options.dataPath = argv[++i];
            if (options.dataPath.back() != '/') options.dataPath += '/';
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: farmrisk-script [--data DIRECTORY] SCRIPT\n"
                         "Plays a season script against the engine and prints the transcript.\n\n";
            WriteScriptHelp(std::cout);
            return 0;
        } else if (scriptPath.empty()) {
            scriptPath = arg;
        } else {
            std::cerr << "farmrisk-script: one script at a time\n";
            return 2;
        }
    }
    if (scriptPath.empty()) {
        std::cerr << "usage: farmrisk-script [--data DIRECTORY] SCRIPT\n";
        return 2;
    }
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        std::cerr << "farmrisk-script: cannot read " << scriptPath << "\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return RunScriptText(text.str(), options, std::cout, std::cerr);
}
