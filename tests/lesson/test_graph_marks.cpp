// The marks the main graph shows: the displayed month's trades at their prices (an option on its
// month's futures price that day), the same trade of one day once with its count, another
// month's trades left out, the margin calls and the sale always.

#include <gtest/gtest.h>

#include "lesson/graph_marks.h"
#include "support/session_builder.h"

namespace {

TEST(MainGraphMarks, TheDisplayedMonthsTradesTheCallsAndTheSale) {
    Session s = NewSession(CORN);
    // Dec 85 closes at 2.40 plus a cent a quote; Mar 86 at 2.60 throughout.
    const int dec = AddContract(s, "Dec 85", D(1985, 3, 4), D(1985, 12, 13),
                                [](int k) { return 2.40 + 0.01 * k; });
    const int mar =
        AddContract(s, "Mar 86", D(1985, 3, 4), D(1986, 3, 14), [](int) { return 2.60; });
    MoveTo(s, D(1985, 6, 3));
    s.giContract = dec;
    // Two Dec futures sold on Tuesday 5 March at 2.50, one bought back on 3 May at 2.45.
    tPosition& shortOne = s.gtPosition[static_cast<std::size_t>(
        AddPosition(s, Position(dec, TYPE_FUTURES, STATUS_SHORT, 2.50), D(1985, 3, 5)))];
    shortOne.iStatus = STATUS_CLOSED;
    shortOne.vDateOut = D(1985, 5, 3);
    shortOne.cBoughtAt = C(2.45);
    AddPosition(s, Position(dec, TYPE_FUTURES, STATUS_SHORT, 2.50), D(1985, 3, 5));
    // A Dec put bought on Wednesday 6 March (the third quote, closing at 2.43) for 5 cents.
    AddPosition(s, Position(dec, TYPE_PUT, STATUS_LONG, 0.05, 2.40), D(1985, 3, 6));
    // A Mar 86 future: another month's, not on this graph.
    AddPosition(s, Position(mar, TYPE_FUTURES, STATUS_LONG, 2.60), D(1985, 3, 7));
    s.gtMarginCalls.push_back({D(1985, 4, 1), C(1234.5)});
    s.giMarketed = 1;
    s.glSold = 10000;
    s.gcSales = C(23000);
    s.giSaleContract = mar;

    const std::vector<GraphMark> marks = MainGraphMarks(s);
    struct Expected {
        Date day;
        GraphMarkShape shape;
        double at;
        std::string label, text;
    } expected[] = {
        {D(1985, 3, 5), GraphMarkShape::Sell, 2.50, "F", "Sold 2 futures at 2.50"},
        {D(1985, 3, 6), GraphMarkShape::Buy, 2.43, "P", "Bought 1 put 2.40 for 0.05"},
        {D(1985, 4, 1), GraphMarkShape::MarginCall, 1234.5, "M", "Margin call of $1,234.50"},
        {D(1985, 5, 3), GraphMarkShape::Buy, 2.45, "F", "Bought 1 futures at 2.45"},
        // The crop sold on the latest day at 2.30 a bushel, whichever month it was priced on.
        {D(1985, 6, 3), GraphMarkShape::Sale, 2.30, "Sale", "Sold the crop at 2.30"},
    };
    ASSERT_EQ(marks.size(), std::size(expected));
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(marks[i].vDay, e.day) << i;
        EXPECT_EQ(marks[i].shape, e.shape) << i;
        EXPECT_EQ(marks[i].cAt, C(e.at)) << i;
        EXPECT_EQ(marks[i].sLabel, e.label) << i;
        EXPECT_EQ(marks[i].sText, e.text) << i;
    }

    // Shown Mar 86, the graph marks its own future and the farm's call and sale.
    s.giContract = mar;
    const std::vector<GraphMark> other = MainGraphMarks(s);
    ASSERT_EQ(other.size(), 3u);
    EXPECT_EQ(other[0].sText, "Bought 1 futures at 2.60");
    EXPECT_EQ(other[1].shape, GraphMarkShape::MarginCall);
    EXPECT_EQ(other[2].shape, GraphMarkShape::Sale);
}

}  // namespace
