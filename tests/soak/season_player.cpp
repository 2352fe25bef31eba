#include "soak/season_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "accounts/banking.h"
#include "accounts/statement.h"
#include "core/format.h"
#include "core/graph.h"
#include "core/session_state.h"
#include "reports/viewer.h"
#include "season/day_advance.h"
#include "season/marketing.h"
#include "season/startup.h"
#include "soak/soak_shell.h"
#include "support/invariants.h"
#include "support/typed_input.h"
#include "trading/ledger.h"
#include "trading/order_entry.h"
#include "trading/order_form.h"
#include "trading/positions.h"
#include "trading/trading_log.h"

namespace {

// Ends a program run: an invariant is broken or the program misbehaved.
struct Broken {
    std::string what;
};

enum class Act {
    NextDayButton,
    NextDayMenu,
    Back,
    Forward,
    ClickGraph,
    Scroll,
    ChangeContract,
    Trade,
    Bank,
    Log,
    Market,
    Report,
    Status,
    Exit
};

struct Weighted {
    Act act;
    const char* name;
    int weight;
};

constexpr Weighted kActs[] = {{Act::NextDayButton, "next day", 420},
                              {Act::NextDayMenu, "next day (menu)", 30},
                              {Act::Back, "back", 40},
                              {Act::Forward, "forward", 40},
                              {Act::ClickGraph, "graph click", 25},
                              {Act::Scroll, "graph scroll", 15},
                              {Act::ChangeContract, "contract", 40},
                              {Act::Trade, "trade", 120},
                              {Act::Bank, "bank", 80},
                              {Act::Log, "trading log", 50},
                              {Act::Market, "market", 25},
                              {Act::Report, "report", 25},
                              {Act::Status, "status", 10},
                              {Act::Exit, "exit", 2}};

// How a season is played: a mixed player does a bit of everything, a patient one mostly waits
// for the end of the exercise (the forced sale, the last contracts), a busy one trades and banks
// all the time.
enum class Style { Mixed, Patient, Busy };

int StyleWeight(Style style, const Weighted& w) {
    switch (style) {
        case Style::Patient:
            if (w.act == Act::NextDayButton) return w.weight * 4;
            return w.act == Act::Market || w.act == Act::Exit ? 0 : w.weight;
        case Style::Busy:
            return w.act == Act::Trade || w.act == Act::Bank || w.act == Act::Log ? w.weight * 3
                                                                                  : w.weight;
        case Style::Mixed:
            break;
    }
    return w.weight;
}

bool IsOpenPosition(const tPosition& p) {
    return p.iStatus == STATUS_LONG || p.iStatus == STATUS_SHORT;
}

int OpenPositions(const Session& s) {
    int n = 0;
    for (int i = 1; i <= s.giPositions; ++i)
        n += IsOpenPosition(s.gtPosition[static_cast<size_t>(i)]);
    return n;
}

// The first day after `after` on which a catalogued contract has a quote (past every quote, the
// next weekday): the day advance passes over weekends and exchange holidays alike.
Date NextMarketDay(const Session& s, Date after) {
    Date next;
    for (int c = 0; c < s.giContracts; ++c) {
        const auto& quotes = s.gtPrice[static_cast<size_t>(c)];
        for (int d = 1; d <= s.giContractDays[static_cast<size_t>(c)]; ++d) {
            const Date day = quotes[static_cast<size_t>(d)].vDate;
            if (day <= after) continue;
            if (next.IsEmpty() || day < next) next = day;
            break;
        }
    }
    if (!next.IsEmpty()) return next;
    Date day = after + 1;
    while (!day.IsWeekday()) day = day + 1;
    return day;
}

Currency ExpectedMarginRequired(const Session& s) {
    Currency total;
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition& p = s.gtPosition[static_cast<size_t>(i)];
        if ((p.iType == TYPE_FUTURES && IsOpenPosition(p)) ||
            (p.iType != TYPE_FUTURES && p.iStatus == STATUS_SHORT))
            total += Currency(s.Commodity().iMarginPerContract);
    }
    return total;
}

