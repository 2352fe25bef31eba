#pragma once
// The routine strategies a season is measured against, played by the engine itself on the same
// data and farm figures as the player's season: day by day through the Next Day button, orders
// through the Trade window's operations, margin calls met in Account Management, the crop sold
// through Market Inventory. A strategy is a few lines over RoutinePlay.

#include <functional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/date.h"
#include "core/recording_shell.h"
#include "core/session_state.h"

// What one way of marketing the crop brought, from the engine's own income statement.
struct SeasonResult {
    std::string sName;
    bool bPlayed = false;  // false when the season could not be played to a sale
    std::string sNote;     // why, when it was not
    Date vSaleDay;
    Currency cSalePrice;       // the cash price per unit the crop was sold at
    Currency cNetProfit;       // statement line 13
    Currency cEffectivePrice;  // statement line 11 per unit of production
    Currency cNetPerUnit;      // line 13 per unit
    Currency cRateOfReturn;    // line 14, a fraction
    int iMarginCalls = 0;
    Currency cInterest;  // earned on the general account less paid on the loan (negative: paid)
};

// The player's own season, once sold (bPlayed false before the sale).
SeasonResult PlayersResult(const Session& s, const std::string& name = "Your season");

// The engine playing one strategy: its own copy of the season and a shell that answers as a
// farmer who follows the routine would.
class RoutinePlay {
  public:
    explicit RoutinePlay(const Session& seasonStart);
    // Plays the season itself: one opened for this play alone needs no copy (a copy writes every
    // page of the quote tables). The season can be taken back from `s` afterwards.
    explicit RoutinePlay(Session&& seasonStart);
    RoutinePlay(const RoutinePlay&) = delete;
    RoutinePlay& operator=(const RoutinePlay&) = delete;

    Session s;
    RecordingShell shell;
    // The day the strategy being played sells on, as PlayRoutine was given it.
    Date saleDay;

    // The contract months the Trade window lists today.
    std::vector<int> TradedContracts() const;
    // The nearest month listed today whose futures still trade on the sale day: the one a hedge
    // of the marketing date is held in. -1 when no listed month reaches the sale yet, as on the
    // first day of a season whose crop is stored into the next summer.
    int HedgeMonth() const;
    // The trading day the crop goes on: the first whose whole day is on or after both the sale
    // day and the ready instant, or the season's forced sale when that comes first.
    Date SaleTradingDay() const;
    // Whether the next Next Day brings the season's forced sale. The exercise is over on that
    // day, so no trade can be made on it: today is the last day a strategy can act before the
    // crop is sold.
    bool ForcedSaleComesNext() const;
    // The nearest month listed today whose options still trade on the sale day. A bought put is
    // never exercised for its holder, and a month's options stop weeks before its futures, so
    // puts in the hedge month can lapse before the crop is sold, however far in the money.
    // -1 when no listed month's options reach the sale day.
    int PutMonth() const;
    // Contracts that cover the expected crop, to the nearest contract (at least one).
    int CropContracts() const;
    // An order as the player gives it in the Trade window; margin is deposited (and borrowed when
    // the general account is short) as the order asks. False when it was not executed.
    bool Order(int side, int kind, int contract, int quantity, Currency strike = Currency());
    // The strike of the ladder nearest today's settlement of the month (at the money).
    Currency AtTheMoneyStrike(int contract);
    // Exercises every bought put whose exercise brings more than selling it back.
    void ExerciseWorthwhilePuts();
    // Liquidates every open futures position of the month from the Trading Log; the number of
    // contracts it lifted.
    int LiquidateFutures(int contract);

    // One Next Day press, turning to the next month when the one on display has expired.
    // False when the day could not advance.
    bool NextDay();
    // Market Inventory; true once the crop is sold.
    bool Market();

  private:
    void FundMargin(Currency needed);
    Currency pendingMargin_;
    int orderBankVisits_ = 0;
    std::function<void()> pendingOrder_;
};

// When a strategy sells: on a given day (the first day on or after it that the sale is allowed),
// or as soon as it may.
struct RoutineStrategy {
    std::string sName;
    std::function<void(RoutinePlay&)> onFirstDay;  // may be empty
    // Before the sale; may be empty. When the season forces the sale, on the last trading day
    // before it, the last day anything can be traded.
    std::function<void(RoutinePlay&)> onSaleDay;
};

// Plays the strategy from the season's first day and sells on the first day on or after
// `saleDay` that the crop may be sold (or when the season forces the sale).
SeasonResult PlayRoutine(const Session& seasonStart, const RoutineStrategy& strategy, Date saleDay);
// The same on a play already set up, whose session is then left as the season ended.
SeasonResult PlayRoutine(RoutinePlay& play, const RoutineStrategy& strategy, Date saleDay);

// The routine strategies of the review.
RoutineStrategy NoPricing(const std::string& name);
// Futures sold for the crop on the first day in the hedge month, bought back at the sale. When
// the hedge month is not listed yet, sold in the listed month nearest to it and rolled into the
// hedge month on the first day that month is quoted.
RoutineStrategy RoutineShortHedge();
// At-the-money puts for the crop in the nearest month whose options still trade on the sale day,
// bought on the first day that month is offered with a premium (the first day of the season
// unless it is listed later), sold back on the sale day or exercised there when that brings more.
RoutineStrategy RoutinePutFloor();

// Each sellable day of the season and the cash price the sale would have had, from the ready
// day to the forced sale, as the engine shows them to a farmer who does nothing.
struct CashDay {
    Date vDay;
    Currency cCash;
};
std::vector<CashDay> SellableCashDays(const Session& seasonStart);

// The review's rows: the player (when sold) and every routine strategy. `playerSaleDay` empty
// leaves out the rows that need the player's sale day.
std::vector<SeasonResult> ReviewSeason(const Session& seasonStart, Date playerSaleDay);
