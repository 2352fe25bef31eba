// The marks of the player's trades and the season's picture, from a season played through the
// engine's own operations on a market that climbs two tenths of a cent a calendar day: futures
// sold and a put bought on the first day, the margin calls the climb brings, the put exercised,
// the crop sold at the ready day with everything closed out.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/format.h"
#include "lesson/routine.h"
#include "lesson/season_picture.h"
#include "lesson/trade_marks.h"
#include "support/recording_canvas.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "support/session_builder.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "trading/trading_log.h"

namespace {

constexpr SyntheticMarket kClimbing{.level = 2.50, .wave = 0.0, .cashBasis = -0.10, .trend = 0.002};

struct PlayedSeason {
    TempDir dir;
    Session start;
    ScriptedShell startShell;
    std::unique_ptr<RoutinePlay> play;
    int month = -1;
    Currency strike;
    Date first, callDay, exerciseDay, saleDay;
    std::string calledText;  // the first margin call's message

    PlayedSeason() {
        WriteSyntheticSeason(dir.Path(), CORN, 1985, kClimbing);
        EXPECT_EQ(StartCodeWordSeason(start, startShell, dir.Path(), "kernel", "7853", 5), -1);
        Play();
    }

    void Play() {
        play = std::make_unique<RoutinePlay>(start);
        RoutinePlay& p = *play;
        p.shell.keep = std::numeric_limits<std::size_t>::max();
        first = p.s.gvDateLatest;
        month = p.HedgeMonth();
        EXPECT_TRUE(p.Order(SIDE_SELL, TYPE_FUTURES, month, 2));
        strike = p.AtTheMoneyStrike(month);
        EXPECT_TRUE(p.Order(SIDE_BUY, TYPE_PUT, month, 1, strike));
        for (int step = 0; step < 400 && p.s.gtMarginCalls.empty(); ++step) {
            p.shell.messages.clear();
            ASSERT_TRUE(p.NextDay());
        }
        ASSERT_FALSE(p.s.gtMarginCalls.empty());
        callDay = p.s.gvDateLatest;
        for (const RecordedMessage& m : p.shell.messages)
            if (m.text.starts_with("You have margin calls totaling ")) calledText = m.text;
        // Three weeks on, the put is exercised from the trading log.
        for (int day = 0; day < 15; ++day) ASSERT_TRUE(p.NextDay());
        TradingLog log = LoadTradingLog(p.s);
        for (int row = 1; row <= log.listedRows; ++row) {
            const tPosition& pos = p.s.gtPosition[static_cast<std::size_t>(
                log.rowPosition[static_cast<std::size_t>(row - 1)])];
            if (pos.iType != TYPE_PUT) continue;
            ClickTradingLogRow(p.s, log, row);
            ExerciseSelectedOption(p.s, p.shell, log);
            break;
        }
        exerciseDay = p.s.gvDateLatest;
        for (int step = 0; step < 400 && p.s.gvDateLatest < p.s.gvDateHarvest; ++step)
            ASSERT_TRUE(p.NextDay());
        ASSERT_TRUE(p.Market());
        saleDay = p.s.gvDateLatest;
    }
};

PlayedSeason& Season() {
    static PlayedSeason season;
    return season;
}

double Settle(Date day) {
    return SyntheticClose(kClimbing, day);
}

TEST(TradeMarks, EveryTradeOfAPlayedSeasonAtItsDayAndPrice) {
    PlayedSeason& f = Season();
    ASSERT_FALSE(HasFatalFailure());
    const Session& s = f.play->s;
    const std::vector<TradeMark> marks = TradeMarks(s);
    struct Expected {
        Date day;
        MarkKind kind;
        int side;
        double price;  // < 0: not checked here
    };
    std::vector<Expected> want = {
        {f.first, MarkKind::Futures, SIDE_SELL, Settle(f.first)},
        {f.first, MarkKind::Futures, SIDE_SELL, Settle(f.first)},
        {f.first, MarkKind::Put, SIDE_BUY, -1},  // its premium, checked below
    };
    // The exercise, and the short futures the put turned into, at the strike.
    std::vector<Expected> afterCalls = {
        {f.exerciseDay, MarkKind::Exercise, 0, f.strike.ToDouble()},
        {f.exerciseDay, MarkKind::Futures, SIDE_SELL, f.strike.ToDouble()},
    };
    int calls = 0, offsets = 0, sales = 0;
    std::size_t next = 0;
    for (const TradeMark& m : marks) {
        if (m.kind == MarkKind::MarginCall) {
            ++calls;
            EXPECT_GT(m.cPrice, Currency());
            continue;
        }
        if (m.vDay == f.saleDay && m.kind == MarkKind::Futures) {
            // The three shorts bought back at the sale day's settlement.
            ++offsets;
            EXPECT_EQ(m.iSide, SIDE_BUY);
            EXPECT_NEAR(m.cPrice.ToDouble(), Settle(f.saleDay), 0.0025);
            continue;
        }
        if (m.kind == MarkKind::Sale) {
            ++sales;
            EXPECT_EQ(m.vDay, f.saleDay);
            EXPECT_NEAR(m.cPrice.ToDouble(), Settle(f.saleDay) - 0.10, 0.0025);
            EXPECT_EQ(m.iContract, s.giSaleContract);
            continue;
        }
        const Expected& e = next < want.size() ? want[next] : afterCalls[next - want.size()];
        ++next;
        EXPECT_EQ(m.vDay, e.day);
        EXPECT_EQ(m.kind, e.kind);
        EXPECT_EQ(m.iSide, e.side);
        EXPECT_EQ(m.iContract, f.month);
        if (e.price >= 0) {
            EXPECT_NEAR(m.cPrice.ToDouble(), e.price, 0.0025);
        }
        if (m.kind == MarkKind::Put) {
            EXPECT_EQ(m.cStrike, f.strike);
            EXPECT_EQ(m.cPrice, s.gtPosition[3].cBoughtAt);  // the premium paid a bushel
        }
    }
    EXPECT_EQ(next, want.size() + afterCalls.size());
    EXPECT_EQ(offsets, 3);
    EXPECT_EQ(sales, 1);
    EXPECT_EQ(calls, s.giMarginCalls);
    EXPECT_EQ(marks.back().kind, MarkKind::Sale);  // the day's last event

    // The first call: on the day it was made, for the amount the player was told.
    const auto call = std::find_if(marks.begin(), marks.end(), [](const TradeMark& m) {
        return m.kind == MarkKind::MarginCall;
    });
    ASSERT_NE(call, marks.end());
    EXPECT_EQ(call->vDay, f.callDay);
    EXPECT_TRUE(f.calledText.starts_with("You have margin calls totaling " +
                                         FormatNumber(call->cPrice, "$0.00") + "."))
        << f.calledText;
    // Sorted by day throughout.
    for (std::size_t i = 1; i < marks.size(); ++i) EXPECT_LE(marks[i - 1].vDay, marks[i].vDay);
}

TEST(TradeMarks, NoneBeforeATradeAndTheSaleOnlyOnceSold) {
    Session s = NewSession(CORN);
    AddContract(s, "Dec 85", D(1985, 3, 4), D(1985, 12, 13), [](int) { return 2.50; });
    MoveTo(s, D(1985, 3, 4));
    EXPECT_TRUE(TradeMarks(s).empty());
    // A futures position still open gives its opening only; an expired put its expiry.
    AddPosition(s, Position(0, TYPE_FUTURES, STATUS_LONG, 2.50), D(1985, 3, 5));
    tPosition put = Position(0, TYPE_PUT, STATUS_EXPIRED, 0.04, 2.40);
    put.vDateOut = D(1985, 11, 15);
    AddPosition(s, put, D(1985, 3, 6));
    const std::vector<TradeMark> marks = TradeMarks(s);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].kind, MarkKind::Futures);
    EXPECT_EQ(marks[0].iSide, SIDE_BUY);
    EXPECT_EQ(marks[1].kind, MarkKind::Put);
    EXPECT_EQ(marks[1].cPrice, C(0.04));
    EXPECT_EQ(marks[2].kind, MarkKind::Expiry);
    EXPECT_EQ(marks[2].vDay, D(1985, 11, 15));
    EXPECT_EQ(marks[2].cPrice, C(2.40));
}

