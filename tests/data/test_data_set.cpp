// The market data set the program ships in data/, checked through the program's own loader and
// catalogue: every contract file, every season of every commodity, every report a season can
// open, and the installed file count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/installed_count.h"
#include "core/loader.h"
#include "core/session_state.h"
#include "exchange_calendar.h"
#include "reports/report_files.h"
#include "season/startup.h"
#include "support/scripted_shell.h"
#include "support/session_builder.h"

namespace {

namespace fs = std::filesystem;
using exchange::Exchange;

const std::string kDataDir = FARMRISK_DATA_DIR;

struct Market {
    int commodity;
    const char* prefix;
    int firstSeason, lastSeason;
    double maxDailyMove;  // dollars per unit: the exchange's expanded daily limit
    Currency tick;        // the minimum price move: a quarter cent a bushel, 2.5 cents a cwt
};

// Seasons the random draw reaches (grain 1982-1995, livestock 1982-1996) and the two earlier
// years a code word can choose.
const Market kMarkets[] = {
    {CORN, "C____", 1980, 1995, 0.18, Currency::FromTicks(25)},
    {SOYBEANS, "S____", 1980, 1995, 0.45, Currency::FromTicks(25)},
    {WHEAT, "W____", 1980, 1995, 0.30, Currency::FromTicks(25)},
    {LIVE_CATTLE, "LC___", 1980, 1996, 1.50, Currency::FromTicks(250)},
    {LIVE_HOGS, "LH___", 1980, 1996, 1.50, Currency::FromTicks(250)},
};

std::string FormatDateForTrace(Date d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", d.Year(), d.Month(), d.Day());
    return text;
}

void PrintTo(const Market& m, std::ostream* os) {
    *os << m.prefix;
}

Session DataSetSession(int commodity) {
    Session s = NewSession(commodity);
    s.gsDataPath = kDataDir;
    return s;
}

int MonthOfCode(char code) {
    const std::string codes = "FGHJKMNQUVXZ";
    return static_cast<int>(codes.find(code)) + 1;
}

std::vector<std::string> ContractFiles(const Market& m) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kDataDir)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 12 && name.rfind(m.prefix, 0) == 0 && name.substr(8) == ".PRN")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The latest day a season can go on to: the inventory's last possible ready instant (the base day
// plus almost 20 days) plus the storage period after which it is sold for the player.
Date LatestForcedSale(int commodity, int season) {
    Date base = Date::FromYmd(season, 7, 5);  // livestock
    if (commodity == CORN || commodity == SOYBEANS) base = Date::FromYmd(season, 10, 5);
    if (commodity == WHEAT) base = Date::FromYmd(season + 1, 7, 5);
    const Date ready = base + 20;
    return commodity <= WHEAT ? ready.AddMonths(9) + 7 : ready + 7;
}

class ContractFilesTest : public ::testing::TestWithParam<Market> {};

