// The graph pages on a recording printer: the print window's list, the range and step tables,
// the geometry of the two halves, the axes and bars, and where the print jobs end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "accounts/printouts.h"
#include "print_fixture.h"
#include "recording_print_device.h"

using namespace print_test;

namespace {

// A session that traded the three contracts in the order Dec 85, Mar 86, May 86.
Session TradedSession() {
    Session s = CornSession();
    AddPosition(s, Position(kDec85, TYPE_FUTURES, STATUS_LONG, 2.51), D(1985, 3, 4));
    AddPosition(s, Position(kMar86, TYPE_FUTURES, STATUS_SHORT, 2.62), D(1985, 3, 5));
    AddPosition(s, Position(kDec85, TYPE_FUTURES, STATUS_SHORT, 2.53), D(1985, 3, 6));
    AddPosition(s, Position(kMay86, TYPE_FUTURES, STATUS_LONG, 2.74), D(1985, 3, 7));
    return s;
}

PrintWindowModel Select(const Session& s, std::initializer_list<int> entries, bool info = false) {
    PrintWindowModel w = LoadPrintWindow(s);
    w.chkGraph = true;
    w.chkInfo = info;
    for (int e : entries) w.lstContract[static_cast<std::size_t>(e - 1)].bSelected = true;
    return w;
}

// The print as a row of tokens: u / l a graph in the upper / lower half, S the income statement,
// N a new page, E the end of a job.
std::string Outline(const RecordingPrintDevice& d) {
    std::string out;
    int boxes = 0;
    for (const auto& op : d.ops) {
        std::string token;
        if (op.kind == 'R' && boxes++ % 2 == 0) token = op.y1 < 1000 ? "u" : "l";
        if (op.kind == 'T' && op.text == "FarmRisk 3.0 Income Statement") token = "S";
        if (op.kind == 'N' || op.kind == 'E') token = std::string(1, op.kind);
        if (!token.empty()) out += (out.empty() ? "" : " ") + token;
    }
    return out;
}

const RecordingPrintDevice::Op* Line(const RecordingPrintDevice& d, double x1, double x2,
                                     PenStyle style) {
    for (const auto& op : d.ops)
        if (op.kind == 'L' && op.style == style && op.x1 == x1 && op.x2 == x2) return &op;
    return nullptr;
}

}  // namespace

TEST(PrintWindow, ListsEachTradedContractOnceInTheOrderOfItsFirstTrade) {
    const Session s = TradedSession();
    const PrintWindowModel w = LoadPrintWindow(s);
    ASSERT_EQ(w.lstContract.size(), 3u);
    const std::pair<const char*, int> expected[] = {
        {"Dec 85", kDec85}, {"Mar 86", kMar86}, {"May 86", kMay86}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(w.lstContract[i].sText, expected[i].first);
        EXPECT_EQ(w.lstContract[i].iItemData, expected[i].second);
        EXPECT_FALSE(w.lstContract[i].bSelected);
    }
    EXPECT_TRUE(w.chkInfo);
    EXPECT_FALSE(w.chkGraph);
    EXPECT_TRUE(LoadPrintWindow(CornSession()).lstContract.empty());
}

TEST(PrintWindow, CheckingPrintGraphsSelectsEveryEntryAndUncheckingChangesNothing) {
    PrintWindowModel w = LoadPrintWindow(TradedSession());
    ClickPrintGraphs(w, true);
    EXPECT_TRUE(std::all_of(w.lstContract.begin(), w.lstContract.end(),
                            [](const PrintListEntry& e) { return e.bSelected; }));
    w.lstContract[1].bSelected = false;
    ClickPrintGraphs(w, false);
    EXPECT_FALSE(w.chkGraph);
    EXPECT_TRUE(w.lstContract[0].bSelected);
    EXPECT_FALSE(w.lstContract[1].bSelected);
    EXPECT_TRUE(w.lstContract[2].bSelected);
}