TEST(SeasonPicture, LinesFromTheFirstDayToTheSaleWithTheMarksOnThem) {
    PlayedSeason& f = Season();
    ASSERT_FALSE(HasFatalFailure());
    const Session& s = f.play->s;
    const SeasonPicture pic = BuildSeasonPicture(s);
    ASSERT_FALSE(pic.days.empty());
    EXPECT_EQ(pic.sContract, s.gtContract[static_cast<std::size_t>(s.giSaleContract)].sDescription);
    EXPECT_EQ(pic.days.front().vDay, f.first);
    EXPECT_EQ(pic.days.back().vDay, f.saleDay);
    for (const PictureDay& d : pic.days) {
        EXPECT_NEAR(d.cFutures.ToDouble(), Settle(d.vDay), 0.0025);
        EXPECT_NEAR(d.cCash.ToDouble(), Settle(d.vDay) - 0.10, 0.0025);
        EXPECT_LE(pic.cLow, d.cCash);
        EXPECT_GE(pic.cHigh, d.cFutures);
    }
    // The two shorts of the first day are one mark; the put stands on that day's settlement.
    ASSERT_GE(pic.marks.size(), 2u);
    EXPECT_EQ(pic.marks[0].sLabel, "F");
    EXPECT_NE(pic.marks[0].sSpoken.find("Sold 2 "), std::string::npos) << pic.marks[0].sSpoken;
    EXPECT_EQ(pic.marks[1].sLabel, "P");
    EXPECT_NEAR(pic.marks[1].cAt.ToDouble(), Settle(f.first), 0.0025);

    RecordingCanvas canvas(640, 400);
    DrawSeasonPicture(pic, canvas, 9);
    const PictureLayout l = LayoutPicture(pic, canvas, 9);
    EXPECT_EQ(l.Y(pic, pic.cLow), l.bottom);
    EXPECT_EQ(l.Y(pic, pic.cHigh), l.top);
    auto columnOf = [&](Date day) {
        for (std::size_t i = 0; i < pic.days.size(); ++i)
            if (pic.days[i].vDay == day) return static_cast<int>(i);
        ADD_FAILURE() << "no column for the day";
        return 0;
    };
    // A line of the mark's colour starting at the point the mark stands on.
    auto drawnAt = [&](int x, int y, Rgb colour) {
        for (const auto& i : canvas.items)
            if (i.kind == 'L' && i.colour == colour && i.x1 == x && i.y1 == y) return true;
        return false;
    };
    auto filledAround = [&](int x, int y, Rgb colour) {
        for (const auto& i : canvas.items)
            if (i.kind == 'F' && i.colour == colour && i.x1 < x && x < i.x2 && i.y1 <= y &&
                y <= i.y2)
                return true;
        return false;
    };
    const int firstDayX = l.X(pic, columnOf(f.first));
    EXPECT_TRUE(drawnAt(firstDayX, l.Y(pic, C(Settle(f.first))), kSellColour));
    EXPECT_TRUE(drawnAt(firstDayX, l.Y(pic, C(Settle(f.first))), kBuyColour));  // the put
    const int exerciseX = l.X(pic, columnOf(f.exerciseDay));
    EXPECT_TRUE(drawnAt(exerciseX - l.markSize, l.Y(pic, f.strike), kEventColour));
    EXPECT_TRUE(filledAround(l.X(pic, columnOf(f.callDay)), l.bottom - 1, kMarginCallColour));
    const int saleX = l.X(pic, columnOf(f.saleDay));
    EXPECT_TRUE(filledAround(saleX, l.Y(pic, C(Settle(f.saleDay) - 0.10)), kEventColour));
    EXPECT_TRUE(drawnAt(saleX, l.Y(pic, C(Settle(f.saleDay))), kBuyColour));  // bought back
    // The futures line runs solid the whole width, one segment a day (and one in the legend).
    EXPECT_EQ(canvas.Count('L', kFuturesLineColour), static_cast<int>(pic.days.size()));
    // The cash line is dashed along its length: drawn two parts in three, from the first day on.
    double path = 0, drawn = 0;
    int firstX = 1 << 30;
    for (std::size_t i = 1; i < pic.days.size(); ++i)
        path += std::hypot(l.X(pic, static_cast<int>(i)) - l.X(pic, static_cast<int>(i - 1)),
                           l.Y(pic, pic.days[i].cCash) - l.Y(pic, pic.days[i - 1].cCash));
    for (const auto& i : canvas.items) {
        if (i.kind != 'L' || i.colour != kCashLineColour || i.y1 > l.bottom) continue;
        drawn += std::hypot(i.x2 - i.x1, i.y2 - i.y1);
        firstX = std::min(firstX, i.x1);
    }
    EXPECT_EQ(firstX, l.X(pic, 0));
    EXPECT_NEAR(drawn / path, 2.0 / 3.0, 0.08);
    EXPECT_TRUE(canvas.HasText("Sale"));
    EXPECT_TRUE(canvas.HasText("margin call"));
}

}  // namespace
