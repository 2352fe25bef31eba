// The price graph's logic: range and steps, columns, the day indexes, rescaling and scrolling.

#include <gtest/gtest.h>

#include "core/graph.h"
#include "core/session_state.h"
#include "season/startup.h"
#include "support/recording_canvas.h"
#include "support/scripted_shell.h"

namespace {

class GraphTest : public ::testing::Test {
  protected:
    // One corn contract quoted on every weekday from Monday 7 January 1985 for `days` days.
    void SetUp() override { Build(300, 2.50, 2.40, 20000); }

    void Build(int days, double high, double low, long volume) {
        InitializeStructures(s);
        s.giCommodity = CORN;
        shell.graphCanvas = &canvas;
        InitializeGraph(s, shell);
        Date d = Date::FromYmd(1985, 1, 7);
        for (int i = 1; i <= days; ++i) {
            while (!d.IsWeekday() || d == holiday) d = d + 1;
            tPrice& q = s.gtPrice[0][static_cast<size_t>(i)];
            q = tPrice{d,
                       Currency::FromDouble((high + low) / 2),
                       Currency::FromDouble(high),
                       Currency::FromDouble(low),
                       Currency::FromDouble((high + low) / 2),
                       Currency::FromDouble(low),
                       volume / 2,
                       volume};
            d = d + 1;
        }
        s.giContractDays[0] = days;
        s.gvContractFirst[0] = Date::FromYmd(1985, 1, 7);
        s.gvContractLast[0] = s.gtPrice[0][static_cast<size_t>(days)].vDate;
        s.giContractWeeks[0] =
            static_cast<int>((s.gvContractLast[0] - s.gvContractFirst[0]) / 7) + 1;
        s.giContracts = 1;
        s.gvDateCurrent = s.gvDateLatest = Date::FromYmd(1985, 3, 4);
    }

    // A weekday without a quote, passed over like a weekend; none unless a test sets it.
    Date holiday = Date::FromYmd(1900, 1, 1);
    Session s;
    ScriptedShell shell;
    RecordingCanvas canvas{522, 435};

    // The line of that colour that ends at x, or nullptr.
    const RecordingCanvas::Item* LineInto(int x, Rgb colour) const {
        for (const auto& i : canvas.items)
            if (i.kind == 'L' && i.colour == colour && i.x2 == x) return &i;
        return nullptr;
    }
};

TEST_F(GraphTest, GeometryFollowsTheSurface) {
    EXPECT_EQ(s.giGraphLeft, 30);
    EXPECT_EQ(s.giGraphRight, 512);
    EXPECT_EQ(s.giGraphTop, 8);
    EXPECT_EQ(s.giGraphBottom, 335);
    EXPECT_EQ(s.giVolumeBase, 405);
}

TEST_F(GraphTest, ChangeContractShowsTheLatestDayInWeekEleven) {
    ChangeContract(s, shell, 0);
    // Monday 4 March minus 70 days is Monday 24 December 1984, before the contract: week 0.
    EXPECT_EQ(s.giScrollPosition, 0);
    EXPECT_EQ(s.gvDateLeft, Date::FromYmd(1985, 1, 7));
    EXPECT_EQ(s.giDayCurrent, 41);
    EXPECT_EQ(s.giDayLatest, 41);
    EXPECT_TRUE(shell.panel.bValuesVisible);
    EXPECT_EQ(shell.panel.sDate, "Mon 3/4/85");
    EXPECT_EQ(shell.panel.sHigh, "2.50  ");
    EXPECT_EQ(canvas.Count('X', palette::kDarkBlue), 1);  // the day marker
    EXPECT_TRUE(canvas.HasText("Corn"));
    EXPECT_TRUE(canvas.HasText("JAN"));
}

TEST_F(GraphTest, CashAndOpenInterestLinesRunOnAcrossAHoliday) {
    holiday = Date::FromYmd(1985, 2, 18);  // Washington's Birthday, a Monday
    Build(300, 2.50, 2.40, 20000);
    ChangeContract(s, shell, 0);
    const int friday = GraphX(s, GraphColumn(s, Date::FromYmd(1985, 2, 15)));
    const int tuesday = GraphX(s, GraphColumn(s, Date::FromYmd(1985, 2, 19)));
    ASSERT_GT(tuesday - friday, 10);  // the holiday's empty column lies between them
    for (Rgb colour : {palette::kRed, palette::kPurple}) {
        const RecordingCanvas::Item* line = LineInto(tuesday, colour);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->x1, friday);
    }

