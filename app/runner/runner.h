#pragma once
// farmrisk-script: plays a season script against the engine without a window and writes a
// transcript of every message, question and view. A question the script does not answer stops
// the run, so scripts stay explicit.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/print_device.h"
#include "season/script.h"

// Makes the printer a print command writes its PDF file with; nullptr with the error text when the
// file cannot be written.
using PdfPrinterFactory =
    std::function<std::unique_ptr<PrintDevice>(const std::string& path, std::string& error)>;

class JournalSink;
struct Session;

// What a replay counts as it goes, for a class's results: the trading days the player moved on,
// the orders the engine confirmed as executed and the margin calls it made.
struct ReplayTally {
    int days = 0;
    int orders = 0;
    int marginCalls = 0;
};

// How a journal's replay agreed with the figures the journal recorded as it was played.
struct FiguresCheck {
    int compared = 0;      // figures lines compared
    int mismatchLine = 0;  // the first that did not agree; 0 when all did
    std::string mismatch;  // what differed there
};

struct RunnerOptions {
    std::string dataPath;          // the data directory; empty: the bundled data set
    PdfPrinterFactory pdfPrinter;  // none: the print command cannot print
    // Where the season's journal goes, as the desktop program would write it; none: no journal.
    JournalSink* journal = nullptr;
    std::string journalStarted;  // the start time its header names
    // Where the season goes when the script has been played (a resumed season); none: nowhere.
    Session* finalSession = nullptr;
    // Where the first day of that season goes, for its review; left alone when the script never
    // reached one.
    std::optional<Session>* seasonStart = nullptr;
    ReplayTally* tally = nullptr;  // none: nothing is counted
    // Where a journal's figures check goes, the replay going on to the end; none: the first
    // figure that does not agree stops the replay as a fault of the journal.
    FiguresCheck* figures = nullptr;
};

// Plays the script; returns the process exit status (0 when the script ran to its end).
int RunScript(const std::vector<ScriptLine>& script, const RunnerOptions& options,
              std::ostream& transcript, std::ostream& errors);

// Lists every script command with its form and what it does, for --help.
void WriteScriptHelp(std::ostream& out);

// Reads the script text and plays it. A journal is read up to its last whole line, and only on
// the data set it was played on; its faults name the file. The figures it recorded are compared
// with the engine's after each action.
int RunScriptText(const std::string& text, const RunnerOptions& options, std::ostream& transcript,
                  std::ostream& errors, const std::string& fileName = "");
