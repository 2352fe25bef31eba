#include "lesson/routine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "accounts/banking.h"
#include "accounts/statement.h"
#include "core/graph.h"
#include "core/trading_days.h"
#include "season/advance.h"
#include "season/day_advance.h"
#include "season/marketing.h"
#include "trading/expiry.h"
#include "trading/ledger.h"
#include "trading/order_entry.h"
#include "trading/order_form.h"
#include "trading/positions.h"
#include "trading/quotes.h"
#include "trading/trading_log.h"

namespace {

constexpr const char* kBankingOffer = "Do you want to do some banking?";
// A season has a few hundred trading days; more steps than this mean the day no longer moves.
constexpr int kMostDays = 2000;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The index of the month's quote of the day, 0 when it has none.
int QuoteIndexOn(const Session& s, int contract, Date day) {
    const auto c = static_cast<std::size_t>(contract);
    const int days = std::min(s.giContractDays[c], static_cast<int>(s.gtPrice[c].size()) - 1);
    for (int d = 1; d <= days; ++d)
        if (s.gtPrice[c][static_cast<std::size_t>(d)].vDate == day) return d;
    return 0;
}

// The first trading day whose whole day is on or after the instant, as the Next Day button
// reaches it: a ready instant inside a day is reached on the next trading day.
Date TradingDayFrom(const Session& s, Date instant) {
    Date day = TradingDayOnOrAfter(s, instant);
    if (day < instant) day = TradingDayOnOrAfter(s, day + 1);
    return day;
}

// The listed month that trades the longest: the one nearest a sale beyond every listed month.
int LatestListedMonth(const RoutinePlay& p) {
    int latest = -1;
    for (int c : p.TradedContracts())
        if (latest < 0 || p.s.gvContractLast[static_cast<size_t>(c)] >
                              p.s.gvContractLast[static_cast<size_t>(latest)])
            latest = c;
    return latest;
}

Currency PerUnit(Currency total, long units) {
    return units > 0 ? Currency::FromDouble(total.ToDouble() / static_cast<double>(units))
                     : Currency();
}

}  // namespace

SeasonResult PlayersResult(const Session& s, const std::string& name) {
    SeasonResult r;
    r.sName = name;
    r.bPlayed = s.giMarketed == 1 && s.glSold > 0;
    if (!r.bPlayed) return r;
    const Statement v = ComputeStatement(s);
    const long q = StatementProduction(s);
    r.vSaleDay = s.gvDateLatest;
    r.cSalePrice = PerUnit(s.gcSales, s.glSold);
    r.cNetProfit = v[13];
    r.cEffectivePrice = PerUnit(v[11], q);
    r.cNetPerUnit = PerUnit(v[13], q);
    r.cRateOfReturn = v[14];
    r.iMarginCalls = s.giMarginCalls;
    // With every position closed, what the farm owns beyond its opening account came from the
    // sale, the trades (commissions included) and interest: the rest is the interest.
    const Currency worth = s.gcGeneralAccount + s.gcMarginCash - s.gcLoanBalance;
    r.cInterest = worth - Currency(OPENING_GENERAL_ACCOUNT) - s.gcSales - s.gcRealizedGain -
                  s.gcOptionsRealizedGain;
    return r;
}

RoutinePlay::RoutinePlay(const Session& seasonStart) : RoutinePlay(Session(seasonStart)) {}