TEST(PrintScales, PriceStepsIncludeTheirUpperBounds) {
    const struct {
        double range, major, minor;
    } rows[] = {{0.0, 0.1, 0.02},   {0.3, 0.1, 0.02}, {0.3001, 0.2, 0.05}, {1.2, 0.2, 0.05},
                {1.2001, 0.5, 0.1}, {3.0, 0.5, 0.1},  {3.0001, 1, 0.2},    {6.0, 1, 0.2},
                {6.0001, 2, 0.5},   {12.0, 2, 0.5},   {12.0001, 5, 1},     {40.0, 5, 1}};
    for (const auto& r : rows) {
        const PrintPriceSteps steps = PriceStepsForRange(C(r.range));
        EXPECT_EQ(steps.cMajor, C(r.major)) << r.range;
        EXPECT_EQ(steps.cMinor, C(r.minor)) << r.range;
    }
}

TEST(PrintScales, VolumeStepsIncludeTheirUpperBounds) {
    const long rows[][2] = {{0, 10000},         {30000, 10000},     {30001, 20000},
                            {60000, 20000},     {60001, 50000},     {150000, 50000},
                            {150001, 100000},   {300000, 100000},   {300001, 200000},
                            {600000, 200000},   {600001, 500000},   {1500000, 500000},
                            {1500001, 1000000}, {3000000, 1000000}, {3000001, 2000000}};
    for (const auto& r : rows) EXPECT_EQ(VolumeStepForMaximum(r[0]), r[1]) << r[0];
}

TEST(PrintScales, UpperAndLowerHalvesOfThePage) {
    const struct {
        int w, h;
        bool lower;
        PrintGraphGeometry g;
    } rows[] = {
        {11520, 15120, false, {500, 11320, 500, 5560, 7060}},
        {11520, 15120, true, {500, 11320, 8060, 13120, 14620}},
        {11906, 16121, false, {500, 11706, 500, 6060, 7560}},  // half of 16121 is 8060
        {11906, 16121, true, {500, 11706, 8560, 14120, 15620}},
    };
    for (const auto& r : rows) {
        const PrintGraphGeometry g = GraphGeometry(r.w, r.h, r.lower);
        EXPECT_EQ(g.L, r.g.L);
        EXPECT_EQ(g.R, r.g.R);
        EXPECT_EQ(g.T, r.g.T) << r.h << (r.lower ? " lower" : " upper");
        EXPECT_EQ(g.D, r.g.D) << r.h << (r.lower ? " lower" : " upper");
        EXPECT_EQ(g.B, r.g.B) << r.h << (r.lower ? " lower" : " upper");
    }
}

TEST(PrintScales, RangeCoversTheSeasonSoFar) {
    Session s = CornSession();
    s.giContract = kDec85;
    // Days 1..20 of Dec 85: highs 2.52 .. 2.71, cash 2.41 .. 2.60; the days after the latest day
    // (up to 2.91) do not count.
    PrintRange r = ComputePrintRange(s);
    EXPECT_EQ(r.cHigh, C(2.71));
    EXPECT_EQ(r.cLow, C(2.41));
    EXPECT_EQ(r.lVolume, 20000);

    s.gvDateBegin = D(1985, 3, 11);  // days 6 .. 20: the lowest is day 6's cash
    EXPECT_EQ(ComputePrintRange(s).cLow, C(2.46));

    s.gtPrice[kDec85][12].cCash = C(3.05);  // a cash price above every high
    s.gtPrice[kDec85][13].lVolume = 45000;  // a volume above the open interest
    r = ComputePrintRange(s);
    EXPECT_EQ(r.cHigh, C(3.05));
    EXPECT_EQ(r.lVolume, 45000);

    s.gvDateBegin = s.gvDateLatest = D(1985, 3, 1);  // before the first quote
    r = ComputePrintRange(s);
    EXPECT_EQ(r.cHigh, Currency(100));
    EXPECT_EQ(r.cLow, Currency(0));
}

