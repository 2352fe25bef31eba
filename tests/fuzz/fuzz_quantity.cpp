// Fuzzes the order quantity path: the order form of a live season with any side, kind, contract
// and strike, any text in the quantity box and the answers from the input. A quantity that is no
// whole number from 1 to 32767 is refused before anything is priced or traded; an executed order
// trades exactly its quantity, contract by contract, and the session keeps every invariant.
//
// Input: byte 0 the side (none, buy, sell), byte 1 the kind (futures, puts, calls), byte 2 the
// strike line (none or one of six), byte 3 the contract clicked (none or one of the list),
// byte 4 the answers, the rest the quantity text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_session.h"
#include "support/invariants.h"
#include "support/typed_input.h"
#include "trading/order_entry.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// The broken invariants are written out before the trap, for the one reading the crash.
void RequireSound(const Session& s, const MoneyLedger& ledger, Valuation valuation) {
    const auto problems = CheckInvariants(s, ledger, valuation);
    for (const auto& p : problems) std::fprintf(stderr, "invariant: %s\n", p.c_str());
    Require(problems.empty());
}

// Orders beyond this many contracts are checked up to the confirmation only: each contract is a
// record of its own, and a revaluation over tens of thousands of records makes one input take
// seconds. The bad-input catalogue executes the largest orders.
constexpr int kLargestExecuted = 400;

int ClosedAmong(const Session& s, int n) {
    int closed = 0;
    for (int i = 1; i <= n; ++i)
        closed += s.gtPosition[static_cast<size_t>(i)].iStatus == STATUS_CLOSED;
    return closed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* live = new fuzz_session::LiveSeason;
    if (size < 5) return 0;
    live->Restore();
    Session& s = live->s;
    FuzzShell& shell = live->shell;
    const std::string text(reinterpret_cast<const char*>(data) + 5, size - 5);
    const int quantity = TypedQuantity(text);
    Require(ParseOrderQuantity(text) == quantity);

    OrderForm form = LoadOrderForm(s);
    const int click = data[3] % 5 - 1;
    if (click >= 0) ClickOrderContract(s, shell, form, click);
    const int side = data[0] % 3;
    if (side > 0) ChooseSide(form, side == 1 ? SIDE_BUY : SIDE_SELL);
    const int kind = data[1] % 3;
    if (kind == 0)
        ChooseFutures(form);
    else if (form.optionsVisible)
        ChooseOption(s, shell, form, kind == 1 ? TYPE_PUT : TYPE_CALL);
    if (form.strikesVisible) form.strikeSelected = data[2] % 7 - 1;
    form.quantityText = text;

    const bool sideChosen = form.side != SIDE_NONE;
    const bool strikeChosen =
        form.type == TYPE_FUTURES ||
        (form.strikeSelected >= 0 && form.strikeSelected < static_cast<int>(form.strikes.size()));
    const bool sellingOptions = form.side == SIDE_SELL && form.type != TYPE_FUTURES;
    const int positions = s.giPositions;
    const int closedBefore = ClosedAmong(s, positions);
    const Currency cash = s.gcMarginCash, general = s.gcGeneralAccount, loan = s.gcLoanBalance;
    // Confirmations of very large orders are declined; everything else as the input says.
    live->shell.Answers(quantity > kLargestExecuted ? data[4] & ~1ull : data[4], 8);
    ExecuteOrder(s, shell, form);

    const bool executed = live->shell.Asked("Your order has been executed.") != nullptr;
    const bool priced = live->shell.Asked("You have entered an order to ") != nullptr;
    if (quantity == 0) {
        Require(!priced && !executed && s.giPositions == positions && s.gcMarginCash == cash);
        if (sideChosen && strikeChosen) Require(live->shell.Saw(kQuantityMessage));
    }
    if (live->shell.Saw(kQuantityMessage)) Require(quantity == 0);
    if (executed) {
        // Every contract either opened a record or closed one.
        const int opened = s.giPositions - positions;
        const int closed = ClosedAmong(s, positions) - closedBefore;
        Require(opened + closed == quantity);
    } else {
        Require(s.giPositions == positions && s.gcMarginCash == cash);
    }
    Require(s.gcGeneralAccount == general && s.gcLoanBalance == loan);
    // A sale of options abandoned at the banking offer leaves one contract's premium in the margin
    // account until the next revaluation.
    const auto* offer = live->shell.Asked("You do not have enough money");
    live->ledger.provisionalPremium =
        sellingOptions && offer ? OrderTicket(s, form).premium : Currency();
    RequireSound(s, live->ledger,
                 executed && s.giDayLatest > 0 ? Valuation::Fresh : Valuation::AsRecorded);
    return 0;
}
