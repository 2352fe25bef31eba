#pragma once
// The harness's own reading of what a student types, kept apart from the program's readers so a
// test can tell whether the program took the text the way the rules say.

#include <cstdint>
#include <optional>
#include <string>

#include "core/currency.h"

struct Session;

// The number a leading-number reading of the text gives: blanks skipped, an optional sign,
// digits with at most one point, an optional exponent; no number reads as 0. Words such as "inf"
// and "nan" are not numbers here and read as nullopt, as do numbers beyond the range of double.
std::optional<double> TypedNumber(const std::string& text);

// A typed amount to the cent: no value when the text is no finite number; `tie` when it lies on
// a half cent (to half a millionth of a dollar), where either neighbour is a fair rounding.
struct TypedAmount {
    std::optional<double> value;
    std::int64_t cents = 0;  // meaningful below 1e15 in size
    bool tie = false;
};
TypedAmount ReadTypedAmount(const std::string& text);
// Whether a is the typed amount rounded to whole cents.
bool RoundsTo(const TypedAmount& typed, Currency a);

// A whole number of contracts from 1 to 32767 with blanks around it allowed; 0 for anything else.
int TypedQuantity(const std::string& text);

// The dollar amount "$1,234.56" (or "-$1.00") right after `after` in a message, if any.
std::optional<Currency> DollarsIn(const std::string& message, const std::string& after);

// What the amount prompt of a banking operation (1 deposit, 2 withdraw, 3 borrow, 4 pay back)
// does with a typed amount: drops it (0), refuses it, or asks to confirm it. Decided from the
// balances as they stand; nullopt where that cannot be told beforehand (a withdrawal, checked
// against a fresh revaluation, or an amount on a half cent).
enum class AmountOutcome { Dropped, Refused, Confirmed };
std::optional<AmountOutcome> ExpectedAmountOutcome(const Session& s, int kind,
                                                   const TypedAmount& t);

// The opening words of the confirmation question of a banking operation, before the amount.
const char* BankingConfirmationStart(int kind);
