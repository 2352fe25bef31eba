// Quotes and premiums: settlement prices, the historical volatility, Black's premium with its
// rounding to the tick, and the price texts.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/format.h"
#include "trading/quotes.h"
#include "trading_fixture.h"

namespace {
using namespace trading_test;

TEST(RoundPremiumToTick, RoundsToEighthsOfACentOrToTheLivestockTick) {
    struct Case {
        double premium;
        int tick;
        double expected;
    } cases[] = {
        {0.1248, 1, 0.1250},    // 99.84 eighths -> 100/800
        {1.2380, 20, 1.2500},   // 49.52 livestock ticks -> 50 x 20/800
        {0.1231, 1, 0.1225},    // 98.48 -> 98/800
        {0.124375, 1, 0.1250},  // 99.5 eighths: the half goes to the even 100
        {0.123125, 1, 0.1225},  // 98.5 -> 98
        {0.0125, 20, 0.0},      // half a livestock tick goes to the even 0
        {0.0375, 20, 0.05},     // 1.5 ticks -> 2
        {0.12375, 1, 0.1238},   // 99/800 = 0.12375 kept to four decimals, the half to even
        {0.12125, 1, 0.1212},   // 97/800 = 0.12125 -> 0.1212
        {0.0, 1, 0.0},         {-0.004, 1, 0.0},  // a premium is never negative
        {45.0, 1, 45.0},                          // 36000 eighths: past a 16-bit count, still exact
        {900.0, 20, 900.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundPremiumToTick(c.premium, c.tick), C(c.expected))
            << c.premium << " tick " << c.tick;
    }
    EXPECT_EQ(RoundPremiumToTick(std::nan(""), 1), Currency());
    EXPECT_EQ(RoundPremiumToTick(HUGE_VAL, 1), Currency());
}

TEST(BlackPremium, NoTimeLeftOrNegativePriceIsPricedAsOneYearOnAPriceOfOne) {
    const double reference = BlackPremium(1.0, 2.50, 1.0, 0.2, 0.1, TYPE_PUT);
    EXPECT_EQ(BlackPremium(2.40, 2.50, 0.0, 0.2, 0.1, TYPE_PUT), reference);
    EXPECT_EQ(BlackPremium(-2.0, 2.50, 0.5, 0.2, 0.1, TYPE_PUT), reference);
    EXPECT_EQ(BlackPremium(2.40, 2.50, -0.1, 0.2, 0.1, TYPE_PUT), reference);
    EXPECT_EQ(BlackPremium(2.40, 2.50, 0.5, 0.2, 0.1, TYPE_FUTURES), 0.0);
}

TEST(BlackPremium, WithoutVolatilityItIsTheDiscountedIntrinsicValue) {
    const double discount = std::exp(-0.1 * 0.5);
    struct Case {
        double forward, strike;
        int kind;
        double intrinsic;
    } cases[] = {{2.60, 2.50, TYPE_CALL, 0.10}, {2.60, 2.50, TYPE_PUT, 0.0},
                 {2.40, 2.50, TYPE_PUT, 0.10},  {2.40, 2.50, TYPE_CALL, 0.0},
                 {2.50, 2.50, TYPE_CALL, 0.0},  {2.50, -1.0, TYPE_CALL, 3.50},
                 {2.50, 0.0, TYPE_PUT, 0.0}};
    for (const auto& c : cases) {
        const double p = BlackPremium(c.forward, c.strike, 0.5, 0.0, 0.1, c.kind);
        EXPECT_NEAR(p, discount * c.intrinsic, 1e-12) << c.forward << " " << c.strike;
    }
    // A strike of zero or less has no logarithm; the option is priced at its intrinsic value
    // whatever the volatility.
    EXPECT_NEAR(BlackPremium(2.50, 0.0, 0.5, 0.3, 0.1, TYPE_CALL), discount * 2.50, 1e-12);
}

TEST(BlackPremium, IsFiniteAndNotNegativeAtTheEdges) {
    for (double f : {0.0, 1e-9, 2.5, 1e6}) {
        for (double k : {1e-9, 2.5, 1e6}) {
            for (double sigma : {0.0, 1e-9, 0.2, 5.0}) {
                for (int kind : {TYPE_PUT, TYPE_CALL}) {
                    const double p = BlackPremium(f, k, 0.25, sigma, 0.1, kind);
                    EXPECT_TRUE(std::isfinite(p)) << f << " " << k << " " << sigma;
                    EXPECT_GE(RoundPremiumToTick(p, 1), Currency());
                }
            }
        }
    }
}

class QuoteTest : public TradingTest {
  protected:
    void SetUp() override { PrepareSession(s, CORN); }
};

TEST_F(QuoteTest, LastPriceSkipsBackOverAZeroClose) {
    const int c = AddContract(s, "Jul 85", D(1985, 3, 4), D(1985, 3, 15),
                              [](int k) { return 2.50 + 0.01 * k; });
    QuoteOn(s, c, D(1985, 3, 7)).cClose = Currency();
    QuoteOn(s, c, D(1985, 3, 8)).cClose = Currency();
    CloseExchangeOn(s, D(1985, 3, 13));
    struct Case {
        Date latest;
        double expected;
    } cases[] = {
        {D(1985, 3, 6), 2.53},   // a quote with a close
        {D(1985, 3, 7), 2.53},   // zero close: the previous positive one
        {D(1985, 3, 8), 2.53},   // two zeros in a row
        {D(1985, 3, 9), 2.53},   // Saturday: the last positive close, not Monday's to come
        {D(1985, 3, 13), 2.57},  // an exchange holiday: Tuesday's close, not Thursday's
        {D(1985, 3, 15), 2.60},  // the last quote
        {D(1985, 3, 18), -1.0},  // after the last quote: no price
        {D(1985, 2, 25), 2.51},  // before the first quote: the first quote
    };
    for (const auto& k : cases) {
        s.gvDateLatest = k.latest;
        EXPECT_EQ(LastPrice(s, c), C(k.expected)) << FormatDate(k.latest, "mm/dd/yy");
    }
}

TEST_F(QuoteTest, LastPriceWithoutAnyEarlierSettlementTakesTheNextOne) {
    const int c = AddContract(s, "Jul 85", D(1985, 3, 4), D(1985, 3, 15),
                              [](int k) { return k <= 3 ? 0.0 : 2.40 + 0.01 * k; });
    s.gvDateLatest = D(1985, 3, 5);
    EXPECT_EQ(LastPrice(s, c), C(2.44));
    const int never =
        AddContract(s, "Sep 85", D(1985, 3, 4), D(1985, 3, 15), [](int) { return 0.0; });
    EXPECT_EQ(LastPrice(s, never), Currency(-1));
    EXPECT_EQ(LastPriceOn(s, c, D(1985, 3, 13)), C(2.48));
}

// Closes that grow by a fixed factor and alternate up and down around it, so the sample standard
// deviation of the log returns is known.
double Zigzag(int k) {
    return 2.50 * std::exp(0.01 * k + (k % 2 == 0 ? 0.02 : 0.0));
}

double ExpectedVolatility(const std::vector<double>& returns) {
    double mean = 0;
    for (double r : returns) mean += r;
    mean /= static_cast<double>(returns.size());
    double v = 0;
    for (double r : returns) v += (r - mean) * (r - mean);
    return std::sqrt(v / static_cast<double>(returns.size() - 1)) * std::sqrt(255.0);
}

std::vector<double> ReturnsOf(const Session& s, int c, int latest, int count) {
    std::vector<double> r;
    const auto& q = s.gtPrice[static_cast<std::size_t>(c)];
    for (int i = 1; i <= count; ++i) {
        r.push_back(std::log(q[static_cast<std::size_t>(latest - i + 1)].cClose.ToDouble() /
                             q[static_cast<std::size_t>(latest - i)].cClose.ToDouble()));
    }
    return r;
}

TEST_F(QuoteTest, HistoricalVolatilityOfTheDisplayedContractOverTwentyReturns) {
    const int c = AddContract(s, "Jul 85", D(1985, 1, 7), D(1985, 6, 28), Zigzag);
    const int other =
        AddContract(s, "Sep 85", D(1985, 1, 7), D(1985, 8, 30), [](int) { return 3.0; });
    s.giContract = c;
    MoveTo(s, D(1985, 3, 15));
    const double sigma = HistoricalVolatility(s);
    EXPECT_NEAR(sigma, ExpectedVolatility(ReturnsOf(s, c, s.giDayLatest, 20)), 1e-12);
    EXPECT_GT(sigma, 0.1);
    // The displayed contract decides, whatever contract is priced.
    s.giContract = other;
    MoveTo(s, D(1985, 3, 15));
    EXPECT_EQ(HistoricalVolatility(s), 0.0);
}

TEST_F(QuoteTest, HistoricalVolatilityWithFewQuotesOrDaysWithoutSettlement) {
    const int c = AddContract(s, "Jul 85", D(1985, 3, 4), D(1985, 6, 28), Zigzag);
    s.giContract = c;
    MoveTo(s, D(1985, 3, 15));  // the tenth quote: nine returns
    EXPECT_NEAR(HistoricalVolatility(s), ExpectedVolatility(ReturnsOf(s, c, 10, 9)), 1e-12);
    MoveTo(s, D(1985, 3, 5));  // one return only
    EXPECT_EQ(HistoricalVolatility(s), kDefaultVolatility);
    MoveTo(s, D(1985, 3, 4));
    EXPECT_EQ(HistoricalVolatility(s), kDefaultVolatility);
    s.giDayLatest = 0;  // not on the latest day
    EXPECT_EQ(HistoricalVolatility(s), kDefaultVolatility);
    // A zero close drops the two returns it is part of, and no NaN comes out.
    MoveTo(s, D(1985, 4, 26));
    QuoteOn(s, c, D(1985, 4, 17)).cClose = Currency();
    const double sigma = HistoricalVolatility(s);
    EXPECT_TRUE(std::isfinite(sigma));
    std::vector<double> kept;
    for (double r : ReturnsOf(s, c, s.giDayLatest, 20)) {
        if (std::isfinite(r)) kept.push_back(r);
    }
    ASSERT_EQ(kept.size(), 18u);
    EXPECT_NEAR(sigma, ExpectedVolatility(kept), 1e-12);
}

TEST_F(QuoteTest, OptionPremiumPricesToTheContractsLastQuote) {
    const int c = AddContract(s, "Jul 85", D(1985, 1, 7), D(1985, 6, 28), Zigzag);
    s.giContract = c;
    MoveTo(s, D(1985, 3, 15));
    const double sigma = HistoricalVolatility(s);
    const double years = (D(1985, 6, 28) - D(1985, 3, 15)) / 365.0;
    EXPECT_EQ(YearsToLastQuote(s, c), years);
    const double unrounded = OptionPremiumUnrounded(s, c, C(2.60), TYPE_CALL, C(2.50));
    EXPECT_EQ(unrounded, BlackPremium(2.60, 2.50, years, sigma, 0.10, TYPE_CALL));
    EXPECT_EQ(OptionPremium(s, c, C(2.60), TYPE_CALL, C(2.50)), RoundPremiumToTick(unrounded, 1));
    // Flat prices: no volatility, the premium is the discounted intrinsic value.
    const int flat =
        AddContract(s, "Sep 85", D(1985, 1, 7), D(1985, 8, 30), [](int) { return 2.60; });
    s.giContract = flat;
    MoveTo(s, D(1985, 3, 15));
    const double t = (D(1985, 8, 30) - D(1985, 3, 15)) / 365.0;
    EXPECT_EQ(OptionPremium(s, flat, C(2.60), TYPE_CALL, C(2.50)),
              RoundPremiumToTick(std::exp(-0.10 * t) * 0.10, 1));
    EXPECT_EQ(OptionPremium(s, flat, C(2.60), TYPE_PUT, C(2.50)), Currency());
}

TEST(FormatPrice, GrainInQuarterCentsLivestockInDollars) {
    Session s;
    PrepareSession(s, CORN);
    struct Case {
        double price;
        bool pad;
        const char* text;
    } grain[] = {
        {2.5625, true, "2.56\u00BC"},  {2.5625, false, "2.56\u00BC"}, {2.565, true, "2.56\u00BD"},
        {2.5675, false, "2.56\u00BE"}, {2.56, true, "2.56  "},        {2.56, false, "2.56"},
    };
    for (const auto& c : grain) {
        EXPECT_EQ(FormatPrice(s, C(c.price), c.pad), c.text) << c.price;
    }
    // 99 hundredths of a cent round to four quarters: the whole cents stay, nothing follows.
    EXPECT_EQ(FormatPrice(s, C(2.5699), true), "2.56");
    s.giCommodity = LIVE_CATTLE;
    EXPECT_EQ(FormatPrice(s, C(72.35), false), "72.35");
    EXPECT_EQ(FormatPrice(s, C(72.35), true), "72.35  ");
}

}  // namespace
