// The script commands: the table a script line is looked up in, and the commands that are not a
// window of their own.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>

#include "accounts/statement.h"
#include "app/runner/script_runner.h"
#include "app/runner/transcript.h"
#include "app/runner/views.h"
#include "core/format.h"
#include "core/graph.h"
#include "reports/viewer.h"
#include "season/day_advance.h"
#include "season/marketing.h"

namespace runner {

namespace {

using R = ScriptRunner;
constexpr CommandPhase kSet = CommandPhase::Setting;
constexpr CommandPhase kQueue = CommandPhase::Queueing;
constexpr CommandPhase kPlay = CommandPhase::Playing;

}  // namespace

std::span<const ScriptCommand> ScriptRunner::Commands() {
    static const ScriptCommand kCommands[] = {
        {"seed", "seed NUMBER", "seeds the random draws (before the season starts)", 2, kSet,
         &R::Seed},
        {"data", "data DIRECTORY", "plays on another data directory (before the season starts)", 2,
         kSet, &R::DataDirectory},
        {"login", "login FIRST LAST [MIDDLE-INITIAL]",
         "the names typed at the login; code words pick commodity and year", 3, kSet,
         &R::LoginNames},
        {"choose", "choose grain|livestock", "the answer in the commodity window", 2, kSet,
         &R::Choose},
        {"answer", "answer yes|no ...",
         "answers, in order, for the questions the next command asks", 2, kQueue, &R::Answer},
        {"when", "when account|log|trade|print ACTION[; ACTION...]",
         "what to do in the next window of that kind the program opens (by itself, or for a "
         "bank, log or trade line without actions): in the account window "
         "deposit|withdraw|borrow|payback AMOUNT, liquidate ROW, exercise ROW, contracts (the "
         "Liquidate Contracts button), show, close (an action may end with the answers yes or "
         "no to the questions it raises, in order); in the trading log liquidate ROW, exercise "
         "ROW, filter "
         "futures|options|open|closed on|off, show, close; in the Trade window contract "
         "CONTRACT, futures, puts, calls, strike STRIKE, buy, sell, quantity N, up, down, "
         "execute, close; in the print window dontprint, or FILE.pdf [info] [review] [graphs "
         "[CONTRACT ...]], or printed and the same words for a printout made in the desktop "
         "program (printed again to nothing, no file written)",
         3, kQueue, &R::When},
        {"start", "start", "starts the season without doing anything else", 1, kPlay, &R::Start,
         Journaled::No},
        {"next", "next [COUNT]", "presses Next Day COUNT times (once without a count)", 1, kPlay,
         &R::Next, Journaled::Steps},
        {"nextmenu", "nextmenu [COUNT]", "Next Day from the Actions menu, COUNT times", 1, kPlay,
         &R::Next, Journaled::Steps},
        {"back", "back [COUNT]", "browses back COUNT days", 1, kPlay, &R::Browse},
        {"forward", "forward [COUNT]", "browses forward COUNT days", 1, kPlay, &R::Browse},
        {"first", "first", "shows the displayed contract's first day (Home on the graph)", 1, kPlay,
         &R::Browse},
        {"latest", "latest", "shows the latest day (End on the graph)", 1, kPlay, &R::Browse},
        {"contract", "contract DESCRIPTION",
         "picks the displayed contract in the main window (contract \"Dec 85\")", 2, kPlay,
         &R::Contract},
        {"order", "order buy|sell futures|puts|calls QUANTITY [CONTRACT] [STRIKE]",
         "an order through the Trade window; the strike is one of those offered (2.60) or a "
         "line of the ladder (@3 is the third)",
         4, kPlay, &R::Order},
        {"bank", "bank [deposit|withdraw|borrow|payback AMOUNT]",
         "one operation in Account Management; without one, the window does what the next "
         "'when account' says",
         1, kPlay, &R::Bank},
        {"trade", "trade", "the Trade button: the window does what the next 'when trade' says", 1,
         kPlay, &R::Trade},
        {"liquidate", "liquidate ROW", "liquidates a row of the Trading Log", 2, kPlay,
         &R::LogCommand},
        {"exercise", "exercise ROW", "exercises an option on a row of the Trading Log", 2, kPlay,
         &R::LogCommand},
        {"log", "log",
         "the Log button: the window does what the next 'when log' says, else prints the log", 1,
         kPlay, &R::LogCommand},
        {"scroll", "scroll WEEKS", "moves the graph's scroll bar to WEEKS weeks", 2, kPlay,
         &R::Scroll},
        {"pick", "pick YYYY-MM-DD", "a click on the graph that shows that day", 2, kPlay, &R::Pick},
        {"market", "market", "Market Inventory", 1, kPlay, &R::Market},
        {"report",
         "report grain-historical|grain-stocks|grain-production|livestock-historical|"
         "livestock-production",
         "a Reports menu command", 2, kPlay, &R::Report},
        {"show", "show status|log|accounts|market|previous|choices|review",
         "prints the Financial Position, the Trading Log, the account grid, the market panel, "
         "the previous reports, the pricing choices of the latest day or, after the sale, the "
         "season review",
         2, kPlay, &R::Show, Journaled::No},
        {"status", "status", "the Status button (prints the Financial Position)", 1, kPlay,
         &R::Status},
        {"print", "print [dontprint | FILE.pdf [info] [graphs [CONTRACT ...]]]",
         "File, Print to a PDF file without a dialog: the income statement and trading log, "
         "and the graphs of the listed contracts (all of them when none is named); alone, what the "
         "next 'when print' says",
         1, kPlay, &R::Print},
        {"exit", "exit", "closes the main window: the exit dialogue asks its questions", 1, kPlay,
         &R::Exit},
    };
    return kCommands;
}

int Count(const Words& w, std::size_t at, int fallback) {
    if (w.size() <= at) return fallback;
    char* end = nullptr;
    const long n = std::strtol(w[at].c_str(), &end, 10);
    if (*end != '\0' || n < 0 || n > 100000) throw ScriptStop{"'" + w[at] + "' is not a count"};
    return static_cast<int>(n);
}

void ScriptRunner::Seed(const Words& w) {
    if (started_) throw ScriptStop{"the seed must come before the season starts"};
    seed_ = std::strtoull(w[1].c_str(), nullptr, 10);
}

void ScriptRunner::DataDirectory(const Words& w) {
    if (started_) throw ScriptStop{"the data directory must come before the season starts"};
    dataPath_ = w[1];
}

void ScriptRunner::LoginNames(const Words& w) {
    login_ = Words(w.begin() + 1, w.end());
}

void ScriptRunner::Choose(const Words& w) {
    if (w[1] != "grain" && w[1] != "livestock") throw ScriptStop{"choose grain or livestock"};
    choice_ = w[1] == "grain" ? GROUP_GRAIN : GROUP_LIVESTOCK;
}

void ScriptRunner::Answer(const Words& w) {
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (w[i] != "yes" && w[i] != "no") throw ScriptStop{"answer yes or no"};
        answers_.push_back(w[i] == "yes" ? MsgAnswer::Yes : MsgAnswer::No);
    }
}

