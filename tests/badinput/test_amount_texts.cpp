// Every kind of text typed into the amount box of Account Management: what the box shows after
// OK, the message it gets, and the money moved (nothing at all unless the player confirmed).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "live_season.h"

namespace {
using namespace badinput;

struct AmountCase {
    int kind;
    const char* typed;
    const char* box;      // the amount box after OK
    const char* message;  // "" when OK shows nothing
    const char* title;
    std::optional<MsgAnswer> answer;  // the answer to the confirmation, when one is asked
    double moved;                     // dollars moved on Yes
};

constexpr const char* kTooLarge =
    "That amount is too large. Please specify an amount below $900,000,000,000,000.00.";
constexpr const char* kNotANumber = "Please specify the amount as a number.";
constexpr const char* kNegative = "Please specify a positive number.";
constexpr const char* kToMargin = "from your general account to your margin account?";

std::string Transfer(const char* dollars, const char* direction) {
    return std::string("Are you sure you want to transfer ") + dollars + " " + direction;
}

const std::string kDeposit1 = Transfer("$1.00", kToMargin);

const AmountCase kCases[] = {
    // Nothing to read: the prompt closes, nothing is said.
    {BANK_DEPOSIT, "", "0.00", "", "", std::nullopt, 0},
    {BANK_DEPOSIT, "   ", "0.00", "", "", std::nullopt, 0},
    {BANK_DEPOSIT, "abc", "0.00", "", "", std::nullopt, 0},
    {BANK_DEPOSIT, "$100", "0.00", "", "", std::nullopt, 0},
    {BANK_DEPOSIT, "0x10", "0.00", "", "", std::nullopt, 0},
    {BANK_DEPOSIT, "0.004", "0.00", "", "", std::nullopt, 0},
    {BANK_DEPOSIT, "1e-3", "0.00", "", "", std::nullopt, 0},
    {BANK_DEPOSIT, "-0.001", "0.00", "", "", std::nullopt, 0},
    {BANK_DEPOSIT, "info", "0.00", "", "", std::nullopt, 0},
    {BANK_DEPOSIT, "\xd9\xa3", "0.00", "", "", std::nullopt, 0},  // an Arabic-Indic three
    // A thousands comma, three decimals, blanks, signs and exponents.
    {BANK_DEPOSIT, "1,500", "1.00", kDeposit1.c_str(), "Deposit into Margin", MsgAnswer::Yes, 1},
    {BANK_DEPOSIT, "1 000", "1.00", kDeposit1.c_str(), "Deposit into Margin", MsgAnswer::Yes, 1},
    {BANK_DEPOSIT, "12.346", "12.35", "", "Deposit into Margin", MsgAnswer::Yes, 12.35},
    {BANK_DEPOSIT, "12.344", "12.34", "", "Deposit into Margin", MsgAnswer::No, 0},
    {BANK_DEPOSIT, "  7", "7.00", "", "Deposit into Margin", MsgAnswer::Yes, 7},
    {BANK_DEPOSIT, "+25", "25.00", "", "Deposit into Margin", MsgAnswer::Yes, 25},
    {BANK_DEPOSIT, "1e3", "1000.00", "", "Deposit into Margin", MsgAnswer::Yes, 1000},
    {BANK_DEPOSIT, "2.5E2", "250.00", "", "Deposit into Margin", MsgAnswer::Yes, 250},
    {BANK_DEPOSIT, "1e-2", "0.01", "", "Deposit into Margin", MsgAnswer::Yes, 0.01},
    {BANK_DEPOSIT, "1e", "1.00", kDeposit1.c_str(), "Deposit into Margin", MsgAnswer::Yes, 1},
    {BANK_DEPOSIT, "1.2.3", "1.20", "", "Deposit into Margin", MsgAnswer::No, 0},
    // Negative amounts keep the prompt open.
    {BANK_DEPOSIT, "-5", "-5.00", kNegative, "Amount Error", std::nullopt, 0},
    {BANK_WITHDRAW, "-0.01", "-0.01", kNegative, "Amount Error", std::nullopt, 0},
    {BANK_BORROW, "-1e3", "-1000.00", kNegative, "Amount Error", std::nullopt, 0},
    // No number the currency can hold.
    {BANK_DEPOSIT, "nan", "nan", kNotANumber, "Amount Error", std::nullopt, 0},
    {BANK_PAY_BACK, "-NaN", "-NaN", kNotANumber, "Amount Error", std::nullopt, 0},
    {BANK_DEPOSIT, "inf", "inf", kTooLarge, "Amount Error", std::nullopt, 0},
    {BANK_BORROW, "-inf", "-inf", kTooLarge, "Amount Error", std::nullopt, 0},
    {BANK_DEPOSIT, "Infinity", "Infinity", kTooLarge, "Amount Error", std::nullopt, 0},
    {BANK_DEPOSIT, "1e400", "1e400", kTooLarge, "Amount Error", std::nullopt, 0},
    {BANK_WITHDRAW, "9e14", "9e14", kTooLarge, "Amount Error", std::nullopt, 0},
    {BANK_DEPOSIT, "999999999999999999999", "999999999999999999999", kTooLarge, "Amount Error",
     std::nullopt, 0},
    // Beyond the balances: the rules' own refusals.
    {BANK_DEPOSIT, "899999999999999", "899999999999999.00",
     "You have only $16,000.00 in your account.", "Insufficient Funds", std::nullopt, 0},
    {BANK_DEPOSIT, "16000.01", "16000.01", "You have only $16,000.00 in your account.",
     "Insufficient Funds", std::nullopt, 0},
    {BANK_DEPOSIT, "16000", "16000.00", "", "Deposit into Margin", MsgAnswer::Yes, 16000},
    {BANK_WITHDRAW, "4170.01", "4170.01", "You must leave at least $800.00 in your account.",
     "Insufficient Funds", std::nullopt, 0},
    {BANK_WITHDRAW, "4170", "4170.00", "", "Withdraw from Margin", MsgAnswer::Yes, 4170},
    {BANK_BORROW, "24000.01", "24000.01", "You can borrow only $24,000.00.", "Insufficient Funds",
     std::nullopt, 0},
    {BANK_BORROW, "24000", "24000.00", "Are you sure you want to borrow $24,000.00?",
     "Take out a Loan", MsgAnswer::Yes, 24000},
    {BANK_PAY_BACK, "16000.01", "16000.01", "You have only $16,000.00 in your account.",
     "Insufficient Funds", std::nullopt, 0},
    {BANK_PAY_BACK, "1000.01", "1000.01", "Your loan balance is only $1,000.00.",
     "Not enough dough", std::nullopt, 0},
    {BANK_PAY_BACK, "1000", "1000.00",
     "Are you sure you want to pay $1,000.00 on your loan balance?", "Pay Back a Loan",
     MsgAnswer::No, 0},
};

class AmountTextTest : public LiveSeasonTest {};

TEST_F(AmountTextTest, EveryKindOfAmountGetsItsMessageAndMovesOnlyWhatWasConfirmed) {
    for (const AmountCase& c : kCases) {
        SCOPED_TRACE(std::string("operation ") + std::to_string(c.kind) + ", typed '" + c.typed +
                     "'");
        Session session = s;
        ScriptedShell sh;
        if (c.answer) sh.answers = {*c.answer};
        AccountWindowModel w = LoadAccountWindow(false);
        BeginOperation(session, w, c.kind);
        const Snapshot before = Take(session);
        ConfirmAmount(session, sh, w, c.typed);

        EXPECT_EQ(w.sAmount, c.box);
        const bool says = c.answer || *c.message != '\0';
        EXPECT_EQ(sh.messages.size(), says ? 1u : 0u);
        if (says && !sh.messages.empty()) {
            const RecordedMessage& m = sh.messages[0];
            if (*c.message != '\0') {
                EXPECT_EQ(m.text, c.message);
            }
            EXPECT_EQ(m.title, c.title);
            EXPECT_EQ(m.buttons, c.answer ? MsgButtons::YesNo : MsgButtons::Ok);
            EXPECT_EQ(m.icon, c.answer ? MsgIcon::None : MsgIcon::Exclamation);
        }
        // A refusal keeps the prompt open for another try; anything else closes it.
        EXPECT_EQ(w.bPromptVisible, says && !c.answer);
        EXPECT_TRUE(sh.answers.empty());

        Snapshot expected = before;
        const Currency a = Currency::FromDouble(c.moved);
        switch (c.kind) {
            case BANK_DEPOSIT:
                expected.general -= a;
                expected.marginAccount += a;
                expected.marginCash += a;
                break;
            case BANK_WITHDRAW:
                expected.general += a;
                expected.marginAccount -= a;
                expected.marginCash -= a;
                break;
            case BANK_BORROW:
                expected.general += a;
                expected.loan += a;
                break;
            default:
                expected.general -= a;
                expected.loan -= a;
                break;
        }
        EXPECT_EQ(Differences(expected, Take(session)), "");
    }
}

}  // namespace