class ProgramPlayer {
  public:
    ProgramPlayer(std::uint64_t seed, const SoakOptions& options, SoakTally& tally)
        : rng_(seed * 0x9E3779B97F4A7C15ull + 12345),
          shell_(rng_),
          options_(options),
          tally_(tally),
          seed_(seed),
          choice_(static_cast<size_t>(seed % AllSeasonChoices().size())) {
        shell_.onLogin = [this] { Login(); };
        shell_.onCommodityChoice = [this] { s_.giCommodityGroup = 1 + Pick(rng_, 2); };
        shell_.onAccountWindow = [this](bool withLiquidate) { AccountWindow(withLiquidate); };
        shell_.onTradingLog = [this] { TradingLogWindow(); };
        shell_.onOrderForm = [this] { OrderFormWindow(); };
    }

    void Play() {
        ++tally_.programs;
        std::vector<std::string> args = {options_.dataPath};
        if (Chance(rng_, 0.03)) args.push_back("trace");
        starting_ = true;
        if (ProgramStart(s_, shell_, args, ".", seed_) >= 0)
            throw Broken{"the program did not start"};
        SeasonStarted();
        while (!ended_) {
            if (seasonActions_ >= options_.maxActionsPerSeason) shell_.CloseMainWindow();
            if (shell_.mainWindowClosed == 0) Step();
            while (shell_.mainWindowClosed > 0 && !ended_) Closing();
        }
    }

    std::string Where() const {
        std::ostringstream out;
        const SeasonChoice& c = AllSeasonChoices()[choice_];
        out << "seed " << seed_ << ", season " << tally_.seasons << " (commodity " << s_.giCommodity
            << ", " << (codeWords_ ? "code words for " + std::to_string(c.year) : "random year")
            << "), action " << seasonActions_ << " '" << action_ << "' on "
            << FormatDate(s_.gvDateLatest, "m/d/yyyy") << " showing "
            << FormatDate(s_.gvDateCurrent, "m/d/yyyy") << ", step '" << step_ << "'";
        const size_t n = shell_.messages.size();
        for (size_t i = n > 4 ? n - 4 : 0; i < n; ++i)
            out << "\n    message: " << shell_.messages[i].text;
        return out.str();
    }

  private:
    void Login() {
        const SeasonChoice& c = AllSeasonChoices()[choice_];
        codeWords_ = Chance(rng_, 0.85);
        s_.gsMiddleInitial = Chance(rng_, 0.5) ? "Q" : "";
        if (codeWords_) {
            s_.gsFirstName = kCommodityCodeWords[c.commodity - 1].word;
            s_.gsLastName = kYearCodeWords[c.year - 1980].word;
        } else {
            s_.gsFirstName = Chance(rng_, 0.5) ? "Pat" : "KERNEL";
            s_.gsLastName = Chance(rng_, 0.5) ? "Farmer" : "1985";
        }
    }

    void SeasonStarted() {
        starting_ = false;
        ++tally_.seasons;
        seasonActions_ = 0;
        const int style = Pick(rng_, 20);
        style_ = style < 12 ? Style::Mixed : style < 17 ? Style::Patient : Style::Busy;
        seasonReachedItsEnd_ = false;
        ledger_.StartSeason(s_);
        step_ = "season start";
        if (s_.gcGeneralAccount != Currency(OPENING_GENERAL_ACCOUNT) ||
            s_.gcMarginCash != Currency() || s_.gcLoanBalance != Currency() || s_.giPositions != 0)
            throw Broken{"the season did not open with the opening balances"};
        Check("season start");
    }

