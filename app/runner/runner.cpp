#include "app/runner/runner.h"

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "accounts/banking.h"
#include "accounts/printouts.h"
#include "accounts/statement.h"
#include "app/runner/print_command.h"
#include "app/runner/views.h"
#include "core/format.h"
#include "core/graph.h"
#include "core/null_shell.h"
#include "core/session_state.h"
#include "core/shell.h"
#include "reports/viewer.h"
#include "season/day_advance.h"
#include "season/marketing.h"
#include "season/startup.h"
#include "trading/order_entry.h"
#include "trading/trading_log.h"

#ifndef FARMRISK_DEFAULT_DATA_DIR
#define FARMRISK_DEFAULT_DATA_DIR "data/"
#endif

namespace {

// Ends the run: a fault of the script (an unanswered question, an unknown command, ...), or with
// status 1 something the program could not do that the script relies on (a print that failed).
struct ScriptStop {
    std::string message;
    int status = 2;
};

using Words = std::vector<std::string>;

const char* IconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return "critical";
        case MsgIcon::Question:
            return "question";
        case MsgIcon::Exclamation:
            return "exclamation";
        case MsgIcon::Information:
            return "information";
        case MsgIcon::None:
            break;
    }
    return "";
}

// A message's lines, the later ones indented under the first; no trailing blanks.
std::string Indented(const std::string& text) {
    std::string out, line;
    bool first = true;
    auto flush = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!first) out += line.empty() ? "\n" : "\n      ";
        out += line;
        line.clear();
        first = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') {
            flush();
            continue;
        }
        line += text[i];
    }
    flush();
    return out;
}

int Count(const Words& w, std::size_t at, int fallback = 1) {
    if (w.size() <= at) return fallback;
    char* end = nullptr;
    const long n = std::strtol(w[at].c_str(), &end, 10);
    if (*end != '\0' || n < 0 || n > 100000) throw ScriptStop{"'" + w[at] + "' is not a count"};
    return static_cast<int>(n);
}

// "deposit 1000; close" -> {{"deposit", "1000"}, {"close"}}
std::vector<Words> SplitActions(const Words& w, std::size_t from) {
    std::vector<Words> actions(1);
    for (std::size_t i = from; i < w.size(); ++i) {
        std::string word = w[i];
        bool ends = !word.empty() && word.back() == ';';
        if (ends) word.pop_back();
        if (!word.empty()) actions.back().push_back(word);
        if (ends && !actions.back().empty()) actions.emplace_back();
    }
    if (actions.back().empty()) actions.pop_back();
    return actions;
}

// A window action may end with the answer to the question it raises: "deposit 3000 yes".
std::optional<MsgAnswer> TrailingAnswer(Words& a) {
    if (a.size() < 2 || (a.back() != "yes" && a.back() != "no")) return std::nullopt;
    const MsgAnswer answer = a.back() == "yes" ? MsgAnswer::Yes : MsgAnswer::No;
    a.pop_back();
    return answer;
}

class Runner;

class RunnerShell : public NullShell {
  public:
    explicit RunnerShell(Runner& r) : r_(r) {}
    MsgAnswer Message(const std::string& text, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultButton, const std::string& title) override;
    void ShowLogin() override;
    void ShowCommodityChoice() override;
    void ShowAccountWindow(bool withLiquidate) override;
    void ShowTradingLog() override;
    void ShowOrderForm() override;
    void ShowFinancialPosition() override;
    void ShowPrintOptions() override;
    void ShowReportWindow(const std::string& text, const std::string& previous) override;
    void ContractSelectorClear() override { items.clear(); }
    void ContractSelectorAdd(const std::string& text, int) override { items.push_back(text); }
    void CloseMainWindow() override;

    std::vector<std::string> items;

  private:
    Runner& r_;
};

class Runner {
  public:
    Runner(const RunnerOptions& options, std::ostream& out)
        : shell_(*this), out_(out), pdfPrinter_(options.pdfPrinter) {
        dataPath_ = options.dataPath.empty() ? FARMRISK_DEFAULT_DATA_DIR : options.dataPath;
    }

