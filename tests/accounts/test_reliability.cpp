// Faults the banking fuzzer found, each pinned by the smallest case that shows it.

#include <gtest/gtest.h>

#include "accounts/banking.h"
#include "core/format.h"
#include "support/scripted_shell.h"
#include "support/session_builder.h"

namespace {

// Amounts of hundreds of billions move exactly the whole cents the box shows: read back through
// a double, 333,333,333,333,333 dollars moved 0.8 cent less than confirmed.
TEST(BankingReliability, LargeAmountsMoveExactlyTheCentsConfirmed) {
    const struct {
        const char* typed;
        const char* confirmed;
    } cases[] = {{"333333333333333", "$333,333,333,333,333.00"},
                 {"899999999999.99", "$899,999,999,999.99"},
                 {"123456789012.34", "$123,456,789,012.34"},
                 {"987654321.01", "$987,654,321.01"}};
    for (const auto& c : cases) {
        Session s = NewSession(CORN);
        AddContract(s, "Jul 85", D(1985, 3, 4), {2.50, 2.52});
        MoveToQuote(s, 0, 2);
        const Currency general = Currency::FromTicks(8'000'000'000'000'000'000LL);
        s.gcGeneralAccount = general;
        ScriptedShell shell;
        shell.answers = {MsgAnswer::Yes};
        AccountWindowModel w = LoadAccountWindow(false);
        BeginOperation(s, w, BANK_DEPOSIT);
        ConfirmAmount(s, shell, w, c.typed);
        ASSERT_EQ(shell.messages.size(), 1u) << c.typed;
        EXPECT_EQ(shell.messages[0].text, std::string("Are you sure you want to transfer ") +
                                              c.confirmed +
                                              " from your general account to your margin account?");
        const Currency moved = s.gcMarginCash;
        EXPECT_EQ(moved.Ticks() % 100, 0) << c.typed << " moved a fraction of a cent";
        EXPECT_EQ(s.gcMarginAccount, moved) << c.typed;
        EXPECT_EQ(general - s.gcGeneralAccount, moved) << c.typed;
        EXPECT_EQ(FormatNumber(moved, "$#,##0.00"), c.confirmed) << c.typed;
    }
}

}  // namespace