TEST(PrintGraph, PriceAndVolumeAxesOnTheUpperHalf) {
    Session s = CornSession();
    s.giContract = kDec85;
    RecordingPrintDevice d;
    const PrintGraphGeometry g = GraphGeometry(d.PageWidth(), d.PageHeight(), false);
    const PrintGraphScale k = PrintGraphFrame(s, d, g, GraphHeading::None, D(2024, 5, 6));

    // Range 2.41 .. 2.71 is exactly 0.30: steps 0.1 and 0.02; the panel runs 2.40 .. 2.80.
    EXPECT_EQ(k.cLow, C(2.40));
    EXPECT_EQ(k.cHigh, C(2.80));
    EXPECT_EQ(k.PriceY(k.cHigh), g.T);
    EXPECT_EQ(k.PriceY(k.cLow), g.D);
    for (const char* label : {"2.50", "2.60", "2.70", "2.80"}) {
        const auto* t = d.FindText(label);
        ASSERT_NE(t, nullptr) << label;
        EXPECT_DOUBLE_EQ(t->x1 + 4 * CharOf(8.25), g.L - 30);  // right edge 30 left of L
        EXPECT_EQ(t->y1, k.PriceY(C(std::stod(label))) - 80);
    }
    EXPECT_EQ(d.FindText("2.40"), nullptr);  // the bottom of the panel has no label
    // Minor lines in dark grey, one every 0.02 from 2.42 up.
    std::vector<double> minor;
    for (const auto& op : d.ops)
        if (op.kind == 'L' && op.colour == palette::kDarkGrey) minor.push_back(op.y1);
    ASSERT_GE(minor.size(), 19u);
    EXPECT_EQ(minor.front(), k.PriceY(C(2.42)));
    EXPECT_EQ(minor[9], k.PriceY(C(2.60)));

    // Largest volume 20000: step 10000, the panel's top 30000, labels in thousands.
    EXPECT_EQ(k.lVolumeMax, 30000);
    const std::pair<const char*, double> volume[] = {
        {"0", g.B}, {"10", g.B - 500}, {"20", g.B - 1000}, {"30", g.D}};
    for (const auto& [label, y] : volume) {
        const auto* t = d.FindText(label);
        ASSERT_NE(t, nullptr) << label;
        EXPECT_EQ(t->y1, y - 80) << label;
    }

    // Grey titles centred over the frame, the commodity above the contract.
    const auto* corn = d.FindText("Corn");
    const auto* dec = d.FindText("Dec 85");
    ASSERT_TRUE(corn && dec);
    EXPECT_EQ(corn->colour, palette::kLightGrey);
    EXPECT_DOUBLE_EQ(corn->x1, g.L + ((g.R - g.L) - 4 * CharOf(12)) / 2);
    EXPECT_EQ(corn->y1, g.T + 10);
    EXPECT_EQ(dec->y1, g.T + 310);
}

TEST(PrintGraph, AbsurdPricesAndVolumesPrintNoMoreGridLinesThanThePanelHasRoom) {
    // A cash price of 90000000000000000 cents and a volume near the largest a long holds: steps
    // of $1 and two million would print billions of lines.
    Session s = CornSession();
    s.giContract = kDec85;
    tPrice& q = s.gtPrice[kDec85][10];
    q.cCash = C(9e14);
    q.lVolume = 9'000'000'000'000'000'000L;
    RecordingPrintDevice d;
    const PrintGraphGeometry g = GraphGeometry(d.PageWidth(), d.PageHeight(), false);
    const PrintGraphScale k = PrintGraphFrame(s, d, g, GraphHeading::None, D(2024, 5, 6));
    PrintGraphBars(s, d, k);
    int grid = 0;
    for (const auto& op : d.ops) grid += op.kind == 'L' && op.x1 == g.L && op.x2 == g.R;
    // Minor lines a fifth of a label's height apart at the closest, major ones a label's height.
    const double label = 8.25 * kTwipsPerPoint;
    EXPECT_LE(grid, (g.D - g.T) / (label / 5) + (g.B - g.T) / label + 6);
    EXPECT_GT(k.cHigh, q.cCash);
    EXPECT_GE(k.lVolumeMax, q.lVolume);
    for (const auto& op : d.ops) EXPECT_LE(std::abs(op.y1), 1e8);  // far off the page, but finite
}