    void Check(const std::string& step, Valuation valuation = Valuation::AsRecorded) {
        if (starting_) return;
        step_ = step;
        if (trace_) {
            std::cerr << "  " << action_ << " / " << step << ": latest "
                      << FormatDate(s_.gvDateLatest, "m/d/yyyy") << " showing "
                      << FormatDate(s_.gvDateCurrent, "m/d/yyyy") << " contract " << s_.giContract
                      << " day " << s_.giDayLatest << " positions " << s_.giPositions << "\n";
            for (const auto& m : shell_.messages)
                std::cerr << "      | " << m.text.substr(0, 100) << "\n";
        }
        ++tally_.checks;
        ledger_.Observe(s_);
        const auto problems = CheckInvariants(s_, ledger_, valuation);
        if (!problems.empty()) {
            std::string text = Where();
            for (const auto& p : problems) text += "\n  " + p;
            throw Broken{text};
        }
        const Currency marked = s_.gcFuturesOpenGain + s_.gcOptionsOpenValue - s_.gcOptionsOffset;
        if (s_.gcMarginAccount - s_.gcMarginCash == marked) ledger_.provisionalPremium = Currency();
    }

    void Fail(const std::string& what) { throw Broken{Where() + "\n  " + what}; }

    // Closing the main window: the exit dialogue, then the end, a restart or nothing.
    void Closing() {
        shell_.mainWindowClosed = 0;
        action_ = "exit dialogue";
        switch (ExitDialogue(s_, shell_)) {
            case ExitChoice::Cancel:
                Check("closing cancelled");
                return;
            case ExitChoice::Close:
                ended_ = true;
                return;
            case ExitChoice::Restart:
                ++tally_.restarts;
                choice_ = (choice_ + 1) % AllSeasonChoices().size();
                starting_ = true;
                if (Restart(s_, shell_) >= 0) Fail("the restart did not start a season");
                SeasonStarted();
                return;
        }
    }

    bool SeasonOver() const { return s_.giMarketed == 1 || IsExerciseOver(s_); }

    Act Choose() {
        if (SeasonOver() && Chance(rng_, 0.15)) return Act::Exit;
        if (contractExpired_ && Chance(rng_, 0.6)) return Act::ChangeContract;
        int total = 0;
        for (const auto& w : kActs) total += StyleWeight(style_, w);
        int r = Pick(rng_, total);
        for (const auto& w : kActs) {
            const int weight = StyleWeight(style_, w);
            if (r < weight) {
                action_ = w.name;
                return w.act;
            }
            r -= weight;
        }
        return Act::NextDayButton;
    }

    void Step() {
        ++seasonActions_;
        ++tally_.actions;
        shell_.messages.clear();
        const Act act = Choose();
        switch (act) {
            case Act::NextDayButton:
            case Act::NextDayMenu:
                DayStep(act == Act::NextDayMenu);
                return;
            case Act::Back:
                ViewPreviousDay(s_, shell_);
                break;
            case Act::Forward:
                ViewNextDay(s_, shell_);
                break;
            case Act::ClickGraph:
                SelectDayAt(s_, shell_, Pick(rng_, shell_.GraphCanvas().Width() + 100) - 50);
                break;
            case Act::Scroll:
                SetGraphScrollPosition(s_, shell_, Pick(rng_, s_.giScrollMax + 5) - 2);
                break;
            case Act::ChangeContract:
                ChangeDisplayedContract();
                break;
            case Act::Trade:
                OpenOrderForm(s_, shell_);
                break;
            case Act::Bank:
                OpenAccountWindow(s_, shell_);
                break;
            case Act::Log:
                shell_.ShowTradingLog();
                break;
            case Act::Market:
                Market();
                return;
            case Act::Report:
                Report();
                break;
            case Act::Status: {
                ShowFinancialPosition(s_, shell_);
                FinancialPositionModel w = LoadFinancialPosition(s_);
                ActivateFinancialPosition(s_, w);
                break;
            }
            case Act::Exit:
                action_ = "exit";
                shell_.CloseMainWindow();
                return;
        }
        Check(action_);
    }

    void ChangeDisplayedContract() {
        action_ = "contract";
        int index = Pick(rng_, s_.giContracts + 2) - 1;
        if (contractExpired_ && s_.giContract + 1 < s_.giContracts)
            index = s_.giContract + 1 + Pick(rng_, s_.giContracts - s_.giContract - 1);
        contractExpired_ = false;
        ChangeContract(s_, shell_, index);
    }

