// The price graph's logic: range and steps, columns, the day indexes, rescaling and scrolling.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

    // The y of a price on the graph drawn last.
    int PriceYOf(double price) const {
        return static_cast<int>(
            std::nearbyint(s.giGraphBottom - s.gdPriceScale * (price - s.gcGraphLow.ToDouble())));
    }

    // The line of that colour that ends at x, or nullptr.
    const RecordingCanvas::Item* LineInto(int x, Rgb colour) const {
        for (const auto& i : canvas.items)
            if (i.kind == 'L' && i.colour == colour && i.x2 == x) return &i;
        return nullptr;
    }
};

TEST_F(GraphTest, PanesShareTheHeightThreeToOne) {
    // The recording canvas's 8-point label is 11 pixels high: the plot's top at 11 keeps the top
    // label (centred on it) 6 pixels from the edge; the date axis keeps its designed 30.
    struct Case {
        int width, height;
        int top, bottom, volumeBase;
    } cases[] = {
        // 394 pixels of plot: a quarter, 98.5, rounds to even 98 for the volume pane.
        {522, 435, 11, 307, 405},
        // 959: 239.75 rounds to 240, the price pane keeps 719.
        {1500, 1000, 11, 730, 970},
        // 199: a quarter would be 50; the volume pane keeps its 60, the price pane 139.
        {300, 240, 11, 150, 210},
    };
    for (const Case& c : cases) {
        RecordingCanvas surface{c.width, c.height};
        shell.graphCanvas = &surface;
        InitializeGraph(s, shell);
        EXPECT_EQ(s.giGraphTop, c.top) << c.height;
        EXPECT_EQ(s.giGraphBottom, c.bottom) << c.height;
        EXPECT_EQ(s.giVolumeBase, c.volumeBase) << c.height;
        EXPECT_EQ(s.giGraphRight, c.width - 10);
    }
}

TEST_F(GraphTest, BarsWidenWithTheDays) {
    // The day's high-low bar (black, filled, from the high to the low) and its volume bar (blue
    // outline) at the designed width and at a large one.
    struct Case {
        int width;
        int bar, volume;
    } cases[] = {
        {522, 2, 2},  // the designed two pixels: 487 pixels of plot, 7.0 a day
        // 1565 pixels of plot (the labels take 25), 22.4 a day: a fifth of it, and two fifths.
        {1600, 4, 8},
    };
    for (const Case& c : cases) {
        RecordingCanvas surface{c.width, 435};
        shell.graphCanvas = &surface;
        InitializeGraph(s, shell);
        ChangeContract(s, shell, 0);
        const int x = GraphX(s, GraphColumn(s, s.gtPrice[0][10].vDate));
        const RecordingCanvas::Item *bar = nullptr, *volume = nullptr;
        for (const auto& i : surface.items) {
            if (i.x1 > x || i.x2 < x) continue;
            if (i.kind == 'F' && i.colour == palette::kBlack && i.y1 == PriceYOf(2.50)) bar = &i;
            if (i.kind == 'R' && i.colour == palette::kBlue) volume = &i;
        }
        ASSERT_NE(bar, nullptr) << c.width;
        ASSERT_NE(volume, nullptr) << c.width;
        EXPECT_EQ(bar->x2 - bar->x1 + 1, c.bar) << c.width;
        EXPECT_EQ(std::abs(volume->x2 - volume->x1) + 1, c.volume) << c.width;
        // The bar and its two ticks stay inside the day's own column.
        const DayShape shape = DayShapeFor(s.gdDayWidth);
        EXPECT_LT(shape.iBar + 2 * shape.iTick, s.gdDayWidth) << c.width;
    }
}

