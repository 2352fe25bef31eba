// The marketing calendar as a table of known days: the ready notice, the one-week notice, the
// forced sale, the day from which the grain is sold without asking, and the end of the exercise.
// Each deadline is on a weekday, with the weekday before it beside it, so a deadline one day late
// or early fails a row (deadlines on a weekend move to the Monday either way and hide it).

#include <gtest/gtest.h>

#include <string>

#include "core/format.h"
#include "core/graph.h"
#include "core/session_state.h"
#include "season/day_advance.h"
#include "season/marketing.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "support/session_builder.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "trading/ledger.h"

namespace {

constexpr const char* kGrainReady =
    "Your inventory is ready to be sold.  You may store your grain for nine months. ";
constexpr const char* kOneWeekLeft =
    "Your inventory is ready to be sold. You have one week left to market.";
constexpr const char* kMustMarket = "You must market your inventory.";

// A code-word season of 1985 whose ready instant is then moved to the row's.
class Season {
  public:
    Season(int commodity, Date ready) {
        SyntheticMarket market;
        if (commodity >= LIVE_CATTLE) market.level = 65.0;
        WriteSyntheticSeason(dir_.Path(), commodity, 1985, market);
        const char* word = commodity == CORN ? "kernel" : "steer";
        started = StartCodeWordSeason(s, shell, dir_.Path(), word, "7853", 11) == -1;
        s.gvDateHarvest = ready;
    }
    // Makes `day` the latest day by one day advance from the weekday before it, showing a
    // contract that trades through it. False when the advance did not reach it.
    bool ArriveOn(Date day) {
        Date before = day - 1;
        while (!before.IsWeekday()) before = before - 1;
        s.gvDateLatest = s.gvDateCurrent = before;
        for (int c = 0; c < s.giContracts; ++c) {
            if (s.gtPrice[c][1].vDate <= before && s.gvContractLast[c] > day) {
                ChangeContract(s, shell, c);
                break;
            }
        }
        shell.messages.clear();
        NextDay(s, shell);
        return s.gvDateLatest == day;
    }

    Session s;
    ScriptedShell shell;
    bool started = false;

  private:
    TempDir dir_;
};

// Ready instants of the rows. Thursday 31 October 1985 puts every deadline on a weekday: nine
// months on is Thursday 31 July 1986, a week later Thursday 7 August; four months on clips to
// Friday 28 February 1986, a week later Friday 7 March. Noon on Wednesday 23 October is an instant
// inside a day: each deadline falls on the day after.
const Date kOct31 = D(1985, 10, 31);
const Date kOct23Noon = D(1985, 10, 23) + 0.5;
// Livestock: ready Tuesday 16 July 1985, a week later Tuesday 23 July.
const Date kJul16 = D(1985, 7, 16);

TEST(MarketingCalendar, NoticesAndTheForcedSaleComeOnTheirDay) {
    struct Row {
        int commodity;
        Date ready;
        const char* notice;
        bool earlierNoticesGiven;  // the ready notice (and for the forced sale the week notice)
        Date day;
        bool shown;
        const char* source;
    } rows[] = {
        {CORN, kOct31, kGrainReady, false, D(1985, 10, 30), false, "the day before the ready day"},
        {CORN, kOct31, kGrainReady, false, D(1985, 10, 31), true, "the ready day"},
        {CORN, kOct23Noon, kGrainReady, false, D(1985, 10, 23), false,
         "before noon's ready instant"},
        {CORN, kOct23Noon, kGrainReady, false, D(1985, 10, 24), true, "the day after it"},
        {CORN, kOct31, kOneWeekLeft, true, D(1986, 7, 30), false, "a day short of nine months"},
        {CORN, kOct31, kOneWeekLeft, true, D(1986, 7, 31), true, "ready + 9 months"},
        {CORN, kOct31, kMustMarket, true, D(1986, 8, 6), false, "a day short of the week"},
        {CORN, kOct31, kMustMarket, true, D(1986, 8, 7), true, "ready + 9 months + 7 days"},
        {CORN, kOct23Noon, kMustMarket, true, D(1986, 7, 30), false, "9 months + 7 days to noon"},
        {CORN, kOct23Noon, kMustMarket, true, D(1986, 7, 31), true, "the day after it"},
        {LIVE_CATTLE, kJul16, kOneWeekLeft, false, D(1985, 7, 15), false, "the day before"},
        {LIVE_CATTLE, kJul16, kOneWeekLeft, false, D(1985, 7, 16), true, "the ready day"},
        {LIVE_CATTLE, kJul16, kMustMarket, true, D(1985, 7, 22), false, "a day short of the week"},
        {LIVE_CATTLE, kJul16, kMustMarket, true, D(1985, 7, 23), true, "ready + 7 days"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.source) + ", " + FormatDate(r.day, "ddd m/d/yy"));
        Season season(r.commodity, r.ready);
        ASSERT_TRUE(season.started);
        Session& s = season.s;
        if (r.earlierNoticesGiven) s.gbReadyNotice = 1;
        if (r.earlierNoticesGiven && r.notice == kMustMarket) s.gbWeekNotice = 1;
        ASSERT_TRUE(season.ArriveOn(r.day));
        EXPECT_EQ(season.shell.Saw(r.notice), r.shown);
        if (r.notice == kMustMarket) {
            EXPECT_EQ(s.giMarketed == 1, r.shown);
        }
    }
}

