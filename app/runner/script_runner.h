#pragma once
// The runner's inside: the session a script plays, the shell that answers the engine's questions
// and opens its windows from the script, and the table of script commands.

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/runner/runner.h"
#include "core/recording_shell.h"
#include "core/session_state.h"
#include "season/journal.h"

namespace runner {

// Ends the run: a fault of the script (an unanswered question, an unknown command, ...), or with
// status 1 something the program could not do that the script relies on (a print that failed).
struct ScriptStop {
    std::string message;
    int status = 2;
};

using Words = std::vector<std::string>;

class ScriptRunner;

// How the journal records a command: not at all (a view, a setting), as the line itself, or step
// by step as the handler goes (next 20 is twenty Next Day presses, each on its own day).
enum class Journaled { No, Line, Steps };

// When a command may come, and what it does to the answers given before it.
enum class CommandPhase {
    Setting,   // before the season starts (seed, data, login, choose)
    Queueing,  // answers and window actions kept for the commands that follow
    Playing,   // starts the season if it has not started
};

struct ScriptCommand {
    const char* name;
    const char* usage;     // the command's form, in --help and in the usage error
    const char* help;      // what it does, for --help
    std::size_t minWords;  // with the command's name
    CommandPhase phase;
    void (ScriptRunner::*run)(const Words& w);
    Journaled journaled = Journaled::Line;
};

class ScriptRunner {
  public:
    ScriptRunner(const RunnerOptions& options, std::ostream& out);

    // Returns the exit status; throws ScriptStop on a fault of the script.
    int Run(const std::vector<ScriptLine>& script);
    // The figures a journal recorded, each compared with the engine's once the command line it
    // follows has been played.
    void ExpectFigures(const std::vector<RecordedFigures>& recorded);
    int Line() const { return line_; }
    const Session& State() const { return s_; }
    // The season and its first day handed over whole at the end of a run (a copy would write out
    // every empty day of the quote tables).
    Session TakeState() { return std::move(s_); }
    std::optional<Session> TakeSeasonStart() { return std::move(seasonStart_); }
    const std::optional<Session>& SeasonStart() const { return seasonStart_; }

    // Every command a script line may start with, in the order --help lists them.
    static std::span<const ScriptCommand> Commands();

    // The ports, as the shell hands them over.
    void Transcribe(const RecordedMessage& m);
    MsgAnswer ScriptAnswer(const RecordedMessage& question);
    void Login();
    void CommodityChoice();
    void AccountWindow(bool withLiquidate);
    void TradingLogWindow();
    void OrderFormWindow();
    void PrintOptionsWindow();
    void ReportWindow(const std::string& text, const std::string& previous);
    void MainWindowClosed() { mainClosed_ = true; }
    void Financial();

  private:
    static const ScriptCommand* Find(const std::string& name);
    // Returns the exit status when the program ended, -1 when the script goes on.
    int Command(const ScriptCommand* command, const Words& w);
    void EnsureStarted();
    void CheckFigures(int commandLine);
    void AfterMainWindowClosed();
    std::string WithoutDataPath(std::string text) const;
    // The journal: a player action begins on the latest day.
    void Record(Words words);
    std::vector<Words> TakeActions(std::optional<std::vector<Words>>& pending,
                                   std::deque<std::vector<Words>>& queue, const char* window,
                                   const char* unexpected);

    // The commands' handlers.
    void Seed(const Words& w);
    void DataDirectory(const Words& w);
    void LoginNames(const Words& w);
    void Choose(const Words& w);
    void Answer(const Words& w);
    void When(const Words& w);
    void Start(const Words& w);
    void Next(const Words& w);
    void Browse(const Words& w);
    void Contract(const Words& w);
    void Order(const Words& w);
    void Bank(const Words& w);
    void Trade(const Words& w);
    void Scroll(const Words& w);
    void Pick(const Words& w);
    void LogCommand(const Words& w);
    void Market(const Words& w);
    void Report(const Words& w);
    void Show(const Words& w);
    void Status(const Words& w);
    void Print(const Words& w);
    void Exit(const Words& w);

    // What the script does in the windows the engine opens.
    void RunAccountActions(const std::vector<Words>& actions, bool withLiquidate);
    void RunLogActions(const std::vector<Words>& actions);
    void RunTradeActions(const std::vector<Words>& actions);

    Session s_;
    RecordingShell shell_;
    std::ostream& out_;
    std::string dataPath_;
    std::uint64_t seed_ = 1;
    std::optional<Words> login_;
    int choice_ = 0;
    bool started_ = false, mainClosed_ = false, ended_ = false;
    int endStatus_ = 0;
    int line_ = 0;
    std::deque<MsgAnswer> answers_;
    std::deque<std::vector<Words>> accountQueue_, logQueue_, printQueue_, tradeQueue_;
    std::optional<std::vector<Words>> pendingAccount_, pendingLog_, pendingTrade_;
    std::optional<Words> pendingOrder_;
    std::optional<std::vector<Words>> pendingPrint_;
    PdfPrinterFactory pdfPrinter_;
    std::string previous_;
    std::optional<SeasonJournal> journal_;
    // The season's first day, which the review plays the routine strategies from.
    std::optional<Session> seasonStart_;
    std::string journalStarted_;
    ReplayTally* tally_ = nullptr;
    std::map<int, RecordedFigures> expected_;  // by the command line each follows
    FiguresCheck* figures_ = nullptr;
};

// A window action may end with the answers to the questions it raises, in the order they are
// asked: "deposit 3000 yes", "exercise 1 yes yes". Takes them off the action.
std::vector<MsgAnswer> TrailingAnswers(Words& a);

// A count argument (next 20): `fallback` when the word is missing.
int Count(const Words& w, std::size_t at, int fallback = 1);

}  // namespace runner