RoutinePlay::RoutinePlay(Session&& seasonStart) : s(std::move(seasonStart)) {
    shell.keep = 0;
    shell.otherwise = [this](const RecordedMessage& q) {
        // Only the order window's "another order?" is declined; a farmer out of money stops
        // asking to bank, and a stuck season ends.
        if (q.title == "Complete") return MsgAnswer::No;
        if (Contains(q.text, kBankingOffer)) {
            const bool money = s.gcGeneralAccount > Currency() || s.gcLoanBalance < s.gcLoanLimit;
            return money && orderBankVisits_ < 3 ? MsgAnswer::Yes : MsgAnswer::No;
        }
        return MsgAnswer::Yes;
    };
    shell.onOrderForm = [this] {
        if (pendingOrder_) pendingOrder_();
    };
    shell.onAccountWindow = [this](bool) {
        if (pendingOrder_) {  // the order's own offer to go banking
            ++orderBankVisits_;
            FundMargin(pendingMargin_ - (s.gcMarginAccount - s.gcMarginCommitted));
            return;
        }
        // A margin call: bring the account back to the margin the positions require, or, when
        // the money and the credit are gone, close the positions as the broker would.
        FundMargin(s.gcMarginCall);
        if (s.gcMarginAccount + Currency(1) >= s.gcMarginRequired) return;
        for (int left = s.giPositions; left > 0; --left) {
            TradingLog log = LoadTradingLog(s);
            int row = 1;
            for (; row <= log.listedRows; ++row) {
                ClickTradingLogRow(s, log, row);
                if (log.liquidateEnabled) break;
            }
            if (row > log.listedRows) break;  // nothing open is left
            LiquidateSelectedPosition(s, shell, log);
        }
    };
}

void RoutinePlay::FundMargin(Currency needed) {
    if (needed <= Currency()) return;
    // Whole dollars, rounded up: what a farmer writes on the deposit slip.
    const Currency amount = Currency(static_cast<long>(std::ceil(needed.ToDouble())));
    AccountWindowModel w = LoadAccountWindow(true);
    if (s.gcGeneralAccount < amount) {
        const Currency credit = s.gcLoanLimit - s.gcLoanBalance;
        const Currency borrow = std::min(amount - s.gcGeneralAccount, credit);
        if (borrow > Currency()) {
            BeginOperation(s, w, BANK_BORROW);
            ConfirmAmount(s, shell, w, AmountBoxText(borrow.ToDouble()));
        }
    }
    const Currency deposit = std::min(amount, s.gcGeneralAccount);
    if (deposit <= Currency()) return;
    BeginOperation(s, w, BANK_DEPOSIT);
    ConfirmAmount(s, shell, w, AmountBoxText(deposit.ToDouble()));
}

std::vector<int> RoutinePlay::TradedContracts() const {
    std::vector<int> months;
    for (const OrderContractEntry& e : BuildOrderContractList(s).entries)
        months.push_back(e.contract);
    return months;
}

int RoutinePlay::HedgeMonth() const {
    const Date sale = SaleTradingDay();
    int best = -1;
    for (int c : TradedContracts()) {
        // A month still trades on its last day. The Next Day onto that day closes its futures
        // out at the day's settlement, before the sale, at the price the offset at the sale
        // would have had: the hedge lasts until the crop is sold all the same.
        const Date last = s.gvContractLast[static_cast<size_t>(c)];
        if (last < sale) continue;
        if (best < 0 || last < s.gvContractLast[static_cast<size_t>(best)]) best = c;
    }
    return best;
}

Date RoutinePlay::SaleTradingDay() const {
    return std::min(TradingDayFrom(s, std::max(saleDay, s.gvDateHarvest)), SeasonLastDay(s));
}

bool RoutinePlay::ForcedSaleComesNext() const {
    return s.giMarketed == 0 &&
           TradingDayOnOrAfter(s, s.gvDateLatest.WholeDay() + 1) >= SeasonLastDay(s);
}

int RoutinePlay::PutMonth() const {
    const Date sale = SaleTradingDay();
    int best = -1;
    for (int c : TradedContracts()) {
        // Options expire with the Next Day onto their last day, before that day's sale.
        const Date last = OptionsLastDay(s, c);
        if (last <= sale) continue;
        if (best < 0 || last < OptionsLastDay(s, best)) best = c;
    }
    return best;
}

int RoutinePlay::CropContracts() const {
    const long size = s.Commodity().lContractSize;
    const double contracts =
        static_cast<double>(StatementProduction(s)) / static_cast<double>(std::max(1L, size));
    return std::max(1, static_cast<int>(std::lround(contracts)));
}