TEST(MarketingCalendar, GrainIsSoldWithoutAskingFromFourMonthsAndAWeek) {
    struct Row {
        Date ready;
        Date day;
        bool asked;
        const char* source;
    } rows[] = {
        {kOct31, D(1986, 3, 6), true,
         "31 October + 4 months clips to 28 February; + 7 days less one"},
        {kOct31, D(1986, 3, 7), false, "ready + 4 months + 7 days"},
        {kOct31 + 0.5, D(1986, 3, 7), true, "the same at noon: still asked that day"},
        {kOct31 + 0.5, D(1986, 3, 10), false, "the first weekday after noon on 7 March"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.source) + ", " + FormatDate(r.day, "ddd m/d/yy"));
        Season season(CORN, r.ready);
        ASSERT_TRUE(season.started);
        ASSERT_TRUE(season.ArriveOn(r.day));
        season.shell.messages.clear();
        season.shell.answers = {MsgAnswer::No};
        MarketInventory(season.s, season.shell);
        ASSERT_FALSE(season.shell.messages.empty());
        const RecordedMessage& first = season.shell.messages.front();
        const std::string text =
            r.asked ? "Do you wish to sell your grain inventory at the cash price of $"
                    : "Your inventory will be sold at the cash price of $";
        EXPECT_EQ(first.text.rfind(text, 0), 0u) << first.text;
        EXPECT_EQ(season.s.giMarketed == 1, !r.asked);
    }
}

TEST(ExerciseEnd, TheDayTheTradingStops) {
    struct Row {
        int commodity;
        Date ready;
        Date latest;
        bool over;
        const char* source;
    } rows[] = {
        {CORN, kOct31, D(1986, 8, 6), false, "a day short of ready + 9 months + 7 days"},
        {CORN, kOct31, D(1986, 8, 7), true, "ready + 9 months + 7 days"},
        {CORN, kOct23Noon, D(1986, 7, 30), false, "9 months + 7 days to noon"},
        {CORN, kOct23Noon, D(1986, 7, 31), true, "the day after it"},
        {LIVE_HOGS, kJul16, D(1985, 7, 22), false, "a day short of ready + 7 days"},
        {LIVE_HOGS, kJul16, D(1985, 7, 23), true, "ready + 7 days"},
    };
    for (const Row& r : rows) {
        Session s = NewSession(r.commodity);
        s.gvDateHarvest = r.ready;
        s.gvDateLatest = r.latest;
        EXPECT_EQ(IsExerciseOver(s), r.over) << r.source;
    }
}

}  // namespace
