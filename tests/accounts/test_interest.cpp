// Daily interest on the general account and the loan.

#include <gtest/gtest.h>

#include "accounts/interest.h"
#include "support/session_builder.h"

namespace {

// A Friday to Monday step accrues three calendar days, each rounded to four decimals before the
// next day's interest is taken. Expected balances worked out in decimal arithmetic, one day at a
// time: balance x (1 + rate / 365), rounded half to even to 1/10000.
TEST(ApplyDailyInterest, FridayToMondayCompoundsThreeRoundedDays) {
    struct Case {
        double general, generalRate, loan, loanRate;
        double day1, day2, day3;  // general account after each day
        double loanAfter3;
    } cases[] = {
        // 3 days of simple interest at once would give 20018.9205; day by day it is 20018.9264.
        {20000, 0.1151, 10000, 0.125, 20006.3068, 20012.6156, 20018.9264, 10010.2775},
        // An overdrawn general account is charged: the debt grows.
        {-1000, 0.08, 0, 0.125, -1000.2192, -1000.4384, -1000.6577, 0},
        {5000, 0, 24999.99, 0, 5000, 5000, 5000, 24999.99},
    };
    for (const auto& c : cases) {
        Session s = NewSession(CORN);
        s.gcGeneralAccount = C(c.general);
        s.gcGeneralRate = C(c.generalRate);
        s.gcLoanBalance = C(c.loan);
        s.gcLoanRate = C(c.loanRate);
        s.gcMarginAccount = s.gcMarginCash = Currency(3000);
        const Currency expected[] = {C(c.day1), C(c.day2), C(c.day3)};
        for (const Currency& e : expected) {
            ApplyDailyInterest(s);
            EXPECT_EQ(s.gcGeneralAccount, e) << c.general << " at " << c.generalRate;
        }
        EXPECT_EQ(s.gcLoanBalance, C(c.loanAfter3)) << c.loan << " at " << c.loanRate;
        EXPECT_EQ(s.gcMarginAccount, Currency(3000));  // the margin account earns nothing
        EXPECT_EQ(s.gcMarginCash, Currency(3000));
    }
}

}  // namespace