TEST(PrintGraph, DateAxisEveryWeekWithDaysAndMonths) {
    Session s = CornSession(90);
    s.giContract = kDec85;
    s.gvDateLatest = D(1985, 6, 21);  // 80 working days from 4 March: N = 80
    RecordingPrintDevice d;
    const PrintGraphGeometry g = GraphGeometry(d.PageWidth(), d.PageHeight(), false);
    const PrintGraphScale k = PrintGraphFrame(s, d, g, GraphHeading::None, D(2024, 5, 6));
    EXPECT_EQ(k.iDays, 80);
    int verticals = 0;
    for (const auto& op : d.ops)
        verticals += op.kind == 'L' && op.x1 == op.x2 && op.y1 == g.T && op.y2 == g.B;
    EXPECT_EQ(verticals, 17);  // i = 0, 5, .. 80
    // Labels at i = 5, 15, .. 75: the Fridays 8 March, 22 March, 5 April .. 14 June.
    const std::pair<const char*, int> days[] = {{"8", 5}, {"22", 15}, {"5", 25}, {"14", 75}};
    for (const auto& [label, i] : days) {
        const auto* t = d.FindText(label);
        ASSERT_NE(t, nullptr) << label;
        const double x = std::nearbyint(g.L + k.fDayWidth * static_cast<float>(i));
        EXPECT_DOUBLE_EQ(t->x1 + std::string(label).size() * CharOf(8.25) / 2, x) << label;
        EXPECT_EQ(t->y1, g.B + 10);
    }
    const auto* mar = d.FindText("MAR");
    const auto* apr = d.FindText("APR");
    ASSERT_TRUE(mar && apr);
    EXPECT_EQ(mar->y1, g.B + 150);
    EXPECT_DOUBLE_EQ(apr->x1 + 3 * CharOf(8.25) / 2, std::nearbyint(g.L + k.fDayWidth * 25.0f));
    int months = 0;
    for (const auto& op : d.ops) months += op.kind == 'T' && op.y1 == g.B + 150;
    EXPECT_EQ(months, 4);  // each of March to June once
}

TEST(PrintGraph, AnEarlySeasonSpansFourteenWeeks) {
    Session s = CornSession();
    s.giContract = kDec85;
    s.gvDateLatest = D(1985, 3, 6);  // three working days so far
    RecordingPrintDevice d;
    const PrintGraphGeometry g = GraphGeometry(d.PageWidth(), d.PageHeight(), false);
    const PrintGraphScale k = PrintGraphFrame(s, d, g, GraphHeading::None, D(2024, 5, 6));
    EXPECT_EQ(k.iDays, 70);
    EXPECT_FLOAT_EQ(k.fDayWidth, 10820.0f / 70);
    EXPECT_NE(d.FindText("8"), nullptr);  // the first Friday has its date below the graph
    d.ops.clear();
    PrintGraphBars(s, d, k);
    EXPECT_EQ(d.Count('F'), 3 * 4);
    // q = 155 \ 4: the volume bar 2 q wide, the high-low bar a quarter of that.
    EXPECT_EQ(d.ops[3].x2 - d.ops[3].x1, 2 * 38);
    EXPECT_EQ(d.ops[0].x2 - d.ops[0].x1, 38 / 2.0);
}