TEST_P(ContractFilesTest, LoadWithoutMessageAndHoldPlausibleQuotes) {
    const Market& m = GetParam();
    const bool grain = m.commodity <= WHEAT;
    const Exchange ex = grain ? Exchange::Cbot : Exchange::Cme;
    const auto names = ContractFiles(m);
    ASSERT_FALSE(names.empty());
    std::map<double, Currency> cashOn;  // the cash price is the same in every file of a day
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Session s = DataSetSession(m.commodity);
        ScriptedShell shell;
        s.giContract = 0;
        ASSERT_EQ(LoadContractData(s, shell, kDataDir + name), LoadResult::Loaded);
        EXPECT_TRUE(shell.messages.empty());
        const int n = s.giContractDays[0];
        ASSERT_GE(n, 20);
        const auto& q = s.gtPrice[0];
        const int year = 1900 + std::stoi(name.substr(5, 2));
        const int month = MonthOfCode(name[7]);
        EXPECT_EQ(q[static_cast<size_t>(n)].vDate,
                  exchange::LastTradingDay(grain, year, static_cast<unsigned>(month)));
        for (int d = 1; d <= n; ++d) {
            const tPrice& p = q[static_cast<size_t>(d)];
            SCOPED_TRACE(FormatDateForTrace(p.vDate));
            ASSERT_TRUE(exchange::IsTradingDay(ex, p.vDate));
            ASSERT_GT(p.cLow, Currency(0));
            ASSERT_GT(p.cCash, Currency(0));
            ASSERT_LE(p.cLow, std::min(p.cOpen, p.cClose));
            ASSERT_GE(p.cHigh, std::max(p.cOpen, p.cClose));
            ASSERT_GE(p.lVolume, 0);
            ASSERT_GE(p.lOpenInterest, 0);
            for (const Currency price : {p.cOpen, p.cHigh, p.cLow, p.cClose, p.cCash})
                ASSERT_EQ(price.Ticks() % m.tick.Ticks(), 0)
                    << price.ToDouble() << " is off the tick";
            auto [it, fresh] = cashOn.emplace(p.vDate.Serial(), p.cCash);
            ASSERT_EQ(it->second, p.cCash);
            if (d == 1) continue;
            const tPrice& prev = q[static_cast<size_t>(d - 1)];
            ASSERT_LT(prev.vDate, p.vDate);
            // One record per trading day: no trading day between two records is missing.
            for (Date x = prev.vDate + 1; x < p.vDate; x = x + 1)
                ASSERT_FALSE(exchange::IsTradingDay(ex, x));
            ASSERT_LE(std::fabs((p.cClose - prev.cClose).ToDouble()), m.maxDailyMove + 1e-9);
        }
    }
}

// Volume concentrates in one contract: on every day of a market one contract month carries more
// than half of the volume of all its months together.
TEST_P(ContractFilesTest, OneMonthCarriesMostOfEachDaysVolume) {
    const Market& m = GetParam();
    std::map<double, std::pair<long, long>> day;  // total and largest volume of a date
    for (const std::string& name : ContractFiles(m)) {
        Session s = DataSetSession(m.commodity);
        ScriptedShell shell;
        s.giContract = 0;
        ASSERT_EQ(LoadContractData(s, shell, kDataDir + name), LoadResult::Loaded) << name;
        for (int d = 1; d <= s.giContractDays[0]; ++d) {
            const tPrice& p = s.gtPrice[0][static_cast<size_t>(d)];
            auto& [total, largest] = day[p.vDate.Serial()];
            total += p.lVolume;
            largest = std::max<long>(largest, p.lVolume);
        }
    }
    int days = 0;
    for (const auto& [serial, volumes] : day) {
        if (volumes.first == 0) continue;
        ++days;
        ASSERT_GT(2 * volumes.second, volumes.first) << FormatDateForTrace(Date(serial)) << ": "
                                                     << volumes.second << " of " << volumes.first;
    }
    EXPECT_GT(days, 4000);  // every trading day from 1980 on has volume
}

INSTANTIATE_TEST_SUITE_P(AllMarkets, ContractFilesTest, ::testing::ValuesIn(kMarkets),
                         [](const auto& info) { return std::string(info.param.prefix, 2); });

class SeasonTest : public ::testing::TestWithParam<Market> {};

// Every season catalogues at least three contracts without a message, and on every trading day
// from its first Monday to the latest forced sale the player can display a contract that is
// trading that day (and, before the last of those days, trades again after it).
TEST_P(SeasonTest, EverySeasonCanBePlayedToTheForcedSale) {
    const Market& m = GetParam();
    const Exchange ex = m.commodity <= WHEAT ? Exchange::Cbot : Exchange::Cme;
    for (int season = m.firstSeason; season <= m.lastSeason; ++season) {
        SCOPED_TRACE(season);
        Session s = DataSetSession(m.commodity);
        ScriptedShell shell;
        s.gvDateBegin = MakeNextMonday(
            Date::FromYmd(season, static_cast<unsigned>(s.Commodity().iStartMonth), 1));
        s.gvDateCurrent = s.gvDateLatest = s.gvDateBegin;
        ASSERT_TRUE(CatalogAvailableContracts(s, shell));
        EXPECT_TRUE(shell.messages.empty());
        ASSERT_GE(s.giContracts, 3);
        Date end = LatestForcedSale(m.commodity, season);
        while (!exchange::IsTradingDay(ex, end)) end = end + 1;
        for (Date day = s.gvDateBegin; day <= end; day = day + 1) {
            if (!exchange::IsTradingDay(ex, day)) continue;
            bool shown = false;
            for (int c = 0; c < s.giContracts && !shown; ++c) {
                if (s.gvContractLast[static_cast<size_t>(c)] < day) continue;
                if (s.gvContractLast[static_cast<size_t>(c)] == day && day != end) continue;
                for (int d = 1; d <= s.giContractDays[static_cast<size_t>(c)]; ++d)
                    if (s.gtPrice[static_cast<size_t>(c)][static_cast<size_t>(d)].vDate == day) {
                        shown = true;
                        break;
                    }
            }
            ASSERT_TRUE(shown) << "no contract to display on " << FormatDateForTrace(day);
        }
    }
}

