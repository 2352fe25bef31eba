// The sweep's figure on a recording canvas: a dot for every season of every strategy, the box
// from the lower to the upper quartile and the mean where the axis puts them, a grid step a
// reader can count in, one panel per commodity; and the same figure on a printed page.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "lesson/strategy_plot.h"
#include "print/recording_print_device.h"
#include "support/recording_canvas.h"

namespace {

using Item = RecordingCanvas::Item;

// The y of each labelled grid line: every grid line is drawn just before its label.
std::map<std::string, int> GridLines(const RecordingCanvas& c) {
    std::map<std::string, int> lines;
    for (std::size_t i = 0; i + 1 < c.items.size(); ++i) {
        const Item& line = c.items[i];
        if (line.kind == 'L' && line.colour == palette::kLightGrey && c.items[i + 1].kind == 'T')
            lines[c.items[i + 1].text] = line.y1;
    }
    return lines;
}

std::vector<Item> Items(const RecordingCanvas& c, char kind, Rgb colour) {
    std::vector<Item> found;
    for (const Item& i : c.items)
        if (i.kind == kind && i.colour == colour) found.push_back(i);
    return found;
}

TEST(StrategyPlot, EverySeasonADotOverItsQuartileBoxWithTheMeanMarked) {
    StrategyPlot plot;
    plot.sTitle = "Corn";
    // A: quartiles 0, 1 and 2, mean 1. B: three like seasons, which must not hide one another.
    plot.panels.push_back({"Corn 1981-1985",
                           "Net profit, $ per bu.",
                           {{"A", {-1, 0, 1, 2, 3}}, {"B", {0.5, 0.5, 0.5}}}});
    RecordingCanvas c(900, 640);
    DrawStrategyPlot(c, plot);

    const std::vector<Item> dots = Items(c, 'F', palette::kBlue);
    ASSERT_EQ(dots.size(), 8u);
    const std::map<std::string, int> grid = GridLines(c);
    ASSERT_TRUE(grid.count("$0.00") && grid.count("$1.00")) << grid.size() << " grid lines";
    const double perDollar = grid.at("$0.00") - grid.at("$1.00");
    ASSERT_GT(perDollar, 0);
    auto y = [&](double v) { return grid.at("$0.00") - v * perDollar; };

    const std::vector<Item> boxes = Items(c, 'R', palette::kBlack);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].y1, y(2), 1.0);  // upper quartile
    EXPECT_NEAR(boxes[0].y2, y(0), 1.0);  // lower quartile
    const std::vector<Item> means = Items(c, 'F', palette::kRed);
    ASSERT_EQ(means.size(), 2u);
    EXPECT_NEAR((means[0].y1 + means[0].y2) / 2.0, y(1), 1.0);
    EXPECT_NEAR((means[1].y1 + means[1].y2) / 2.0, y(0.5), 1.0);
    // Each dot sits at its season's result, inside its strategy's strip.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR((dots[i].y1 + dots[i].y2) / 2.0, y(static_cast<double>(i) - 1), 1.0);
        EXPECT_LT(dots[i].x2, boxes[1].x1);
    }
    std::set<int> across;
    for (std::size_t i = 5; i < 8; ++i) across.insert(dots[i].x1);
    EXPECT_EQ(across.size(), 3u);  // side by side
    EXPECT_TRUE(c.HasText("Corn"));
    EXPECT_TRUE(c.HasText("Net profit, $ per bu."));
}

TEST(StrategyPlot, GridStepsOfOneTwoTwoAndAHalfOrFive) {
    const struct {
        double range;
        int most;
        double step;
    } cases[] = {
        {5.0, 10, 0.5}, {2.6, 12, 0.25}, {33.0, 8, 5.0}, {0.07, 10, 0.01},
        {4.1, 4, 2.0},  {50.0, 2, 25.0}, {0.0, 5, 1.0},  // nothing to span: one dollar
        {NAN, 5, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PlotStep(c.range, c.most), c.step) << c.range << " in " << c.most;
}

SweepRow Row(int commodity, const char* name, const char* unit, int year, double perUnit) {
    SweepRow r;
    r.season = {commodity, year, name, unit, "", ""};
    r.bStarted = true;
    r.lProduction = 100;
    SeasonResult played;
    played.bPlayed = true;
    played.cNetProfit = Currency::FromDouble(perUnit * 100);
    r.results = {played, played};
    return r;
}

TEST(StrategyPlot, EachCommodityOnItsOwnAxis) {
    const std::vector<SweepRow> rows = {Row(CORN, "Corn", "bu.", 1980, 0.25),
                                        Row(CORN, "Corn", "bu.", 1981, -0.5),
                                        Row(LIVE_HOGS, "Live Hogs", "cwt.", 1980, 12.0)};
    const StrategyPlot all = MakeStrategyPlot(rows, {"A", "B"});
    EXPECT_EQ(all.sTitle, "Net profit per unit by marketing strategy: all commodities, 1980-1981");
    ASSERT_EQ(all.panels.size(), 2u);
    EXPECT_EQ(all.panels[0].sTitle, "Corn 1980-1981");
    EXPECT_EQ(all.panels[1].sAxis, "Net profit, $ per cwt.");
    EXPECT_EQ(all.panels[0].strategies[1].values, (std::vector<double>{0.25, -0.5}));
    RecordingCanvas c(PlotWidth(all), PlotHeight(all));
    DrawStrategyPlot(c, all);
    EXPECT_TRUE(c.HasText("Live Hogs 1980"));
    EXPECT_EQ(Items(c, 'F', palette::kBlue).size(), 6u);
    // Hogs at $12 a hundredweight are on their own scale, not corn's.
    const std::map<std::string, int> grid = GridLines(c);
    EXPECT_TRUE(grid.count("-$0.50"));
    EXPECT_TRUE(grid.count("$12"));

    const StrategyPlot corn = MakeStrategyPlot({rows[0], rows[1]}, {"A", "B"});
    EXPECT_EQ(corn.sTitle, "Net profit per unit by marketing strategy: Corn, 1980-1981");
}

TEST(StrategyPlot, APrintedPageDrawsThePictureAcrossItsWidth) {
    RecordingPrintDevice d;  // 8 inches of 1440 twips: 15 twips to each of 768 pixels
    PageCanvas page(d, 768, 576);
    EXPECT_EQ(page.Width(), 768);
    page.Line(10, 20, 30, 40, palette::kRed, PenStyle::Dotted);
    page.Rect(1, 2, 3, 4, palette::kBlue, true);
    page.Text(100, 50, "Corn", palette::kBlack, 10);
    ASSERT_EQ(d.ops.size(), 3u);
    EXPECT_EQ(d.ops[0].kind, 'L');
    EXPECT_DOUBLE_EQ(d.ops[0].x1, 150);
    EXPECT_DOUBLE_EQ(d.ops[0].y2, 600);
    EXPECT_EQ(d.ops[0].colour, palette::kRed);
    EXPECT_EQ(d.ops[0].style, PenStyle::Dotted);
    EXPECT_EQ(d.ops[1].kind, 'F');
    EXPECT_DOUBLE_EQ(d.ops[1].x2, 45);
    EXPECT_DOUBLE_EQ(d.ops[2].x1, 1500);
    EXPECT_DOUBLE_EQ(d.ops[2].font.dSize, 10);  // a picture's 10 points are 10 on the page
    // Measured in the picture's pixels.
    EXPECT_EQ(page.TextWidth("Corn", 10), static_cast<int>(std::ceil(d.TextWidth("Corn") / 15)));
}

}  // namespace