    // The same when the day after the holiday is plotted as the season reaches it.
    s.gvDateCurrent = s.gvDateLatest = Date::FromYmd(1985, 2, 15);
    RedrawGraph(s, shell);
    EXPECT_EQ(LineInto(tuesday, palette::kRed), nullptr);
    s.gvDateCurrent = s.gvDateLatest = Date::FromYmd(1985, 2, 19);
    GraphStep(s, shell, true);
    for (Rgb colour : {palette::kRed, palette::kPurple}) {
        const RecordingCanvas::Item* line = LineInto(tuesday, colour);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->x1, friday);
    }
}

TEST_F(GraphTest, PriceAndVolumeSteps) {
    struct Case {
        double high, low;
        long volume;
        double graphHigh, graphLow;
        long volumeMax;
    } cases[] = {
        // The step boundaries are inclusive: a range of exactly 0.6 still steps by 0.1.
        {3.0, 2.4, 20000, 3.1, 2.4, 30000},         {3.01, 2.4, 30000, 3.2, 2.4, 40000},
        {2.2, 1.0, 60000, 2.4, 1.0, 80000},         {5.0, 2.0, 60001, 5.5, 2.0, 100000},
        {72.0, 60.0, 1500000, 74.0, 60.0, 2000000}, {80.0, 60.0, 3000001, 85.0, 60.0, 4000000},
    };
    for (const auto& c : cases) {
        Build(300, c.high, c.low, c.volume);
        ChangeContract(s, shell, 0);
        EXPECT_EQ(s.gcGraphHigh, Currency::FromDouble(c.graphHigh)) << c.high;
        EXPECT_EQ(s.gcGraphLow, Currency::FromDouble(c.graphLow)) << c.high;
        EXPECT_EQ(s.glVolumeMax, c.volumeMax) << c.volume;
    }
}

TEST_F(GraphTest, AbsurdPricesAndVolumesDrawNoMoreGridLinesThanThePanelHasRoom) {
    // A cash price of 90000000000000000 cents, volumes near the largest a long holds: a step of
    // $5 or two million would take billions of lines (the price axis hung the start).
    const struct {
        double cash;
        long volume;
    } rows[] = {
        {9e14, 20000}, {2.40, 9'000'000'000'000'000'000L}, {9e14, 9'000'000'000'000'000'000L}};
    for (const auto& r : rows) {
        Build(300, 2.50, 2.40, 20000);
        tPrice& q = s.gtPrice[0][40];
        q.cCash = Currency::FromDouble(r.cash);
        q.lVolume = q.lOpenInterest = r.volume;
        ChangeContract(s, shell, 0);
        int grid = 0;
        for (const auto& item : canvas.items)
            grid += item.kind == 'L' && item.x1 == s.giGraphLeft && item.x2 == s.giGraphRight;
        // At most one line every ten pixels of the two panels, and the rounding's two extra.
        EXPECT_LE(grid, (s.giVolumeBase - s.giGraphTop) / 10 + 4) << r.cash << " " << r.volume;
        EXPECT_GT(s.gcGraphHigh, q.cCash);
        EXPECT_GE(s.glVolumeMax, r.volume);
        EXPECT_EQ(s.giDayLatest, 41);  // the guards see the day as ever
    }
}

TEST_F(GraphTest, NarrowRangeIsWidened) {
    Build(300, 2.50, 2.49, 1000);  // 0.01 is less than a sixth of 2.50
    ChangeContract(s, shell, 0);
    // 2.75 .. 2.241 steps by 0.1: 2.8 and 2.2.
    EXPECT_EQ(s.gcGraphHigh, Currency::FromDouble(2.8));
    EXPECT_EQ(s.gcGraphLow, Currency::FromDouble(2.2));
}

