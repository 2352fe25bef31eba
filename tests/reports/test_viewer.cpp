// The Reports menu commands and the report window's texts.

#include <gtest/gtest.h>

#include <functional>

#include "report_session.h"
#include "reports/announcements.h"
#include "reports/viewer.h"
#include "support/scripted_shell.h"

namespace {

using Command = std::function<void(Session&, Shell&)>;

// Trace mode tells the file's path first: the tests of which file opens read it there.
TEST(Viewer, StocksCommandShowsTheIssueInEffect) {
    Session s = ReportSession(CORN, D(1986, 1, 14));
    s.gbDebug = kTrue;
    s.gsStocksReports = "earlier stocks issues";
    s.gsProductionReports = "earlier production issues";
    ScriptedShell shell;
    ShowGrainStocks(s, shell);
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{kReportFixtures + "CSTK85O.prn"});
    EXPECT_EQ(shell.messages[0].title, "FarmRisk");
    EXPECT_EQ(shell.reportWindowShown, 1);
    const std::string text = "Grain Stocks, corn, November 1985\r\nOn-farm and off-farm stocks\r\n";
    EXPECT_EQ(shell.reportText, text);
    EXPECT_EQ(s.gsReportText, text);
    EXPECT_EQ(shell.previousReports, "earlier stocks issues");
}

TEST(Viewer, EachCommandOpensItsFamilyFileWithItsHistory) {
    struct Case {
        const char* what;
        int commodity;
        Date latest;
        Command command;
        const char* file;
        const char* previous;
    } cases[] = {
        {"grain production", CORN, D(1997, 1, 10), ShowGrainProduction, "CPE96F.prn", "P"},
        {"grain stocks before any issue", CORN, D(1980, 1, 2), ShowGrainStocks, "CSTK801.prn", "S"},
        {"grain historical", CORN, D(1985, 6, 3), ShowGrainHistorical, "CPP85.prn", ""},
        {"grain historical in 1997", CORN, D(1997, 1, 10), ShowGrainHistorical, "CPP96.prn", ""},
        {"livestock production", LIVE_HOGS, D(1988, 2, 1), ShowLivestockProduction, "H&P87Q4.prn",
         "P"},
        {"livestock historical in 1997", LIVE_HOGS, D(1997, 1, 3), ShowLivestockHistorical,
         "HCPI96.prn", ""},
    };
    for (const auto& c : cases) {
        Session s = ReportSession(c.commodity, c.latest);
        s.gbDebug = kTrue;
        s.gsStocksReports = "S";
        s.gsProductionReports = "P";
        ScriptedShell shell;
        c.command(s, shell);
        EXPECT_EQ(shell.Texts(), std::vector<std::string>{kReportFixtures + c.file}) << c.what;
        EXPECT_FALSE(shell.reportText.empty()) << c.what;
        EXPECT_EQ(shell.previousReports, c.previous) << c.what;
    }
}

TEST(Viewer, CommandsOfAnotherFamilyAreRefused) {
    struct Case {
        int commodity;
        Command command;
        const char* message;
    } cases[] = {
        {LIVE_CATTLE, ShowGrainHistorical, "You are not producing grain."},
        {LIVE_HOGS, ShowGrainStocks, "You are not producing grain."},
        {LIVE_CATTLE, ShowGrainProduction, "You are not producing grain."},
        {WHEAT, ShowGrainProduction, "No production reports exist for wheat."},
        {CORN, ShowLivestockHistorical, "You are not raising livestock."},
        {WHEAT, ShowLivestockProduction, "You are not raising livestock."},
        {SOYBEANS, ShowLivestockProduction, "You are not raising livestock."},
    };
    for (const auto& c : cases) {
        Session s = ReportSession(c.commodity, D(1990, 5, 1));
        s.gsReportText = "last report shown";
        ScriptedShell shell;
        c.command(s, shell);
        EXPECT_EQ(shell.Texts(), std::vector<std::string>{c.message}) << c.commodity;
        EXPECT_EQ(shell.reportWindowShown, 0) << c.commodity;
        EXPECT_EQ(s.gsReportText, "last report shown") << c.commodity;
    }
}

