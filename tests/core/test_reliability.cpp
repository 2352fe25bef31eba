// Faults the random-play soak found in the day advance, each pinned by the smallest season that
// shows it.

#include <gtest/gtest.h>

#include "core/day_advance.h"
#include "core/graph.h"
#include "core/session_state.h"
#include "core/startup.h"
#include "support/scripted_shell.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"

namespace {

class DayAdvanceReliabilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteSyntheticSeason(dir.Path(), CORN, 1985);
        shell.onLogin = [this] {
            s.gsFirstName = "kernel";
            s.gsLastName = "7853";
        };
        ASSERT_EQ(ProgramStart(s, shell, {dir.Path()}, "/", 11), -1);
        ChangeContract(s, shell, 0);  // the first contract, which stops trading first
    }
    Date QuoteDate(int day) const {
        return s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(day)].vDate;
    }

    Session s;
    ScriptedShell shell;
    TempDir dir;
};

// Next Day refused at the last day of the displayed contract while the player browses an earlier
// day leaves that day on display, with its quote index.
TEST_F(DayAdvanceReliabilityTest, ARefusedDayStepLeavesTheBrowsedDayOnDisplay) {
    const Date last = s.gvContractLast[static_cast<size_t>(s.giContract)];
    while (s.gvDateLatest < last) NextDay(s, shell);
    ASSERT_EQ(s.gvDateLatest, last);
    for (int i = 0; i < 3; ++i) ViewPreviousDay(s, shell);
    const Date shown = s.gvDateCurrent;
    ASSERT_LT(shown, last);
    ASSERT_GT(s.giDayCurrent, 0);

    shell.messages.clear();
    NextDay(s, shell);
    EXPECT_TRUE(shell.Saw(
        "The current contract has expired.  You must choose a different contract to display."));
    EXPECT_EQ(s.gvDateLatest, last);
    EXPECT_EQ(s.gvDateCurrent, shown);
    ASSERT_GT(s.giDayCurrent, 0);
    EXPECT_EQ(QuoteDate(s.giDayCurrent), s.gvDateCurrent);
    EXPECT_EQ(s.giDayLatest, 0);  // still browsing: no trading until the latest day is shown
}

}  // namespace
