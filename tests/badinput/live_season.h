#pragma once
// A corn season of 1985 on the synthetic market, a few steps in: 5,000 dollars in the margin
// account, a loan of 1,000 and one futures contract bought, so every banking operation and every
// order has something to check against. The general account holds 16,000.00, the margin cash
// 4,970.00 with 800.00 committed, the loan 1,000.00.

#include <gtest/gtest.h>

#include "accounts/banking.h"
#include "core/session_state.h"
#include "season/startup.h"
#include "snapshot.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "trading/order_entry.h"

namespace badinput {

class LiveSeasonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteSyntheticSeason(dir.Path(), CORN, 1985);
        ASSERT_EQ(StartCodeWordSeason(s, shell, dir.Path(), "kernel", "7853", 11), -1);
        Bank(BANK_DEPOSIT, "5000");
        Bank(BANK_BORROW, "1000");
        OrderForm form = LoadOrderForm(s);
        ChooseSide(form, SIDE_BUY);
        shell.answers = {MsgAnswer::Yes, MsgAnswer::No};  // execute; no other order
        ExecuteOrder(s, shell, form);
        ASSERT_EQ(s.giPositions, 1);
        ASSERT_EQ(s.gcGeneralAccount, Currency(16000));
        ASSERT_EQ(s.gcMarginCash, Currency(4970));
        ASSERT_EQ(s.gcMarginCommitted, Currency(800));
        ASSERT_EQ(s.gcLoanBalance, Currency(1000));
        ASSERT_TRUE(shell.answers.empty());
        shell.messages.clear();
    }
    void Bank(int kind, const char* amount) {
        AccountWindowModel w = LoadAccountWindow(false);
        BeginOperation(s, w, kind);
        shell.answers = {MsgAnswer::Yes};
        ConfirmAmount(s, shell, w, amount);
    }

    Session s;
    ScriptedShell shell;
    TempDir dir;
};

}  // namespace badinput
