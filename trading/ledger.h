#pragma once
// The position ledger: every contract traded is one record, and every trade of one contract goes
// through ExecuteOneContract, which offsets the first open opposite position or opens a new one.

#include "core/currency.h"

struct Session;
struct tPosition;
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

// One contract as the parameter block describes it.
struct TradeOrder {
    int contract = 0;
    int side = 0;  // SIDE_BUY or SIDE_SELL
    int type = 0;  // TYPE_FUTURES, TYPE_PUT or TYPE_CALL
    Currency strike;
    Currency price;    // futures price or premium per unit
    Currency margin;   // margin per contract a new position commits
    Currency premium;  // premium per contract (options)
};
// Fills the parameter block from the order and runs ExecuteOneContract.
void ExecuteTradeOrder(Session& s, Shell& shell, const TradeOrder& order);

// Words of the status codes (0..4) and the type codes (1..3); "" for any other code.
const char* StatusWord(int status);
const char* TypeWord(int type);

bool IsOpen(const tPosition& p);
bool IsOption(const tPosition& p);
