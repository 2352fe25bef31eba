#include "trading/order_entry.h"

#include <cmath>
#include <cstdlib>

#include "core/format.h"
#include "core/session_state.h"
#include "core/shell.h"
#include "trading/ledger.h"
#include "trading/positions.h"
#include "trading/quotes.h"

namespace {

constexpr const char* kOops = "Oops!";

void Refuse(Shell& shell, const std::string& text) {
    shell.Message(text, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, kAppTitle);
}

bool Ask(Shell& shell, const std::string& text) {
    return shell.Message(text, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes, kAppTitle) ==
           MsgAnswer::Yes;
}

const char* KindWord(int type) {
    switch (type) {
        case TYPE_PUT:
            return " put";
        case TYPE_CALL:
            return " call";
        default:
            return " future";
    }
}

std::string Plural(long n) {
    return n == 1 ? "" : "s";
}

std::string Money(Currency c) {
    return FormatNumber(c, "$#,##0.00");
}

// Some open position of the same contract, kind and strike on the other side.
bool OffsetsAnOpenPosition(const Session& s, int contract, Currency strike) {
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition& p = s.gtPosition[static_cast<size_t>(i)];
        if (p.iContract != contract || p.iType != s.giTradeType || p.cStrike != strike) continue;
        if ((s.giTradeSide == SIDE_SELL && p.iStatus == STATUS_LONG) ||
            (s.giTradeSide == SIDE_BUY && p.iStatus == STATUS_SHORT)) {
            return true;
        }
    }
    return false;
}

struct OrderAmounts {
    Currency marginNeeded;
    Currency premiumTotal;
};

std::string DetailSentence(const Session& s, bool adds, int net, bool offsetting,
                           const OrderAmounts& a) {
    const bool buying = s.giTradeSide == SIDE_BUY;
    if (!adds) {
        const int n = std::abs(net);
        return std::string(net > 0 ? "You are currently long " : "You are currently short ") +
               std::to_string(n) + KindWord(s.giTradeType) + Plural(n) + ".";
    }
    if (s.giTradeType == TYPE_FUTURES) {
        return offsetting ? std::string()
                          : "A margin of " + Money(a.marginNeeded) + " will be required.";
    }
    if (buying) return "The premium is " + Money(a.premiumTotal) + ".";
    std::string text = "You will receive a premium of " + Money(a.premiumTotal) + ".";
    if (a.marginNeeded > Currency() && !offsetting) {
        text += "  But you will also need to post a margin of " + Money(a.marginNeeded) + ".";
    }
    return text;
}

std::string ConfirmationText(const Session& s, const OrderForm& form, const std::string& detail,
                             const std::string& description, int quantity) {
    const std::string& crlf2 = s.gsCrLf2;
    std::string text = "You have entered an order to " +
                       std::string(s.giTradeSide == SIDE_BUY ? "buy " : "sell ") +
                       form.quantityText + " " + description + KindWord(s.giTradeType) +
                       Plural(quantity);
    if (s.giTradeType == TYPE_FUTURES) {
        text += "." + crlf2 + "The market is trading at $" + FormatPrice(s, s.gcTradePrice, false) +
                " per " + s.Commodity().sUnit;
    } else {
        text += " at a strike of " + FormatNumber(s.gcTradeStrike, "$0.00") + ".";
    }
    text += crlf2 + detail;
    if (s.gcCommission > Currency()) {
        text += crlf2 + "The commission will be " + FormatNumber(s.gcCommission, "$0.00") + ".";
    }
    return text + crlf2 + "Are you sure you want to execute the order?";
}

// The free-margin check with the offer to go banking. False when the player declines.
bool CheckFreeMargin(Session& s, Shell& shell, bool offsetting, const OrderAmounts& a) {
    UpdatePositions(s, shell);
    const Currency freeMargin = s.gcMarginAccount - s.gcMarginCommitted;
    Currency amount = a.marginNeeded;
    if (s.giTradeType != TYPE_FUTURES && s.giTradeSide == SIDE_BUY) amount = a.premiumTotal;
    if (s.giTradeType != TYPE_FUTURES && s.giTradeSide == SIDE_SELL) {
        s.gcMarginAccount += s.gcTradePremium;
    }
    Currency shortfall = std::min(amount - freeMargin, amount);
    while (!offsetting && shortfall > Currency()) {
        if (!Ask(shell,
                 "You do not have enough money in your margin account to cover this "
                 "transaction." +
                     s.gsCrLf2 + "You'll need to deposit at least " +
                     Money(shortfall + s.gcCommission) + "." + s.gsCrLf2 +
                     "Do you want to do some banking?")) {
            return false;
        }
        const Currency before = s.gcMarginAccount;
        shell.ShowAccountWindow(true);
        shortfall -= s.gcMarginAccount - before;
    }
    if (s.giTradeType != TYPE_FUTURES && s.giTradeSide == SIDE_BUY) {
        s.gcMarginAccount -= a.premiumTotal;
    }
    return true;
}

}  // namespace

void OpenOrderForm(Session& s, Shell& shell) {
    if (IsExerciseOver(s)) {
        shell.Message(kExerciseOverMessage);
        return;
    }
    if (s.giDayLatest == 0 && s.giMarketed == 0) {
        shell.Message("To trade, you must move to the current day.", MsgIcon::Exclamation,
                      MsgButtons::Ok, MsgAnswer::Ok, kOops);
        return;
    }
    if (s.giMarketed == 1) {
        shell.Message(kAlreadyMarketedMessage);
        return;
    }
    shell.ShowOrderForm();
}

OrderForm LoadOrderForm(Session& s) {
    OrderForm form;
    s.giTradeSide = SIDE_NONE;
    s.giTradeType = TYPE_FUTURES;
    form.contracts = BuildOrderContractList(s);
    form.optionsVisible = OptionsAvailable(s);
    return form;
}

