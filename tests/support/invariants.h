#pragma once
// The money and state invariants every step of a season must keep. A test keeps its own ledger of
// the money it moved (deposits, withdrawals, loans, repayments, the interest rule, the sale) and
// asks, after every action, whether the session still agrees with it and with itself.

#include <string>
#include <vector>

#include "core/currency.h"
#include "core/date.h"

struct Session;
struct tPosition;

// What the harness knows of the money of one season, kept from its own actions and never read
// back from the balances: the general account and the loan as they should stand, and what went
// into and out of the margin account by banking. Everything else the margin cash holds is
// derived from the position records (commissions, premiums, price differences of offsets).
struct MoneyLedger {
    Currency general;      // expected general account
    Currency loan;         // expected loan balance
    Currency deposits;     // moved from the general account into the margin account
    Currency withdrawals;  // moved from the margin account back
    Currency generalRate, loanRate;
    Date interestThrough;  // the latest day up to which interest has been accrued
    long production = 0;   // the season's inventory
    bool sold = false;
    Currency sale;  // what the sale should have brought
    // An order to sell options that was abandoned at the banking offer leaves one contract's
    // premium in the margin account until the next revaluation; 0 when none is pending.
    Currency provisionalPremium;

    // A season has just been initialised: the opening balances and the season's rates.
    void StartSeason(const Session& s);
    // Accrues one day of interest on the expected balances for every calendar day the latest day
    // has moved, and records the sale once the inventory is gone. Call before recording any other
    // flow and before every check: within a day step all interest comes before any other money.
    void Observe(const Session& s);

    void Deposit(Currency a);
    void Withdraw(Currency a);
    void Borrow(Currency a);
    void PayBack(Currency a);
};

// One day of interest at an annual rate on a 365-day year, held to the ten-thousandth.
Currency OneDayOfInterest(Currency balance, Currency annualRate);

// The margin-cash effect of one position record: the opening commission and premium, and for an
// offset position the closing commission and the price difference or the option's value.
Currency MarginCashFlow(const Session& s, const tPosition& p);

enum class Valuation {
    AsRecorded,  // check the margin account against the sums the last revaluation recorded
    Fresh,       // a revaluation has just run on this display: recompute every sum independently
};

// Every broken invariant, as a sentence; empty when the session is sound.
std::vector<std::string> CheckInvariants(const Session& s, const MoneyLedger& ledger,
                                         Valuation valuation = Valuation::AsRecorded);

// The margin a position commits: its margin per contract, plus what it has lost once it is
// beyond the maintenance level (the margin plus its gain below three quarters of the margin).
Currency CommittedMargin(Currency margin, Currency gain);
