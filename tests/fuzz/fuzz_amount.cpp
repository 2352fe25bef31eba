// Fuzzes what the player types into the amount box of Account Management: the leading-number
// reader on its own, then the whole banking path (any operation, any text, the balances of
// several situations, the answers from the input) on a live season. Money moves only when the
// player confirmed, by the typed amount to the cent, between the operation's two balances, and
// the session keeps every invariant.
//
// Input: byte 0 the operation (1..4; 0 and 5 are no button at all), byte 1 the answers and
// whether the window shows the liquidation button, byte 2 the balances, the rest the text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "accounts/amount_reader.h"
#include "accounts/banking.h"
#include "fuzz_session.h"
#include "support/invariants.h"
#include "support/typed_input.h"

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

// The reader agrees with the harness's own reading, and gives infinity or NaN where the harness
// sees no finite number.
void CheckReader(const std::string& text) {
    const double read = ReadLeadingNumber(text);
    const auto reference = TypedNumber(text);
    if (!reference) {
        Require(!std::isfinite(read));
        return;
    }
    // Below the smallest normal double the two may differ in how they flush to zero.
    if (std::fabs(*reference) < 1e-300)
        Require(std::fabs(read) < 1e-300);
    else
        Require(read == *reference);
}

void SetScenario(fuzz_session::LiveSeason& live, int scenario) {
    const Currency limit = live.s.gcLoanLimit;
    switch (scenario) {
        case 1:
            live.SetBalances(Currency(), live.s.gcLoanBalance);
            break;
        case 2:
            live.SetBalances(Currency::FromDouble(0.01), live.s.gcLoanBalance);
            break;
        case 3:
            live.SetBalances(live.s.gcGeneralAccount, limit);
            break;
        case 4:
            live.SetBalances(live.s.gcGeneralAccount, limit - Currency::FromTicks(49));
            break;
        case 5:
            live.SetBalances(live.s.gcGeneralAccount, limit - Currency::FromTicks(50));
            break;
        case 6:
            live.SetBalances(Currency::FromDouble(123456789012.34), Currency());
            break;
        case 7:
            live.SetBalances(Currency::FromDouble(899999999999999.99),
                             Currency::FromDouble(0.0049));
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* live = new fuzz_session::LiveSeason;
    if (size < 3) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
    CheckReader(text);

    live->Restore();
    Session& s = live->s;
    const int kind = data[0] % 6;
    SetScenario(*live, data[2] % 8);
    AccountWindowModel w = LoadAccountWindow((data[1] & 0x80) != 0);
    RefreshAccountDisplay(s, w);
    s.giBankingOperation = 0;
    BeginOperation(s, w, kind);
    live->shell.Answers(data[1], 7);

    const Currency general = s.gcGeneralAccount, cash = s.gcMarginCash, loan = s.gcLoanBalance;
    const TypedAmount typed = ReadTypedAmount(text);
    const auto expected = ExpectedAmountOutcome(s, kind, typed);
    ConfirmAmount(s, live->shell, w, text);

    const bool operation = kind >= BANK_DEPOSIT && kind <= BANK_PAY_BACK;
    if (!operation) {
        // No prompt was open: the OK button is not there to press.
        Require(live->shell.messages.empty() && s.gcGeneralAccount == general &&
                s.gcMarginCash == cash && s.gcLoanBalance == loan);
        return 0;
    }
    const auto* confirmation = live->shell.Asked(BankingConfirmationStart(kind));
    bool refused = false;
    for (const auto& m : live->shell.messages) refused = refused || m.icon == MsgIcon::Exclamation;
    const AmountOutcome outcome = confirmation ? AmountOutcome::Confirmed
                                  : refused    ? AmountOutcome::Refused
                                               : AmountOutcome::Dropped;
    if (expected) Require(*expected == outcome);
    Require(w.bPromptVisible == (outcome == AmountOutcome::Refused));
    Require(live->shell.messages.size() <= 1);

    if (confirmation) {
        const auto a = DollarsIn(confirmation->text, BankingConfirmationStart(kind));
        Require(a && *a > Currency() && RoundsTo(typed, *a));
        if (confirmation->answer == MsgAnswer::Yes) {
            switch (kind) {
                case BANK_DEPOSIT:
                    live->ledger.Deposit(*a);
                    break;
                case BANK_WITHDRAW:
                    live->ledger.Withdraw(*a);
                    break;
                case BANK_BORROW:
                    live->ledger.Borrow(*a);
                    break;
                default:
                    live->ledger.PayBack(*a);
                    break;
            }
            // The limits each operation keeps.
            if (kind == BANK_DEPOSIT || kind == BANK_PAY_BACK) Require(*a <= general);
            if (kind == BANK_PAY_BACK) Require(*a <= loan);
            if (kind == BANK_BORROW)
                Require(s.gcLoanBalance <= s.gcLoanLimit + Currency::FromTicks(49));
            if (kind == BANK_WITHDRAW) Require(s.gcMarginAccount >= s.gcMarginCommitted);
        }
    }
    // Banking only moves money between the three balances.
    Require(s.gcGeneralAccount + s.gcMarginCash - s.gcLoanBalance == general + cash - loan);
    // Every input starts from a fresh revaluation, and banking changes no position.
    RequireSound(s, live->ledger, Valuation::Fresh);
    return 0;
}
