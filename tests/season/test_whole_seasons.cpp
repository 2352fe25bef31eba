// Whole seasons on the bundled data, played without a window by the most patient player: Next
// Day until the crop is sold, showing the next contract whenever the displayed one expires. The
// real market closes on exchange holidays; every season must still open on a day the market
// trades and end in the sale of the crop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/banking.h"
#include "core/format.h"
#include "core/graph.h"
#include "core/session_state.h"
#include "season/day_advance.h"
#include "season/startup.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "trading/ledger.h"
#include "trading/order_entry.h"
#include "trading/order_form.h"

namespace {

constexpr const char* kSoldMessage =
    "Your inventory has been sold and your hedging exercise is over.  You must restart FarmRisk "
    "to continue.";
// A wheat season, the longest, has some 430 trading days from September to the forced sale
// twenty months later.
constexpr int kMostPresses = 700;

Date D(int y, unsigned m, unsigned d) {
    return Date::FromYmd(y, m, d);
}

// Whether any catalogued contract has a quote on the day, read from the quotes themselves.
bool SomeContractQuotes(const Session& s, Date day) {
    for (int c = 0; c < s.giContracts; ++c)
        for (int d = 1; d <= s.giContractDays[static_cast<size_t>(c)]; ++d)
            if (s.gtPrice[static_cast<size_t>(c)][static_cast<size_t>(d)].vDate == day) return true;
    return false;
}

Date FirstQuotedDayOnOrAfter(const Session& s, Date day) {
    for (int n = 0; n < 30 && !SomeContractQuotes(s, day); ++n) day = day + 1;
    return day;
}

struct SaleDay {
    Date day;
    Currency cash;
};

// One season from the code-word login to the sale.
struct SeasonPlay {
    void Start(int commodity, int year) {
        // The player takes up the offer of the nearest contract when the displayed one expires.
        shell.otherwise = [fail = shell.otherwise](const RecordedMessage& question) {
            if (question.text.rfind(kContractExpiredChooseMessage, 0) == 0) return MsgAnswer::Yes;
            return fail(question);
        };
        const char* first = kCommodityCodeWords[commodity - 1].word;
        const char* yearWord = kYearCodeWords[year - 1980].word;
        where = std::string(first) + " " + yearWord;
        ASSERT_EQ(StartCodeWordSeason(s, shell, FARMRISK_DATA_DIR, first, yearWord, 7), -1)
            << where;
        mission = shell.messages.empty() ? std::string() : shell.messages.back().text;
    }

    // Presses Next Day until the latest day reaches `until` or the crop is sold, taking up the
    // offer of the nearest contract whenever the displayed one expires;
    // each new latest day must be a day the market traded, quoted by the displayed contract.
    // Only the last press's messages are kept.
    bool PlayUntil(Date until) {
        for (int press = 0; press < kMostPresses; ++press) {
            if (s.giMarketed == 1 || s.gvDateLatest >= until) return true;
            const Date before = s.gvDateLatest;
            const int shownContract = s.giContract;
            shell.messages.clear();
            NextDayButton(s, shell);
            if (s.gvDateLatest == before) {
                if (!shell.Asked(kContractExpiredChooseMessage) || s.giContract == shownContract) {
                    ADD_FAILURE() << where << ": stuck on " << FormatDate(before, "mm/dd/yy")
                                  << (shell.messages.empty() ? "" : ": " + shell.Texts().back());
                    return false;
                }
            } else if (!SomeContractQuotes(s, s.gvDateLatest) || s.giDayLatest < 1) {
                ADD_FAILURE() << where << ": the day advanced to "
                              << FormatDate(s.gvDateLatest, "ddd m/d/yy")
                              << ", on which the market did not trade";
                return false;
            }
        }
        ADD_FAILURE() << where << ": still going on " << FormatDate(s.gvDateLatest, "mm/dd/yy");
        return false;
    }

    // Plays on to the sale; returns its day and cash price.
    SaleDay PlayToTheSale() {
        if (!PlayUntil(D(2100, 1, 1))) return {};
        if (s.giMarketed != 1 || !shell.Saw(kSoldMessage)) {
            ADD_FAILURE() << where << ": not sold by " << FormatDate(s.gvDateLatest, "mm/dd/yy");
            return {};
        }
        const tPrice& q =
            s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(s.giDayLatest)];
        return {s.gvDateLatest, q.cCash};
    }

    Session s;
    ScriptedShell shell;
    std::string where;
    std::string mission;
};

class WholeSeason : public ::testing::Test, protected SeasonPlay {};