    void DayStep(bool menu) {
        const Date before = s_.gvDateLatest;
        const int marketedBefore = s_.giMarketed;
        if (menu)
            NextDay(s_, shell_);
        else
            NextDayButton(s_, shell_);
        // Refused on the displayed contract's last day: told so, and offered the nearest one
        // (which the player's answer may have taken up).
        contractExpired_ = shell_.Asked(kContractExpiredChooseMessage) != nullptr ||
                           shell_.Saw(kContractExpiredChooseMessage);
        const bool advanced = s_.gvDateLatest != before;
        if (!advanced) return Check("day step refused");
        ++tally_.daySteps;
        if (s_.gvDateLatest != NextMarketDay(s_, before))
            Fail("the day moved from " + FormatDate(before, "m/d/yyyy") + " to " +
                 FormatDate(s_.gvDateLatest, "m/d/yyyy"));
        if (shell_.mainWindowClosed == 0 && marketedBefore == 0 && s_.giMarketed == 0) {
            if (s_.gcMarginRequired != ExpectedMarginRequired(s_))
                Fail("the margin required is " + FormatNumber(s_.gcMarginRequired, "0.00"));
            if (s_.gcMarginAccount <
                Currency::FromDouble(s_.gcMarginRequired.ToDouble() * MAINTENANCE_RATIO))
                Fail("the day ended with a margin call unmet");
        }
        if (marketedBefore == 0 && s_.giMarketed == 1) ++tally_.sales;
        if (shell_.Saw("You must market your inventory.")) ++tally_.forcedSales;
        if (IsExerciseOver(s_) && !seasonReachedItsEnd_) {
            seasonReachedItsEnd_ = true;
            ++tally_.seasonsToTheEnd;
        }
        Check("day step", s_.giDayLatest > 0 ? Valuation::Fresh : Valuation::AsRecorded);
    }

    void Market() {
        const bool openBefore = OpenPositions(s_) > 0;
        const int marketedBefore = s_.giMarketed;
        MarketInventory(s_, shell_);
        const bool sold = marketedBefore == 0 && s_.giMarketed == 1;
        if (sold) ++tally_.sales;
        Check("market", sold && openBefore ? Valuation::Fresh : Valuation::AsRecorded);
    }

    void Report() {
        switch (Pick(rng_, 5)) {
            case 0:
                ShowGrainHistorical(s_, shell_);
                break;
            case 1:
                ShowGrainStocks(s_, shell_);
                break;
            case 2:
                ShowGrainProduction(s_, shell_);
                break;
            case 3:
                ShowLivestockHistorical(s_, shell_);
                break;
            default:
                ShowLivestockProduction(s_, shell_);
                break;
        }
    }

    // ---- The order form ----

    void FormClick(OrderForm& form) {
        switch (Pick(rng_, 9)) {
            case 0:
                ClickOrderContract(
                    s_, shell_, form,
                    Pick(rng_, static_cast<int>(form.contracts.entries.size()) + 2) - 1);
                break;
            case 1:
                ChooseSide(form, SIDE_BUY);
                break;
            case 2:
                ChooseSide(form, SIDE_SELL);
                break;
            case 3:
                ChooseFutures(form);
                break;
            case 4:
            case 5:
                if (form.optionsVisible)
                    ChooseOption(s_, shell_, form, Chance(rng_, 0.5) ? TYPE_PUT : TYPE_CALL);
                break;
            case 6:
                if (form.strikesVisible)
                    form.strikeSelected = Pick(rng_, static_cast<int>(form.strikes.size()) + 1) - 1;
                break;
            case 7:
                form.quantityText = RandomQuantityText(rng_);
                break;
            default:
                if (Chance(rng_, 0.5))
                    SpinQuantityUp(form);
                else
                    SpinQuantityDown(form);
                break;
        }
    }

