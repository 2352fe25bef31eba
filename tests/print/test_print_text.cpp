// The text pages on a recording printer: tab columns, the report heading, the income statement
// and the trading log.

#include <gtest/gtest.h>

#include <map>

#include "accounts/printouts.h"
#include "core/format.h"
#include "print_fixture.h"
#include "recording_print_device.h"

using namespace print_test;

namespace {

const Date kToday = D(2024, 5, 6);

// The texts of the recorded print, line by line: y -> (x, text) in order.
std::map<double, std::vector<std::pair<double, std::string>>> Lines(const RecordingPrintDevice& d,
                                                                    std::size_t from = 0) {
    std::map<double, std::vector<std::pair<double, std::string>>> lines;
    for (std::size_t i = from; i < d.ops.size(); ++i)
        if (d.ops[i].kind == 'T') lines[d.ops[i].y1].emplace_back(d.ops[i].x1, d.ops[i].text);
    return lines;
}

std::size_t IndexOfText(const RecordingPrintDevice& d, const std::string& text) {
    for (std::size_t i = 0; i < d.ops.size(); ++i)
        if (d.ops[i].kind == 'T' && d.ops[i].text == text) return i;
    ADD_FAILURE() << "no text '" << text << "'";
    return d.ops.size();
}

}  // namespace

TEST(PrintText, TabsGoToTheirColumnOrToTheNextLine) {
    RecordingPrintDevice d;
    PrintCursor c(d);
    c.SetFont("Times New Roman", 12);
    const double w = CharOf(12), h = LineOf(12);
    const struct {
        int column;
        double x, y;  // where the item lands, after "abc" at column 10 of line 0
    } rows[] = {
        {13, 12 * w, 0},  // exactly at the position: the same line
        {12, 11 * w, h},  // already passed: the next line
        {5, 4 * w, h},
        {40, 39 * w, 0},
    };
    for (const auto& r : rows) {
        c.MoveTo(0, 0);
        c.TabItem(10, "abc");
        EXPECT_DOUBLE_EQ(c.X(), 12 * w);
        c.TabItem(r.column, "z");
        EXPECT_DOUBLE_EQ(d.ops.back().x1, r.x) << r.column;
        EXPECT_DOUBLE_EQ(d.ops.back().y1, r.y) << r.column;
    }
    c.EndLine();
    EXPECT_DOUBLE_EQ(c.X(), 0);
}

TEST(PrintText, ColumnsKeepTheirOrderAndANarrowerUnitOnlyClosesThemUp) {
    RecordingPrintDevice d;
    PrintCursor c(d);
    c.SetFont("Times New Roman", 10);
    const int columns[] = {10, 22, 34, 40, 45, 53, 55, 60, 62, 75, 87, 100, 110};
    for (double unit : {0.0, 80.0, 500.0}) {
        c.SetColumnUnit(unit);
        for (std::size_t i = 1; i < std::size(columns); ++i)
            EXPECT_LT(c.ColumnX(columns[i - 1]), c.ColumnX(columns[i])) << unit;
        EXPECT_DOUBLE_EQ(c.ColumnX(1), 0);
        EXPECT_DOUBLE_EQ(c.ColumnX(110), 109 * (unit == 80.0 ? 80.0 : CharOf(10))) << unit;
    }
}

TEST(PrintText, HeadingOfTheTextReports) {
    const struct {
        const char* middle;
        const char* name;
    } rows[] = {{"B", "Ann B Carter"}, {"", "Ann Carter"}};
    for (const auto& r : rows) {
        Session s = CornSession();
        s.gsMiddleInitial = r.middle;
        s.glProduction = 0;  // sold: the season's production still shows
        s.glProductionStart = 97920;
        s.gvDateCurrent = D(1985, 3, 22);  // browsed back: the heading still names the latest day
        RecordingPrintDevice d;
        PrintCursor c(d);
        SetupTextPage(c);
        PrintReportHeading(s, c, "FarmRisk 3.0 Income Statement", kToday);
        const auto lines = Lines(d);
        const double top = 0.5 * d.PageHeight() / 11, h = LineOf(12), w = CharOf(12);
        const std::vector<std::vector<std::pair<double, std::string>>> expected = {
            {{9 * w, "FarmRisk 3.0 Income Statement"}, {59 * w, r.name}},
            {{59 * w, "Date: May 6, 2024"}},
            {{9 * w, "Commodity: corn"}},
            {{9 * w, "Production Amount: 97920"}},
            {{9 * w, "Marketing Date: March 29, 1985"}},
        };
        ASSERT_EQ(lines.size(), expected.size());
        int i = 0;
        for (const auto& [y, items] : lines) {
            EXPECT_DOUBLE_EQ(y, top + i * h);
            EXPECT_EQ(items, expected[static_cast<std::size_t>(i)]) << "line " << i;
            ++i;
        }
        EXPECT_DOUBLE_EQ(c.Y(), top + 7 * h);  // two empty lines follow
        EXPECT_EQ(d.ops.front().font.sName, "Times New Roman");
    }
}

