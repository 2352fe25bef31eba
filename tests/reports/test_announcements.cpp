// Announcing newly issued reports on the day advance and filing them in the previous-reports
// histories.

#include <gtest/gtest.h>

#include "report_session.h"
#include "reports/announcements.h"
#include "support/scripted_shell.h"

namespace {

const std::string kStocksNotice =
    "A new grain stocks report has been issued.  You may view the report in the menu:  "
    "Reports > Grain > Stocks.";
const std::string kCropNotice =
    "A new crop production report has been issued.  You may view the report in the menu:  "
    "Reports > Grain > Production.";
const std::string kLivestockNotice =
    "A new livestock production report has been issued.  You may view the report in the menu:  "
    "Reports > Livestock > Production.";

// One history entry as it is filed: blank line, number, rule continued by the text.
std::string Entry(int n, const std::string& text) {
    return "\r\nReport # " + std::to_string(n) + "\r\n" + kRule + text;
}

void AdvanceTo(Session& s, ScriptedShell& shell, Date day) {
    s.gvDateLatest = day;
    CheckGrainReports(s, shell);
    CheckLivestockReports(s, shell);
}

TEST(Announcements, SeasonBeforeEveryIssueReadsThe801Files) {
    Session s = ReportSession(CORN, D(1980, 1, 14));
    ScriptedShell shell;
    AdvanceTo(s, shell, D(1980, 1, 14));
    EXPECT_EQ(shell.Texts(), (std::vector<std::string>{kStocksNotice, kCropNotice}));
    EXPECT_EQ(s.gsStocksReports, Entry(1,
                                       "Grain Stocks, corn, January 1980\r\n"
                                       "Stocks in all positions: 5.3 billion bushels\r\n"));
    EXPECT_EQ(s.gsProductionReports,
              Entry(1, "Crop Production, corn, before the 1980 estimates\r\n"));
    EXPECT_EQ(s.gsStocksAnnounced, (std::set<std::string>{"801"}));
    EXPECT_EQ(s.gsCropAnnounced, (std::set<std::string>{"801"}));
    for (const auto& m : shell.messages) {
        EXPECT_EQ(m.icon, MsgIcon::None);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        EXPECT_EQ(m.title, "FarmRisk");
    }
}

TEST(Announcements, IssueIsAnnouncedOnItsDateOnceAndFiledNewestFirst) {
    Session s = ReportSession(CORN, D(1986, 3, 28));
    ScriptedShell shell;
    AdvanceTo(s, shell, D(1986, 3, 28));  // 85O and 85F in effect
    ASSERT_EQ(shell.messages.size(), 2u);
    AdvanceTo(s, shell, D(1986, 3, 28));  // same day again: nothing new
    EXPECT_EQ(shell.messages.size(), 2u);

    AdvanceTo(s, shell, D(1986, 3, 31));  // 86M issued that very day; the crop issue is unchanged
    ASSERT_EQ(shell.messages.size(), 3u);
    EXPECT_EQ(shell.messages[2].text, kStocksNotice);
    EXPECT_EQ(s.giStocksReportCount, 2);
    EXPECT_EQ(s.giProductionReportCount, 1);
    EXPECT_EQ(s.gsStocksReports,
              Entry(2, "Grain Stocks, corn, March 1 1986\r\n") +
                  Entry(1, "Grain Stocks, corn, November 1985\r\nOn-farm and off-farm stocks\r\n"));
    EXPECT_EQ(s.gsProductionReports, Entry(1, "Crop Production, corn, final 1985 estimate\r\n"));
    EXPECT_EQ(s.gsStocksAnnounced, (std::set<std::string>{"85O", "86M"}));
}

TEST(Announcements, StocksAndProductionOnTheSameDayStocksFirst) {
    Session s = ReportSession(CORN, D(1997, 1, 9));
    s.gsStocksAnnounced = {"96S"};
    s.gsCropAnnounced = {"96N"};
    ScriptedShell shell;
    AdvanceTo(s, shell, D(1997, 1, 9));
    EXPECT_TRUE(shell.messages.empty());
    AdvanceTo(s, shell, D(1997, 1, 10));
    EXPECT_EQ(shell.Texts(), (std::vector<std::string>{kStocksNotice, kCropNotice}));
    EXPECT_EQ(s.gsStocksReports, Entry(1,
                                       "Grain Stocks, corn, December 1 1996\r\n\r\n"
                                       "   Total stocks   7.0 billion bushels\r\n"));
    EXPECT_EQ(s.gsProductionReports, Entry(1,
                                           "Crop Production, corn, final 1996 estimate\r\n"
                                           "Yield 127.1 bushels per acre\r\n"));
}

TEST(Announcements, WheatHasStocksButNoCropProduction) {
    Session s = ReportSession(WHEAT, D(1997, 1, 10));
    ScriptedShell shell;
    AdvanceTo(s, shell, D(1997, 1, 10));
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{kStocksNotice});
    EXPECT_EQ(s.gsStocksReports, Entry(1, "Grain Stocks, wheat, December 1 1996\r\n"));
    EXPECT_EQ(s.giProductionReportCount, 0);
    EXPECT_TRUE(s.gsProductionReports.empty());
    EXPECT_TRUE(s.gsCropAnnounced.empty());
}

