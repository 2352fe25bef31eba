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

// One trade as its caller describes it: the order form, liquidation and exercise from the trading
// log, the trades of expiry and the closing-out at marketing.
struct TradeTicket {
    int side = 0;      // SIDE_BUY or SIDE_SELL
    int type = 0;      // TYPE_FUTURES, TYPE_PUT or TYPE_CALL
    int contract = 0;  // catalogue index of the futures contract (of the underlying for options)
    Currency price;    // futures price, or option premium per unit
    Currency strike;   // 0 for futures
    Currency premium;  // option premium per contract
    Currency margin;   // margin per contract a new position commits
    // Commission of the whole order, as the confirmation and the deposit prompt state it; each
    // contract traded is charged its own flat commission.
    Currency commission;
};

// Trades one contract of the ticket: offsets the first open opposite position or opens a new one.
void ExecuteOneContract(Session& s, Shell& shell, const TradeTicket& ticket);
// Trades `quantity` contracts of the ticket exactly as that many ExecuteOneContract calls in a row:
// the same positions offset in the same order, then the same new ones. The search for the next
// open opposite position goes on from where the last contract stopped, since the positions before
// it stay as they were, so an order costs one pass over the ledger and not one per contract.
void ExecuteContracts(Session& s, Shell& shell, const TradeTicket& ticket, int quantity);
// A futures trade at the price, committing the commodity's margin if it opens a position: the
// automatic liquidation at expiry and an option exercised or assigned at its strike.
TradeTicket FuturesTicket(const Session& s, int contract, int side, Currency price);

// Words of the status codes (0..4) and the type codes (1..3); "" for any other code.
const char* StatusWord(int status);
const char* TypeWord(int type);

bool IsOpen(const tPosition& p);
bool IsOption(const tPosition& p);