TEST(Viewer, OpeningAReportAgainDoesNotGrowTheHistory) {
    Session s = ReportSession(CORN, D(1997, 1, 10));
    ScriptedShell shell;
    CheckGrainReports(s, shell);
    const std::string stocks = s.gsStocksReports, production = s.gsProductionReports;
    ASSERT_FALSE(stocks.empty());
    for (int i = 0; i < 2; ++i) {
        ShowGrainStocks(s, shell);
        EXPECT_EQ(shell.previousReports, stocks);
        ShowGrainProduction(s, shell);
        EXPECT_EQ(shell.previousReports, production);
    }
    EXPECT_EQ(s.gsStocksReports, stocks);
    EXPECT_EQ(s.gsProductionReports, production);
    EXPECT_EQ(s.giStocksReportCount, 1);
    EXPECT_EQ(s.giProductionReportCount, 1);
    EXPECT_EQ(s.gsStocksAnnounced, (std::set<std::string>{"96D"}));
    EXPECT_EQ(shell.reportWindowShown, 4);
}

TEST(Viewer, ShowReportPicksThePreviousReportsByKind) {
    struct Case {
        const char* kind;
        const char* previous;
    } cases[] = {{"stock", "S"}, {"product", "P"}, {"history", ""}};
    for (const auto& c : cases) {
        Session s = ReportSession(CORN, D(1986, 3, 31));
        s.gsStocksReports = "S";
        s.gsProductionReports = "P";
        ScriptedShell shell;
        ShowReport(s, shell, "CSTK86M", c.kind);
        EXPECT_EQ(shell.reportText, "Grain Stocks, corn, March 1 1986\r\n") << c.kind;
        EXPECT_EQ(shell.previousReports, c.previous) << c.kind;
    }
}

TEST(Viewer, TheFilePathIsToldOnlyInTraceMode) {
    for (const bool trace : {false, true}) {
        Session s = ReportSession(CORN, D(1986, 3, 31));
        s.gbDebug = trace ? kTrue : kFalse;
        ScriptedShell shell;
        ShowReport(s, shell, "CSTK86M", "stock");
        ASSERT_EQ(shell.messages.size(), trace ? 1u : 0u);
        if (trace) {
            EXPECT_EQ(shell.messages[0].text, kReportFixtures + "CSTK86M.prn");
        }
        EXPECT_EQ(shell.reportWindowShown, 1);
    }
}

TEST(Viewer, MissingFileIsExplainedAndAnEmptyReportShown) {
    Session s = ReportSession(CORN, D(1986, 3, 31));
    s.gsStocksReports = "S";
    ScriptedShell shell;
    ShowReport(s, shell, "CSTK86M", "stock");
    ShowReport(s, shell, "CSTK99X", "stock");
    const std::string path = kReportFixtures + "CSTK99X.prn";
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "The report file " + path +
                                          " is missing or cannot be read.\r\n\r\n"
                                          "An empty report is shown and the season goes on.");
    EXPECT_EQ(shell.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(shell.reportWindowShown, 2);
    EXPECT_EQ(shell.reportText, "");  // the earlier report's text does not linger
    EXPECT_EQ(s.gsReportText, "");
    EXPECT_EQ(shell.previousReports, "S");
}

TEST(Viewer, EmptyReportFileIsShownWithoutComplaint) {
    Session s = ReportSession(CORN, D(1987, 4, 1));
    s.gbDebug = kTrue;
    ScriptedShell shell;
    ShowGrainStocks(s, shell);  // CSTK87M.prn is an empty file
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{kReportFixtures + "CSTK87M.prn"});
    EXPECT_EQ(shell.reportWindowShown, 1);
    EXPECT_EQ(shell.reportText, "");
}

}  // namespace
