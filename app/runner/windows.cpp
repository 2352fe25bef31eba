// What a script does in the windows the engine opens: the order form, Account Management, the
// Trading Log and the print window.

#include <map>
#include <memory>
#include <ostream>

#include "accounts/banking.h"
#include "accounts/printouts.h"
#include "app/runner/print_command.h"
#include "app/runner/script_runner.h"
#include "app/runner/views.h"
#include "core/format.h"
#include "lesson/review.h"
#include "lesson/review_print.h"
#include "trading/order_entry.h"
#include "trading/trading_log.h"

namespace runner {

std::vector<MsgAnswer> TrailingAnswers(Words& a) {
    std::vector<MsgAnswer> answers;
    while (a.size() >= 2 && (a.back() == "yes" || a.back() == "no")) {
        answers.insert(answers.begin(), a.back() == "yes" ? MsgAnswer::Yes : MsgAnswer::No);
        a.pop_back();
    }
    return answers;
}

// What the script does in the window now opening: the actions of the command that opens it, else
// the next 'when' for that window; a window the script did not expect stops the run. The journal
// keeps a 'when' as a line of the action it opened in, its answers among the action's answers.
std::vector<Words> ScriptRunner::TakeActions(std::optional<std::vector<Words>>& pending,
                                             std::deque<std::vector<Words>>& queue,
                                             const char* window, const char* unexpected) {
    std::vector<Words> actions;
    if (pending) {
        actions = std::move(*pending);
        pending.reset();
        return actions;
    }
    if (queue.empty()) throw ScriptStop{unexpected};
    actions = std::move(queue.front());
    queue.pop_front();
    if (journal_) {
        std::vector<Words> asDone = actions;
        const std::string kind = window;
        if (kind == "account" || kind == "log")
            for (Words& a : asDone) TrailingAnswers(a);
        journal_->Window(window, asDone);
    }
    return actions;
}

void ScriptRunner::Order(const Words& w) {
    pendingOrder_ = w;
    OpenOrderForm(s_, shell_);
    if (pendingOrder_) {
        pendingOrder_.reset();  // the form did not open
    }
}

namespace {

// "@3" picks the third line of the ladder, whatever its strike; "2.60" the line of that strike.
void SelectStrike(OrderForm& form, const std::string& strike) {
    if (strike.size() == 2 && strike[0] == '@' && strike[1] >= '1' &&
        strike[1] - '1' < static_cast<int>(form.strikes.size()))
        form.strikeSelected = strike[1] - '1';
    for (std::size_t i = 0; i < form.strikes.size(); ++i)
        if (FormatNumber(form.strikes[i].strike, "0.00") == strike)
            form.strikeSelected = static_cast<int>(i);
    if (form.strikeSelected < 0) {
        std::string offered;
        for (const auto& l : form.strikes) {
            offered += ' ';
            offered.append(FormatNumber(l.strike, "0.00"));
        }
        throw ScriptStop{"no strike " + strike + " on the list; offered:" + offered};
    }
}

int ContractPosition(const OrderForm& form, const std::string& text) {
    for (std::size_t i = 0; i < form.contracts.entries.size(); ++i)
        if (form.contracts.entries[i].text == text) return static_cast<int>(i);
    return -1;
}

}  // namespace

void ScriptRunner::Trade(const Words&) {
    OpenOrderForm(s_, shell_);
}

// The Trade window worked click by click, as the journal records it.
void ScriptRunner::RunTradeActions(const std::vector<Words>& actions) {
    OrderForm form = LoadOrderForm(s_);
    ChooseFutures(form);  // the form opens on Futures
    for (const Words& a : actions) {
        const std::string& c = a[0];
        const bool needsWord = c == "contract" || c == "strike" || c == "quantity";
        if (needsWord && a.size() < 2) throw ScriptStop{"in the Trade window: " + c + " WHAT"};
        if (c == "contract") {
            const int pos = ContractPosition(form, a[1]);
            if (pos < 0) throw ScriptStop{"the order form does not list '" + a[1] + "' today"};
            ClickOrderContract(s_, shell_, form, pos);
        } else if (c == "futures") {
            ChooseFutures(form);
        } else if (c == "puts" || c == "calls") {
            if (!form.optionsVisible)
                throw ScriptStop{"the " + c + " button is not offered for this contract today"};
            ChooseOption(s_, shell_, form, c == "puts" ? TYPE_PUT : TYPE_CALL);
        } else if (c == "strike") {
            SelectStrike(form, a[1]);
        } else if (c == "buy" || c == "sell") {
            ChooseSide(form, c == "buy" ? SIDE_BUY : SIDE_SELL);
        } else if (c == "quantity") {
            form.quantityText = a[1];
        } else if (c == "up" || c == "down") {
            c == "up" ? SpinQuantityUp(form) : SpinQuantityDown(form);
        } else if (c == "execute") {
            if (!ExecuteOrder(s_, shell_, form)) return;  // executed: the form closes
        } else if (c == "close") {
            if (CloseOrderForm(form, shell_)) return;
        } else {
            throw ScriptStop{
                "in the Trade window: contract CONTRACT, futures, puts, calls, strike STRIKE, "
                "buy, sell, quantity N, up, down, execute or close"};
        }
    }
    throw ScriptStop{"the Trade window is still open: its actions end with execute or close"};
}

void ScriptRunner::OrderFormWindow() {
    if (!pendingOrder_) {
        RunTradeActions(TakeActions(pendingTrade_, tradeQueue_, "trade",
                                    "the Trade window opened: say what to do there with "
                                    "'when trade ...'"));
        return;
    }
    const Words w = *pendingOrder_;
    pendingOrder_.reset();
    OrderForm form = LoadOrderForm(s_);
    const std::string& kind = w[2];
    std::size_t next = 4;
    // An optional contract month, then for options an optional strike.
    if (w.size() > next) {
        const int pos = ContractPosition(form, w[next]);
        const bool looksLikeStrike = kind != "futures" && w.size() == next + 1 &&
                                     w[next].find_first_not_of("@0123456789.") == std::string::npos;
        if (pos < 0 && !looksLikeStrike)
            throw ScriptStop{"the order form does not list '" + w[next] + "' today"};
        if (pos >= 0) {
            ClickOrderContract(s_, shell_, form, pos);
            ++next;
        }
    }
    if (kind == "futures") {
        ChooseFutures(form);
    } else if (kind == "puts" || kind == "calls") {
        if (!form.optionsVisible) {
            out_ << "  (the " << (kind == "puts" ? "Puts" : "Calls")
                 << " button is not offered for this contract today)\n";
            return;
        }
        ChooseOption(s_, shell_, form, kind == "puts" ? TYPE_PUT : TYPE_CALL);
        if (!form.strikesVisible) return;  // refused: the contract has expired
        if (w.size() > next) SelectStrike(form, w[next]);
    } else {
        throw ScriptStop{"the kind is futures, puts or calls"};
    }
    if (w[1] == "buy")
        ChooseSide(form, SIDE_BUY);
    else if (w[1] == "sell")
        ChooseSide(form, SIDE_SELL);
    else
        throw ScriptStop{"order buy or order sell"};
    form.quantityText = w[3];
    if (ExecuteOrder(s_, shell_, form)) {
        // The form stays open (another order, or a refusal): the script's order is done.
        while (!CloseOrderForm(form, shell_)) {
        }
    }
}

void ScriptRunner::Bank(const Words& w) {
    // The Bank button alone does what the next 'when account' says.
    if (w.size() > 1) pendingAccount_ = std::vector<Words>{Words(w.begin() + 1, w.end())};
    OpenAccountWindow(s_, shell_);
    pendingAccount_.reset();
}

void ScriptRunner::AccountWindow(bool withLiquidate) {
    const std::vector<Words> actions =
        TakeActions(pendingAccount_, accountQueue_, "account",
                    "the Account Management window opened: say what to do there with "
                    "'when account ...' before this line");
    out_ << "  ACCOUNT WINDOW" << (withLiquidate ? " (with Liquidate Contracts)" : "") << "\n";
    RunAccountActions(actions, withLiquidate);
}

void ScriptRunner::RunAccountActions(const std::vector<Words>& actions, bool withLiquidate) {
    static const std::map<std::string, int> kOps = {{"deposit", BANK_DEPOSIT},
                                                    {"withdraw", BANK_WITHDRAW},
                                                    {"borrow", BANK_BORROW},
                                                    {"payback", BANK_PAY_BACK}};
    AccountWindowModel w = LoadAccountWindow(withLiquidate);
    RefreshAccountDisplay(s_, w);
    for (Words a : actions) {
        if (a[0] == "close") break;
        if (a[0] == "show") {
            WriteAccountGrid(s_, out_);
            continue;
        }
        for (const MsgAnswer answer : TrailingAnswers(a)) answers_.push_back(answer);
        if (a[0] == "liquidate" || a[0] == "exercise" || a[0] == "contracts") {
            if (!w.bLiquidateVisible)
                throw ScriptStop{"the Liquidate Contracts button shows only at a margin call"};
            // "contracts" is the button itself: the Trading Log does what 'when log' says.
            if (a[0] != "contracts") pendingLog_ = std::vector<Words>{a};
            shell_.ShowTradingLog();
            pendingLog_.reset();
            RefreshAccountDisplay(s_, w);
            continue;
        }
        const auto op = kOps.find(a[0]);
        if (op == kOps.end() || a.size() < 2)
            throw ScriptStop{
                "in the account window: deposit|withdraw|borrow|payback AMOUNT, "
                "liquidate ROW, exercise ROW, contracts, show or close"};
        const bool enabled[] = {false, w.bDepositEnabled, w.bWithdrawEnabled, w.bBorrowEnabled,
                                w.bPayEnabled};
        if (!enabled[op->second]) {
            out_ << "  (the " << BankingButtonCaption(op->second) << " button is disabled)\n";
            continue;
        }
        BeginOperation(s_, w, op->second);
        ConfirmAmount(s_, shell_, w, a[1]);
        if (w.bPromptVisible) CancelOperation(w);
    }
}

void ScriptRunner::LogCommand(const Words& w) {
    // The Log button alone does what the next 'when log' says, or shows the log.
    if (w.size() > 1 || logQueue_.empty()) pendingLog_ = std::vector<Words>{w};
    shell_.ShowTradingLog();
    pendingLog_.reset();
}

void ScriptRunner::TradingLogWindow() {
    const std::vector<Words> actions =
        TakeActions(pendingLog_, logQueue_, "log",
                    "the Trading Log window opened: say what to do there with 'when log ...'");
    RunLogActions(actions);
}

namespace {

// The display check boxes of the Trading Log: "filter closed off" shows the open positions only.
void SetLogFilter(TradingLog& log, const Words& a) {
    static const std::map<std::string, bool TradingLog::*> kBoxes = {
        {"futures", &TradingLog::showFutures},
        {"options", &TradingLog::showOptions},
        {"open", &TradingLog::showOpen},
        {"closed", &TradingLog::showClosed}};
    const auto box = a.size() == 3 ? kBoxes.find(a[1]) : kBoxes.end();
    if (box == kBoxes.end() || (a[2] != "on" && a[2] != "off"))
        throw ScriptStop{"in the trading log: filter futures|options|open|closed on|off"};
    log.*(box->second) = a[2] == "on";
}

}  // namespace

void ScriptRunner::RunLogActions(const std::vector<Words>& actions) {
    TradingLog log;
    FillTradingLog(s_, log);
    for (Words a : actions) {
        if (a[0] == "close") break;
        for (const MsgAnswer answer : TrailingAnswers(a)) answers_.push_back(answer);
        if (a[0] == "log" || a[0] == "show") {
            WriteTradingLog(s_, out_);
            continue;
        }
        if (a[0] == "filter") {
            SetLogFilter(log, a);
            FillTradingLog(s_, log);
            continue;
        }
        if ((a[0] != "liquidate" && a[0] != "exercise") || a.size() < 2)
            throw ScriptStop{
                "in the trading log: liquidate ROW, exercise ROW, filter futures|options|open|"
                "closed on|off, show or close"};
        const int row = Count(a, 1);
        ClickTradingLogRow(s_, log, row);
        const bool liquidate = a[0] == "liquidate";
        if (liquidate ? !log.liquidateEnabled : !log.exerciseEnabled) {
            out_ << "  (row " << row << " cannot be " << (liquidate ? "liquidated" : "exercised")
                 << ")\n";
            continue;
        }
        if (liquidate)
            LiquidateSelectedPosition(s_, shell_, log);
        else
            ExerciseSelectedOption(s_, shell_, log);
    }
}

void ScriptRunner::PrintOptionsWindow() {
    const std::vector<Words> actions =
        TakeActions(pendingPrint_, printQueue_, "print",
                    "the Print Contracts window opened: say what to do with 'when print ...'");
    if (actions.size() != 1)
        throw ScriptStop{std::string("one action in the print window: ") + kPrintActionForm};
    PrintWindowModel window = LoadPrintWindow(s_);
    out_ << "  PRINT WINDOW (" << DescribePrintWindow(window) << ")\n";
    std::string error;
    const auto action = ReadPrintAction(actions[0], error);
    if (!action) throw ScriptStop{error};
    if (action->bDontPrint) {
        out_ << "  (nothing printed)\n";
        return;
    }
    error = ApplyPrintAction(*action, window);
    if (!error.empty()) throw ScriptStop{error};
    if (action->bPrinted) {
        // The desktop program's printout: the season changes as printing it changed it there
        // (without the review's page, which changes nothing), and no file is written again.
        NullPrintDevice none;
        PrintSummary done = PrintSession(s_, shell_, none, window, LocalToday());
        done.bReview = window.bReviewOffered && window.chkReview;
        out_ << "  PRINTED " << DescribePrinted(done) << " in the desktop program (not again)\n";
        return;
    }
    if (!pdfPrinter_) throw ScriptStop{"this farmrisk-script was built without a printer"};
    std::unique_ptr<PrintDevice> printer = pdfPrinter_(action->sPath, error);
    if (!printer) throw ScriptStop{"cannot write " + action->sPath + ": " + error};
    const Date today = LocalToday();
    const ReviewPage review = [this, today](PrintDevice& d) {
        PrintReviewPage(s_,
                        seasonStart_ ? ReviewRows(s_, *seasonStart_)
                                     : std::vector<SeasonResult>{PlayersResult(s_)},
                        d, today);
    };
    const PrintSummary done = PrintSession(s_, shell_, *printer, window, today, review);
    if (const auto failure = printer->Finish()) {
        const std::string message = PrintFailedMessage(action->sPath, *failure);
        shell_.Message(message, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, kAppTitle);
        throw ScriptStop{message, 1};
    }
    out_ << "  PRINTED " << DescribePrinted(done) << " to " << action->sPath << "\n";
}

void ScriptRunner::Print(const Words& w) {
    // File, Print: the print window from the menu; the session goes on afterwards.
    // Alone, the window does what the next 'when print' says.
    if (w.size() > 1) pendingPrint_ = std::vector<Words>{Words(w.begin() + 1, w.end())};
    s_.gbPrintFromMenu = 1;
    shell_.ShowPrintOptions();
    pendingPrint_.reset();
}

}  // namespace runner