// Every report and historical summary a season can open, up to the last trading day of its last
// contract (the menu's Next Day can go that far), is a file of the data set.
TEST_P(SeasonTest, EveryReportTheSeasonCanOpenExists) {
    const Market& m = GetParam();
    for (int season = m.firstSeason; season <= m.lastSeason; ++season) {
        SCOPED_TRACE(season);
        Session s = DataSetSession(m.commodity);
        const Date first = MakeNextMonday(
            Date::FromYmd(season, static_cast<unsigned>(s.Commodity().iStartMonth), 1));
        const Date last = Date::FromYmd(season + (m.commodity == WHEAT ? 2 : 1), 12, 31);
        const auto names = ReportFileNames(m.commodity, first, last);
        EXPECT_FALSE(names.empty());
        for (const std::string& name : names)
            EXPECT_TRUE(fs::is_regular_file(kDataDir + name)) << name;
    }
    for (const std::string& name : AllReportFileNames(m.commodity))
        EXPECT_TRUE(fs::is_regular_file(kDataDir + name)) << name;
}

INSTANTIATE_TEST_SUITE_P(AllMarkets, SeasonTest, ::testing::ValuesIn(kMarkets),
                         [](const auto& info) { return std::string(info.param.prefix, 2); });

// The report window and the help window show the texts unchanged in a fixed-pitch or a plain
// text box: plain printable ASCII lines that fit the window.
TEST(DataTexts, ReportsAndHelpArePlainLinesThatFitTheWindow) {
    int texts = 0;
    for (const auto& entry : fs::directory_iterator(kDataDir)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (ext != ".prn" && name != "frhelp5.ans") continue;
        SCOPED_TRACE(name);
        ++texts;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        int lines = 0;
        while (std::getline(in, line)) {
            ++lines;
            ASSERT_LE(line.size(), 78u);
            for (const char ch : line) ASSERT_TRUE(ch >= 32 && ch < 127) << static_cast<int>(ch);
        }
        EXPECT_GE(lines, 5);
    }
    EXPECT_GT(texts, 500);
}

std::string ReadText(const std::string& name) {
    std::ifstream in(kDataDir + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A historical summary can be opened from the first of January of its year; the December 1 stocks
// and the final estimate of the year's crop before it come out only in mid-January.
TEST(DataTexts, HistoricalSummariesShowNothingPublishedAfterTheFirstOfJanuary) {
    for (int yy = 81; yy <= 96; ++yy) {
        const std::string before = std::to_string(1900 + yy - 1);
        for (const std::string prefix : {"CPP", "WPP"}) {
            const std::string name = prefix + std::to_string(yy) + ".prn";
            SCOPED_TRACE(name);
            const std::string text = ReadText(name);
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(text.find("December 1, " + before), std::string::npos);
            EXPECT_NE(text.find("September 1, " + before), std::string::npos);
        }
        const std::string corn = ReadText("CPP" + std::to_string(yy) + ".prn");
        EXPECT_EQ(corn.find("\n  " + before + " "), std::string::npos) << "CPP" << yy;
        EXPECT_NE(corn.find("\n  " + std::to_string(1900 + yy - 2) + " "), std::string::npos)
            << "CPP" << yy;
    }
}

TEST(DataSet, FileCountIsTheInstalledCount) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kDataDir))
        if (entry.is_regular_file()) ++files;
    EXPECT_EQ(files, INSTALLED_FILE_COUNT);
    EXPECT_TRUE(fs::is_regular_file(kDataDir + "frhelp5.ans"));
}

}  // namespace