    // Returns the exit status; throws ScriptStop on a fault of the script.
    int Run(const std::vector<ScriptLine>& script) {
        for (const ScriptLine& line : script) {
            if (ended_) throw ScriptStop{"the program has already ended"};
            line_ = line.number;
            out_ << "> " << Echo(line.words) << "\n";
            const int status = Command(line.words);
            if (status >= 0) return status;
            while (mainClosed_ && !ended_) AfterMainWindowClosed();
            const std::string& c = line.words[0];
            if (!answers_.empty() && c != "answer" && c != "when") {
                throw ScriptStop{std::to_string(answers_.size()) +
                                 " answer(s) given before this line were not asked for"};
            }
        }
        return 0;
    }

    int Line() const { return line_; }

    // Ports, as the shell forwards them.
    MsgAnswer Message(const std::string& text, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultButton, const std::string& title) {
        const bool question = buttons == MsgButtons::YesNo;
        out_ << "  " << (question ? "QUESTION" : "MESSAGE") << " [" << title << "]";
        if (icon != MsgIcon::None) out_ << " (" << IconName(icon) << ")";
        if (question)
            out_ << " {default " << (defaultButton == MsgAnswer::No ? "No" : "Yes") << "}";
        out_ << ": " << Indented(WithoutDataPath(text)) << "\n";
        if (!question) return MsgAnswer::Ok;
        if (answers_.empty()) throw ScriptStop{"the question is not answered: " + Indented(text)};
        const MsgAnswer a = answers_.front();
        answers_.pop_front();
        out_ << "    -> " << (a == MsgAnswer::Yes ? "Yes" : "No") << "\n";
        return a;
    }
    void Login() {
        if (!login_) throw ScriptStop{"the login window opened: give 'login FIRST LAST' first"};
        s_.gsFirstName = login_->at(0);
        s_.gsLastName = login_->at(1);
        s_.gsMiddleInitial = login_->size() > 2 ? login_->at(2) : "";
    }
    void CommodityChoice() {
        if (choice_ == 0)
            throw ScriptStop{
                "the commodity window opened: give 'choose grain' or 'choose livestock'"};
        s_.giButton = choice_;
    }
    void AccountWindow(bool withLiquidate);
    void TradingLogWindow();
    void OrderFormWindow();
    void PrintOptionsWindow();
    void ReportWindow(const std::string& text, const std::string& previous) {
        std::size_t lines = 0;
        for (char c : text) lines += c == '\n';
        out_ << "  REPORT WINDOW (" << lines << " lines)\n";
        std::istringstream in(text);
        std::string l;
        while (std::getline(in, l)) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out_ << "  | " << l << "\n";
        }
        previous_ = previous;
    }
    void MainWindowClosed() { mainClosed_ = true; }
    void Financial() { WriteFinancialPosition(s_, out_); }

  private:
    static std::string Echo(const Words& w) {
        std::string e;
        for (const auto& word : w) {
            if (!e.empty()) e += ' ';
            const bool quote = word.empty() || word.find(' ') != std::string::npos;
            if (quote) e += '"';
            e.append(word);
            if (quote) e += '"';
        }
        return e;
    }

    // File paths in messages name the data directory as DATA/, so a transcript reads the same on
    // every machine.
    std::string WithoutDataPath(std::string text) const {
        const std::string& path = s_.gsDataPath;
        if (path.empty()) return text;
        for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at))
            text.replace(at, path.size(), "DATA/");
        return text;
    }

    void EnsureStarted() {
        if (started_) return;
        started_ = true;
        out_ << "  (the program starts)\n";
        const int status = ProgramStart(s_, shell_, {dataPath_}, ".", seed_);
        if (status >= 0) {
            ended_ = true;
            endStatus_ = status;
            out_ << "  PROGRAM ENDS (status " << status << ")\n";
        }
    }

    int Command(const Words& w);
    void Order(const Words& w);
    void Bank(const Words& w);
    void LogCommand(const Words& w);
    void Report(const std::string& which);
    void Show(const std::string& what);
    void ChooseContract(const std::string& description);
    void AfterMainWindowClosed();
    void RunAccountActions(const std::vector<Words>& actions, bool withLiquidate);
    void RunLogActions(const std::vector<Words>& actions);

    Session s_;
    RunnerShell shell_;
    std::ostream& out_;
    std::string dataPath_;
    std::uint64_t seed_ = 1;
    std::optional<Words> login_;
    int choice_ = 0;
    bool started_ = false, mainClosed_ = false, ended_ = false;
    int endStatus_ = 0;
    int line_ = 0;
    std::deque<MsgAnswer> answers_;
    std::deque<std::vector<Words>> accountQueue_, logQueue_, printQueue_;
    std::optional<std::vector<Words>> pendingAccount_, pendingLog_;
    std::optional<Words> pendingOrder_;
    std::optional<std::vector<Words>> pendingPrint_;
    PdfPrinterFactory pdfPrinter_;
    std::string previous_;
};