bool RoutinePlay::Order(int side, int kind, int contract, int quantity, Currency strike) {
    const int before = s.giPositions;
    pendingOrder_ = [&] {
        OrderForm form = LoadOrderForm(s);
        int pos = -1;
        for (std::size_t i = 0; i < form.contracts.entries.size(); ++i)
            if (form.contracts.entries[i].contract == contract) pos = static_cast<int>(i);
        if (pos < 0) return;
        ClickOrderContract(s, shell, form, pos);
        const long size = s.Commodity().lContractSize;
        Currency perContract = Currency(s.Commodity().iMarginPerContract);
        if (kind == TYPE_FUTURES) {
            ChooseFutures(form);
        } else {
            if (!form.optionsVisible) return;
            ChooseOption(s, shell, form, kind);
            for (std::size_t i = 0; i < form.strikes.size(); ++i)
                if (form.strikes[i].strike == strike) form.strikeSelected = static_cast<int>(i);
            if (form.strikeSelected < 0) return;
            if (side == SIDE_BUY)
                perContract = size * form.strikes[static_cast<size_t>(form.strikeSelected)].premium;
        }
        ChooseSide(form, side);
        form.quantityText = std::to_string(quantity);
        // What the order takes from the margin account, deposited before it is sent, as a
        // farmer who calls the bank first would: margin for futures and sold options, the
        // premium for bought ones, and the commissions.
        pendingMargin_ =
            static_cast<long>(quantity) * (perContract + Currency(COMMISSION_PER_CONTRACT));
        FundMargin(pendingMargin_ - (s.gcMarginAccount - s.gcMarginCommitted));
        ExecuteOrder(s, shell, form);
    };
    orderBankVisits_ = 0;
    OpenOrderForm(s, shell);
    pendingOrder_ = nullptr;
    pendingMargin_ = Currency();
    return s.giPositions != before;
}

Currency RoutinePlay::AtTheMoneyStrike(int contract) {
    // The ladder the Trade window offers for the month: set around that month's own settlement
    // of the day, so the day indexes, which count each month's quotes from its first, must be
    // the month's too, not those of the month on display.
    const int shown = s.giContract, current = s.giDayCurrent, latest = s.giDayLatest;
    s.giContract = contract;
    s.giDayCurrent = QuoteIndexOn(s, contract, s.gvDateCurrent);
    s.giDayLatest = QuoteIndexOn(s, contract, s.gvDateLatest);
    const Currency futures = LastPrice(s, contract);
    Currency best;
    Currency bestDistance = Currency(1000000);
    for (const StrikeLine& l : FillStrikeList(s, TYPE_PUT)) {
        const Currency d = l.strike > futures ? l.strike - futures : futures - l.strike;
        if (d < bestDistance) {
            bestDistance = d;
            best = l.strike;
        }
    }
    s.giContract = shown;
    s.giDayCurrent = current;
    s.giDayLatest = latest;
    return best;
}

void RoutinePlay::ExerciseWorthwhilePuts() {
    const long size = s.Commodity().lContractSize;
    // Exercising leaves a futures position to offset: one commission more than selling back.
    const Currency extra =
        Currency::FromDouble(COMMISSION_PER_CONTRACT / static_cast<double>(size));
    TradingLog log = LoadTradingLog(s);
    for (int row = 1; row <= log.listedRows; ++row) {
        const tPosition& p =
            s.gtPosition[static_cast<size_t>(log.rowPosition[static_cast<size_t>(row - 1)])];
        if (p.iType != TYPE_PUT || p.iStatus != STATUS_LONG) continue;
        const Currency futures = LastPrice(s, p.iContract);
        if (futures <= Currency()) continue;
        const Currency sellBack = OptionPremium(s, p.iContract, futures, TYPE_PUT, p.cStrike);
        if (p.cStrike - futures - extra <= sellBack) continue;
        ClickTradingLogRow(s, log, row);
        if (log.exerciseEnabled) ExerciseSelectedOption(s, shell, log);
        FillTradingLog(s, log);
        row = 0;  // the rows moved: look again from the top
    }
}

