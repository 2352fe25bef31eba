#pragma once
// What the order form offers on the latest day: the contract months that trade, whether puts and
// calls may be chosen, and the ladder of six strikes with their premiums. Plain functions the
// order window calls; they return what the window shows.

#include <string>
#include <vector>

#include "core/currency.h"

struct Session;
class Shell;

inline constexpr const char* kContractExpiredCompleteMessage =
    "The current contract has expired.  The simulation is complete.";
inline constexpr const char* kContractExpiredChooseMessage =
    "The current contract has expired.  You must choose a different contract to display.";

struct OrderContractEntry {
    std::string text;  // sDescription
    int contract = 0;  // catalogue index (the entry's item data)
};
struct OrderContractList {
    std::vector<OrderContractEntry> entries;
    int selected = -1;  // list position to select; -1 when no contract trades on the latest day
};
// Every contract whose first Monday and last quote enclose the latest day, in catalogue order;
// the displayed contract is selected, or the first entry when it is not listed.
OrderContractList BuildOrderContractList(const Session& s);

// Whether the Puts and Calls buttons show for the displayed contract: hidden from the options'
// stop (calendar days before the last quote) and once fewer than one working day is left before
// the options expire. The order form applies both rules at load and after a contract click, so a
// contract whose options have already expired never offers them.
bool OptionsAvailable(const Session& s);

// One line of the strike list: the text shown and, as item data, the strike and premium per unit
// the order is made of (so strikes of 100.00 and more need not fit a fixed-width field).
struct StrikeLine {
    std::string text;  // strike "0.00", four blanks, premium "0.0000"
    Currency strike;
    Currency premium;
};
// A strike whose premium is 0.0000 is marked after its premium.
inline constexpr const char* kWorthlessStrikeMark = "  worthless";
std::string StrikeLineText(Currency strike, Currency premium);
// Six strikes around the displayed day's close, ascending, priced on the latest day's close.
// Empty when the displayed contract has no quote with a positive close on those days, since
// there is no price to centre the ladder on or to price the options from.
std::vector<StrikeLine> FillStrikeList(const Session& s, int kind);

// Puts (2) or Calls (3) clicked: the expired-contract check, then the kind's strike list.
struct OptionKindChoice {
    bool accepted = false;  // false: the contract has expired; the strike list is hidden
    std::vector<StrikeLine> strikes;
};
OptionKindChoice ChooseOptionKind(const Session& s, Shell& shell, int kind);

// A click in the contract list: the contract becomes the displayed one (the main window's
// selector and graph follow), then the option buttons and, when the form's kind is puts or calls,
// the strike list.
struct OrderContractSelection {
    bool optionsVisible = false;
    bool strikesRefilled = false;  // puts or calls are the selected kind
    std::vector<StrikeLine> strikes;
};
OrderContractSelection SelectOrderContract(Session& s, Shell& shell, int contract, int kind);