MsgAnswer RunnerShell::Message(const std::string& text, MsgIcon icon, MsgButtons buttons,
                               MsgAnswer defaultButton, const std::string& title) {
    return r_.Message(text, icon, buttons, defaultButton, title);
}
void RunnerShell::ShowLogin() {
    r_.Login();
}
void RunnerShell::ShowCommodityChoice() {
    r_.CommodityChoice();
}
void RunnerShell::ShowAccountWindow(bool withLiquidate) {
    r_.AccountWindow(withLiquidate);
}
void RunnerShell::ShowTradingLog() {
    r_.TradingLogWindow();
}
void RunnerShell::ShowOrderForm() {
    r_.OrderFormWindow();
}
void RunnerShell::ShowFinancialPosition() {
    r_.Financial();
}
void RunnerShell::ShowPrintOptions() {
    r_.PrintOptionsWindow();
}
void RunnerShell::ShowReportWindow(const std::string& text, const std::string& previous) {
    r_.ReportWindow(text, previous);
}
void RunnerShell::CloseMainWindow() {
    r_.MainWindowClosed();
}

int Runner::Command(const Words& w) {
    const std::string& c = w[0];
    auto need = [&](std::size_t n, const char* form) {
        if (w.size() < n) throw ScriptStop{std::string("usage: ") + form};
    };
    if (c == "seed") {
        need(2, "seed NUMBER");
        if (started_) throw ScriptStop{"the seed must come before the season starts"};
        seed_ = std::strtoull(w[1].c_str(), nullptr, 10);
        return -1;
    }
    if (c == "data") {
        need(2, "data DIRECTORY");
        if (started_) throw ScriptStop{"the data directory must come before the season starts"};
        dataPath_ = w[1];
        return -1;
    }
    if (c == "login") {
        need(3, "login FIRST LAST [MIDDLE-INITIAL]");
        login_ = Words(w.begin() + 1, w.end());
        return -1;
    }
    if (c == "choose") {
        need(2, "choose grain|livestock");
        if (w[1] != "grain" && w[1] != "livestock") throw ScriptStop{"choose grain or livestock"};
        choice_ = w[1] == "grain" ? 1 : 2;
        return -1;
    }
    if (c == "answer") {
        need(2, "answer yes|no ...");
        for (std::size_t i = 1; i < w.size(); ++i) {
            if (w[i] != "yes" && w[i] != "no") throw ScriptStop{"answer yes or no"};
            answers_.push_back(w[i] == "yes" ? MsgAnswer::Yes : MsgAnswer::No);
        }
        return -1;
    }
    if (c == "when") {
        need(3, "when account|log|print ACTION[; ACTION...]");
        auto actions = SplitActions(w, 2);
        if (w[1] == "account")
            accountQueue_.push_back(actions);
        else if (w[1] == "log")
            logQueue_.push_back(actions);
        else if (w[1] == "print")
            printQueue_.push_back(actions);
        else
            throw ScriptStop{"when account, when log or when print"};
        return -1;
    }
    EnsureStarted();
    if (ended_) return endStatus_;
    if (c == "start") return -1;
    if (c == "next" || c == "nextmenu") {
        const int n = Count(w, 1);
        for (int i = 0; i < n && !mainClosed_; ++i) {
            const Date before = s_.gvDateLatest;
            if (c == "next")
                NextDayButton(s_, shell_);
            else
                NextDay(s_, shell_);
            if (s_.gvDateLatest == before) {
                // The day did not move (an expired contract on display, the end of the season):
                // pressing again would only repeat the same message.
                out_ << "  (the day did not advance)\n";
                break;
            }
        }
        out_ << "  day " << FormatDate(s_.gvDateLatest, "ddd m/d/yy") << "\n";
    } else if (c == "back" || c == "forward") {
        const int n = Count(w, 1);
        for (int i = 0; i < n; ++i) {
            if (c == "back")
                ViewPreviousDay(s_, shell_);
            else
                ViewNextDay(s_, shell_);
        }
        out_ << "  showing " << FormatDate(s_.gvDateCurrent, "ddd m/d/yy") << "\n";
    } else if (c == "contract") {
        need(2, "contract DESCRIPTION");
        ChooseContract(w[1]);
    } else if (c == "order") {
        Order(w);
    } else if (c == "bank") {
        Bank(w);
    } else if (c == "liquidate" || c == "exercise" || c == "log") {
        LogCommand(w);
    } else if (c == "market") {
        MarketInventory(s_, shell_);
    } else if (c == "report") {
        need(2,
             "report grain-historical|grain-stocks|grain-production|livestock-historical|"
             "livestock-production");
        Report(w[1]);
    } else if (c == "show") {
        need(2, "show status|log|accounts|market");
        Show(w[1]);
    } else if (c == "status") {
        ShowFinancialPosition(s_, shell_);
    } else if (c == "print") {
        // File, Print: the print window from the menu; the session goes on afterwards.
        need(2, "print dontprint, or print FILE.pdf [info] [graphs [CONTRACT ...]]");
        pendingPrint_ = std::vector<Words>{Words(w.begin() + 1, w.end())};
        s_.gbPrintFromMenu = 1;
        shell_.ShowPrintOptions();
        pendingPrint_.reset();
    } else if (c == "exit") {
        mainClosed_ = true;
    } else {
        throw ScriptStop{"unknown command '" + c + "'"};
    }
    return -1;
}

