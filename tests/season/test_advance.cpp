// Actions, Advance To: the Next Day presses that reach a day or a number of trading days, and the
// refusals that leave the season where it was.

#include <gtest/gtest.h>

#include "core/format.h"
#include "core/session_state.h"
#include "core/trading_days.h"
#include "season/advance.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "trading/ledger.h"

namespace {

class AdvanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteSyntheticSeason(dir.Path(), CORN, 1985);
        ASSERT_EQ(StartCodeWordSeason(s, shell, dir.Path(), "kernel", "7853", 11), -1);
        ASSERT_EQ(s.gvDateLatest, Date::FromYmd(1985, 3, 4));  // a Monday
    }
    TempDir dir;
    Session s;
    ScriptedShell shell;
};

TEST_F(AdvanceTest, ADayIsReachedByTheTradingDaysUpToIt) {
    struct Case {
        Date day;
        int days;
    } cases[] = {
        {Date::FromYmd(1985, 3, 5), 1},  // Tuesday: one press
        {Date::FromYmd(1985, 3, 8), 4},  // Friday
        {Date::FromYmd(1985, 3, 9), 4},  // Saturday: the advance ends on the Friday before
        {Date::FromYmd(1985, 3, 10), 4},  {Date::FromYmd(1985, 3, 11), 5},  // the next Monday
        {Date::FromYmd(1985, 3, 25), 15},
    };
    for (const Case& c : cases) {
        const AdvancePlan plan = PlanAdvanceTo(s, c.day);
        EXPECT_EQ(plan.days, c.days) << FormatDate(c.day, "ddd m/d/yy") << ": " << plan.refusal;
        EXPECT_EQ(plan.refusal, "");
    }
}

TEST_F(AdvanceTest, DaysOutsideWhatIsLeftOfTheSeasonAreRefused) {
    const Date last = SeasonLastDay(s);
    const std::string lastShown = FormatDate(last, "ddd m/d/yy");
    const int left = PlanAdvanceTo(s, last).days;
    ASSERT_GT(left, 100) << PlanAdvanceTo(s, last).refusal;
    EXPECT_EQ(PlanAdvanceBy(s, left).days, left);

    struct Case {
        AdvancePlan plan;
        std::string refusal;
    } cases[] = {
        {PlanAdvanceTo(s, s.gvDateLatest),
         "The season is already at Mon 3/4/85.  Choose a later day to advance to."},
        {PlanAdvanceTo(s, Date::FromYmd(1985, 2, 28)),
         "The season is already at Mon 3/4/85.  Choose a later day to advance to."},
        {PlanAdvanceTo(s, last + 1),
         "The season ends on " + lastShown + ".  Choose a day up to then."},
        {PlanAdvanceBy(s, 0), "Advance by one trading day or more."},
        {PlanAdvanceBy(s, -3), "Advance by one trading day or more."},
        {PlanAdvanceBy(s, left + 1), "Only " + std::to_string(left) +
                                         " trading days are left in the season, up to " +
                                         lastShown + "."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.plan.refusal, c.refusal);
        EXPECT_EQ(c.plan.days, 0) << c.refusal;
    }

    // One day short of the end, one day is left; at the end, none.
    s.gvDateLatest = last - 1;
    while (!IsTradingDay(s, s.gvDateLatest)) s.gvDateLatest = s.gvDateLatest - 1;
    EXPECT_EQ(PlanAdvanceBy(s, 2).refusal,
              "Only 1 trading day is left in the season, up to " + lastShown + ".");
    s.gvDateLatest = last;
    EXPECT_EQ(PlanAdvanceBy(s, 1).refusal, kExerciseOverMessage);
    s.gvDateLatest = Date::FromYmd(1985, 3, 4);
    s.giMarketed = 1;
    EXPECT_EQ(PlanAdvanceTo(s, Date::FromYmd(1985, 3, 8)).refusal, kAlreadyMarketedMessage);
}

// The season's last day is the one the Next Day button stops at: the exercise is over on it and
// not on the trading day before, also when the end falls inside a day.
TEST_F(AdvanceTest, TheSeasonsLastDayIsWhereNextDayStops) {
    for (const double hour : {0.0, 0.5}) {
        s.gvDateHarvest = Date::FromYmd(1985, 10, 22) + hour;  // the end on a Tuesday
        const Date last = SeasonLastDay(s);
        ASSERT_TRUE(IsTradingDay(s, last));
        s.gvDateLatest = last;
        EXPECT_TRUE(IsExerciseOver(s)) << hour;
        Date before = last - 1;
        while (!IsTradingDay(s, before)) before = before - 1;
        s.gvDateLatest = before;
        EXPECT_FALSE(IsExerciseOver(s)) << hour;
    }
}

}  // namespace