int RoutinePlay::LiquidateFutures(int contract) {
    int lifted = 0;
    TradingLog log = LoadTradingLog(s);
    for (int row = 1; row <= log.listedRows; ++row) {
        const int index = log.rowPosition[static_cast<size_t>(row - 1)];
        const tPosition& p = s.gtPosition[static_cast<size_t>(index)];
        if (p.iType != TYPE_FUTURES || p.iContract != contract || !IsOpen(p)) continue;
        ClickTradingLogRow(s, log, row);
        if (log.liquidateEnabled) LiquidateSelectedPosition(s, shell, log);
        if (IsOpen(s.gtPosition[static_cast<size_t>(index)])) break;  // refused: leave it
        ++lifted;
        FillTradingLog(s, log);
        row = 0;  // the rows moved: look again from the top
    }
    return lifted;
}

bool RoutinePlay::NextDay() {
    const Date before = s.gvDateLatest;
    NextDayButton(s, shell);
    if (s.gvDateLatest != before || s.giMarketed == 1 || shell.mainWindowClosed > 0)
        return s.gvDateLatest != before;
    // The displayed month has expired and stops the day: show the next month, as a player would.
    for (int c = s.giContract + 1; c < s.giContracts; ++c) {
        ChangeContract(s, shell, c);
        NextDayButton(s, shell);
        if (s.gvDateLatest != before) return true;
    }
    return false;
}

bool RoutinePlay::Market() {
    if (s.giDayLatest < 1) {
        // The month on display has no quote today: show one that has.
        for (int c = 0; c < s.giContracts && s.giDayLatest < 1; ++c) ChangeContract(s, shell, c);
    }
    MarketInventory(s, shell);
    return s.giMarketed == 1;
}

SeasonResult PlayRoutine(const Session& seasonStart, const RoutineStrategy& strategy,
                         Date saleDay) {
    RoutinePlay p(seasonStart);
    return PlayRoutine(p, strategy, saleDay);
}

SeasonResult PlayRoutine(RoutinePlay& p, const RoutineStrategy& strategy, Date saleDay) {
    p.saleDay = saleDay;
    if (strategy.onFirstDay) strategy.onFirstDay(p);
    for (int step = 0; step < kMostDays && p.s.giMarketed != 1; ++step) {
        if (p.shell.mainWindowClosed > 0) break;
        const bool saleDue = p.s.gvDateLatest >= saleDay && p.s.gvDateLatest >= p.s.gvDateHarvest;
        // The exercise ends on the day the season forces the sale: no position can be lifted
        // or exercised on it, and the closing-out sells every put back, however far in the
        // money. The sale-day step is taken the trading day before. A put exercised then turns
        // into futures sold at its strike, which the closing-out buys back at the sale day's
        // settlement: the strike less that settlement, as an exercise on the sale day pays.
        if ((saleDue || p.ForcedSaleComesNext()) && strategy.onSaleDay) strategy.onSaleDay(p);
        if (saleDue && p.Market()) break;
        if (!p.NextDay()) break;
    }
    SeasonResult r = PlayersResult(p.s, strategy.sName);
    // The farm that cannot meet a call even with every position closed ends the game.
    if (!r.bPlayed && p.shell.mainWindowClosed > 0)
        r.sNote = "margin calls beyond money and credit";
    return r;
}

RoutineStrategy NoPricing(const std::string& name) {
    return {name, nullptr, nullptr};
}