void Runner::AfterMainWindowClosed() {
    mainClosed_ = false;
    out_ << "  (the main window is closing)\n";
    switch (ExitDialogue(s_, shell_)) {
        case ExitChoice::Cancel:
            out_ << "  (the closing is cancelled)\n";
            return;
        case ExitChoice::Close:
            out_ << "  PROGRAM ENDS\n";
            ended_ = true;
            return;
        case ExitChoice::Restart:
            out_ << "  RESTART\n";
            if (!Restart(s_, shell_)) {
                out_ << "  PROGRAM ENDS (status 1)\n";
                ended_ = true;
                endStatus_ = 1;
            }
            return;
    }
}

void Runner::ChooseContract(const std::string& description) {
    for (std::size_t i = 0; i < shell_.items.size(); ++i) {
        if (shell_.items[i] == description) {
            ChangeContract(s_, shell_, static_cast<int>(i));
            out_ << "  showing " << description << "\n";
            return;
        }
    }
    throw ScriptStop{"no contract '" + description + "' in the contract selector"};
}

void Runner::Order(const Words& w) {
    if (w.size() < 4)
        throw ScriptStop{"usage: order buy|sell futures|puts|calls QUANTITY [CONTRACT] [STRIKE]"};
    pendingOrder_ = w;
    OpenOrderForm(s_, shell_);
    if (pendingOrder_) {
        pendingOrder_.reset();  // the form did not open
    }
}

