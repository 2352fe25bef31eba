// The four issue schedules, the lookup of the issue in effect, the family file names of each
// commodity and the reading of an issue's text.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <string>

#include "core/format.h"
#include "report_session.h"
#include "reports/report_files.h"
#include "reports/schedules.h"

namespace {

struct NamedSchedule {
    const char* name;
    std::span<const ReportIssue> issues;
    std::size_t count;
};
const NamedSchedule kSchedules[] = {{"grain stocks", kGrainStocksSchedule, 68},
                                    {"crop production", kCropProductionSchedule, 85},
                                    {"cattle on feed", kCattleOnFeedSchedule, 68},
                                    {"hogs and pigs", kHogsAndPigsSchedule, 68}};

TEST(Schedules, HoldEveryIssueOnceInDateOrder) {
    for (const auto& sch : kSchedules) {
        EXPECT_EQ(sch.issues.size(), sch.count) << sch.name;
        std::set<std::string> codes;
        for (std::size_t i = 0; i < sch.issues.size(); ++i) {
            const ReportIssue& issue = sch.issues[i];
            const std::chrono::year_month_day ymd{std::chrono::year{issue.iYear},
                                                  std::chrono::month{issue.iMonth},
                                                  std::chrono::day{issue.iDay}};
            EXPECT_TRUE(ymd.ok()) << sch.name << " " << issue.sCode;
            EXPECT_TRUE(codes.insert(issue.sCode).second) << sch.name << " repeats " << issue.sCode;
            if (i > 0) {
                EXPECT_LT(IssueDate(sch.issues[i - 1]), IssueDate(issue)) << issue.sCode;
            }
        }
    }
}

TEST(Schedules, SpotEntries) {
    struct Entry {
        std::span<const ReportIssue> schedule;
        std::size_t index;
        ReportIssue expected;
    } entries[] = {
        {kGrainStocksSchedule, 0, {1980, 1, 25, "801"}},
        {kGrainStocksSchedule, 23, {1985, 11, 12, "85O"}},
        {kGrainStocksSchedule, 24, {1986, 3, 31, "86M"}},
        {kGrainStocksSchedule, 46, {1991, 9, 29, "91S"}},
        {kGrainStocksSchedule, 67, {1997, 1, 10, "96D"}},
        {kCropProductionSchedule, 0, {1980, 8, 11, "80A"}},
        {kCropProductionSchedule, 24, {1985, 2, 10, "84F"}},
        {kCropProductionSchedule, 84, {1997, 1, 10, "96F"}},
        {kCattleOnFeedSchedule, 0, {1980, 1, 18, "79Q4"}},
        {kCattleOnFeedSchedule, 48, {1992, 2, 3, "91Q4"}},
        {kCattleOnFeedSchedule, 67, {1996, 10, 18, "96Q3"}},
        {kHogsAndPigsSchedule, 30, {1987, 9, 30, "87Q3"}},
        {kHogsAndPigsSchedule, 31, {1988, 1, 6, "87Q4"}},
        {kHogsAndPigsSchedule, 51, {1992, 12, 30, "92Q4"}},
        {kHogsAndPigsSchedule, 67, {1996, 12, 27, "96Q4"}},
    };
    for (const auto& e : entries) {
        const ReportIssue& got = e.schedule[e.index];
        EXPECT_EQ(std::string(got.sCode), e.expected.sCode) << e.index;
        EXPECT_EQ(IssueDate(got), IssueDate(e.expected)) << e.expected.sCode;
    }
}

TEST(Schedules, IssueInEffectOnADay) {
    struct Case {
        std::span<const ReportIssue> schedule;
        Date day;
        const char* code;
    } cases[] = {
        {kGrainStocksSchedule, D(1980, 1, 24), "801"},  // before every issue
        {kGrainStocksSchedule, D(1980, 1, 25), "801"},  // the first issue carries the same code
        {kGrainStocksSchedule, D(1980, 4, 23), "801"},
        {kGrainStocksSchedule, D(1980, 4, 24), "80A"},  // in effect on its issue date
        {kGrainStocksSchedule, D(1985, 11, 12), "85O"},
        {kGrainStocksSchedule, D(1986, 1, 14), "85O"},  // no January 1986 issue
        {kGrainStocksSchedule, D(1986, 3, 28), "85O"},
        {kGrainStocksSchedule, D(1986, 3, 31), "86M"},
        {kGrainStocksSchedule, D(1997, 1, 9), "96S"},
        {kGrainStocksSchedule, D(1997, 1, 10), "96D"},
        {kGrainStocksSchedule, D(1999, 6, 1), "96D"},
        {kGrainStocksSchedule, D(1997, 1, 9).AddDays(0.99), "96S"},  // whole days count
        {kGrainStocksSchedule, D(1997, 1, 10).AddDays(0.5), "96D"},
        {kCropProductionSchedule, D(1980, 8, 8), "801"},
        {kCropProductionSchedule, D(1985, 2, 10), "84F"},
        {kCropProductionSchedule, D(1997, 1, 10), "96F"},
        {kCropProductionSchedule, D(1997, 1, 9), "96N"},
        {kCattleOnFeedSchedule, D(1980, 1, 17), "801"},
        {kCattleOnFeedSchedule, D(1992, 2, 2), "91Q3"},
        {kCattleOnFeedSchedule, D(1992, 2, 3), "91Q4"},
        {kHogsAndPigsSchedule, D(1980, 3, 19), "801"},
        {kHogsAndPigsSchedule, D(1988, 1, 5), "87Q3"},
        {kHogsAndPigsSchedule, D(1988, 1, 6), "87Q4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportCode(c.schedule, c.day), c.code)
            << FormatDate(c.day, "m/d/yyyy") << " expected " << c.code;
    }
}

TEST(ReportFiles, FamilyPrefixesByCommodity) {
    struct Row {
        int commodity;
        const char *stocks, *crop, *livestock, *historical;
    } rows[] = {{CORN, "CSTK", "CPE", nullptr, "CPP"},
                {SOYBEANS, "SBSTK", "SBCR", nullptr, "SBPP"},
                {WHEAT, "WSTK", nullptr, nullptr, "WPP"},
                {LIVE_CATTLE, nullptr, nullptr, "COF", "CPCI"},
                {LIVE_HOGS, nullptr, nullptr, "H&P", "HCPI"}};
    auto same = [](const char* a, const char* b) {
        return (a == nullptr || b == nullptr) ? a == b : std::string(a) == b;
    };
    for (const auto& r : rows) {
        EXPECT_TRUE(same(GrainStocksPrefix(r.commodity), r.stocks)) << r.commodity;
        EXPECT_TRUE(same(CropProductionPrefix(r.commodity), r.crop)) << r.commodity;
        EXPECT_TRUE(same(LivestockProductionPrefix(r.commodity), r.livestock)) << r.commodity;
        EXPECT_TRUE(same(HistoricalPrefix(r.commodity), r.historical)) << r.commodity;
    }
    EXPECT_EQ(LivestockSchedule(LIVE_CATTLE).data(), kCattleOnFeedSchedule.data());
    EXPECT_EQ(LivestockSchedule(LIVE_HOGS).data(), kHogsAndPigsSchedule.data());
    EXPECT_TRUE(LivestockSchedule(CORN).empty());
}

TEST(ReportFiles, HistoricalSummaryYearIsCappedAt96) {
    EXPECT_EQ(HistoricalCode(D(1980, 3, 3)), "80");
    EXPECT_EQ(HistoricalCode(D(1985, 12, 31)), "85");
    EXPECT_EQ(HistoricalCode(D(1996, 1, 2)), "96");
    EXPECT_EQ(HistoricalCode(D(1997, 1, 10)), "96");
}

TEST(ReportFiles, NamesASeasonCanOpen) {
    const std::vector<std::string> corn86 = {"CSTK85O.prn", "CSTK86M.prn", "CSTK86J.prn",
                                             "CSTK86S.prn", "CPE85F.prn",  "CPE86A.prn",
                                             "CPE86S.prn",  "CPE86O.prn",  "CPP86.prn"};
    EXPECT_EQ(ReportFileNames(CORN, D(1986, 3, 3), D(1986, 10, 20)), corn86);

    const std::vector<std::string> hogs = {"H&P801.prn", "H&P80Q1.prn", "HCPI80.prn"};
    EXPECT_EQ(ReportFileNames(LIVE_HOGS, D(1980, 3, 3), D(1980, 3, 20)), hogs);

    // A season running into 1997 still reads the 1996 summary, listed once.
    const auto wheat = ReportFileNames(WHEAT, D(1996, 12, 2), D(1997, 1, 10));
    EXPECT_EQ(wheat, (std::vector<std::string>{"WSTK96S.prn", "WSTK96D.prn", "WPP96.prn"}));
}

TEST(ReportFiles, EveryNameOfACommodity) {
    const auto corn = AllReportFileNames(CORN);
    EXPECT_EQ(corn.size(), 68u + 86u + 17u);  // stocks (801 is also an issue), crop + 801, 80..96
    const auto wheat = AllReportFileNames(WHEAT);
    EXPECT_EQ(wheat.size(), 68u + 17u);
    const auto hogs = AllReportFileNames(LIVE_HOGS);
    EXPECT_EQ(hogs.size(), 69u + 17u);
    for (const char* name : {"CSTK801.prn", "CPE801.prn", "CPE96F.prn", "CPP80.prn", "CPP96.prn"})
        EXPECT_NE(std::find(corn.begin(), corn.end(), name), corn.end()) << name;
    EXPECT_EQ(std::find(corn.begin(), corn.end(), "CPP97.prn"), corn.end());
    for (const auto& name : wheat)  // wheat has no crop production family
        EXPECT_TRUE(name.starts_with("WSTK") || name.starts_with("WPP")) << name;
}

TEST(ReportFiles, ReadsEveryLineFollowedByCrLf) {
    struct Case {
        const char* file;
        std::string text;
    } cases[] = {
        {"CSTK96D.prn",  // CR LF lines and a blank line keep their shape
         "Grain Stocks, corn, December 1 1996\r\n\r\n   Total stocks   7.0 billion bushels\r\n"},
        {"CSTK85O.prn", "Grain Stocks, corn, November 1985\r\nOn-farm and off-farm stocks\r\n"},
        {"CPE96F.prn",  // the last line has no line break of its own
         "Crop Production, corn, final 1996 estimate\r\nYield 127.1 bushels per acre\r\n"},
        {"CSTK87M.prn", ""},
    };
    for (const auto& c : cases) {
        const auto text = ReadReportText(kReportFixtures + c.file, "\r\n");
        ASSERT_TRUE(text.has_value()) << c.file;
        EXPECT_EQ(*text, c.text) << c.file;
    }
}

TEST(ReportFiles, MissingOrUnreadableFileGivesNothing) {
    EXPECT_FALSE(ReadReportText(kReportFixtures + "CSTK99X.prn", "\r\n").has_value());
    const auto dir = std::filesystem::temp_directory_path() / "farmrisk_reports_dir.prn";
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(ReadReportText(dir.string(), "\r\n").has_value());
    std::filesystem::remove(dir);
}

}  // namespace