    void OrderFormWindow() {
        OrderForm form = LoadOrderForm(s_);
        Check("order form");
        for (int round = 0; round < 6; ++round) {
            const int clicks = 1 + Pick(rng_, 6);
            for (int k = 0; k < clicks; ++k) FormClick(form);
            Check("order form click");
            if (Chance(rng_, 0.85) && !Execute(form)) return;
            if (Chance(rng_, 0.3) && CloseOrderForm(form, shell_)) return;
        }
        for (int asked = 0; !CloseOrderForm(form, shell_); ++asked)
            if (asked == 10) Fail("the order form does not close");
    }

    // Returns whether the form stays open.
    bool Execute(OrderForm& form) {
        shell_.messages.clear();
        const int quantity = TypedQuantity(form.quantityText);
        // Orders of thousands of contracts are confirmed only now and then: each contract is a
        // record of its own, and a season of them says nothing a few hundred do not.
        if (quantity > 300 && Chance(rng_, 0.95)) shell_.answers = {MsgAnswer::No};
        const int positionsBefore = s_.giPositions;
        const bool sellingOptions = form.side == SIDE_SELL && form.type != TYPE_FUTURES;
        // While the banking offer is open, the margin account holds one contract's premium ahead.
        sellingOptionsOn_ = sellingOptions ? &form : nullptr;
        const bool stays = ExecuteOrder(s_, shell_, form);
        sellingOptionsOn_ = nullptr;
        shell_.answers.clear();
        const bool executed = shell_.Asked("Your order has been executed.") != nullptr;
        const bool quantityRefused = shell_.Saw(kQuantityMessage);
        if (quantityRefused && quantity != 0)
            Fail("the quantity '" + form.quantityText + "' was refused");
        if (quantity == 0 && (executed || s_.giPositions != positionsBefore))
            Fail("an order for '" + form.quantityText + "' contracts was traded");
        if (executed) {
            ++tally_.ordersExecuted;
            tally_.contractsTraded += quantity;
        }
        const RecordedMessage* offer = nullptr;
        for (const auto& m : shell_.messages)
            if (m.IsQuestion() && m.text.rfind("You do not have enough money", 0) == 0) offer = &m;
        if (sellingOptions && offer != nullptr && offer->answer == MsgAnswer::No)
            ledger_.provisionalPremium = OrderTicket(s_, form).premium;
        Check("order", executed && s_.giDayLatest > 0 ? Valuation::Fresh : Valuation::AsRecorded);
        return stays;
    }

    // ---- Account Management ----

    void AccountWindow(bool withLiquidate) {
        if (withLiquidate) ++tally_.marginCalls;
        // The banking offer comes only once the order passed its checks and was priced.
        if (sellingOptionsOn_)
            ledger_.provisionalPremium = OrderTicket(s_, *sellingOptionsOn_).premium;
        Check("account window");
        AccountWindowModel w = LoadAccountWindow(withLiquidate);
        RefreshAccountDisplay(s_, w);
        const int operations = Pick(rng_, withLiquidate ? 5 : 7);
        for (int k = 0; k < operations; ++k) {
            if (w.bLiquidateVisible && Chance(rng_, 0.2)) {
                shell_.ShowTradingLog();
                RefreshAccountDisplay(s_, w);
                continue;
            }
            std::vector<int> enabled;
            if (w.bDepositEnabled) enabled.push_back(BANK_DEPOSIT);
            if (w.bWithdrawEnabled) enabled.push_back(BANK_WITHDRAW);
            if (w.bBorrowEnabled) enabled.push_back(BANK_BORROW);
            if (w.bPayEnabled) enabled.push_back(BANK_PAY_BACK);
            if (enabled.empty()) break;
            int kind = enabled[static_cast<size_t>(Pick(rng_, static_cast<int>(enabled.size())))];
            if (withLiquidate && w.bDepositEnabled && Chance(rng_, 0.5)) kind = BANK_DEPOSIT;
            BeginOperation(s_, w, kind);
            for (int tries = 0; tries < 3 && w.bPromptVisible; ++tries) Confirm(w, kind);
            if (w.bPromptVisible) CancelOperation(w);
        }
    }

