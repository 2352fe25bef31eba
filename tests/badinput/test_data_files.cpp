// The data directory and its files as the program finds them: missing, empty or partial
// directories, things in place of contract files that are no files, defective contract files among
// good ones, and missing or odd report files. Each with its message and, where the season goes
// on, the proof that nothing changed. (The help file has its own catalogue, test_help_file.cpp.)

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/loader.h"
#include "core/session_state.h"
#include "live_season.h"
#include "reports/viewer.h"
#include "season/day_advance.h"
#include "season/startup.h"
#include "snapshot.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"

namespace {
using namespace badinput;

constexpr const char* kNoContracts =
    "FarmRisk has encountered a problem while loading contract data.  Please Try Again.";

// The ten contract files of the synthetic corn season of 1985, March 85 to December 86.
const char* const kCornFiles[] = {"C____85H.PRN", "C____85K.PRN", "C____85N.PRN", "C____85U.PRN",
                                  "C____85Z.PRN", "C____86H.PRN", "C____86K.PRN", "C____86N.PRN",
                                  "C____86U.PRN", "C____86Z.PRN"};

class DataDirectoryTest : public ::testing::Test {
  protected:
    int Start(const std::string& path) {
        return StartCodeWordSeason(s, shell, path, "kernel", "7853", 11);
    }
    std::string LastMessage() const {
        return shell.messages.empty() ? "" : shell.messages.back().text;
    }
    void Replace(const char* name, const std::string& content) {
        std::filesystem::remove(dir.Path() + name);
        dir.Write(name, content);
    }

