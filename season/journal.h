#pragma once
// The session journal: the season written down as a season script while it is played, so that
// farmrisk-script replays it to the same figures. A header of comment lines names the format, the
// program, the data set and the start; then come the seed, the login and the commodity choice, and
// every player action as a script line with the day it happened on as a comment. The answers to
// the questions an action raised, and what the player did in the windows the engine opened by
// itself (a margin call's Account Management), come on lines of their own just before the action,
// which is the order the script reader wants them in. After each action of a season a comment
// line holds the farm's money as the action left it (the accounts, the loan and the Financial
// Position's net profit), so a replay can tell where it parts from the season as it was played.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/shell.h"
#include "core/version.h"

// The journal's file name extension: a journal is a season script of its own kind.
inline constexpr const char* kJournalExtension = ".farmrisk";
// Format 2 records the figures after each action; format 1 journals, without them, still replay.
inline constexpr int kJournalFormat = 2;

// Where the journal's lines go. The desktop program's sink makes each write durable before it
// returns; a test's sink keeps them in memory.
class JournalSink {
  public:
    virtual ~JournalSink() = default;
    // Whole lines, each ending in a line feed.
    virtual void Write(const std::string& lines) = 0;
};

struct JournalHeader {
    std::string programVersion = kProgramVersion;
    std::string dataFingerprint;  // DataSetFingerprint of the data directory
    std::string started;          // "2026-12-24 21:05:00 UTC"
};

// A fingerprint of every file in the data directory, names and contents, in name order: two data
// sets that give a season different figures have different fingerprints. Empty when the
// directory cannot be read.
std::string DataSetFingerprint(const std::string& dataPath);

// The script word of a banking operation (BANK_DEPOSIT .. BANK_PAY_BACK): "deposit", ...
const char* BankingActionWord(int operation);

struct Session;

// The name a season is handed in under: the player's name, the commodity and the season's year,
// "Ann-Lee-corn-1985.farmrisk"; characters a file name should not hold become '-'.
std::string SeasonFileName(const Session& s);

// A day as a journal's pick line names it: "1985-04-10".
std::string IsoDay(Date day);

// "2026-12-24 21:05:00 UTC", the header's start time.
std::string JournalStartTime();

// True when the text is a journal: it opens with the journal's first header line.
bool IsJournal(std::string_view text);
// The last line of a journal whose program closed with it.
inline constexpr const char* kJournalClosedLine = "# closed";
// True when the journal's program closed with it (false after a crash or a kill).
bool JournalClosed(std::string_view text);

// A journal cut off by a crash: the text up to its last whole action. An action's answers and
// window lines come before it, so whole lines after the last action line are left out too.
std::string_view WholeActions(std::string_view text);

struct JournalFault {
    int line = 0;
    std::string message;
};

// The figures line: "# figures general $98,123.45; margin $2,000.00; loan $0.00; net profit
// -$1,234.56". Names and amounts as the Account Management and Financial Position windows show
// them, to the cent.
inline constexpr std::string_view kFiguresMark = "# figures ";
std::string JournalFiguresLine(const Session& s);

// A figures line of a journal, and the command line it follows (the action it was taken after).
struct RecordedFigures {
    int line = 0;
    int after = 0;
    std::string figures;  // the line without its mark
};
std::vector<RecordedFigures> ReadRecordedFigures(std::string_view text);

// The first recorded figure the session does not show the same ("general account $98,100.00
// replayed, $98,123.45 recorded"); nothing when all agree. A figure this program does not know
// (a later program's) is passed over, but a line that is not figures, or names none this program
// knows, is a difference too.
std::optional<std::string> FiguresDiffer(const std::string& recorded, const Session& s);

// What makes the journal unfit to replay on this data set: a newer format, another data set.
std::optional<JournalFault> CheckJournalHeader(std::string_view text,
                                               const std::string& dataFingerprint);

struct PrintWindowModel;

// A printout made in the print window, as the journal's print window line names it: "printed",
// then "info", "review" and "graphs" with each contract graphed, as the window's boxes and list
// chose them. A replay prints the same pages to nothing: the season changes as the printing
// changed it, and no file is written in the student's folders a second time.
std::vector<std::string> JournalPrintedWords(const PrintWindowModel& w);

class SeasonJournal {
  public:
    // With a season, each action is followed by its figures once the season has begun.
    explicit SeasonJournal(JournalSink& sink, const Session* season = nullptr)
        : sink_(sink), season_(season) {}

    // The header and the seed the start-up draws with.
    void Begin(const JournalHeader& header, std::uint64_t seed);

    // A player action starts (completing the one before): its script words and the day it
    // happened on, as "ddd m/d/yy".
    void Action(std::vector<std::string> words, std::string day);
    // Sets the day of the action in progress (the start's day is known only once it is over).
    void SetDay(std::string day) { day_ = std::move(day); }
    // Writes the action in progress, after its logins, answers and window actions.
    void Complete();
    // The program closed with the season: the journal is complete.
    void Close();

    // What happened during the action in progress.
    void Login(const std::string& first, const std::string& last, const std::string& middle);
    void Choose(int group);  // GROUP_GRAIN or GROUP_LIVESTOCK
    void Answer(MsgAnswer answer);
    // A window the engine opened during the action ("account", "log", "print") and what was
    // done there, action by action.
    void Window(const std::string& window, const std::vector<std::vector<std::string>>& actions);

  private:
    JournalSink& sink_;
    const Session* season_;
    bool inAction_ = false;
    std::vector<std::string> words_;
    std::string day_;
    std::string settings_;  // login and choose lines
    std::vector<std::string> answers_;
    std::string windows_;  // when lines
};