TEST_F(GraphTest, ADayOutsideTheScaleRedrawsOnce) {
    ChangeContract(s, shell, 0);
    const int before = canvas.clears;
    s.gtPrice[0][42].cHigh = Currency::FromDouble(9.0);
    s.gvDateCurrent = s.gvDateLatest = s.gtPrice[0][42].vDate;
    PlotDay(s, shell, s.gvDateCurrent, true);
    EXPECT_EQ(canvas.clears, before + 1);
    EXPECT_GE(s.gcGraphHigh, Currency::FromDouble(9.0));
    EXPECT_EQ(s.giDayLatest, 42);

    // A day that fits is only added to the picture.
    s.gvDateCurrent = s.gvDateLatest = s.gtPrice[0][43].vDate;
    PlotDay(s, shell, s.gvDateCurrent, true);
    EXPECT_EQ(canvas.clears, before + 1);
    EXPECT_EQ(s.giDayLatest, 43);
}

TEST_F(GraphTest, GraphStepKeepsTheDayInWeekEleven) {
    ChangeContract(s, shell, 0);
    const Date left = s.gvDateLeft;
    s.gvDateCurrent = s.gvDateLatest = left + 97;  // still on the graph (a Friday)
    GraphStep(s, shell, true);
    EXPECT_EQ(s.gvDateLeft, left);
    s.gvDateCurrent = s.gvDateLatest = left + 98;  // the Monday of week 15
    GraphStep(s, shell, true);
    EXPECT_EQ(s.gvDateLeft, MakeThisMonday(s.gvDateCurrent) - 70);
    EXPECT_EQ(WorkingDaysBetween(s.gvDateLeft, s.gvDateCurrent) / 5, 10);
    EXPECT_GT(s.giDayLatest, 0);
}

TEST_F(GraphTest, SameScrollPositionStillRedrawsTheNewContract) {
    ChangeContract(s, shell, 0);
    const int before = canvas.clears;
    ChangeContract(s, shell, 0);
    EXPECT_EQ(canvas.clears, before + 1);
}

TEST_F(GraphTest, MouseSelectsADayButNotBeyondTheLatest) {
    ChangeContract(s, shell, 0);
    // Column 3 of the graph: Thursday 10 January.
    SelectDayAt(s, shell, GraphX(s, 3));
    EXPECT_EQ(s.gvDateCurrent, Date::FromYmd(1985, 1, 10));
    EXPECT_EQ(s.giDayCurrent, 4);
    EXPECT_EQ(s.giDayLatest, 0);  // browsing: no trading
    SelectDayAt(s, shell, GraphX(s, 60));
    EXPECT_EQ(s.gvDateCurrent, Date::FromYmd(1985, 1, 10));  // after the latest day: nothing
}

TEST_F(GraphTest, ADayWithoutAQuoteHidesTheValues) {
    ChangeContract(s, shell, 0);
    s.gtPrice[0][42].vDate = s.gtPrice[0][42].vDate - 0.5;  // no quote on that day any more
    const Date day = s.gtPrice[0][43].vDate - 1;
    s.gvDateCurrent = s.gvDateLatest = day;
    PlotDay(s, shell, day, true);
    EXPECT_EQ(s.giDayLatest, 0);
    EXPECT_FALSE(shell.panel.bValuesVisible);
    EXPECT_FALSE(shell.panel.sDate.empty());
}

TEST_F(GraphTest, AContractWithoutQuotesInTheWindowDrawsAnEmptyFrame) {
    s.gvDateCurrent = s.gvDateLatest = Date::FromYmd(1984, 12, 31);
    s.gvContractFirst[0] = Date::FromYmd(1984, 12, 31);
    ChangeContract(s, shell, 0);
    EXPECT_EQ(s.gcGraphHigh, Currency(105));
    EXPECT_EQ(s.gcGraphLow, Currency(0));
    EXPECT_EQ(canvas.Count('R', palette::kBlue), 0);  // no volume bars
}

}  // namespace