    std::vector<Currency> Nearby() const {
        return {s_.gcGeneralAccount, s_.gcMarginAccount - s_.gcMarginCommitted,
                s_.gcLoanBalance,    s_.gcLoanLimit - s_.gcLoanBalance,
                s_.gcMarginCall,     s_.gcMarginCall + Currency(COMMISSION_PER_CONTRACT)};
    }

    void Confirm(AccountWindowModel& w, int kind) {
        const std::string text = RandomAmountText(rng_, Nearby());
        const TypedAmount typed = ReadTypedAmount(text);
        const std::optional<AmountOutcome> expected = ExpectedAmountOutcome(s_, kind, typed);
        shell_.messages.clear();
        ConfirmAmount(s_, shell_, w, text);
        const RecordedMessage* confirmation = shell_.Asked(BankingConfirmationStart(kind));
        bool refused = false;
        for (const auto& m : shell_.messages) refused = refused || m.icon == MsgIcon::Exclamation;
        const AmountOutcome outcome = confirmation ? AmountOutcome::Confirmed
                                      : refused    ? AmountOutcome::Refused
                                                   : AmountOutcome::Dropped;
        if (expected && *expected != outcome)
            Fail("the amount '" + text + "' for banking operation " + std::to_string(kind) +
                 " was " +
                 (outcome == AmountOutcome::Confirmed ? "confirmed"
                  : outcome == AmountOutcome::Refused ? "refused"
                                                      : "dropped"));
        if (outcome == AmountOutcome::Refused && !w.bPromptVisible)
            Fail("a refusal closed the amount prompt");
        if (outcome != AmountOutcome::Refused && w.bPromptVisible)
            Fail("the amount prompt stayed open");
        bool revalued = false;
        if (confirmation) {
            const auto a = DollarsIn(confirmation->text, BankingConfirmationStart(kind));
            if (!a || !RoundsTo(typed, *a) || *a <= Currency())
                Fail("the amount '" + text + "' was confirmed as: " + confirmation->text);
            revalued = kind == BANK_WITHDRAW;
            if (confirmation->answer == MsgAnswer::Yes) {
                ++tally_.bankingMoves;
                ledger_.Observe(s_);  // any interest of the day step comes before this money
                switch (kind) {
                    case BANK_DEPOSIT:
                        ledger_.Deposit(*a);
                        break;
                    case BANK_WITHDRAW:
                        ledger_.Withdraw(*a);
                        break;
                    case BANK_BORROW:
                        ledger_.Borrow(*a);
                        break;
                    default:
                        ledger_.PayBack(*a);
                        break;
                }
            }
        } else if (kind == BANK_WITHDRAW && refused) {
            revalued =
                shell_.Saw("You must leave at least " +
                           FormatNumber(s_.gcMarginCommitted, "$#,##0.00") + " in your account.");
        }
        Check("banking", revalued && s_.giDayLatest > 0 ? Valuation::Fresh : Valuation::AsRecorded);
    }

    // ---- The trading log ----

    int OpenLike(const tPosition& p) const {
        int n = 0;
        for (int i = 1; i <= s_.giPositions; ++i) {
            const tPosition& q = s_.gtPosition[static_cast<size_t>(i)];
            n += q.iContract == p.iContract && q.iType == p.iType && q.cStrike == p.cStrike &&
                 q.iStatus == p.iStatus;
        }
        return n;
    }

    void TradingLogWindow() {
        TradingLog log = LoadTradingLog(s_);
        const int operations = Pick(rng_, 7);
        for (int k = 0; k < operations; ++k) {
            switch (Pick(rng_, 4)) {
                case 0: {
                    bool* filters[] = {&log.showFutures, &log.showOptions, &log.showOpen,
                                       &log.showClosed};
                    bool& f = *filters[Pick(rng_, 4)];
                    f = !f;
                    FillTradingLog(s_, log);
                    break;
                }
                case 1:
                    ClickTradingLogRow(s_, log, Pick(rng_, log.listedRows + 3) - 1);
                    break;
                default:
                    ClickTradingLogRow(s_, log, 1 + Pick(rng_, std::max(1, log.listedRows)));
                    if (log.exerciseEnabled && Chance(rng_, 0.4))
                        Exercise(log);
                    else if (log.liquidateEnabled)
                        Liquidate(log);
                    break;
            }
        }
        Check("trading log closed");
    }

