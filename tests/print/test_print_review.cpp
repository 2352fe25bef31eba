// The season review's page on the recording printer: one page, the heading the other reports
// carry, the table's columns inside the page however narrow its paper, and the picture under the
// table, each of its marks inside the page.

#include <gtest/gtest.h>

#include <algorithm>

#include "lesson/review.h"
#include "lesson/review_print.h"
#include "lesson/routine.h"
#include "lesson/season_picture.h"
#include "recording_print_device.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "support/session_builder.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"

namespace {

// Corn on a falling market, hedged with two contracts and sold on the first day allowed.
struct SoldSeason {
    TempDir dir;
    Session start;
    ScriptedShell shell;
    std::unique_ptr<RoutinePlay> play;
    std::vector<SeasonResult> rows;
    SoldSeason() {
        WriteSyntheticSeason(dir.Path(), CORN, 1985,
                             {.level = 2.50, .wave = 0.02, .cashBasis = -0.10, .trend = -0.001});
        EXPECT_EQ(StartCodeWordSeason(start, shell, dir.Path(), "kernel", "7853", 5), -1);
        play = std::make_unique<RoutinePlay>(start);
        EXPECT_TRUE(play->Order(SIDE_SELL, TYPE_FUTURES, play->HedgeMonth(), 2));
        for (int step = 0; step < 400 && play->s.gvDateLatest < play->s.gvDateHarvest; ++step)
            play->NextDay();
        EXPECT_TRUE(play->Market());
        rows = ReviewRows(play->s, start);
    }
};

double TextWidthIn(RecordingPrintDevice& d, const RecordingPrintDevice::Op& op) {
    d.SetFont(op.font);
    return d.TextWidth(op.text);
}

const SoldSeason& Sold() {
    static const SoldSeason season;
    return season;
}

TEST(PrintReview, OnePageWithTheTableOverThePicture) {
    const SoldSeason& f = Sold();
    ASSERT_EQ(f.rows.size(), 7u);
    for (const int width : {8 * kTwipsPerInch, 11 * kTwipsPerInch / 2}) {  // letter, half letter
        RecordingPrintDevice d;
        d.width = width;
        PrintReviewPage(f.play->s, f.rows, d, D(2026, 12, 24));
        SCOPED_TRACE(width);
        EXPECT_EQ(d.Count('N'), 0);  // no page break of its own
        ASSERT_FALSE(d.ops.empty());
        EXPECT_EQ(d.ops.back().kind, 'E');
        ASSERT_NE(d.FindText(kReviewPrintTitle), nullptr);
        ASSERT_NE(d.FindText("Your season"), nullptr);
        ASSERT_NE(d.FindText("Routine short hedge"), nullptr);
        // Every text and line of the table and the picture lies on the page (the heading is the
        // one every printed report begins with).
        double tableBottom = 0, pictureTop = d.PageHeight();
        for (const auto& op : d.ops) {
            if (op.kind == 'T' && op.font.sName != "Times New Roman") {
                const double right = op.x1 + TextWidthIn(d, op);
                EXPECT_GE(op.x1, 0) << op.text;
                EXPECT_LE(right, d.PageWidth() + 1) << op.text;
                EXPECT_LE(op.y1 + d.LineHeight(), d.PageHeight()) << op.text;
                if (op.text == "Worst sale day in hindsight") tableBottom = op.y1;
            }
            if (op.kind == 'L' || op.kind == 'F' || op.kind == 'R') {
                for (double x : {op.x1, op.x2}) EXPECT_TRUE(x >= 0 && x <= d.PageWidth() + 1);
                for (double y : {op.y1, op.y2}) EXPECT_TRUE(y >= 0 && y <= d.PageHeight());
            }
            if (op.kind == 'L' && op.colour == kFuturesLineColour)
                pictureTop = std::min({pictureTop, op.y1, op.y2});
        }
        EXPECT_GT(tableBottom, 0);
        EXPECT_GT(pictureTop, tableBottom);
        // The figures of a row keep their order across the page, none over its neighbour.
        const auto* name = d.FindText("Your season");
        std::vector<const RecordingPrintDevice::Op*> row;
        for (const auto& op : d.ops)
            if (op.kind == 'T' && op.y1 == name->y1) row.push_back(&op);
        ASSERT_EQ(row.size(), 9u);
        for (std::size_t i = 1; i < row.size(); ++i)
            EXPECT_GT(row[i]->x1, row[i - 1]->x1 + TextWidthIn(d, *row[i - 1])) << i;
    }
}

// The sale marked on the printed picture where the cash line ends.
TEST(PrintReview, TheSaleStandsAtTheEndOfTheCashLine) {
    const SoldSeason& f = Sold();
    RecordingPrintDevice d;
    PrintReviewPage(f.play->s, f.rows, d, D(2026, 12, 24));
    double lastCashX = 0, lastCashY = 0;
    for (const auto& op : d.ops)
        if (op.kind == 'L' && op.colour == kCashLineColour && op.x2 > lastCashX && op.y1 > 0) {
            lastCashX = op.x2;
            lastCashY = op.y2;
        }
    bool marked = false;
    for (const auto& op : d.ops)
        if (op.kind == 'F' && op.colour == kEventColour && op.x1 <= lastCashX + 200 &&
            lastCashX - 200 <= op.x2 && op.y1 <= lastCashY + 200 && lastCashY - 200 <= op.y2)
            marked = true;
    EXPECT_TRUE(marked);
    EXPECT_NE(d.FindText("Sale"), nullptr);
}

}  // namespace