TEST(PrintGraph, OneBarPerDayAndLinesThatJoinAcrossAHoliday) {
    Session s = CornSession(90);
    s.giContract = kDec85;
    s.gvDateLatest = D(1985, 6, 21);  // N = 80
    // Friday 15 March (day 10) was a holiday.
    auto& q = s.gtPrice[kDec85];
    for (int k = 10; k < 90; ++k) q[k] = q[k + 1];
    s.giContractDays[kDec85] = 89;
    RecordingPrintDevice d;
    d.width = 500 + 80 * 153 + 200;  // a page on which a working day is 153 twips wide
    const PrintGraphGeometry g = GraphGeometry(d.PageWidth(), d.PageHeight(), true);
    const PrintGraphScale k = PrintGraphFrame(s, d, g, GraphHeading::None, D(2024, 5, 6));
    d.ops.clear();
    PrintGraphBars(s, d, k);

    EXPECT_EQ(k.fDayWidth, 153.0f);
    EXPECT_EQ(d.Count('F'), 79 * 4);  // high-low bar, two ticks and the volume bar a day
    EXPECT_EQ(d.Count('L'), 78 * 2);  // cash and open interest lines between the 79 days
    // Day 1: x = 500 + 153 * 0.5 = 576.5, to the even 576; q = 153 \ 4 = 38, the bar q / 4 to
    // either side.
    const auto& bar = d.ops[0];
    EXPECT_EQ(bar.kind, 'F');
    EXPECT_EQ(bar.x1, 576 - 9.5);
    EXPECT_EQ(bar.x2, 576 + 9.5);
    EXPECT_EQ(bar.y1, k.PriceY(C(2.52)));
    EXPECT_EQ(bar.y2, k.PriceY(C(2.50)));
    // Open tick to the left, close tick to the right, 1.8 q long and one twip high.
    EXPECT_DOUBLE_EQ(d.ops[1].x1, 576 - 1.8 * 38);
    EXPECT_EQ(d.ops[1].y2, k.PriceY(C(2.505)) + 1);
    EXPECT_DOUBLE_EQ(d.ops[2].x2, 576 + 1.8 * 38);
    // Thursday 14 March sits at column 8 (x 1800.5 -> 1800), Monday 18 March at column 10
    // (2106.5 -> 2106): the lines go straight from one to the other.
    const auto* cash = Line(d, 1800, 2106, PenStyle::Dashed);
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->y1, k.PriceY(C(2.49)));  // Thursday's cash, day 9
    EXPECT_EQ(cash->y2, k.PriceY(C(2.51)));  // Monday's cash, day 11 of the market
    // Volume bar of day 1: 1000 units; the largest volume, 80000, makes the panel 100000 high.
    EXPECT_EQ(k.lVolumeMax, 100000);
    EXPECT_EQ(d.ops[3].y1, g.B);
    EXPECT_EQ(d.ops[3].y2, g.B - 15);
}

