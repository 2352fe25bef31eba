#include "accounts/interest.h"

#include "core/session_state.h"

namespace {

Currency OneDayAt(Currency balance, Currency annualRate) {
    return Currency::FromDouble(balance.ToDouble() * (1.0 + annualRate.ToDouble() / 365.0));
}

}  // namespace

void ApplyDailyInterest(Session& s) {
    s.gcGeneralAccount = OneDayAt(s.gcGeneralAccount, s.gcGeneralRate);
    s.gcLoanBalance = OneDayAt(s.gcLoanBalance, s.gcLoanRate);
}