    void Liquidate(TradingLog& log) {
        const tPosition p = s_.gtPosition[static_cast<size_t>(
            log.rowPosition[static_cast<size_t>(log.selectedRow - 1)])];
        const int like = OpenLike(p);
        shell_.messages.clear();
        LiquidateSelectedPosition(s_, shell_, log);
        const RecordedMessage* asked = shell_.Asked(kLiquidateQuestion);
        const bool done = asked && asked->answer == MsgAnswer::Yes;
        if (done && s_.giMarketed != 1) {
            ++tally_.liquidations;
            if (OpenLike(p) >= like) Fail("the liquidation left the position open");
        }
        Check("liquidation", done && s_.giDayLatest > 0 ? Valuation::Fresh : Valuation::AsRecorded);
    }

    void Exercise(TradingLog& log) {
        const int index = log.rowPosition[static_cast<size_t>(log.selectedRow - 1)];
        shell_.messages.clear();
        ExerciseSelectedOption(s_, shell_, log);
        const RecordedMessage* asked = shell_.Asked(kExerciseQuestion);
        // An option out of the money is asked about a second time; a No to either keeps it.
        const bool agreed = std::all_of(
            shell_.messages.begin(), shell_.messages.end(),
            [](const RecordedMessage& m) { return !m.IsQuestion() || m.answer == MsgAnswer::Yes; });
        const bool done = asked && agreed && !shell_.Saw(kAlreadyMarketedMessage);
        if (done) {
            ++tally_.exercises;
            if (s_.gtPosition[static_cast<size_t>(index)].iStatus != STATUS_EXERCISED)
                Fail("the exercised option is not marked exercised");
        }
        Check("exercise", done && s_.giDayLatest > 0 ? Valuation::Fresh : Valuation::AsRecorded);
    }

    SoakRandom rng_;
    SoakShell shell_;
    const SoakOptions& options_;
    SoakTally& tally_;
    std::uint64_t seed_;
    size_t choice_;
    Session s_;
    MoneyLedger ledger_;
    bool starting_ = false, ended_ = false, codeWords_ = false, contractExpired_ = false;
    const OrderForm* sellingOptionsOn_ = nullptr;  // the form of an option sale being executed
    bool seasonReachedItsEnd_ = false;
    Style style_ = Style::Mixed;
    bool trace_ = std::getenv("FARMRISK_SOAK_TRACE") != nullptr;
    int seasonActions_ = 0;
    std::string action_ = "start", step_ = "start";
};

}  // namespace

void SoakTally::Add(const SoakTally& o) {
    programs += o.programs;
    seasons += o.seasons;
    restarts += o.restarts;
    actions += o.actions;
    checks += o.checks;
    daySteps += o.daySteps;
    ordersExecuted += o.ordersExecuted;
    contractsTraded += o.contractsTraded;
    bankingMoves += o.bankingMoves;
    liquidations += o.liquidations;
    exercises += o.exercises;
    sales += o.sales;
    marginCalls += o.marginCalls;
    forcedSales += o.forcedSales;
    seasonsToTheEnd += o.seasonsToTheEnd;
    failures.insert(failures.end(), o.failures.begin(), o.failures.end());
}

const std::vector<SeasonChoice>& AllSeasonChoices() {
    static const std::vector<SeasonChoice> choices = [] {
        std::vector<SeasonChoice> all;
        for (int commodity = CORN; commodity <= LIVE_HOGS; ++commodity) {
            const int last = commodity <= WHEAT ? 1995 : 1996;
            for (int year = 1980; year <= last; ++year) all.push_back({commodity, year});
        }
        return all;
    }();
    return choices;
}

void PlayProgram(std::uint64_t seed, const SoakOptions& options, SoakTally& tally) {
    ProgramPlayer player(seed, options, tally);
    try {
        player.Play();
    } catch (const Broken& broken) {
        tally.failures.push_back(broken.what);
    }
}