TEST(PrintText, CommodityWords) {
    const std::pair<int, const char*> rows[] = {{CORN, "corn"},
                                                {SOYBEANS, "soybean"},
                                                {WHEAT, "wheat"},
                                                {LIVE_CATTLE, "cattle"},
                                                {LIVE_HOGS, "hog"}};
    for (const auto& [commodity, word] : rows) EXPECT_STREQ(PrintedCommodityWord(commodity), word);
}

TEST(PrintText, IncomeStatementLinesAtColumnsTenFortyAndFiftyFive) {
    Session s = CornSession();
    s.giContract = kDec85;  // last close on or before 29 March: 2.70
    s.gcRealizedGain = C(150);
    s.gcFuturesOpenGain = C(-62.4);
    s.gcOptionsRealizedGain = C(0);
    s.gcOptionsOpenValue = C(25);
    RecordingPrintDevice d;
    PrintCursor c(d);
    SetupTextPage(c);
    PrintIncomeStatement(s, c, ComputeStatement(s), kToday);

    const double w = CharOf(12);
    const std::size_t per = IndexOfText(d, "Per bu.");
    ASSERT_LT(per, d.ops.size());
    EXPECT_TRUE(d.ops[per].font.bUnderline);
    EXPECT_DOUBLE_EQ(d.ops[per].x1, 39 * w);
    EXPECT_TRUE(d.ops[per + 1].font.bUnderline);
    EXPECT_EQ(d.ops[per + 1].text, "Total");
    EXPECT_DOUBLE_EQ(d.ops[per + 1].x1, 54 * w);

    // 1000 bu. valued at 2.70; effective 2700 + 150 - 62.40 + 0 + 25 = 2812.60; expenses 2000.
    const std::vector<std::vector<std::string>> expected = {
        {"Cash Value"},
        {"  expectation", "$2.70", "$2,700.00"},
        {"  sold", "$0.00", "$0.00"},
        {"  effective cash price", "$2.70", "$2,700.00"},
        {"Futures Gain/Loss"},
        {"  realized", "$150.00"},
        {"  unrealized", "-$62.40"},
        {"Options Gain/Loss"},
        {"  realized", "$0.00"},
        {"  unrealized", "$25.00"},
        {"Effective Price", "$2.81", "$2,812.60"},
        {"Expected Expenses", "$2.00", "$2,000.00"},
        {"Net Profit", "$0.81", "$812.60"},
        {"Rate of Return", "40.6%"},
    };
    const auto lines = Lines(d, per + 2);
    ASSERT_EQ(lines.size(), expected.size());
    std::size_t i = 0;
    for (const auto& [y, items] : lines) {
        const auto& want = expected[i];
        ASSERT_EQ(items.size(), want.size()) << want[0];
        EXPECT_GT(y, d.ops[per].y1);
        for (std::size_t k = 0; k < items.size(); ++k) EXPECT_EQ(items[k].second, want[k]);
        EXPECT_DOUBLE_EQ(items[0].first, 9 * w);
        // A figure alone is a total (column 55); two figures are per unit (40) and total (55).
        if (items.size() == 2) {
            EXPECT_DOUBLE_EQ(items[1].first, 54 * w) << want[0];
        }
        if (items.size() == 3) {
            EXPECT_DOUBLE_EQ(items[1].first, 39 * w) << want[0];
            EXPECT_DOUBLE_EQ(items[2].first, 54 * w) << want[0];
        }
        ++i;
    }
    EXPECT_DOUBLE_EQ(c.Y(), lines.rbegin()->first + 5 * LineOf(12));  // four empty lines
}