// The forced sale of wheat 1992 is due on Wednesday 27 April 1994, the day of President Nixon's
// funeral, when the exchange was closed. The day advance passes over it as over a weekend: two
// days of interest, and the sale the next day.
TEST_F(WholeSeason, Wheat1992IsSoldTheDayAfterTheClosedDayItsSaleFellOn) {
    Start(WHEAT, 1992);
    ASSERT_EQ(s.gvDateHarvest.AddMonths(9) + 7, D(1994, 4, 27));
    ASSERT_TRUE(PlayUntil(D(1994, 4, 26)));
    ASSERT_EQ(s.gvDateLatest, D(1994, 4, 26));
    Currency general = s.gcGeneralAccount;
    for (int day = 0; day < 2; ++day)
        general = Currency::FromDouble(general.ToDouble() * (1 + s.gcGeneralRate.ToDouble() / 365));

    const SaleDay sale = PlayToTheSale();
    EXPECT_EQ(sale.day, D(1994, 4, 28));
    EXPECT_TRUE(shell.Saw("You must market your inventory."));
    EXPECT_FALSE(shell.Saw("You must move to the current date to sell your inventory."));
    EXPECT_EQ(s.glProduction, 0);
    EXPECT_EQ(s.glSold, 11050);
    EXPECT_EQ(s.gcSales, s.glSold * sale.cash);
    EXPECT_EQ(s.gcGeneralAccount, general + s.gcSales);

    // Browsing retraces the same days.
    ViewPreviousDay(s, shell);
    EXPECT_EQ(s.gvDateCurrent, D(1994, 4, 26));
    EXPECT_GT(s.giDayCurrent, 0);
    ViewNextDay(s, shell);
    EXPECT_EQ(s.gvDateCurrent, D(1994, 4, 28));
    EXPECT_GT(s.giDayLatest, 0);
}

// Wheat seasons begin in the week of the first Monday of September, Labor Day.
TEST_F(WholeSeason, AWheatSeasonOpensTheDayAfterLaborDayReadyToTradeAndBank) {
    Start(WHEAT, 1986);
    EXPECT_EQ(s.gvDateBegin, D(1986, 9, 2));
    EXPECT_EQ(s.gvDateLatest, s.gvDateBegin);
    EXPECT_NE(mission.find("The simulation starts on September 2, 1986."), std::string::npos)
        << mission;
    EXPECT_GT(s.giDayLatest, 0);
    EXPECT_TRUE(shell.panel.bValuesVisible);
    EXPECT_EQ(shell.panel.sDate, "Tue 9/2/86");
    int orderForms = 0;
    shell.onOrderForm = [&] { ++orderForms; };
    shell.messages.clear();
    OpenOrderForm(s, shell);
    OpenAccountWindow(s, shell);
    EXPECT_EQ(orderForms, 1);
    EXPECT_EQ(shell.accountWindowOpened, 1);
    EXPECT_TRUE(shell.messages.empty()) << shell.Texts().front();
}

// Every season the code words reach, each commodity with each of its years.
class EveryCodeWordSeason : public ::testing::TestWithParam<int> {};

TEST_P(EveryCodeWordSeason, OpensOnATradingDayAndPlaysToTheForcedSale) {
    const int commodity = GetParam();
    const int lastYear = commodity >= LIVE_CATTLE ? 1996 : 1995;
    for (int year = 1980; year <= lastYear && !HasFailure(); ++year) {
        SeasonPlay play;
        play.Start(commodity, year);
        const Session& s = play.s;
        if (HasFailure()) return;
        EXPECT_EQ(s.gvDateBegin.Year(), year) << play.where;
        const Date monday =
            MakeNextMonday(D(year, static_cast<unsigned>(s.Commodity().iStartMonth), 1));
        EXPECT_EQ(s.gvDateBegin, FirstQuotedDayOnOrAfter(s, monday)) << play.where;
        EXPECT_GT(s.giDayLatest, 0) << play.where;
        const SaleDay sale = play.PlayToTheSale();
        if (HasFailure()) return;
        const Date due = s.IsGrain() ? s.gvDateHarvest.AddMonths(9) + 7 : s.gvDateHarvest + 7;
        EXPECT_EQ(sale.day, FirstQuotedDayOnOrAfter(s, due)) << play.where;
        EXPECT_EQ(s.glSold, s.glProductionStart) << play.where;
        EXPECT_EQ(s.gcSales, s.glSold * sale.cash) << play.where;
    }
}

INSTANTIATE_TEST_SUITE_P(Commodities, EveryCodeWordSeason,
                         ::testing::Values(CORN, SOYBEANS, WHEAT, LIVE_CATTLE, LIVE_HOGS));

}  // namespace