TEST(PrintGraph, TheLinesAndBarsReadInBlackAndWhite) {
    Session s = CornSession(90);
    s.giContract = kDec85;
    s.gvDateLatest = D(1985, 6, 21);
    RecordingPrintDevice d;
    const PrintGraphGeometry g = GraphGeometry(d.PageWidth(), d.PageHeight(), false);
    const PrintGraphScale k = PrintGraphFrame(s, d, g, GraphHeading::None, D(2024, 5, 6));
    const std::size_t frame = d.ops.size();
    PrintGraphBars(s, d, k);

    // Every line of the graph, by where it lies: the cash price over the bars, the open interest
    // over the volume, and the grids and day lines of the frame.
    struct Kind {
        const char* name;
        PenStyle style;
        LineWeight weight;
        int count = 0;
    } cash{"cash", PenStyle::Dashed, LineWeight::Bold},
        interest{"open interest", PenStyle::Dotted, LineWeight::Bold},
        grid{"grid", PenStyle::Dotted, LineWeight::Fine};
    for (std::size_t i = 0; i < d.ops.size(); ++i) {
        const auto& op = d.ops[i];
        if (op.kind != 'L') continue;
        Kind& kind = i < frame ? grid : (op.y1 < g.D ? cash : interest);
        ++kind.count;
        EXPECT_EQ(op.style, kind.style) << kind.name << " line " << i;
        EXPECT_EQ(op.weight, kind.weight) << kind.name << " line " << i;
    }
    EXPECT_EQ(cash.count, interest.count);
    EXPECT_GT(cash.count, 50);
    EXPECT_GT(grid.count, 10);
    // What follows the graph draws solid and fine again.
    EXPECT_EQ(d.Count('L'), static_cast<int>(cash.count + interest.count + grid.count));
    d.Line(0, 0, 1, 1);
    EXPECT_EQ(d.ops.back().style, PenStyle::Solid);
    EXPECT_EQ(d.ops.back().weight, LineWeight::Fine);

    // Each day: high-low bar, open tick, close tick, volume bar. Both ticks reach beyond the bar
    // by more than its own width, so they show beside it.
    std::vector<RecordingPrintDevice::Op> boxes;
    for (std::size_t i = frame; i < d.ops.size(); ++i)
        if (d.ops[i].kind == 'F') boxes.push_back(d.ops[i]);
    ASSERT_EQ(boxes.size() % 4, 0u);
    ASSERT_FALSE(boxes.empty());
    for (std::size_t i = 0; i < boxes.size(); i += 4) {
        const auto &bar = boxes[i], &open = boxes[i + 1], &close = boxes[i + 2];
        const double width = bar.x2 - bar.x1;
        EXPECT_GT(width, 0);
        EXPECT_LT(width, open.x2 - open.x1) << "day " << i / 4;
        EXPECT_LT(width, close.x2 - close.x1) << "day " << i / 4;
        EXPECT_GT(bar.x1 - open.x1, width) << "day " << i / 4;
        EXPECT_GT(close.x2 - bar.x2, width) << "day " << i / 4;
    }
}

TEST(PrintJobs, EachPageIsAJobAndNoGraphPrintsOverAnother) {
    const Session traded = TradedSession();
    const struct {
        std::initializer_list<int> entries;
        bool info;
        const char* outline;
    } rows[] = {
        {{1, 2, 3}, false, "u l E u E"},
        {{1}, false, "u E"},  // an unfinished page is ended too
        {{2}, false, "l E"},  // the lower half of an otherwise empty page
        {{3}, false, "u E"},  // the last entry ends its job
        {{1, 3}, false, "u E u E"},
        {{1, 2}, false, "u l E"},
        {{2, 3}, false, "l E u E"},
        {{1}, true, "u E S N E"},  // the income statement starts a page of its own
        {{}, true, "S N E"},
        {{1, 2, 3}, true, "u l E u E S N E"},
    };
    for (const auto& r : rows) {
        Session s = traded;
        ScriptedShell shell;
        RecordingPrintDevice d;
        const PrintSummary done =
            PrintChosen(s, shell, d, Select(s, r.entries, r.info), D(2024, 5, 6));
        EXPECT_EQ(Outline(d), r.outline);
        EXPECT_EQ(done.iGraphs, static_cast<int>(r.entries.size()));
        EXPECT_EQ(done.bFinancial, r.info);
        EXPECT_FALSE(shell.busy);
    }
}

TEST(PrintJobs, HeadingsNeverRunIntoAGraph) {
    // Every selection of the three entries: the black 12-point heading texts of a page stay clear
    // of every frame on that page, and every graph page names the player once.
    const Session traded = TradedSession();
    for (int mask = 1; mask < 8; ++mask) {
        Session s = traded;
        ScriptedShell shell;
        RecordingPrintDevice d;
        PrintWindowModel w = Select(s, {});
        for (int e = 0; e < 3; ++e) w.lstContract[e].bSelected = (mask >> e) & 1;
        PrintChosen(s, shell, d, w, D(2024, 5, 6));
        std::vector<RecordingPrintDevice::Op> frames, texts;
        int names = 0, boxes = 0;
        auto check = [&] {
            if (frames.empty()) return;
            EXPECT_EQ(names, 1) << "selection " << mask;
            for (const auto& t : texts)
                for (const auto& f : frames)
                    EXPECT_FALSE(t.y1 + LineOf(12) > f.y1 && t.y1 < f.y2)
                        << "selection " << mask << ": '" << t.text << "' at " << t.y1;
            frames.clear();
            texts.clear();
            names = 0;
        };
        for (const auto& op : d.ops) {
            if (op.kind == 'E' || op.kind == 'N') check();
            if (op.kind == 'R' && boxes++ % 2 == 0) frames.push_back(op);
            if (op.kind == 'T' && op.colour == palette::kBlack && op.font.dSize == 12) {
                texts.push_back(op);
                names += op.text == "Ann B Carter";
            }
        }
        check();
    }
}

