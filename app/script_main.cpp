// farmrisk-script: plays a season script headless and prints the transcript.

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/runner/results.h"
#include "app/runner/runner.h"
#include "app/runner/strategies.h"
#include "core/version.h"
#include "season/data_location.h"
#include "season/journal_file.h"

#ifdef FARMRISK_SCRIPT_PDF
#include <QBuffer>
#include <QGuiApplication>
#include <memory>

#include "ui/image_canvas.h"
#include "ui/print_device_qt.h"
#include "ui/replace_file.h"

namespace {

// Fonts need a GUI application, made at the first print or picture; nothing is shown, so the
// offscreen platform serves.
void EnsureGuiApplication(std::unique_ptr<QGuiApplication>& app) {
    static int argc = 1;
    static char name[] = "farmrisk-script";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
}

// The print command writes its PDF with the desktop program's printer.
PdfPrinterFactory PdfPrinter(std::unique_ptr<QGuiApplication>& app) {
    return [&app](const std::string& path, std::string&) -> std::unique_ptr<PrintDevice> {
        EnsureGuiApplication(app);
        return MakePdfPrintDevice(path);
    };
}

// A picture drawn as the graph window draws, saved whole or not at all.
PngWriter PictureWriter(std::unique_ptr<QGuiApplication>& app) {
    return [&app](const std::string& path, int width, int height,
                  const std::function<void(Canvas&)>& draw) -> std::optional<std::string> {
        EnsureGuiApplication(app);
        ImageCanvas canvas(QSize(width, height));
        draw(canvas);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!canvas.Image().save(&buffer, "PNG")) return std::string("the picture was not made");
        return ReplaceFileContents(path, std::string_view(bytes.constData(), bytes.size()));
    };
}

}  // namespace
#endif

namespace {
constexpr const char* kUsage =
    "usage: farmrisk-script [--data DIRECTORY] [--journal OUT] SCRIPT\n"
    "       farmrisk-script [--data DIRECTORY] --results FILE|DIR ... [--csv OUT]\n"
    "              [--pdf OUT]\n"
    "       farmrisk-script [--data DIRECTORY] --strategies [--commodity NAME] [--csv OUT]\n"
    "              [--plot OUT.pdf|OUT.png] [--jobs N]\n";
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
    bool strategies = false;
    StrategiesRun sweep;
#ifdef FARMRISK_SCRIPT_PDF
    sweep.pngWriter = PictureWriter(app);
#endif
    bool sweepOptions = false;  // --commodity, --plot or --jobs, which only --strategies takes
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--results") {
            results = true;
        } else if (arg == "--strategies") {
            strategies = true;
        } else if (arg == "--commodity" && i + 1 < argc) {
            sweep.commodity = argv[++i];
            sweepOptions = true;
        } else if (arg == "--plot" && i + 1 < argc) {
            sweep.plotPath = argv[++i];
            sweepOptions = true;
        } else if (arg == "--jobs" && i + 1 < argc) {
            const std::string n = argv[++i];
            sweep.jobs =
                n.find_first_not_of("0123456789") == std::string::npos && !n.empty() && n.size() < 5
                    ? std::stoi(n)
                    : 0;
            if (sweep.jobs < 1) {
                std::cerr << "farmrisk-script: --jobs " << n
                          << ": a number of threads, 1 or more\n";
                return 2;
            }
            sweepOptions = true;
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
                   "prints them as a table to a PDF file.\n"
                   "--strategies plays the routine strategies over every season the teachers'\n"
                   "code words reach (grain 1980-1995, livestock 1980-1996; --commodity NAME:\n"
                   "one of corn, soybeans, wheat, cattle or hogs), each season on a thread of\n"
                   "its own (--jobs N threads; one for each core unless given), with no player:\n"
                   "'No pricing, first sale day' sells on the first day the crop may be sold;\n"
                   "'No pricing, forced sale' holds it until the season forces the sale;\n"
                   "'Routine short hedge' sells futures for the crop on the season's first day\n"
                   "in the first month whose futures still trade on the first sale day;\n"
                   "'Routine put floor' buys at-the-money puts as soon as they are offered, in\n"
                   "the first month whose options trade on the first sale day; both sell the\n"
                   "crop and close out on the first sale day, the day the no-pricing baseline\n"
                   "sells. It prints the net profit per unit of expected production (dollars\n"
                   "per bu. or cwt., to the tenth of a cent) by season and strategy, then for\n"
                   "each commodity every strategy's mean, sample standard deviation, worst\n"
                   "season and the seasons it beat the first-sale-day baseline. --csv OUT\n"
                   "writes one row per season and strategy, --plot OUT.pdf or OUT.png draws\n"
                   "each strategy's seasons as dots over a box of the quartiles with the mean\n"
                   "marked.\n\n";
            WriteScriptHelp(std::cout);
            return 0;
        } else if (scriptPath.empty()) {
            scriptPath = arg;
        } else {
            std::cerr << "farmrisk-script: one script at a time\n";
            return 2;
        }
    }
    const bool usage =
        strategies ? results || !scriptPath.empty() || !journalPath.empty() || !run.pdfPath.empty()
        : results
            ? run.arguments.empty() || !scriptPath.empty() || !journalPath.empty() || sweepOptions
            : scriptPath.empty() || !run.csvPath.empty() || !run.pdfPath.empty() || sweepOptions;
    if (usage) {
        std::cerr << kUsage;
        return 2;
    }
    if (options.dataPath.empty()) {
        // An installed runner plays on the data set installed with it.
        const std::string installed = InstalledDataDirectory(ProgramDirectory());
        if (HoldsDataSet(installed)) options.dataPath = installed;
    }
    if (strategies) {
        sweep.csvPath = run.csvPath;
        return RunStrategies(sweep, options, std::cout, std::cerr);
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
