#pragma once
// Order entry: the checks before the order form opens, the form's state and events, and
// ExecuteOrder, which validates, prices and confirms the order, checks the free margin with the
// offer to go banking, and trades it contract by contract.

#include <string>
#include <vector>

#include "trading/ledger.h"
#include "trading/order_form.h"

struct Session;
class Shell;

// Most contracts one order may trade: the quantity is held as a 16-bit count.
inline constexpr int kMaxOrderQuantity = 32767;
inline constexpr const char* kQuantityMessage =
    "Please enter the number of contracts as a whole number from 1 to 32767.";
// How the message that confirms an executed order begins.
inline constexpr const char* kOrderExecutedText = "Your order has been executed.";

struct OrderForm {
    int side = 0;                 // optBuy (SIDE_BUY), optSell (SIDE_SELL), or none chosen
    int type = 0;                 // optFutures, optPut or optCall (TYPE_...)
    OrderContractList contracts;  // lstContract
    bool optionsVisible = false;  // optPut and optCall
    bool strikesVisible = false;  // lstStrike and lblStrike
    std::vector<StrikeLine> strikes;
    int strikeSelected = -1;  // -1: no line selected
    std::string quantityText = "1";
};

// The Trade button: refuses after the end of the exercise, off the latest day, or once marketed;
// otherwise shows the order form.
void OpenOrderForm(Session& s, Shell& shell);

// The form's load: no side, futures, quantity 1, the contract list and the option buttons.
OrderForm LoadOrderForm(Session& s);
void ChooseSide(OrderForm& form, int side);  // optBuy (3) or optSell (4)
void ChooseFutures(OrderForm& form);
void ChooseOption(Session& s, Shell& shell, OrderForm& form, int kind);  // optPut 2, optCall 3
void ClickOrderContract(Session& s, Shell& shell, OrderForm& form, int listPosition);
void SpinQuantityUp(OrderForm& form);
void SpinQuantityDown(OrderForm& form);

// The quantity as a whole number of contracts, or 0 when the text is not one from 1 to the limit.
int ParseOrderQuantity(const std::string& text);

// The order on the form priced on the latest day: its side and kind, the selected contract, the
// displayed contract's close or the selected strike line, the margin a new position commits and
// the commission of the whole quantity. Only for a form that passed the Execute Order checks.
TradeTicket OrderTicket(const Session& s, const OrderForm& form);

// The Execute Order button. Returns true when the form stays open for another order.
bool ExecuteOrder(Session& s, Shell& shell, OrderForm& form);
// The Close button: true when the form closes (after asking if a side was chosen).
bool CloseOrderForm(const OrderForm& form, Shell& shell);