TEST(PrintJobs, AnUpperGraphAloneCarriesTheHeadingBlockInTheEmptyLowerHalf) {
    Session s = TradedSession();
    s.glProduction = 1200;
    ScriptedShell shell;
    RecordingPrintDevice d;
    PrintChosen(s, shell, d, Select(s, {1}), D(2024, 5, 6));
    EXPECT_EQ(s.glProductionStart, 1200);
    const auto* title = d.FindText("FarmRisk 3.0 ");
    ASSERT_NE(title, nullptr);
    // 46 lines below T - 350, then the name on the next line and the rest one per line.
    EXPECT_DOUBLE_EQ(title->y1, 150 + 46 * LineOf(12));
    EXPECT_DOUBLE_EQ(title->x1, 9 * CharOf(12));
    const char* lines[] = {"Ann B Carter", "Date: May 6, 2024", "Commodity: corn",
                           "Production Amount: 1200", "Marketing Date: March 29, 1985"};
    for (int i = 0; i < 5; ++i) {
        const auto* t = d.FindText(lines[i]);
        ASSERT_NE(t, nullptr) << lines[i];
        EXPECT_DOUBLE_EQ(t->y1, title->y1 + (i + 1) * LineOf(12)) << lines[i];
        EXPECT_DOUBLE_EQ(t->x1, title->x1);
    }
}

TEST(PrintJobs, APageWithTwoGraphsNamesThePlayerInTheTopMargin) {
    Session s = TradedSession();
    ScriptedShell shell;
    RecordingPrintDevice d;
    PrintChosen(s, shell, d, Select(s, {1, 2}), D(2024, 5, 6));
    const auto* title = d.FindText("FarmRisk 3.0 ");
    const auto* name = d.FindText("Ann B Carter");
    const auto* date = d.FindText("Date: May 6, 2024");
    ASSERT_TRUE(title && name && date);
    EXPECT_EQ(title->y1, 150);
    EXPECT_EQ(name->y1, 150);
    EXPECT_DOUBLE_EQ(name->x1, title->x1 + 13 * CharOf(12));
    EXPECT_DOUBLE_EQ(date->x1, 59 * CharOf(12));
    EXPECT_EQ(d.FindText("Commodity: corn"), nullptr);
}

TEST(PrintJobs, NoGraphOnTheSeasonsFirstDay) {
    Session s = TradedSession();
    s.gvDateLatest = s.gvDateCurrent = s.gvDateBegin;
    ScriptedShell shell;
    RecordingPrintDevice d;
    const PrintSummary done = PrintChosen(s, shell, d, Select(s, {1, 2}, true), D(2024, 5, 6));
    EXPECT_EQ(done.iGraphs, 0);
    EXPECT_EQ(Outline(d), "S N E");
    EXPECT_EQ(s.giContract, kMar86);  // still set to each selected entry in turn
}

TEST(PrintJobs, GraphsPrintOnlyWithPrintGraphsChecked) {
    Session s = TradedSession();
    PrintWindowModel w = Select(s, {1, 2, 3});
    w.chkGraph = false;
    ScriptedShell shell;
    RecordingPrintDevice d;
    EXPECT_EQ(PrintChosen(s, shell, d, w, D(2024, 5, 6)).iGraphs, 0);
    EXPECT_TRUE(d.ops.empty());
}
