#pragma once
// Sessions made by hand for the tests of one rule, without data files: the commodity's tables,
// contracts quoted every weekday with the closes a test needs, the latest day where it wants it,
// and positions as the order entry records them.

#include <functional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/date.h"
#include "core/session_state.h"

// Dates and dollar amounts as a test writes them.
Date D(int year, unsigned month, unsigned day);
Currency C(double dollars);

// A session of the commodity as it is before the login: its tables filled, nothing loaded, nothing
// traded.
Session NewSession(int commodity);

// Where a hand-made contract's quotes sit around their close; by default all at the close.
struct QuoteShape {
    double cashBasis = 0.0;  // the cash price minus the close
    double range = 0.0;     // the high and the low this far either side, the open half as far under
    long volumePerDay = 0;  // the k-th quote's volume is k times this
    long openInterest = 0;
};

// Catalogues the next contract, quoted every weekday from `first` to `last`; close(k) is the
// close of the k-th quote (from 1) in dollars. Returns its catalogue index.
int AddContract(Session& s, const std::string& description, Date first, Date last,
                const std::function<double(int)>& close, const QuoteShape& shape = {});
// The same with one quote for each close given, from the first weekday on or after `first`.
int AddContract(Session& s, const std::string& description, Date first,
                const std::vector<double>& closes, const QuoteShape& shape = {});

// The index of a contract's quote on a day, 0 when it has none.
int DayIndex(const Session& s, int contract, Date day);

// Makes `day` the latest day and shows it, as the day advance does; the day indexes are those of
// the displayed contract (0 when it has no quote that day).
void MoveTo(Session& s, Date day);
// Shows the contract and makes the day of its k-th quote the latest day.
void MoveToQuote(Session& s, int contract, int k);

// The record the order entry writes for one contract bought (STATUS_LONG) or sold (STATUS_SHORT)
// at `price`, for an option (TYPE_PUT, TYPE_CALL) at `strike` for `price` a unit: the commission
// is its first loss, and futures and sold options commit a grain contract's margin. The premium of
// an option and the opening day are the test's to set.
tPosition Position(int contract, int type, int status, double price, double strike = 0.0);
// Appends the position to the trading log; one without an opening day is opened on `in`, or on
// the latest day. Returns its row.
int AddPosition(Session& s, tPosition p, Date in = Date());
