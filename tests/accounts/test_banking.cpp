// The Account Management window: the guard, the amount prompt, every check and confirmation, the
// grid and the enabled buttons.

#include <gtest/gtest.h>

#include <string>

#include "accounts/banking.h"
#include "accounts/statement.h"
#include "core/format.h"
#include "support/scripted_shell.h"
#include "support/session_builder.h"
#include "trading/positions.h"

namespace {

struct Balances {
    Currency general, margin, marginCash, loan;
    bool operator==(const Balances&) const = default;
};

std::string Dollars(Currency amount) {
    return FormatNumber(amount, "$#,##0.00");
}

Balances Of(const Session& s) {
    return {s.gcGeneralAccount, s.gcMarginAccount, s.gcMarginCash, s.gcLoanBalance};
}

// A session on its latest day with the window open and an operation's prompt showing.
struct Banking : ::testing::Test {
    Session s = NewSession(CORN);
    ScriptedShell shell;
    AccountWindowModel w = LoadAccountWindow(false);

    void SetUp() override {
        AddContract(s, "Jul 85", D(1985, 3, 4), {2.40, 2.45, 2.50});
        MoveToQuote(s, 0, 1);
    }

    void Enter(int kind, const std::string& text) {
        BeginOperation(s, w, kind);
        ConfirmAmount(s, shell, w, text);
    }
    const RecordedMessage& Last() const { return shell.messages.back(); }
};

TEST_F(Banking, BankingOnlyOnTheLatestDay) {
    s.giDayLatest = 0;
    OpenAccountWindow(s, shell);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(Last().text, "To bank, you must move to the current day.");
    EXPECT_EQ(Last().title, "Oops!");
    EXPECT_EQ(Last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(shell.accountWindowOpened, 0);

    s.giDayLatest = 3;
    bool liquidateShown = true;
    shell.onAccountWindow = [&](bool withLiquidate) { liquidateShown = withLiquidate; };
    OpenAccountWindow(s, shell);
    EXPECT_EQ(shell.accountWindowOpened, 1);
    EXPECT_FALSE(liquidateShown);
    EXPECT_EQ(shell.messages.size(), 1u);
}

TEST_F(Banking, EachOperationAsksItsQuestionWithAnEmptyBox) {
    const char* questions[] = {"", "How much do you want to deposit in the margin account?",
                               "How much do you want to withdraw from the margin account?",
                               "How much do you want to borrow?",
                               "How much of your loan do you want to pay back?"};
    for (int kind = BANK_DEPOSIT; kind <= BANK_PAY_BACK; ++kind) {
        w.sAmount = "left over";
        BeginOperation(s, w, kind);  // replaces whatever was pending
        EXPECT_TRUE(w.bPromptVisible);
        EXPECT_EQ(w.sQuestion, questions[kind]);
        EXPECT_EQ(w.sAmount, "");
        EXPECT_EQ(s.giBankingOperation, kind);
        EXPECT_EQ(DefaultButton(w), AccountDefaultButton::Ok);
    }
    BeginOperation(s, w, 7);  // no such button: nothing changes
    EXPECT_EQ(s.giBankingOperation, BANK_PAY_BACK);
    EXPECT_EQ(w.sQuestion, questions[BANK_PAY_BACK]);
}

TEST_F(Banking, OkIsTheDefaultOnlyWhileTheAmountBoxHasTheFocus) {
    EXPECT_EQ(DefaultButton(w), AccountDefaultButton::Close);
    BeginOperation(s, w, BANK_DEPOSIT);
    EXPECT_EQ(DefaultButton(w), AccountDefaultButton::Ok);
    SetAmountFocus(w, false);
    EXPECT_EQ(DefaultButton(w), AccountDefaultButton::Close);
    ConfirmAmount(s, shell, w, "-1");  // a refusal puts the focus back into the box
    EXPECT_EQ(DefaultButton(w), AccountDefaultButton::Ok);
    CancelOperation(w);
    EXPECT_FALSE(w.bPromptVisible);
    EXPECT_EQ(DefaultButton(w), AccountDefaultButton::Close);
    SetAmountFocus(w, true);  // a hidden box cannot take the focus
    EXPECT_EQ(DefaultButton(w), AccountDefaultButton::Close);
}

// No number at all reads as 0: OK just closes the prompt, silently and without a refresh.
TEST_F(Banking, NoAmountJustClosesThePrompt) {
    for (const char* typed : {"", "abc", "0", "-0.001", "  "}) {
        const Balances before = Of(s);
        Enter(BANK_DEPOSIT, typed);
        EXPECT_FALSE(w.bPromptVisible) << typed;
        EXPECT_EQ(w.sAmount, "0.00") << typed;
        EXPECT_TRUE(shell.messages.empty()) << typed;
        EXPECT_EQ(Of(s), before) << typed;
        EXPECT_EQ(w.grid[1].sAmount, "") << "grid refreshed for " << typed;
    }
}

TEST_F(Banking, NegativeAmountIsRefusedWithThePromptOpen) {
    const Balances before = Of(s);
    Enter(BANK_BORROW, "-5");
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(Last().text, "Please specify a positive number.");
    EXPECT_EQ(Last().title, "Amount Error");
    EXPECT_EQ(Last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(Last().buttons, MsgButtons::Ok);
    EXPECT_EQ(w.sAmount, "-5.00");
    EXPECT_TRUE(w.bPromptVisible);
    EXPECT_EQ(Of(s), before);
}

// What is typed is normalised to two decimals in the box, and that is the amount confirmed.
TEST_F(Banking, TheBoxIsNormalisedBeforeTheAmountIsUsed) {
    struct Case {
        const char* typed;
        const char* box;
        const char* shown;
        double amount;
    } cases[] = {
        {"1,500", "1.00", "$1.00", 1.0},       // the comma ends the number
        {"12.345", "12.35", "$12.35", 12.35},  // three decimals round to two
        {"12.344", "12.34", "$12.34", 12.34},
        {" 1e3", "1000.00", "$1,000.00", 1000.0},  // an exponent within range is a number
        {"2500.5 dollars", "2500.50", "$2,500.50", 2500.5},
    };
    for (const auto& c : cases) {
        s.gcGeneralAccount = Currency(20000);
        s.gcMarginAccount = s.gcMarginCash = Currency();
        shell.messages.clear();
        shell.answers = {MsgAnswer::Yes};
        Enter(BANK_DEPOSIT, c.typed);
        EXPECT_EQ(w.sAmount, c.box) << c.typed;
        ASSERT_EQ(shell.messages.size(), 1u) << c.typed;
        EXPECT_EQ(Last().text, std::string("Are you sure you want to transfer ") + c.shown +
                                   " from your general account to your margin account?");
        EXPECT_EQ(s.gcMarginCash, C(c.amount)) << c.typed;
        EXPECT_EQ(s.gcGeneralAccount, Currency(20000) - C(c.amount)) << c.typed;
    }
}

// Amounts the currency type cannot carry are refused before anything is computed; the box keeps
// what was typed so the player sees what was refused.
TEST_F(Banking, AmountsBeyondTheCurrencyRangeAreRefused) {
    const std::string tooLarge =
        "That amount is too large. Please specify an amount below $900,000,000,000,000.00.";
    struct Case {
        const char* typed;
        std::string message;
    } cases[] = {
        {"900000000000000", tooLarge},
        {"922337203685478", tooLarge},
        {"1e15", tooLarge},
        {"1e999", tooLarge},
        {"-1e300", tooLarge},
        {"99999999999999999999999", tooLarge},
        {"inf", tooLarge},
        {"-Infinity", tooLarge},
        {"nan", "Please specify the amount as a number."},
    };
    for (int kind = BANK_DEPOSIT; kind <= BANK_PAY_BACK; ++kind) {
        for (const auto& c : cases) {
            shell.messages.clear();
            const Balances before = Of(s);
            Enter(kind, c.typed);
            ASSERT_EQ(shell.messages.size(), 1u) << c.typed;
            EXPECT_EQ(Last().text, c.message) << c.typed;
            EXPECT_EQ(Last().title, "Amount Error");
            EXPECT_EQ(Last().icon, MsgIcon::Exclamation);
            EXPECT_EQ(Last().buttons, MsgButtons::Ok);
            EXPECT_TRUE(w.bPromptVisible);
            EXPECT_EQ(w.sAmount, c.typed);
            EXPECT_EQ(Of(s), before) << c.typed;
        }
    }
}

// Just below the ceiling the amount is read, written back in full and refused by the balances.
TEST_F(Banking, HugeAmountsWithinRangeMeetTheOrdinaryChecks) {
    struct Case {
        int kind;
        const char* typed;
        const char* box;
        const char* message;
    } cases[] = {
        {BANK_DEPOSIT, "899999999999999", "899999999999999.00",
         "You have only $20,000.00 in your account."},
        {BANK_BORROW, "5e14", "500000000000000.00", "You can borrow only $25,000.00."},
        {BANK_BORROW, "12345678901234.5", "12345678901234.50", "You can borrow only $25,000.00."},
        {BANK_WITHDRAW, "1e13", "10000000000000.00",
         "You must leave at least $0.00 in your account."},
    };
    for (const auto& c : cases) {
        shell.messages.clear();
        Enter(c.kind, c.typed);
        EXPECT_EQ(w.sAmount, c.box) << c.typed;
        ASSERT_EQ(shell.messages.size(), 1u) << c.typed;
        EXPECT_EQ(Last().text, c.message);
        EXPECT_TRUE(w.bPromptVisible);
    }
}

TEST_F(Banking, DepositingTheWholeGeneralAccountIsAllowedNotACentMore) {
    Enter(BANK_DEPOSIT, "20000.01");
    EXPECT_EQ(Last().text, "You have only $20,000.00 in your account.");
    EXPECT_EQ(Last().title, "Insufficient Funds");
    EXPECT_EQ(Last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(w.bPromptVisible);
    EXPECT_EQ(s.gcGeneralAccount, Currency(20000));

    shell.answers = {MsgAnswer::Yes};
    ConfirmAmount(s, shell, w, "20000");
    EXPECT_EQ(Of(s), (Balances{Currency(0), Currency(20000), Currency(20000), Currency(0)}));
    EXPECT_FALSE(w.bDepositEnabled);
    EXPECT_TRUE(w.bWithdrawEnabled);
}

// A long futures bought at 2.50 with the close at 2.40 has lost 500 and, beyond maintenance,
// commits 800 + 500 = 1300. With 3000 of margin cash the margin account is 2500, so 1200 is free.
TEST_F(Banking, WithdrawalLeavesTheFreshlyCommittedMargin) {
    AddPosition(s, Position(0, TYPE_FUTURES, STATUS_LONG, 2.50));
    s.gcMarginCash = Currency(3000);
    s.gcMarginAccount = Currency(9000);  // stale: the withdrawal revalues first
    s.gcMarginCommitted = Currency(0);

    Enter(BANK_WITHDRAW, "1200.01");
    EXPECT_EQ(Last().text, "You must leave at least $1,300.00 in your account.");
    EXPECT_EQ(Last().title, "Insufficient Funds");
    EXPECT_EQ(s.gcMarginAccount, Currency(2500));
    EXPECT_EQ(s.gcGeneralAccount, Currency(20000));

    shell.answers = {MsgAnswer::Yes};
    ConfirmAmount(s, shell, w, "1200");
    EXPECT_EQ(Last().text,
              "Are you sure you want to transfer $1,200.00 from your margin account to your "
              "general account?");
    EXPECT_EQ(Last().title, "Withdraw from Margin");
    EXPECT_EQ(Of(s), (Balances{Currency(21200), Currency(1300), Currency(1800), Currency(0)}));
    EXPECT_EQ(s.gcMarginCommitted, Currency(1300));
    EXPECT_FALSE(w.bWithdrawEnabled);
    EXPECT_FALSE(w.bPromptVisible);
}

// The loan check compares with the balance rounded to the cent (half a cent up); the message
// shows the unrounded available credit.
TEST_F(Banking, LoanLimitUsesTheBalanceRoundedToTheCent) {
    struct Case {
        double balance;
        const char* typed;
        const char* refusal;  // nullptr: the loan is granted
    } cases[] = {
        {24999.9951, "0.01", "You can borrow only $0.00."},
        // Exactly half a cent below: R is the limit, yet the credit shown rounds up to a cent.
        {24999.995, "0.01", "You can borrow only $0.01."},
        {24999.9949, "0.01", nullptr},  // R = 24999.99: one cent, ending 0.0049 above the limit
        {0, "25000.01", "You can borrow only $25,000.00."},
        {0, "25000", nullptr},
        {10000.5, "15000", "You can borrow only $14,999.50."},
        {10000.5, "14999.50", nullptr},
    };
    for (const auto& c : cases) {
        s.gcLoanBalance = C(c.balance);
        s.gcGeneralAccount = Currency(20000);
        shell.messages.clear();
        shell.answers = {MsgAnswer::Yes};
        Enter(BANK_BORROW, c.typed);
        const double amount = std::stod(c.typed);
        if (c.refusal) {
            EXPECT_EQ(Last().text, c.refusal) << c.balance;
            EXPECT_EQ(Last().title, "Insufficient Funds");
            EXPECT_EQ(s.gcLoanBalance, C(c.balance));
            shell.answers.clear();
        } else {
            EXPECT_EQ(Last().text, "Are you sure you want to borrow " +
                                       FormatNumber(C(amount), "$#,##0.00") + "?");
            EXPECT_EQ(Last().title, "Take out a Loan");
            EXPECT_EQ(s.gcLoanBalance, C(c.balance) + C(amount)) << c.balance;
            EXPECT_EQ(s.gcGeneralAccount, Currency(20000) + C(amount));
        }
    }
}

// Paying back: the general account is checked before the loan balance.
TEST_F(Banking, PayBackChecksTheGeneralAccountFirst) {
    struct Case {
        const char* typed;
        const char* refusal;
        const char* title;
    } cases[] = {
        {"150", "You have only $100.00 in your account.", "Insufficient Funds"},
        {"100.01", "You have only $100.00 in your account.", "Insufficient Funds"},
        {"75", "Your loan balance is only $50.00.", "Not enough dough"},
        {"50.01", "Your loan balance is only $50.00.", "Not enough dough"},
    };
    s.gcGeneralAccount = Currency(100);
    s.gcLoanBalance = Currency(50);
    for (const auto& c : cases) {
        Enter(BANK_PAY_BACK, c.typed);
        EXPECT_EQ(Last().text, c.refusal) << c.typed;
        EXPECT_EQ(Last().title, c.title) << c.typed;
        EXPECT_TRUE(w.bPromptVisible);
    }
    EXPECT_EQ(Of(s), (Balances{Currency(100), Currency(0), Currency(0), Currency(50)}));

    shell.answers = {MsgAnswer::Yes};
    ConfirmAmount(s, shell, w, "50");
    EXPECT_EQ(Last().text, "Are you sure you want to pay $50.00 on your loan balance?");
    EXPECT_EQ(Last().title, "Pay Back a Loan");
    EXPECT_EQ(Of(s), (Balances{Currency(50), Currency(0), Currency(0), Currency(0)}));
    EXPECT_FALSE(w.bPayEnabled);
}

// Every confirmation is a plain Yes/No question; No changes nothing but still refreshes the grid
// and closes the prompt, Yes moves the money.
TEST_F(Banking, ConfirmationsMoveMoneyOnlyOnYes) {
    struct Case {
        int kind;
        const char* question;
        const char* title;
        Balances afterYes;
    } cases[] = {
        {BANK_DEPOSIT,
         "Are you sure you want to transfer $250.00 from your general account to your margin "
         "account?",
         "Deposit into Margin",
         {Currency(750), Currency(1250), Currency(1250), Currency(400)}},
        {BANK_WITHDRAW,
         "Are you sure you want to transfer $250.00 from your margin account to your general "
         "account?",
         "Withdraw from Margin",
         {Currency(1250), Currency(750), Currency(750), Currency(400)}},
        {BANK_BORROW,
         "Are you sure you want to borrow $250.00?",
         "Take out a Loan",
         {Currency(1250), Currency(1000), Currency(1000), Currency(650)}},
        {BANK_PAY_BACK,
         "Are you sure you want to pay $250.00 on your loan balance?",
         "Pay Back a Loan",
         {Currency(750), Currency(1000), Currency(1000), Currency(150)}},
    };
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        for (const auto& c : cases) {
            s.gcGeneralAccount = Currency(1000);
            s.gcMarginAccount = s.gcMarginCash = Currency(1000);
            s.gcLoanBalance = Currency(400);
            const Balances before = Of(s);
            w.grid = {};
            shell.messages.clear();
            shell.answers = {answer};
            Enter(c.kind, "250");
            ASSERT_EQ(shell.messages.size(), 1u) << c.title;
            EXPECT_EQ(Last().text, c.question);
            EXPECT_EQ(Last().title, c.title);
            EXPECT_EQ(Last().icon, MsgIcon::None);
            EXPECT_EQ(Last().buttons, MsgButtons::YesNo);
            EXPECT_EQ(Of(s), answer == MsgAnswer::Yes ? c.afterYes : before) << c.title;
            EXPECT_EQ(w.grid[1].sAmount, FormatNumber(s.gcGeneralAccount, "$#,##0.00"));
            EXPECT_FALSE(w.bPromptVisible);
            EXPECT_EQ(DefaultButton(w), AccountDefaultButton::Close);
        }
    }
}

TEST_F(Banking, GridShowsTheBalancesAsTheyStand) {
    s.gcGeneralAccount = C(-5.004);
    s.gcMarginAccount = C(1234567.891);
    s.gcMarginCommitted = Currency(1300);
    s.gcLoanBalance = C(10000.25);
    s.gcMarginCash = Currency(77);  // not shown; the refresh does not revalue either
    RefreshAccountDisplay(s, w);
    const AccountGridRow expected[] = {
        {"", "Total"},
        {" General Account", "-$5.00"},
        {" Margin Account", "$1,234,567.89"},
        {" Margin Committed", "$1,300.00"},
        {" Loan Balance", "$10,000.25"},
        {" Loan Limit", "$25,000.00"},
        {" Available Credit", "$14,999.75"},
    };
    for (size_t row = 0; row < w.grid.size(); ++row) {
        EXPECT_EQ(w.grid[row].sLabel, expected[row].sLabel) << row;
        EXPECT_EQ(w.grid[row].sAmount, expected[row].sAmount) << row;
    }
    EXPECT_EQ(s.gcMarginAccount, C(1234567.891));
}

TEST_F(Banking, ButtonsAreEnabledByTheBalances) {
    struct Case {
        double general, margin, committed, loan;
        bool deposit, withdraw, borrow, pay;
    } cases[] = {
        {20000, 0, 0, 0, true, false, true, false},        // season start
        {0, 500, 0, 100, false, true, true, false},        // nothing to deposit or pay with
        {-5, 500, 500, 100, false, false, true, false},    // all the margin committed
        {100, 400, 500, 100, true, false, true, true},     // margin below the committed part
        {100, 0, 0, 25000, true, false, false, true},      // loan at the limit
        {100, 0, 0, 24999.9999, true, false, true, true},  // a hair below it
        {0.0001, 0.0001, 0, 0.0001, true, true, true, true},
    };
    for (const auto& c : cases) {
        s.gcGeneralAccount = C(c.general);
        s.gcMarginAccount = C(c.margin);
        s.gcMarginCommitted = C(c.committed);
        s.gcLoanBalance = C(c.loan);
        RefreshAccountDisplay(s, w);
        EXPECT_EQ(w.bDepositEnabled, c.deposit) << c.general;
        EXPECT_EQ(w.bWithdrawEnabled, c.withdraw) << c.margin << " " << c.committed;
        EXPECT_EQ(w.bBorrowEnabled, c.borrow) << c.loan;
        EXPECT_EQ(w.bPayEnabled, c.pay) << c.general << " " << c.loan;
    }
}

TEST_F(Banking, AnAbsurdCloseSaturatesTheAccountsInsteadOfOverflowing) {
    // A close of 9000000000000 cents: three contracts' gains or losses are each beyond half the
    // currency's range. The sums stop at its limits, the grid shows them, the buttons follow.
    const Currency margin = Position(0, TYPE_FUTURES, STATUS_LONG, 2.50).cMargin;
    const struct {
        int side;
        Currency openGain, committed, margin;
        bool withdraw;
    } rows[] = {
        {STATUS_LONG, Currency::Max(), margin + margin + margin, Currency::Max(), true},
        {STATUS_SHORT, Currency::Min(), Currency::Max(), Currency::Min(), false},
    };
    for (const auto& r : rows) {
        s = NewSession(CORN);
        std::vector<double> closes(40, 9e10);
        closes[0] = 2.50;
        AddContract(s, "Jul 85", D(1985, 3, 4), closes);
        MoveToQuote(s, 0, 2);
        for (int i = 0; i < 3; ++i) AddPosition(s, Position(0, TYPE_FUTURES, r.side, 2.50));
        UpdatePositions(s, shell);
        EXPECT_EQ(s.gcFuturesOpenGain, r.openGain);
        EXPECT_EQ(s.gcMarginCommitted, r.committed);
        EXPECT_EQ(s.gcMarginAccount, r.margin);
        RefreshAccountDisplay(s, w);
        EXPECT_EQ(w.grid[2].sAmount, FormatNumber(r.margin, "$#,##0.00"));
        EXPECT_EQ(w.bWithdrawEnabled, r.withdraw);
        const Statement v = ComputeStatement(s);
        // The effective price is a fortune for the longs and a ruin for the shorts, never the
        // other way round.
        EXPECT_EQ(v[11] > Currency(1'000'000'000), r.side == STATUS_LONG);
        EXPECT_EQ(v[11] < Currency(-1'000'000'000), r.side == STATUS_SHORT);
    }
}

TEST_F(Banking, AMarginCallInForceIsSpelledOutInTheWindow) {
    AddPosition(s, Position(0, TYPE_FUTURES, STATUS_LONG, 2.50));
    const Currency required = TotalMarginRequired(s);
    ASSERT_GT(required, Currency());
    const Currency maintenance = Currency::FromDouble(required.ToDouble() * MAINTENANCE_RATIO);
    struct Case {
        const char* what;
        Currency margin;
        bool called;
    } cases[] = {
        {"a cent below the maintenance level", maintenance - C(0.01), true},
        {"nothing in the account", Currency(), true},
        {"at the maintenance level", maintenance, false},
        {"the full requirement", required, false},
    };
    for (const auto& c : cases) {
        s.gcMarginAccount = c.margin;
        RefreshAccountDisplay(s, w);
        if (!c.called) {
            EXPECT_EQ(w.sMarginCall, "") << c.what;
            continue;
        }
        // The amount of the day's notice: up to the requirement.
        EXPECT_EQ(w.sMarginCall, "Margin call: " + Dollars(required - c.margin) +
                                     "\nMargin required: " + Dollars(required) +
                                     "\nMargin account: " + Dollars(c.margin))
            << c.what;
    }
}

TEST_F(Banking, TheMarginCallWindowShowsTheLiquidationButton) {
    EXPECT_TRUE(LoadAccountWindow(true).bLiquidateVisible);
    EXPECT_FALSE(LoadAccountWindow(false).bLiquidateVisible);
    EXPECT_FALSE(LoadAccountWindow(true).bPromptVisible);
}

}  // namespace