namespace {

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

}  // namespace

void ScriptRunner::When(const Words& w) {
    auto actions = SplitActions(w, 2);
    if (w[1] == "account")
        accountQueue_.push_back(actions);
    else if (w[1] == "log")
        logQueue_.push_back(actions);
    else if (w[1] == "print")
        printQueue_.push_back(actions);
    else if (w[1] == "trade")
        tradeQueue_.push_back(actions);
    else
        throw ScriptStop{"when account, when log, when trade or when print"};
}

void ScriptRunner::Start(const Words&) {}

void ScriptRunner::Next(const Words& w) {
    const bool button = w[0] == "next";
    const int n = Count(w, 1);
    for (int i = 0; i < n && !mainClosed_; ++i) {
        Record({w[0]});
        const Date before = s_.gvDateLatest;
        if (button)
            NextDayButton(s_, shell_);
        else
            NextDay(s_, shell_);
        if (s_.gvDateLatest == before) {
            // The day did not move (an expired contract on display, the end of the season):
            // pressing again would only repeat the same message.
            out_ << "  (the day did not advance)\n";
            break;
        }
        if (tally_) ++tally_->days;
    }
    out_ << "  day " << FormatDate(s_.gvDateLatest, "ddd m/d/yy") << "\n";
}

void ScriptRunner::Browse(const Words& w) {
    const bool back = w[0] == "back";
    if (w[0] == "first") {
        ViewFirstDay(s_, shell_);
    } else if (w[0] == "latest") {
        ViewLatestDay(s_, shell_);
    } else {
        const int n = Count(w, 1);
        for (int i = 0; i < n; ++i) {
            if (back)
                ViewPreviousDay(s_, shell_);
            else
                ViewNextDay(s_, shell_);
        }
    }
    out_ << "  showing " << FormatDate(s_.gvDateCurrent, "ddd m/d/yy") << "\n";
}