TEST(Announcements, LivestockSeasonsUseTheirOwnScheduleAndTheProductionHistory) {
    struct Case {
        int commodity;
        Date day;
        const char* code;
        std::string text;
    } cases[] = {
        {LIVE_CATTLE, D(1992, 2, 3), "91Q4", "Cattle on Feed, fourth quarter 1991\r\n"},
        {LIVE_HOGS, D(1988, 1, 6), "87Q4", "Hogs and Pigs, fourth quarter 1987\r\n"},
    };
    for (const auto& c : cases) {
        Session s = ReportSession(c.commodity, c.day);
        ScriptedShell shell;
        AdvanceTo(s, shell, c.day);
        EXPECT_EQ(shell.Texts(), std::vector<std::string>{kLivestockNotice}) << c.code;
        EXPECT_EQ(s.gsLivestockAnnounced, (std::set<std::string>{c.code}));
        EXPECT_EQ(s.giProductionReportCount, 1);
        EXPECT_EQ(s.gsProductionReports, Entry(1, c.text));
        EXPECT_EQ(s.giStocksReportCount, 0);
        EXPECT_TRUE(s.gsStocksAnnounced.empty() && s.gsStocksReports.empty());
    }
}

TEST(Announcements, EachCheckKeepsToItsOwnKindOfSeason) {
    Session grain = ReportSession(SOYBEANS, D(1990, 5, 1));
    ScriptedShell shell;
    CheckLivestockReports(grain, shell);
    Session livestock = ReportSession(LIVE_CATTLE, D(1990, 5, 1));
    CheckGrainReports(livestock, shell);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_TRUE(grain.gsLivestockAnnounced.empty() && grain.gsProductionReports.empty());
    EXPECT_TRUE(livestock.gsStocksAnnounced.empty() && livestock.gsCropAnnounced.empty());
}

TEST(Announcements, MissingFileIsExplainedAndTheIssueFiledWithoutText) {
    Session s = ReportSession(SOYBEANS, D(1990, 5, 1));  // no soybean files in the fixtures
    ScriptedShell shell;
    AdvanceTo(s, shell, D(1990, 5, 1));
    const std::string stocksPath = kReportFixtures + "SBSTK90M.prn";
    const std::string cropPath = kReportFixtures + "SBCR89F.prn";
    EXPECT_EQ(shell.Texts(),
              (std::vector<std::string>{
                  kStocksNotice,
                  "The report file " + stocksPath +
                      " is missing or cannot be read.\r\n\r\n"
                      "The report is filed without its text and the season goes on.",
                  kCropNotice,
                  "The report file " + cropPath +
                      " is missing or cannot be read.\r\n\r\n"
                      "The report is filed without its text and the season goes on."}));
    EXPECT_EQ(s.gsStocksReports, Entry(1, ""));
    EXPECT_EQ(s.gsProductionReports, Entry(1, ""));
    EXPECT_EQ(s.giStocksReportCount, 1);

    AdvanceTo(s, shell, D(1990, 5, 2));  // told once, not on every day
    EXPECT_EQ(shell.messages.size(), 4u);
}

}  // namespace