RoutineStrategy RoutineShortHedge() {
    return {"Routine short hedge",
            [](RoutinePlay& p) {
                // The crop's price is at risk from the first day. A crop stored into the next
                // summer is sold after every month listed then: waiting for the month that
                // reaches the sale to be quoted would leave it unhedged for months, so the
                // futures are sold in the listed month nearest the sale and rolled into the
                // month that reaches it on the first day that month is quoted. The roll risks
                // only the difference between the two months, and costs a commission each way.
                const int crop = p.CropContracts();
                const Date sale = p.SaleTradingDay();
                int held = -1;  // the listed month standing in for it
                for (;;) {
                    const int month = p.HedgeMonth();
                    if (month >= 0 && QuoteIndexOn(p.s, month, p.s.gvDateLatest) > 0) {
                        // The contracts still open are rolled, lifted first so their margin
                        // carries the new month's; those the broker closed for an unmet margin
                        // call stay closed, as they would in the hedge month itself.
                        const int contracts = held >= 0 ? p.LiquidateFutures(held) : crop;
                        if (contracts == 0 || p.Order(SIDE_SELL, TYPE_FUTURES, month, contracts))
                            return;
                        held = -1;
                    } else if (held < 0) {
                        held = LatestListedMonth(p);
                        if (held >= 0 && !p.Order(SIDE_SELL, TYPE_FUTURES, held, crop)) held = -1;
                    }
                    if (p.s.gvDateLatest >= sale || !p.NextDay()) return;
                }
            },
            nullptr};
}

RoutineStrategy RoutinePutFloor() {
    return {"Routine put floor",
            [](RoutinePlay& p) {
                // Bought the first day they are offered: a month newly listed has no premium
                // until it has traded a while, and the month that reaches a sale late in the
                // storage season may be listed only after the season has begun.
                const Date sale = p.SaleTradingDay();
                while (p.s.gvDateLatest < sale) {
                    const int month = p.PutMonth();
                    if (month >= 0 && p.Order(SIDE_BUY, TYPE_PUT, month, p.CropContracts(),
                                              p.AtTheMoneyStrike(month)))
                        return;
                    if (!p.NextDay()) return;
                }
            },
            [](RoutinePlay& p) { p.ExerciseWorthwhilePuts(); }};
}

std::vector<CashDay> SellableCashDays(const Session& seasonStart) {
    std::vector<CashDay> days;
    RoutinePlay p(seasonStart);
    for (int step = 0; step < kMostDays && p.shell.mainWindowClosed == 0; ++step) {
        if (!p.NextDay()) break;
        if (p.s.giMarketed == 1) {  // the season's last day forced the sale
            days.push_back({p.s.gvDateLatest, PerUnit(p.s.gcSales, p.s.glSold)});
            break;
        }
        if (p.s.gvDateLatest < p.s.gvDateHarvest || p.s.giDayLatest < 1) continue;
        const auto& q =
            p.s.gtPrice[static_cast<size_t>(p.s.giContract)][static_cast<size_t>(p.s.giDayLatest)];
        days.push_back({p.s.gvDateLatest, q.cCash});
    }
    return days;
}

std::vector<SeasonResult> ReviewSeason(const Session& seasonStart, Date playerSaleDay) {
    std::vector<SeasonResult> rows;
    const bool sold = !playerSaleDay.IsEmpty();
    const Date first = seasonStart.gvDateHarvest;
    const Date hedgeSale = sold ? playerSaleDay : first;
    if (sold)
        rows.push_back(
            PlayRoutine(seasonStart, NoPricing("No pricing, your sale day"), playerSaleDay));
    rows.push_back(PlayRoutine(seasonStart, NoPricing("No pricing, first sale day"), first));
    rows.push_back(PlayRoutine(seasonStart, RoutineShortHedge(), hedgeSale));
    rows.push_back(PlayRoutine(seasonStart, RoutinePutFloor(), hedgeSale));
    const std::vector<CashDay> days = SellableCashDays(seasonStart);
    if (!days.empty()) {
        const auto [worst, best] = std::minmax_element(
            days.begin(), days.end(),
            [](const CashDay& a, const CashDay& b) { return a.cCash < b.cCash; });
        rows.push_back(
            PlayRoutine(seasonStart, NoPricing("Best sale day in hindsight"), best->vDay));
        rows.push_back(
            PlayRoutine(seasonStart, NoPricing("Worst sale day in hindsight"), worst->vDay));
    }
    return rows;
}