    Session s;
    ScriptedShell shell;
    TempDir dir;
};

TEST_F(DataDirectoryTest, AMissingOrEmptyDirectoryEndsTheProgramWithItsMessage) {
    for (const std::string& path : {dir.Path() + "no-such-directory/", dir.Path()}) {
        SCOPED_TRACE(path);
        shell.messages.clear();
        EXPECT_EQ(Start(path), 1);
        EXPECT_EQ(LastMessage(), kNoContracts);
        EXPECT_EQ(s.giContracts, 0);
    }
}

TEST_F(DataDirectoryTest, FewerThanThreeContractsEndTheProgram) {
    WriteSyntheticSeason(dir.Path(), CORN, 1985);
    for (size_t i = 2; i < std::size(kCornFiles); ++i)
        std::filesystem::remove(dir.Path() + kCornFiles[i]);
    EXPECT_EQ(Start(dir.Path()), 1);
    // The name is the last one the catalogue built, December of the second year.
    EXPECT_EQ(LastMessage(), "A file error has occurred.C____86Z.PRN");
}

TEST_F(DataDirectoryTest, MonthsWithoutAFileAreLeftOut) {
    WriteSyntheticSeason(dir.Path(), CORN, 1985);
    for (const char* name : {"C____85K.PRN", "C____86N.PRN", "C____86U.PRN"})
        std::filesystem::remove(dir.Path() + name);
    ASSERT_EQ(Start(dir.Path()), -1);
    EXPECT_EQ(s.giContracts, 7);
    EXPECT_EQ(shell.selectorItems.size(), 7u);
    for (const auto& [text, data] : shell.selectorItems)
        EXPECT_TRUE(text != "May 85" && text != "Jul 86") << text;
}

// A directory or a named pipe where a contract file should be is no contract file: it is passed
// over (a pipe is never opened, so nothing waits on it).
TEST_F(DataDirectoryTest, ThingsThatAreNoFilesArePassedOver) {
    WriteSyntheticSeason(dir.Path(), CORN, 1985);
    std::filesystem::remove(dir.Path() + "C____85U.PRN");
    std::filesystem::create_directory(dir.Path() + "C____85U.PRN");
    std::filesystem::remove(dir.Path() + "C____86H.PRN");
    ASSERT_EQ(::mkfifo((dir.Path() + "C____86H.PRN").c_str(), 0600), 0);
    ASSERT_EQ(Start(dir.Path()), -1);
    EXPECT_EQ(s.giContracts, 8);
    for (const auto& [text, data] : shell.selectorItems)
        EXPECT_TRUE(text != "Sep 85" && text != "Mar 86") << text;
}

struct FileCase {
    const char* what;
    std::string content;
    bool ends;            // the program ends; otherwise the season runs without the file
    const char* message;  // after the file's full path, or "" for the file error
};

TEST_F(DataDirectoryTest, ADefectiveFileAmongGoodOnesIsSkippedOrEndsTheProgram) {
    const char* name = "C____85Z.PRN";
    const std::string header = "DATE,OPEN,HIGH,LOW,CLOSE,CASH,VOL,TOTOI\r\n";
    const FileCase cases[] = {
        {"wrong header", "DATE,OPEN,HIGH,LOW,CLOSE,CASH,VOL,OI\r\n850304,1,1,1,1,1,1,1\r\n", false,
         ": Data file in wrong format."},
        {"no quotes", header, false, ": Data file holds no quotes."},
        {"a bad number", header + "850304,1,1,1,x,1,1,1\r\n", true, ""},
        {"beyond eight megabytes", std::string(8 * 1024 * 1024 + 1, ' '), true, ""},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        s = Session();
        shell.messages.clear();
        shell.selectorItems.clear();
        WriteSyntheticSeason(dir.Path(), CORN, 1985);
        Replace(name, c.content);
        const std::string path = dir.Path() + name;
        EXPECT_EQ(Start(dir.Path()), c.ends ? 1 : -1);
        const std::string expected =
            c.ends ? "A file error has occurred.  Please try again." + path : path + c.message;
        bool said = false;
        for (const auto& m : shell.messages) said = said || m.text == expected;
        EXPECT_TRUE(said) << LastMessage();
        if (!c.ends) {
            EXPECT_EQ(s.giContracts, 9);
            for (const auto& [text, data] : shell.selectorItems) EXPECT_NE(text, "Dec 85");
            EXPECT_EQ(s.gcGeneralAccount, Currency(OPENING_GENERAL_ACCOUNT));
            EXPECT_EQ(s.giPositions, 0);
        }
    }
}

// Report files: the season goes on without them, and opening or announcing a report moves no
// money and no position.
class ReportFileTest : public LiveSeasonTest {
  protected:
    std::string StocksPath() const { return s.gsDataPath + "CSTK851.prn"; }
};

TEST_F(ReportFileTest, AMissingOrOddReportFileShowsAnEmptyReport) {
    struct Case {
        const char* what;
        int make;  // 0 none, 1 a directory, 2 an empty file, 3 binary bytes
        bool missing;
    };
    const Case cases[] = {{"no file", 0, true},
                          {"a directory", 1, true},
                          {"an empty file", 2, false},
                          {"binary bytes", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(StocksPath());
        if (c.make == 1) std::filesystem::create_directory(StocksPath());
        if (c.make == 2) dir.Write("CSTK851.prn", "");
        if (c.make == 3) dir.Write("CSTK851.prn", std::string("\0\xff\r\r\n\x1b", 6));
        Session session = s;
        ScriptedShell sh;
        const Snapshot before = Take(session);
        ShowGrainStocks(session, sh);
        EXPECT_EQ(sh.messages.size(), c.missing ? 1u : 0u);
        if (c.missing) {
            EXPECT_EQ(sh.messages[0].text, "The report file " + StocksPath() +
                                               " is missing or cannot be read.\r\n\r\nAn empty "
                                               "report is shown and the season goes on.");
            EXPECT_EQ(sh.reportText, "");
        }
        EXPECT_EQ(sh.reportWindowShown, 1);
        EXPECT_EQ(Differences(before, Take(session)), "");
    }
}

TEST_F(ReportFileTest, AnIssueWithoutItsFileIsStillAnnouncedAndFiled) {
    const Currency general = s.gcGeneralAccount;
    NextDay(s, shell);
    bool told = false;
    for (const auto& m : shell.messages)
        told = told || m.text == "The report file " + StocksPath() +
                                     " is missing or cannot be read.\r\n\r\nThe report is filed "
                                     "without its text and the season goes on.";
    EXPECT_TRUE(told);
    EXPECT_EQ(s.giStocksReportCount, 1);
    EXPECT_NE(s.gsStocksReports.find("Report # 1"), std::string::npos);
    // The day step went on: interest, and the positions valued on the new day.
    EXPECT_GT(s.gcGeneralAccount, general);
    EXPECT_EQ(s.giPositions, 1);
}

}  // namespace
