#pragma once
// The Account Management window: moving money between the general account, the margin account
// and the loan. The window draws this model and forwards its clicks to the operations below.

#include <array>
#include <string>
#include <string_view>

#include "core/currency.h"

struct Session;
class Shell;

// Banking operation codes, as held in giBankingOperation while the amount prompt is open.
enum BankingOperation { BANK_DEPOSIT = 1, BANK_WITHDRAW = 2, BANK_BORROW = 3, BANK_PAY_BACK = 4 };

inline constexpr const char* kAccountWindowTitle = "Account Management";
inline constexpr const char* kAccountCloseCaption = "&Close";
inline constexpr const char* kAccountLiquidateCaption = "&Liquidate Contracts";
inline constexpr const char* kAccountOkCaption = "&OK";
inline constexpr const char* kAccountCancelCaption = "Cancel";

// Caption of the operation's button and the question its prompt asks; "" outside 1..4.
const char* BankingButtonCaption(int kind);
const char* BankingQuestion(int kind);

// Amounts the box accepts are below this (the currency type ends near 922 trillion).
inline constexpr double kMaxBankingAmount = 900'000'000'000'000.0;

struct AccountGridRow {
    std::string sLabel;   // left-aligned
    std::string sAmount;  // right-aligned, "$#,##0.00"
};

enum class AccountDefaultButton { Close, Ok };

struct AccountWindowModel {
    // The amount prompt: frame, question label, amount box, OK and Cancel are shown together.
    bool bPromptVisible = false;
    std::string sQuestion;
    std::string sAmount;  // the amount box's text
    bool bAmountFocused = false;

    // Row 0 is the header ("Total" over the amounts), rows 1..6 the accounts.
    std::array<AccountGridRow, 7> grid{};

    bool bDepositEnabled = false;
    bool bWithdrawEnabled = false;
    bool bBorrowEnabled = false;
    bool bPayEnabled = false;

    // Shown only while the window is open for a margin call.
    bool bLiquidateVisible = false;

    // While a margin call is in force: what is called, against what the open positions require
    // and what the margin account holds, one line each; empty otherwise.
    std::string sMarginCall;
};

// Loading the window: prompt hidden, the liquidation button as the caller asks.
AccountWindowModel LoadAccountWindow(bool withLiquidateButton);

// The main window's Bank button: only on the latest day reached; opens the window modally.
void OpenAccountWindow(Session& s, Shell& shell);

// One of the four operation buttons: asks its question with an empty amount box and the focus in
// it. Starting another operation while one is pending replaces it.
void BeginOperation(Session& s, AccountWindowModel& w, int kind);

// The prompt's OK button with the amount box holding text: reads and checks the amount, asks for
// confirmation and moves the money on Yes.
void ConfirmAmount(Session& s, Shell& shell, AccountWindowModel& w, std::string_view text);

// The prompt's Cancel button.
void CancelOperation(AccountWindowModel& w);

// Fills the grid from the balances as they stand and enables the operation buttons.
void RefreshAccountDisplay(const Session& s, AccountWindowModel& w);

// The amount box gaining or losing the input focus.
void SetAmountFocus(AccountWindowModel& w, bool focused);

// Enter presses OK while the amount box has the focus, Close otherwise.
AccountDefaultButton DefaultButton(const AccountWindowModel& w);

// The text the amount box shows for an amount that was read: two decimals, no separators.
// Only for amounts below kMaxBankingAmount in size.
std::string AmountBoxText(double amount);
