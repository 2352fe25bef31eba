#pragma once
// From launch to the first simulated day: the command line, the session reset, the start dialogs,
// the random season and the opening farm data, the contract catalogue and the mission text.

#include <cstdint>
#include <string>
#include <vector>

struct Session;
class Shell;

// Code words a teacher gives students to fix the commodity (first name) and the year (last name).
struct CommodityCodeWord {
    const char* word;
    int commodity;
};
extern const CommodityCodeWord kCommodityCodeWords[5];
struct YearCodeWord {
    const char* word;
    int year;
};
extern const YearCodeWord kYearCodeWords[17];
inline constexpr const char* kDebugSwitchWord = "TRACE";

// Returns the session to its initial values (start and restart).
void ResetSession(Session& s, Shell& shell);

// The command line: the first word is the data directory (default: current directory + "data/"),
// the word after it may be the debug switch.
void ParseCommandLine(Session& s, const std::vector<std::string>& args,
                      const std::string& currentDirectory);

// Login closed: a first name that is a commodity code word picks the commodity.
void CheckCodeWords(Session& s);
// Commodity dialog OK: the random commodity of the group chosen, grain or livestock.
void ApplyRandomCommodity(Session& s);
// The grain commodity for a draw r in 1..99: corn 1..32, soybeans 33..66, wheat 67..99.
int GrainCommodityForDraw(int r);

void InitializeStructures(Session& s);
void SelectYear(Session& s);
void InitializeData(Session& s);
// Returns false when the catalogue met a fatal fault (its message has been shown).
bool Initialize(Session& s, Shell& shell);
void Mission(Session& s, Shell& shell);
// With the debug switch on, shows the step's text and waits.
void Trace(Session& s, Shell& shell, const std::string& text);

inline constexpr const char* kExitQuestion = "Are you sure you want to exit FarmRisk?";
// The login was closed without its OK (Esc, the close box): true when the player confirms leaving
// FarmRisk. No is the default, so a stray key press never ends the program.
bool ConfirmQuitAtLogin(Shell& shell);

// The introduction, login and commodity dialogs, then the reveal timer, Initialize and Mission.
// Used at start-up and at restart. Returns the exit status when the program must end (0 when the
// player quit at the login, 1 when the season could not be started), or -1 when the season runs.
int RunStartDialogsAndInitialize(Session& s, Shell& shell);

// The whole program start; returns the process exit status to use if the program must end now,
// or -1 when the session is running.
int ProgramStart(Session& s, Shell& shell, const std::vector<std::string>& args,
                 const std::string& currentDirectory, std::uint64_t seed);

// Commodity word of the mission text and the printouts: "corn", "soybean", "wheat", "cattle",
// "hog".
const char* CommodityWord(int commodity);