void Runner::OrderFormWindow() {
    if (!pendingOrder_) throw ScriptStop{"the order form opened without an order"};
    const Words w = *pendingOrder_;
    pendingOrder_.reset();
    OrderForm form = LoadOrderForm(s_);
    const std::string& kind = w[2];
    std::size_t next = 4;
    // An optional contract month, then for options an optional strike.
    if (w.size() > next) {
        int pos = -1;
        for (std::size_t i = 0; i < form.contracts.entries.size(); ++i)
            if (form.contracts.entries[i].text == w[next]) pos = static_cast<int>(i);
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
        ChooseFutures(s_, form);
    } else if (kind == "puts" || kind == "calls") {
        if (!form.optionsVisible) {
            out_ << "  (the " << (kind == "puts" ? "Puts" : "Calls")
                 << " button is not offered for this contract today)\n";
            return;
        }
        ChooseOption(s_, shell_, form, kind == "puts" ? TYPE_PUT : TYPE_CALL);
        if (!form.strikesVisible) return;  // refused: the contract has expired
        if (w.size() > next) {
            const std::string& strike = w[next];
            // "@3" picks the third line of the ladder, whatever its strike.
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
    } else {
        throw ScriptStop{"the kind is futures, puts or calls"};
    }
    if (w[1] == "buy")
        ChooseSide(s_, SIDE_BUY);
    else if (w[1] == "sell")
        ChooseSide(s_, SIDE_SELL);
    else
        throw ScriptStop{"order buy or order sell"};
    form.quantityText = w[3];
    if (ExecuteOrder(s_, shell_, form)) {
        // The form stays open (another order, or a refusal): the script's order is done.
        while (!CloseOrderForm(s_, shell_)) {
        }
    }
}

void Runner::Bank(const Words& w) {
    if (w.size() < 3) throw ScriptStop{"usage: bank deposit|withdraw|borrow|payback AMOUNT"};
    pendingAccount_ = std::vector<Words>{Words(w.begin() + 1, w.end())};
    OpenAccountWindow(s_, shell_);
    pendingAccount_.reset();
}

void Runner::AccountWindow(bool withLiquidate) {
    std::vector<Words> actions;
    if (pendingAccount_) {
        actions = *pendingAccount_;
        pendingAccount_.reset();
    } else if (!accountQueue_.empty()) {
        actions = accountQueue_.front();
        accountQueue_.pop_front();
    } else {
        throw ScriptStop{
            "the Account Management window opened: say what to do there with "
            "'when account ...' before this line"};
    }
    out_ << "  ACCOUNT WINDOW" << (withLiquidate ? " (with Liquidate Contracts)" : "") << "\n";
    RunAccountActions(actions, withLiquidate);
}

void Runner::RunAccountActions(const std::vector<Words>& actions, bool withLiquidate) {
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
        if (const auto answer = TrailingAnswer(a)) answers_.push_back(*answer);
        if (a[0] == "liquidate" || a[0] == "exercise") {
            if (!w.bLiquidateVisible)
                throw ScriptStop{"the Liquidate Contracts button shows only at a margin call"};
            pendingLog_ = std::vector<Words>{a};
            shell_.ShowTradingLog();
            pendingLog_.reset();
            RefreshAccountDisplay(s_, w);
            continue;
        }
        const auto op = kOps.find(a[0]);
        if (op == kOps.end() || a.size() < 2)
            throw ScriptStop{
                "in the account window: deposit|withdraw|borrow|payback AMOUNT, "
                "liquidate ROW, exercise ROW, show or close"};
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

void Runner::LogCommand(const Words& w) {
    if (w[0] != "log" && w.size() < 2) throw ScriptStop{"usage: liquidate ROW or exercise ROW"};
    pendingLog_ = std::vector<Words>{w};
    shell_.ShowTradingLog();
    pendingLog_.reset();
}

void Runner::TradingLogWindow() {
    std::vector<Words> actions;
    if (pendingLog_) {
        actions = *pendingLog_;
        pendingLog_.reset();
    } else if (!logQueue_.empty()) {
        actions = logQueue_.front();
        logQueue_.pop_front();
    } else {
        throw ScriptStop{"the Trading Log window opened: say what to do there with 'when log ...'"};
    }
    RunLogActions(actions);
}

void Runner::RunLogActions(const std::vector<Words>& actions) {
    TradingLog log;
    FillTradingLog(s_, log);
    for (Words a : actions) {
        if (a[0] == "close") break;
        if (const auto answer = TrailingAnswer(a)) answers_.push_back(*answer);
        if (a[0] == "log" || a[0] == "show") {
            WriteTradingLog(s_, out_);
            continue;
        }
        if ((a[0] != "liquidate" && a[0] != "exercise") || a.size() < 2)
            throw ScriptStop{"in the trading log: liquidate ROW, exercise ROW, show or close"};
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

void Runner::PrintOptionsWindow() {
    std::vector<Words> actions;
    if (pendingPrint_) {
        actions = *pendingPrint_;
        pendingPrint_.reset();
    } else if (!printQueue_.empty()) {
        actions = printQueue_.front();
        printQueue_.pop_front();
    } else {
        throw ScriptStop{"the Print Contracts window opened: say what to do with 'when print ...'"};
    }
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
    if (!pdfPrinter_) throw ScriptStop{"this farmrisk-script was built without a printer"};
    std::unique_ptr<PrintDevice> printer = pdfPrinter_(action->sPath, error);
    if (!printer) throw ScriptStop{"cannot write " + action->sPath + ": " + error};
    const PrintSummary done = PrintSession(s_, shell_, *printer, window, LocalToday());
    if (const auto failure = printer->Finish()) {
        const std::string message = PrintFailedMessage(action->sPath, *failure);
        shell_.Message(message, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, kAppTitle);
        throw ScriptStop{message, 1};
    }
    out_ << "  PRINTED " << DescribePrinted(done) << " to " << action->sPath << "\n";
}

void Runner::Report(const std::string& which) {
    static const std::map<std::string, std::function<void(Session&, Shell&)>> kReports = {
        {"grain-historical", ShowGrainHistorical},
        {"grain-stocks", ShowGrainStocks},
        {"grain-production", ShowGrainProduction},
        {"livestock-historical", ShowLivestockHistorical},
        {"livestock-production", ShowLivestockProduction}};
    const auto r = kReports.find(which);
    if (r == kReports.end()) throw ScriptStop{"unknown report '" + which + "'"};
    r->second(s_, shell_);
}

void Runner::Show(const std::string& what) {
    if (what == "status")
        WriteFinancialPosition(s_, out_);
    else if (what == "log")
        WriteTradingLog(s_, out_);
    else if (what == "accounts")
        WriteAccountGrid(s_, out_);
    else if (what == "market")
        WriteMarketPanel(s_, out_);
    else if (what == "previous") {
        std::istringstream in(previous_);
        std::string l;
        while (std::getline(in, l)) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out_ << "  | " << l << "\n";
        }
    } else
        throw ScriptStop{"show status, log, accounts, market or previous"};
}

}  // namespace

int RunScript(const std::vector<ScriptLine>& script, const RunnerOptions& options,
              std::ostream& transcript, std::ostream& errors) {
    Runner runner(options, transcript);
    try {
        return runner.Run(script);
    } catch (const ScriptStop& stop) {
        transcript.flush();
        errors << "script line " << runner.Line() << ": " << stop.message << "\n";
        return stop.status;
    }
}

int RunScriptText(const std::string& text, const RunnerOptions& options, std::ostream& transcript,
                  std::ostream& errors) {
    std::optional<ScriptParseError> error;
    const auto lines = ParseScript(text, error);
    if (error) {
        errors << "script line " << error->line << ": " << error->message << "\n";
        return 2;
    }
    return RunScript(lines, options, transcript, errors);
}