TEST(PrintText, TradingLogCellsAndTheirEmptyCells) {
    Session s = CornSession();
    AddPosition(s, Position(kDec85, TYPE_FUTURES, STATUS_LONG, 2.51), D(1985, 3, 4));
    AddPosition(s, Position(kMar86, TYPE_PUT, STATUS_SHORT, 0.0575, 2.60), D(1985, 3, 11));
    tPosition even = Position(kDec85, TYPE_FUTURES, STATUS_CLOSED, 2.52);
    even.vDateOut = D(1985, 3, 15);
    even.cSoldAt = C(2.5325);
    even.cGain = Currency();
    AddPosition(s, even, D(1985, 3, 5));
    tPosition call = Position(kMay86, TYPE_CALL, STATUS_EXPIRED, 0.22, 2.80);
    call.vDateOut = D(1985, 3, 22);
    call.cGain = C(-1130);
    AddPosition(s, call, D(1985, 3, 6));
    call.iStatus = STATUS_EXERCISED;
    call.cGain = C(412.5);
    AddPosition(s, call, D(1985, 3, 6));

    const std::vector<std::string> expected[] = {
        {"Long", "Long", "Dec 85", "", "Future", "3/4/1985", "", "2.51  ", "", "-$30.00"},
        {"Short", "Short", "Mar 86", "2.60", "Put", "3/11/1985", "", "", "0.05¾", "-$30.00"},
        {"Long", "Closed", "Dec 85", "", "Future", "3/5/1985", "3/15/1985", "2.52  ", "2.53¼", ""},
        {"Long", "Expired", "May 86", "2.80", "Call", "3/6/1985", "3/22/1985", "0.22  ", "",
         "-$1,130.00"},
        {"Long", "Exercised", "May 86", "2.80", "Call", "3/6/1985", "3/22/1985", "0.22  ", "",
         "$412.50"},
    };
    for (int i = 1; i <= s.giPositions; ++i)
        EXPECT_EQ(TradingLogPrintCells(s, i), expected[i - 1]) << "position " << i;

    RecordingPrintDevice d;
    PrintCursor c(d);
    SetupTextPage(c);
    PrintTradingLog(s, c, kToday);
    EXPECT_EQ(d.ops.front().kind, 'N');  // the log begins a new page
    EXPECT_EQ(d.Count('E'), 0);          // and leaves the job open
    EXPECT_NE(d.FindText("FarmRisk 3.0 Trading Log"), nullptr);

    // Column headings on two underlined lines, then one line per position; the cells that are
    // not empty sit at their columns, in 10 points.
    const double w = CharOf(10);
    const std::size_t first = IndexOfText(d, "Position");
    const auto lines = Lines(d, first);
    ASSERT_EQ(lines.size(), 2u + 5u);
    auto line = lines.begin();
    EXPECT_EQ(line->second, (std::vector<std::pair<double, std::string>>{{9 * w, "Position"},
                                                                         {21 * w, "Position"}}));
    ++line;
    const char* headings[] = {"Initial", "Current",  "Month",     "Strike",  "Type",
                              "Date In", "Date Out", "Bought At", "Sold At", "Gain/Loss"};
    ASSERT_EQ(line->second.size(), 10u);
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(line->second[k].second, headings[k]);
        EXPECT_DOUBLE_EQ(line->second[k].first, (kTradingLogPrintColumns[k] - 1) * w);
    }
    for (std::size_t i = first; i < d.ops.size(); ++i) {
        if (d.ops[i].kind != 'T') continue;
        EXPECT_EQ(d.ops[i].font.dSize, 10);
        EXPECT_EQ(d.ops[i].font.bUnderline, d.ops[i].y1 < std::next(line)->first);
    }
    for (std::size_t r = 0; r < 5; ++r) {
        ++line;
        std::vector<std::pair<double, std::string>> want;
        for (std::size_t k = 0; k < 10; ++k)
            if (!expected[r][k].empty())
                want.emplace_back((kTradingLogPrintColumns[k] - 1) * w, expected[r][k]);
        EXPECT_EQ(line->second, want) << "position " << r + 1;
        EXPECT_DOUBLE_EQ(line->first, lines.begin()->first + (r + 2) * LineOf(10));
    }
}

TEST(PrintText, ALongTradingLogGoesOnWithItsHeadingsOnTheNextPage) {
    Session s = CornSession();
    for (int i = 0; i < 80; ++i)
        AddPosition(s, Position(kDec85, TYPE_FUTURES, STATUS_LONG, 2.51 + 0.0025 * i),
                    D(1985, 3, 4));
    RecordingPrintDevice d;
    PrintCursor c(d);
    SetupTextPage(c);
    PrintTradingLog(s, c, kToday);
    ASSERT_EQ(d.Count('N'), 2);
    std::size_t second = 0;
    for (std::size_t i = 1; i < d.ops.size(); ++i)
        if (d.ops[i].kind == 'N') second = i;
    // The continuation page starts with both heading lines at the top of the text page.
    const double top = 0.5 * d.PageHeight() / 11;
    EXPECT_EQ(d.ops[second + 1].text, "Position");
    EXPECT_DOUBLE_EQ(d.ops[second + 1].y1, top);
    EXPECT_TRUE(d.ops[second + 1].font.bUnderline);
    int rows = 0;
    for (const auto& op : d.ops) {
        if (op.kind != 'T') continue;
        EXPECT_LE(op.y1 + LineOf(op.font.dSize), d.PageHeight()) << op.text;
        rows += op.text == "Future";
    }
    EXPECT_EQ(rows, 80);
    EXPECT_EQ(d.FindText("Initial") != nullptr, true);
}

TEST(PrintText, TradingLogTakesTheProductionStartFromAnUnsoldInventory) {
    const struct {
        long production, start, printed;
    } rows[] = {{1200, 1000, 1200}, {0, 97920, 97920}};
    for (const auto& r : rows) {
        Session s = CornSession();
        s.glProduction = r.production;
        s.glProductionStart = r.start;
        RecordingPrintDevice d;
        PrintCursor c(d);
        SetupTextPage(c);
        PrintTradingLog(s, c, kToday);
        EXPECT_EQ(s.glProductionStart, r.printed);
        EXPECT_NE(d.FindText("Production Amount: " + std::to_string(r.printed)), nullptr);
    }
}