void ChooseSide(Session& s, int side) {
    s.giTradeSide = side;
}

void ChooseFutures(Session& s, OrderForm& form) {
    s.giTradeType = TYPE_FUTURES;
    form.strikesVisible = false;
    form.strikeSelected = -1;
}

void ChooseOption(Session& s, Shell& shell, OrderForm& form, int kind) {
    OptionKindChoice choice = ChooseOptionKind(s, shell, kind);
    form.strikeSelected = -1;
    form.strikesVisible = choice.accepted;
    form.strikes = std::move(choice.strikes);
}

void ClickOrderContract(Session& s, Shell& shell, OrderForm& form, int listPosition) {
    if (listPosition < 0 || listPosition >= static_cast<int>(form.contracts.entries.size())) return;
    form.contracts.selected = listPosition;
    OrderContractSelection sel = SelectOrderContract(
        s, shell, form.contracts.entries[static_cast<size_t>(listPosition)].contract);
    form.optionsVisible = sel.optionsVisible;
    if (sel.strikesRefilled) {
        form.strikes = std::move(sel.strikes);
        form.strikeSelected = -1;
    }
}

int ParseOrderQuantity(const std::string& text) {
    std::size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return 0;
    std::size_t e = text.find_last_not_of(" \t");
    const std::string t = text.substr(b, e - b + 1);
    if (t.empty() || t.size() > 6) return 0;
    for (char c : t)
        if (c < '0' || c > '9') return 0;
    const long n = std::strtol(t.c_str(), nullptr, 10);
    return n >= 1 && n <= kMaxOrderQuantity ? static_cast<int>(n) : 0;
}

void SpinQuantityUp(OrderForm& form) {
    const int n = ParseOrderQuantity(form.quantityText);
    if (n >= 1 && n < 100) form.quantityText = std::to_string(n + 1);
}

void SpinQuantityDown(OrderForm& form) {
    const int n = ParseOrderQuantity(form.quantityText);
    if (n > 1) form.quantityText = std::to_string(std::min(n, 101) - 1);
}

bool ExecuteOrder(Session& s, Shell& shell, OrderForm& form) {
    if (s.giTradeSide == SIDE_NONE) {
        Refuse(shell, "You must indicate whether you are buying or selling.");
        return true;
    }
    if (s.giTradeType == TYPE_NONE) {
        Refuse(shell, "You must indicate what type of contract you are buying or selling.");
        return true;
    }
    const bool option = s.giTradeType != TYPE_FUTURES;
    if (option &&
        (form.strikeSelected < 0 || form.strikeSelected >= static_cast<int>(form.strikes.size()))) {
        Refuse(shell, "You must select a strike price.");
        return true;
    }
    const int quantity = ParseOrderQuantity(form.quantityText);
    if (quantity == 0) {
        Refuse(shell, kQuantityMessage);
        return true;
    }
    if (form.contracts.selected < 0 || s.giDayLatest == 0) {
        // The contract chosen has no quote on the latest day: there is no price to trade at.
        Refuse(shell, "To trade, you must move to the current day.");
        return true;
    }
    const OrderContractEntry& entry =
        form.contracts.entries[static_cast<size_t>(form.contracts.selected)];
    const tCommodity& commodity = s.Commodity();

    OrderAmounts a;
    if (!option) {
        s.gcTradeMargin = Currency(commodity.iMarginPerContract);
        s.gcTradeStrike = Currency();
        s.gcTradePrice =
            s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(s.giDayLatest)].cClose;
    } else {
        const StrikeLine& line = form.strikes[static_cast<size_t>(form.strikeSelected)];
        s.gcTradeStrike = line.strike;
        s.gcTradePrice = line.premium;
        s.gcTradePremium = commodity.lContractSize * s.gcTradePrice;
        a.premiumTotal = static_cast<long>(quantity) * s.gcTradePremium;
        s.gcTradeMargin = Currency();
    }
    const bool offsetting = OffsetsAnOpenPosition(s, entry.contract, s.gcTradeStrike);
    if (!option) {
        a.marginNeeded = static_cast<long>(quantity) * s.gcTradeMargin;
    } else if (s.giTradeSide == SIDE_SELL) {
        s.gcTradeMargin = Currency(commodity.iMarginPerContract);
        if (!offsetting) a.marginNeeded = static_cast<long>(quantity) * s.gcTradeMargin;
    }
    s.gcCommission = Currency(COMMISSION_PER_CONTRACT * quantity);

    const int net = NetPosition(s, entry.contract, s.giTradeType, s.gcTradeStrike);
    const bool adds = net == 0 || (net > 0 && s.giTradeSide == SIDE_BUY) ||
                      (net < 0 && s.giTradeSide == SIDE_SELL);
    const std::string detail = DetailSentence(s, adds, net, offsetting, a);
    if (!Ask(shell, ConfirmationText(s, form, detail, entry.text, quantity))) return true;
    if (adds && !CheckFreeMargin(s, shell, offsetting, a)) return true;

    s.giTradeContract = entry.contract;
    for (int i = 0; i < quantity; ++i) ExecuteOneContract(s, shell);
    UpdatePositions(s, shell);
    return shell.Message("Your order has been executed." + s.gsCrLf2 +
                             "Would you like to enter another order?",
                         MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No,
                         "Complete") == MsgAnswer::Yes;
}

bool CloseOrderForm(Session& s, Shell& shell) {
    if (s.giTradeSide == SIDE_NONE) return true;
    return shell.Message("Are you sure you want to cancel this trade?", MsgIcon::None,
                         MsgButtons::YesNo, MsgAnswer::Yes, "Cancel Trade") == MsgAnswer::Yes;
}