TEST_F(GraphTest, TheLabelMarginFollowsTheWidestLabel) {
    // Corn at 2.50 with 20000 contracts: "2.52" is the widest label (4 characters of 4.8
    // pixels); at 1,250 dollars with fifty million contracts (a step of twenty million up to
    // sixty, in thousands) the volume's "60000" is wider than the prices' "1260".
    struct Case {
        double high, low;
        long volume;
        std::string widest;
    } cases[] = {{2.50, 2.40, 20000, "2.52"}, {1250.0, 1200.0, 50'000'000, "60000"}};
    for (const Case& c : cases) {
        Build(300, c.high, c.low, c.volume);
        ChangeContract(s, shell, 0);
        // Every label ends 2 pixels left of the plot; the widest begins 4 from the edge.
        int leftmost = s.giGraphLeft;
        for (const auto& i : canvas.items) {
            if (i.kind != 'T' || i.x1 >= s.giGraphLeft) continue;
            EXPECT_EQ(i.x1 + canvas.TextWidth(i.text, 8), s.giGraphLeft - 2) << i.text;
            EXPECT_GE(i.y1, 4) << i.text;  // the top label clear of the edge
            leftmost = std::min(leftmost, i.x1);
        }
        EXPECT_EQ(leftmost, 4) << c.high;
        EXPECT_EQ(s.giGraphLeft, 4 + canvas.TextWidth(c.widest, 8) + 2) << c.high;
        EXPECT_TRUE(canvas.HasText(c.widest)) << c.high;
    }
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

TEST_F(GraphTest, VolumeSteps) {
    struct Case {
        long volume;
        long volumeMax;
    } cases[] = {
        // The step boundaries are inclusive: exactly 60000 still steps by 20000.
        {20000, 30000},  {30000, 40000},     {60000, 80000},
        {60001, 100000}, {1500000, 2000000}, {3000001, 4000000},
    };
    for (const auto& c : cases) {
        Build(300, 2.50, 2.40, c.volume);
        ChangeContract(s, shell, 0);
        EXPECT_EQ(s.glVolumeMax, c.volumeMax) << c.volume;
    }
}

TEST(PriceScale, TheVisibleRangeGetsATightScaleWithASensibleStep) {
    // Worked by hand: a twentieth of the range of headroom above and below, then the smallest
    // step of the series whose whole steps around that take at most `most` intervals.
    struct Case {
        double high, low;
        int most, style;
        double scaleHigh, scaleLow, step;
    } cases[] = {
        // Cattle 72.50 to 76: 72.325 .. 76.175. By 0.5 that is 144 .. 153 halves, 9 intervals.
        {76.0, 72.5, 8, 2, 77.0, 72.0, 1.0},
        {76.0, 72.5, 9, 2, 76.5, 72.0, 0.5},
        {76.0, 72.5, 20, 2, 76.2, 72.2, 0.2},  // 361 .. 381 fifths: 20
        // Corn 2.40 to 2.50: 2.395 .. 2.505, by 2 cents 119 .. 126, 7 intervals.
        {2.50, 2.40, 8, 1, 2.52, 2.38, 0.02},
        // A flat corn price is widened to a fiftieth of it, 5 cents: 2.4725 .. 2.5275 ...
        {2.50, 2.50, 8, 1, 2.53, 2.47, 0.01},
        // ... which a tall pane steps by the quarter cent, 989 .. 1011 of them.
        {2.50, 2.50, 40, 1, 2.5275, 2.4725, 0.0025},
        // Cattle have no 2.5-cent step; the same flat price there steps by 1 cent.
        {2.50, 2.50, 40, 2, 2.53, 2.47, 0.01},
        // Hogs 45 to 52: 44.65 .. 52.35, by 1 that is 9 intervals, by 2 from 22 to 27 twos: 5.
        {52.0, 45.0, 7, 2, 54.0, 44.0, 2.0},
        // The headroom stops at zero: 0 .. 1.0495 by 0.25 is 5 intervals.
        {1.0, 0.01, 5, 2, 1.25, 0.0, 0.25},
    };
    for (const Case& c : cases) {
        const PriceScale scale = ChoosePriceScale(Currency::FromDouble(c.high),
                                                  Currency::FromDouble(c.low), c.most, c.style);
        EXPECT_EQ(scale.cHigh, Currency::FromDouble(c.scaleHigh)) << c.high << " " << c.most;
        EXPECT_EQ(scale.cLow, Currency::FromDouble(c.scaleLow)) << c.high << " " << c.most;
        EXPECT_EQ(scale.cStep, Currency::FromDouble(c.step)) << c.high << " " << c.most;
    }
}

TEST(PriceScale, LabelsShowTheDecimalsOfTheirStep) {
    struct Case {
        double price, step;
        int style;
        std::string label;
    } cases[] = {
        {72.5, 0.5, 2, "72.5"},          {72.0, 1.0, 2, "72"},
        {72.25, 0.25, 2, "72.25"},       {76.2, 0.2, 2, "76.2"},
        {2.52, 0.02, 1, "2.52"},         {2.5, 0.5, 1, "2.50"},
        {12.5, 2.5, 1, "12.5"},          {2.5275, 0.0025, 1, "2.52\u00BE"},
        {2.525, 0.005, 1, "2.52\u00BD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            PriceAxisLabel(Currency::FromDouble(c.price), Currency::FromDouble(c.step), c.style),
            c.label);
    }
}

TEST_F(GraphTest, ACattleSeasonFillsItsPricePane) {
    // Cattle between 72.50 and 76 (the recording canvas's price pane of 296 pixels has room for
    // 8 intervals of three label heights, 719 pixels for 21): the prices fill most of the pane.
    struct Case {
        int height;
        double scaleHigh, scaleLow;
    } cases[] = {{435, 77.0, 72.0}, {1000, 76.2, 72.2}};
    for (const Case& c : cases) {
        Build(300, 76.0, 72.5, 20000);
        s.giCommodity = LIVE_CATTLE;
        RecordingCanvas surface{522, c.height};
        shell.graphCanvas = &surface;
        InitializeGraph(s, shell);
        ChangeContract(s, shell, 0);
        EXPECT_EQ(s.gcGraphHigh, Currency::FromDouble(c.scaleHigh)) << c.height;
        EXPECT_EQ(s.gcGraphLow, Currency::FromDouble(c.scaleLow)) << c.height;
        EXPECT_GE(3.5 / (s.gcGraphHigh - s.gcGraphLow).ToDouble(), 0.7) << c.height;
        EXPECT_GT(PriceYOf(76.0), s.giGraphTop) << "the high touches the frame";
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

    // Open interest above the volume scale does not fit either, though the volume does: its
    // line would run over the divider into the prices.
    s.gtPrice[0][44].lOpenInterest = s.glVolumeMax + 1;
    s.gtPrice[0][44].lVolume = 0;
    s.gvDateCurrent = s.gvDateLatest = s.gtPrice[0][44].vDate;
    PlotDay(s, shell, s.gvDateCurrent, true);
    EXPECT_EQ(canvas.clears, before + 2);
    EXPECT_GT(s.glVolumeMax, s.gtPrice[0][44].lOpenInterest);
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

TEST_F(GraphTest, TheCrosshairReadsTheDayAClickThereShows) {
    // Thursday 10 January 1985, column 3, with figures of its own.
    tPrice& q = s.gtPrice[0][4];
    q.cOpen = Currency::FromDouble(2.42);
    q.cHigh = Currency::FromDouble(2.4725);
    q.cLow = Currency::FromDouble(2.405);
    q.cClose = Currency::FromDouble(2.46);
    q.cCash = Currency::FromDouble(2.3875);
    q.lVolume = 1234;
    q.lOpenInterest = 5678;
    ChangeContract(s, shell, 0);
    const int y = PriceYOf(2.45);
    const GraphReadout r = ReadoutAt(s, GraphX(s, 3) + 1, y);
    ASSERT_TRUE(r.bOnPlot);
    EXPECT_TRUE(r.bPointer);
    EXPECT_TRUE(r.bQuoted);
    EXPECT_EQ(r.vDate, Date::FromYmd(1985, 1, 10));
    EXPECT_EQ(r.iX, GraphX(s, 3));
    EXPECT_EQ(r.sDate, "Thu 1/10/85");
    EXPECT_EQ(r.sOpen, "2.42");
    EXPECT_EQ(r.sHigh, "2.47\u00BC");
    EXPECT_EQ(r.sLow, "2.40\u00BD");
    EXPECT_EQ(r.sClose, "2.46");
    EXPECT_EQ(r.sCash, "2.38\u00BE");
    EXPECT_EQ(r.sVolume, "1234");
    EXPECT_EQ(r.sOpenInterest, "5678");
    // The level at the pointer's height: 2.38 at the price pane's foot (2.3875 less its
    // headroom, rounded down to the 2-cent step), no contracts at the volume pane's.
    EXPECT_EQ(ReadoutAt(s, r.iX, s.giGraphBottom).sLevel, "2.38");
    EXPECT_EQ(ReadoutAt(s, r.iX, s.giVolumeBase).sLevel, "0");
    // Off the plot there is nothing to read.
    EXPECT_FALSE(ReadoutAt(s, s.giGraphLeft - 1, y).bOnPlot);
    EXPECT_FALSE(ReadoutAt(s, r.iX, s.giGraphTop - 1).bOnPlot);

    // Across the whole plot the readout names the day a click at the same x shows; after the
    // latest day a click shows nothing and the readout has only the date.
    int reached = 0, after = 0;
    for (int x = s.giGraphLeft; x <= s.giGraphRight; ++x) {
        const GraphReadout at = ReadoutAt(s, x, y);
        ASSERT_TRUE(at.bOnPlot) << x;
        const Date before = s.gvDateCurrent;
        SelectDayAt(s, shell, x);
        if (at.bReached) {
            EXPECT_EQ(s.gvDateCurrent, at.vDate) << x;
            ++reached;
        } else {
            EXPECT_EQ(s.gvDateCurrent, before) << x;
            EXPECT_GT(at.vDate, s.gvDateLatest) << x;
            EXPECT_TRUE(at.sClose.empty()) << x;
            ++after;
        }
    }
    EXPECT_GT(reached, 0);
    EXPECT_GT(after, 0);
}

TEST_F(GraphTest, TheReadoutOfAHolidayHasNoFigures) {
    holiday = Date::FromYmd(1985, 2, 18);
    Build(300, 2.50, 2.40, 20000);
    ChangeContract(s, shell, 0);
    const GraphReadout r = ReadoutOfDay(s, holiday);
    EXPECT_TRUE(r.bOnPlot);
    EXPECT_TRUE(r.bReached);
    EXPECT_FALSE(r.bQuoted);
    EXPECT_FALSE(r.bPointer);
    EXPECT_EQ(r.sDate, "Mon 2/18/85");
    EXPECT_TRUE(r.sOpen.empty());
    // The day shown, read without a pointer: the panel's figures.
    const GraphReadout shown = ReadoutOfDay(s, s.gvDateCurrent);
    EXPECT_EQ(shown.sDate, shell.panel.sDate);
    EXPECT_EQ(shown.sHigh + "  ", shell.panel.sHigh);
}

TEST_F(GraphTest, TheMarksStandOnTheirDaysAndPrices) {
    ChangeContract(s, shell, 0);  // Monday 7 January 1985 at the left edge
    const Date thursday = Date::FromYmd(1985, 1, 10);
    const auto mark = [](Date day, GraphMarkShape shape, double at) {
        return GraphMark{day, shape, Currency::FromDouble(at), "F", ""};
    };
    const std::vector<PlacedGraphMark> placed = PlaceGraphMarks(
        s, {mark(thursday, GraphMarkShape::Buy, 2.45), mark(thursday, GraphMarkShape::Sell, 2.45),
            mark(thursday, GraphMarkShape::Buy, 2.45), mark(thursday, GraphMarkShape::Event, 9.0),
            mark(Date::FromYmd(1985, 1, 11), GraphMarkShape::MarginCall, 1500.0),
            // The week before the left edge and the week after the right one: not on the graph.
            mark(Date::FromYmd(1984, 12, 31), GraphMarkShape::Buy, 2.45),
            mark(Date::FromYmd(1985, 4, 15), GraphMarkShape::Buy, 2.45)});
    ASSERT_EQ(placed.size(), 5u);
    // 487 pixels of plot, 7.0 a day: marks 4 pixels either side of their day.
    const int m = 4;
    EXPECT_EQ(placed[0].iSize, m);
    const int x = GraphX(s, 3);
    const struct {
        int x, y;
        bool clipped;
    } expected[] = {
        {x, PriceYOf(2.45), false},
        {x, PriceYOf(2.45), false},                  // a sale over the price, the buy under it
        {x, PriceYOf(2.45) + 2 * m + 1, false},      // the second buy steps down off the first
        {x, s.giGraphTop + 1, true},                 // 9.00 is off the scale: held at the top
        {GraphX(s, 4), s.giGraphBottom - 2, false},  // a call on the price pane's foot
    };
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].iX, expected[i].x) << i;
        EXPECT_EQ(placed[i].iY, expected[i].y) << i;
        EXPECT_EQ(placed[i].bClipped, expected[i].clipped) << i;
    }
    // Before the left edge the crosshair has no day either.
    EXPECT_FALSE(ReadoutOfDay(s, Date::FromYmd(1984, 12, 31)).bOnPlot);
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
    EXPECT_EQ(s.gcGraphHigh, Currency(100));
    EXPECT_EQ(s.gcGraphLow, Currency(0));
    EXPECT_TRUE(canvas.HasText("100"));
    EXPECT_EQ(canvas.Count('R', palette::kBlue), 0);  // no volume bars
}

}  // namespace
