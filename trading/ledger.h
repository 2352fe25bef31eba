#pragma once
// The position ledger: every contract traded is one record, and every trade of one contract goes
// through ExecuteOneContract, which offsets the first open opposite position or opens a new one.

struct Session;
class Shell;

// True once the exercise is over: grain from the ready instant + 9 months + 7 days, livestock from
// the ready instant + 7 days.
bool IsExerciseOver(const Session& s);

inline constexpr const char* kExerciseOverMessage =
    "You must exit and restart this program to begin a new hedging exercise.";
inline constexpr const char* kAlreadyMarketedMessage =
    "You have already marketed your inventory.  You must restart Farmrisk to continue.";

// Trades one contract described by the trade parameter block of the session.
void ExecuteOneContract(Session& s, Shell& shell);

// Words of the status codes (0..4) and the type codes (1..3).
const char* StatusWord(int status);
const char* TypeWord(int type);