void ScriptRunner::Contract(const Words& w) {
    const std::string& description = w[1];
    for (std::size_t i = 0; i < shell_.selectorItems.size(); ++i) {
        if (shell_.selectorItems[i].first == description) {
            ChangeContract(s_, shell_, static_cast<int>(i));
            out_ << "  showing " << description << "\n";
            return;
        }
    }
    throw ScriptStop{"no contract '" + description + "' in the contract selector"};
}

void ScriptRunner::Scroll(const Words& w) {
    SetGraphScrollPosition(s_, shell_, Count(w, 1));
    out_ << "  showing " << FormatDate(s_.gvDateCurrent, "ddd m/d/yy") << "\n";
}

void ScriptRunner::Pick(const Words& w) {
    unsigned y = 0, m = 0, d = 0;
    char rest = 0;
    if (std::sscanf(w[1].c_str(), "%4u-%2u-%2u%c", &y, &m, &d, &rest) != 3 || m < 1 || m > 12 ||
        d < 1 || d > 31)
        throw ScriptStop{"'" + w[1] + "' is not a day YYYY-MM-DD"};
    SelectDay(s_, shell_, Date::FromYmd(static_cast<int>(y), m, d));
    out_ << "  showing " << FormatDate(s_.gvDateCurrent, "ddd m/d/yy") << "\n";
}

void ScriptRunner::Market(const Words&) {
    MarketInventory(s_, shell_);
}

void ScriptRunner::Report(const Words& w) {
    static const std::map<std::string, std::function<void(Session&, Shell&)>> kReports = {
        {"grain-historical", ShowGrainHistorical},
        {"grain-stocks", ShowGrainStocks},
        {"grain-production", ShowGrainProduction},
        {"livestock-historical", ShowLivestockHistorical},
        {"livestock-production", ShowLivestockProduction}};
    const auto r = kReports.find(w[1]);
    if (r == kReports.end()) throw ScriptStop{"unknown report '" + w[1] + "'"};
    r->second(s_, shell_);
}

void ScriptRunner::Show(const Words& w) {
    const std::string& what = w[1];
    if (what == "status")
        WriteFinancialPosition(s_, out_);
    else if (what == "log")
        WriteTradingLog(s_, out_);
    else if (what == "accounts")
        WriteAccountGrid(s_, out_);
    else if (what == "market")
        WriteMarketPanel(s_, out_);
    else if (what == "previous")
        WriteBarred(previous_, out_);
    else if (what == "choices")
        WritePricingChoices(s_, out_);
    else if (what == "review")
        WriteSeasonReview(s_, seasonStart_ ? &*seasonStart_ : nullptr, out_);
    else
        throw ScriptStop{"show status, log, accounts, market, previous, choices or review"};
}

void ScriptRunner::Status(const Words&) {
    ShowFinancialPosition(s_, shell_);
}

void ScriptRunner::Exit(const Words&) {
    mainClosed_ = true;
}

}  // namespace runner

namespace {

// The text in lines of at most `width` characters, each after `indent`.
void WriteWrapped(std::ostream& out, const std::string& text, const std::string& indent,
                  std::size_t width) {
    std::string line;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find(' ', from);
        if (to == std::string::npos) to = text.size();
        const std::string word = text.substr(from, to - from);
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > width) {
            out << indent << line << "\n";
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        from = to + 1;
    }
    if (!line.empty()) out << indent << line << "\n";
}

}  // namespace

void WriteScriptHelp(std::ostream& out) {
    out << "Script commands, one a line (a word with blanks in double quotes, # starts a "
           "comment):\n";
    for (const runner::ScriptCommand& c : runner::ScriptRunner::Commands()) {
        out << "  " << c.usage << "\n";
        WriteWrapped(out, c.help, "      ", 79);
    }
}
