// farmrisk-script: plays a season script headless and prints the transcript.

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/runner/results.h"
#include "app/runner/runner.h"
#include "core/version.h"
#include "season/data_location.h"
#include "season/journal_file.h"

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

namespace {
constexpr const char* kUsage =
    "usage: farmrisk-script [--data DIRECTORY] [--journal OUT] SCRIPT\n"
    "       farmrisk-script [--data DIRECTORY] --results FILE|DIR ... [--csv OUT]\n"
    "              [--pdf OUT]\n";
}  // namespace

int main(int argc, char** argv) {
    RunnerOptions options;
#ifdef FARMRISK_SCRIPT_PDF
    std::unique_ptr<QGuiApplication> app;
    options.pdfPrinter = PdfPrinter(app);
#endif
    std::string scriptPath, journalPath;
    bool results = false;
    ResultsRun run;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--results") {
            results = true;
        } else if (arg == "--csv" && i + 1 < argc) {
            run.csvPath = argv[++i];
        } else if (arg == "--pdf" && i + 1 < argc) {
            run.pdfPath = argv[++i];
        } else if (results && arg.rfind("--", 0) != 0) {
            run.arguments.push_back(arg);
        } else if (arg == "--journal" && i + 1 < argc) {
            journalPath = argv[++i];
        } else if (arg == "--data" && i + 1 < argc) {
            options.dataPath = argv[++i];
            if (options.dataPath.back() != '/') options.dataPath += '/';
        } else if (arg == "--version") {
            std::cout << "farmrisk-script (FarmRisk) " << kProgramVersion << "\n";
            return 0;
        } else if (arg == "--help" || arg == "-h") {
            std::cout
                << kUsage << "       farmrisk-script --version\n"
                << "Plays a season script against the engine and prints the transcript.\n"
                   "--journal OUT writes the season's journal to OUT as the desktop program\n"
                   "writes it while the season is played; farmrisk-script OUT replays it.\n"
                   "--results FILE|DIR ... replays every season journal given (a folder: every\n"
                   "*.farmrisk in it) and prints one row per season, sorted by rate of return;\n"
                   "a journal that does not replay gets a row naming its file and line, one\n"
                   "whose replay does not match the figures it recorded says so with the line,\n"
                   "and the exit status is 1. --csv OUT writes the rows as CSV too, --pdf OUT\n"
                   "prints them as a table to a PDF file.\n\n";
            WriteScriptHelp(std::cout);
            return 0;
        } else if (scriptPath.empty()) {
            scriptPath = arg;
        } else {
            std::cerr << "farmrisk-script: one script at a time\n";
            return 2;
        }
    }
    if (results ? run.arguments.empty() || !scriptPath.empty() || !journalPath.empty()
                : scriptPath.empty() || !run.csvPath.empty() || !run.pdfPath.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (options.dataPath.empty()) {
        // An installed runner plays on the data set installed with it.
        const std::string installed = InstalledDataDirectory(ProgramDirectory());
        if (HoldsDataSet(installed)) options.dataPath = installed;
    }
    if (results) {
        // Progress is for a teacher watching; a pipe or a log file gets only the table.
        run.progress = isatty(STDERR_FILENO) == 1;
        return RunResults(run, options, std::cout, std::cerr);
    }
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        std::cerr << "farmrisk-script: cannot read " << scriptPath << "\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    JournalFile journal;
    if (!journalPath.empty()) {
        if (!journal.Open(journalPath, false)) {
            std::cerr << "farmrisk-script: cannot write " << journalPath << ": " << journal.Error()
                      << "\n";
            return 2;
        }
        options.journal = &journal;
        options.journalStarted = JournalStartTime();
    }
    const int status = RunScriptText(text.str(), options, std::cout, std::cerr, scriptPath);
    if (!journal.Error().empty()) {
        std::cerr << "farmrisk-script: cannot write " << journalPath << ": " << journal.Error()
                  << "\n";
        return status == 0 ? 1 : status;
    }
    return status;
}
