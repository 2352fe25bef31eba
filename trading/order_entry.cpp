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

// Some open position of the ticket's contract, kind and strike on the other side.
bool OffsetsAnOpenPosition(const Session& s, const TradeTicket& t) {
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition& p = s.gtPosition[static_cast<size_t>(i)];
        if (p.iContract != t.contract || p.iType != t.type || p.cStrike != t.strike) continue;
        if ((t.side == SIDE_SELL && p.iStatus == STATUS_LONG) ||
            (t.side == SIDE_BUY && p.iStatus == STATUS_SHORT)) {
            return true;
        }
    }
    return false;
}

struct OrderAmounts {
    Currency marginNeeded;
    Currency premiumTotal;
};

std::string DetailSentence(const TradeTicket& t, bool adds, int net, bool offsetting,
                           const OrderAmounts& a) {
    const bool buying = t.side == SIDE_BUY;
    if (!adds) {
        const int n = std::abs(net);
        return std::string(net > 0 ? "You are currently long " : "You are currently short ") +
               std::to_string(n) + KindWord(t.type) + Plural(n) + ".";
    }
    if (t.type == TYPE_FUTURES) {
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

std::string ConfirmationText(const Session& s, const OrderForm& form, const TradeTicket& t,
                             const std::string& detail, const std::string& description,
                             int quantity) {
    const std::string& crlf2 = s.gsCrLf2;
    std::string text = "You have entered an order to " +
                       std::string(t.side == SIDE_BUY ? "buy " : "sell ") + form.quantityText +
                       " " + description + KindWord(t.type) + Plural(quantity);
    if (t.type == TYPE_FUTURES) {
        text += "." + crlf2 + "The market is trading at $" + FormatPrice(s, t.price, false) +
                " per " + s.Commodity().sUnit;
    } else {
        text += " at a strike of " + FormatNumber(t.strike, "$0.00") + ".";
    }
    text += crlf2 + detail;
    if (t.commission > Currency()) {
        text += crlf2 + "The commission will be " + FormatNumber(t.commission, "$0.00") + ".";
    }
    return text + crlf2 + "Are you sure you want to execute the order?";
}

// The free-margin check with the offer to go banking. False when the player declines.
bool CheckFreeMargin(Session& s, Shell& shell, const TradeTicket& t, bool offsetting,
                     const OrderAmounts& a) {
    UpdatePositions(s, shell);
    const Currency freeMargin = s.gcMarginAccount - s.gcMarginCommitted;
    const bool option = t.type != TYPE_FUTURES;
    Currency amount = a.marginNeeded;
    if (option && t.side == SIDE_BUY) amount = a.premiumTotal;
    if (option && t.side == SIDE_SELL) s.gcMarginAccount += t.premium;
    Currency shortfall = std::min(amount - freeMargin, amount);
    while (!offsetting && shortfall > Currency()) {
        if (!Ask(shell,
                 "You do not have enough money in your margin account to cover this "
                 "transaction." +
                     s.gsCrLf2 + "You'll need to deposit at least " +
                     Money(shortfall + t.commission) + "." + s.gsCrLf2 +
                     "Do you want to do some banking?")) {
            return false;
        }
        const Currency before = s.gcMarginAccount;
        shell.ShowAccountWindow(true);
        shortfall -= s.gcMarginAccount - before;
    }
    if (option && t.side == SIDE_BUY) s.gcMarginAccount -= a.premiumTotal;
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
    form.side = SIDE_NONE;
    form.type = TYPE_FUTURES;
    form.contracts = BuildOrderContractList(s);
    form.optionsVisible = OptionsAvailable(s);
    return form;
}

void ChooseSide(OrderForm& form, int side) {
    form.side = side;
}

void ChooseFutures(OrderForm& form) {
    form.type = TYPE_FUTURES;
    form.strikesVisible = false;
    form.strikeSelected = -1;
}

void ChooseOption(Session& s, Shell& shell, OrderForm& form, int kind) {
    OptionKindChoice choice = ChooseOptionKind(s, shell, kind);
    if (choice.accepted) form.type = kind;
    form.strikeSelected = -1;
    form.strikesVisible = choice.accepted;
    form.strikes = std::move(choice.strikes);
}

void ClickOrderContract(Session& s, Shell& shell, OrderForm& form, int listPosition) {
    if (listPosition < 0 || listPosition >= static_cast<int>(form.contracts.entries.size())) return;
    form.contracts.selected = listPosition;
    OrderContractSelection sel = SelectOrderContract(
        s, shell, form.contracts.entries[static_cast<size_t>(listPosition)].contract, form.type);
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

TradeTicket OrderTicket(const Session& s, const OrderForm& form) {
    const tCommodity& commodity = s.Commodity();
    TradeTicket ticket;
    ticket.side = form.side;
    ticket.type = form.type;
    ticket.contract = form.contracts.entries[static_cast<size_t>(form.contracts.selected)].contract;
    if (form.type == TYPE_FUTURES) {
        ticket.price =
            s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(s.giDayLatest)].cClose;
    } else {
        const StrikeLine& line = form.strikes[static_cast<size_t>(form.strikeSelected)];
        ticket.strike = line.strike;
        ticket.price = line.premium;
        ticket.premium = commodity.lContractSize * ticket.price;
    }
    // Futures bought or sold and sold options commit margin; a bought option is paid in full.
    if (form.type == TYPE_FUTURES || form.side == SIDE_SELL) {
        ticket.margin = Currency(commodity.iMarginPerContract);
    }
    ticket.commission = Currency(COMMISSION_PER_CONTRACT * ParseOrderQuantity(form.quantityText));
    return ticket;
}

bool ExecuteOrder(Session& s, Shell& shell, OrderForm& form) {
    if (form.side == SIDE_NONE) {
        Refuse(shell, "You must indicate whether you are buying or selling.");
        return true;
    }
    if (form.type == TYPE_NONE) {
        Refuse(shell, "You must indicate what type of contract you are buying or selling.");
        return true;
    }
    const bool option = form.type != TYPE_FUTURES;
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
    const TradeTicket ticket = OrderTicket(s, form);
    OrderAmounts a;
    if (option) a.premiumTotal = static_cast<long>(quantity) * ticket.premium;
    const bool offsetting = OffsetsAnOpenPosition(s, ticket);
    // Futures state their margin always, a sale of options only when it opens new positions.
    if (!option || (ticket.side == SIDE_SELL && !offsetting)) {
        a.marginNeeded = static_cast<long>(quantity) * ticket.margin;
    }

    const int net = NetPosition(s, ticket.contract, ticket.type, ticket.strike);
    const bool adds =
        net == 0 || (net > 0 && ticket.side == SIDE_BUY) || (net < 0 && ticket.side == SIDE_SELL);
    const std::string detail = DetailSentence(ticket, adds, net, offsetting, a);
    if (!Ask(shell, ConfirmationText(s, form, ticket, detail, entry.text, quantity))) return true;
    if (adds && !CheckFreeMargin(s, shell, ticket, offsetting, a)) return true;

    ExecuteContracts(s, shell, ticket, quantity);
    UpdatePositions(s, shell);
    return shell.Message(kOrderExecutedText + s.gsCrLf2 + "Would you like to enter another order?",
                         MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No,
                         "Complete") == MsgAnswer::Yes;
}

bool CloseOrderForm(const OrderForm& form, Shell& shell) {
    if (form.side == SIDE_NONE) return true;
    return shell.Message("Are you sure you want to cancel this trade?", MsgIcon::None,
                         MsgButtons::YesNo, MsgAnswer::Yes, "Cancel Trade") == MsgAnswer::Yes;
}
