#include "accounts/banking.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

#include "accounts/amount_reader.h"
#include "core/format.h"
#include "core/session_state.h"
#include "core/shell.h"
#include "trading/positions.h"

namespace {

constexpr const char* kFundsTitle = "Insufficient Funds";
constexpr const char* kAmountErrorTitle = "Amount Error";

std::string Dollars(Currency amount) {
    return FormatNumber(amount, "$#,##0.00");
}

struct Refusal {
    std::string text;
    std::string title = kFundsTitle;
};

std::optional<Refusal> YouHaveOnly(const Session& s, Currency a) {
    if (a > s.gcGeneralAccount)
        return Refusal{"You have only " + Dollars(s.gcGeneralAccount) + " in your account."};
    return std::nullopt;
}

// The loan balance rounded to whole cents, half a cent up: interest leaves sub-cent balances, and
// a balance within half a cent of the limit leaves nothing to borrow.
// Computed on the exact ten-thousandths so a balance of exactly half a cent is not lost to binary
// noise.
Currency LoanBalanceToCents(Currency balance) {
    constexpr std::int64_t kTicksPerCent = Currency::kScale / 100;
    const std::int64_t halfUp = balance.Ticks() + kTicksPerCent / 2;
    std::int64_t cents = halfUp / kTicksPerCent;
    if (halfUp % kTicksPerCent != 0 && halfUp < 0) --cents;  // Int() takes the floor
    return Currency::FromTicks(cents * kTicksPerCent);
}

std::optional<Refusal> CheckAmount(Session& s, Shell& shell, int kind, Currency a) {
    switch (kind) {
        case BANK_DEPOSIT:
            return YouHaveOnly(s, a);
        case BANK_WITHDRAW:
            // Only what the open positions do not tie up may leave, valued as of now.
            UpdatePositions(s, shell);
            if (a > s.gcMarginAccount - s.gcMarginCommitted)
                return Refusal{"You must leave at least " + Dollars(s.gcMarginCommitted) +
                               " in your account."};
            return std::nullopt;
        case BANK_BORROW:
            if (a > s.gcLoanLimit - LoanBalanceToCents(s.gcLoanBalance))
                return Refusal{"You can borrow only " + Dollars(s.gcLoanLimit - s.gcLoanBalance) +
                               "."};
            return std::nullopt;
        case BANK_PAY_BACK:
            if (auto r = YouHaveOnly(s, a)) return r;
            if (a > s.gcLoanBalance)
                return Refusal{"Your loan balance is only " + Dollars(s.gcLoanBalance) + ".",
                               "Not enough dough"};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

struct Confirmation {
    std::string text;
    std::string title;
};

Confirmation ConfirmationFor(int kind, const std::string& x) {
    switch (kind) {
        case BANK_DEPOSIT:
            return {"Are you sure you want to transfer " + x +
                        " from your general account to your margin account?",
                    "Deposit into Margin"};
        case BANK_WITHDRAW:
            return {"Are you sure you want to transfer " + x +
                        " from your margin account to your general account?",
                    "Withdraw from Margin"};
        case BANK_BORROW:
            return {"Are you sure you want to borrow " + x + "?", "Take out a Loan"};
        default:
            return {"Are you sure you want to pay " + x + " on your loan balance?",
                    "Pay Back a Loan"};
    }
}

void MoveMoney(Session& s, int kind, Currency a) {
    switch (kind) {
        case BANK_DEPOSIT:
            s.gcGeneralAccount -= a;
            s.gcMarginAccount += a;
            s.gcMarginCash += a;
            break;
        case BANK_WITHDRAW:
            s.gcGeneralAccount += a;
            s.gcMarginAccount -= a;
            s.gcMarginCash -= a;
            break;
        case BANK_BORROW:
            s.gcGeneralAccount += a;
            s.gcLoanBalance += a;
            break;
        case BANK_PAY_BACK:
            s.gcGeneralAccount -= a;
            s.gcLoanBalance -= a;
            break;
        default:
            break;
    }
}

void HidePrompt(AccountWindowModel& w) {
    w.bPromptVisible = false;
    w.bAmountFocused = false;
}

// A refusal leaves the prompt open with the focus back in the amount box for another try.
void Refuse(Shell& shell, AccountWindowModel& w, const std::string& text,
            const std::string& title) {
    shell.Message(text, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, title);
    w.bAmountFocused = true;
}

// Text that reads as no number at all, or as one the currency type cannot hold.
std::optional<Refusal> CheckReadable(double amount) {
    if (std::isnan(amount))
        return Refusal{"Please specify the amount as a number.", kAmountErrorTitle};
    if (!(std::fabs(amount) < kMaxBankingAmount))
        return Refusal{"That amount is too large. Please specify an amount below " +
                           Dollars(Currency::FromDouble(kMaxBankingAmount)) + ".",
                       kAmountErrorTitle};
    return std::nullopt;
}

// The amount the box shows (a sign, digits, a point and two decimals) as exact whole cents. Read
// back through a double, amounts above about nine hundred billion would move a fraction of a cent
// more or less than the box shows.
Currency BoxAmount(const std::string& box) {
    std::int64_t cents = 0;
    for (char c : box)
        if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
    if (box.find('-') != std::string::npos) cents = -cents;
    return Currency::FromTicks(cents * (Currency::kScale / 100));
}

}  // namespace

const char* BankingButtonCaption(int kind) {
    switch (kind) {
        case BANK_DEPOSIT:
            return "&Deposit in Margin";
        case BANK_WITHDRAW:
            return "&Withdraw from Margin";
        case BANK_BORROW:
            return "&Take Out a Loan";
        case BANK_PAY_BACK:
            return "&Pay Off a Loan";
        default:
            return "";
    }
}

const char* BankingQuestion(int kind) {
    switch (kind) {
        case BANK_DEPOSIT:
            return "How much do you want to deposit in the margin account?";
        case BANK_WITHDRAW:
            return "How much do you want to withdraw from the margin account?";
        case BANK_BORROW:
            return "How much do you want to borrow?";
        case BANK_PAY_BACK:
            return "How much of your loan do you want to pay back?";
        default:
            return "";
    }
}

std::string AmountBoxText(double amount) {
    // The number formatter works in millionths and is exact only well below a trillion; larger
    // amounts are written out from their binary value, which carries no cents at that size anyway.
    if (std::fabs(amount) < 1e12) return FormatNumber(amount, "0.00");
    char text[64];
    const auto [end, error] =
        std::to_chars(std::begin(text), std::end(text), amount, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(text, end) : std::string();
}

AccountWindowModel LoadAccountWindow(bool withLiquidateButton) {
    AccountWindowModel w;
    w.bLiquidateVisible = withLiquidateButton;
    return w;
}

void OpenAccountWindow(Session& s, Shell& shell) {
    if (s.giDayLatest == 0) {
        shell.Message("To bank, you must move to the current day.", MsgIcon::Exclamation,
                      MsgButtons::Ok, MsgAnswer::Ok, "Oops!");
        return;
    }
    shell.ShowAccountWindow(false);
}

void BeginOperation(Session& s, AccountWindowModel& w, int kind) {
    if (kind < BANK_DEPOSIT || kind > BANK_PAY_BACK) return;
    w.sQuestion = BankingQuestion(kind);
    w.bPromptVisible = true;
    w.sAmount.clear();
    w.bAmountFocused = true;
    s.giBankingOperation = kind;
}

void ConfirmAmount(Session& s, Shell& shell, AccountWindowModel& w, std::string_view text) {
    if (!w.bPromptVisible) return;
    w.sAmount = std::string(text);
    const double typed = ReadLeadingNumber(w.sAmount);
    if (auto r = CheckReadable(typed)) return Refuse(shell, w, r->text, r->title);
    w.sAmount = AmountBoxText(typed);
    const Currency a = BoxAmount(w.sAmount);
    if (a < Currency()) {
        return Refuse(shell, w, "Please specify a positive number.", kAmountErrorTitle);
    }
    if (a == Currency()) return HidePrompt(w);

    const int kind = s.giBankingOperation;
    if (kind < BANK_DEPOSIT || kind > BANK_PAY_BACK) return HidePrompt(w);
    if (auto r = CheckAmount(s, shell, kind, a)) return Refuse(shell, w, r->text, r->title);

    const Confirmation c = ConfirmationFor(kind, Dollars(a));
    if (shell.Message(c.text, MsgIcon::None, MsgButtons::YesNo, MsgAnswer::Yes, c.title) ==
        MsgAnswer::Yes)
        MoveMoney(s, kind, a);
    RefreshAccountDisplay(s, w);
    HidePrompt(w);
}

void CancelOperation(AccountWindowModel& w) {
    HidePrompt(w);
}

void RefreshAccountDisplay(const Session& s, AccountWindowModel& w) {
    const Currency available = s.gcLoanLimit - s.gcLoanBalance;
    w.grid = {{{"", "Total"},
               {" General Account", Dollars(s.gcGeneralAccount)},
               {" Margin Account", Dollars(s.gcMarginAccount)},
               {" Margin Committed", Dollars(s.gcMarginCommitted)},
               {" Loan Balance", Dollars(s.gcLoanBalance)},
               {" Loan Limit", Dollars(s.gcLoanLimit)},
               {" Available Credit", Dollars(available)}}};
    w.bDepositEnabled = s.gcGeneralAccount > Currency();
    w.bWithdrawEnabled = s.gcMarginAccount - s.gcMarginCommitted > Currency();
    w.bBorrowEnabled = s.gcLoanBalance < s.gcLoanLimit;
    w.bPayEnabled = s.gcLoanBalance > Currency() && s.gcGeneralAccount > Currency();

    // The call as the day's notice stated it, shrinking as money is deposited, gone once the
    // account is back above the maintenance level.
    const Currency required = TotalMarginRequired(s);
    w.sMarginCall.clear();
    if (s.gcMarginAccount < Currency::FromDouble(required.ToDouble() * MAINTENANCE_RATIO)) {
        w.sMarginCall = "Margin call: " + Dollars(required - s.gcMarginAccount) +
                        "\nMargin required: " + Dollars(required) +
                        "\nMargin account: " + Dollars(s.gcMarginAccount);
    }
}

void SetAmountFocus(AccountWindowModel& w, bool focused) {
    w.bAmountFocused = focused && w.bPromptVisible;
}

AccountDefaultButton DefaultButton(const AccountWindowModel& w) {
    return w.bPromptVisible && w.bAmountFocused ? AccountDefaultButton::Ok
                                                : AccountDefaultButton::Close;
}
