// Which data directory a start-up without one reads: the current directory's data set, else the
// one installed beside the program, else the current directory's data/ for the installer to fill.

#include <gtest/gtest.h>

#include <filesystem>

#include "season/data_location.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(DataLocation, InstalledDataLiesUnderTheProgramsPrefix) {
    EXPECT_EQ(InstalledDataDirectory("/usr/bin"), "/usr/share/farmrisk/data/");
    EXPECT_EQ(InstalledDataDirectory("/opt/farmrisk/bin/"), "/opt/farmrisk/share/farmrisk/data/");
}

TEST(DataLocation, ADataSetIsKnownByItsHelpFileOrMarketFiles) {
    const struct {
        const char* file;
        bool dataSet;
    } cases[] = {
        {"frhelp5.ans", true}, {"C____85N.PRN", true},     {"CSTK87M.prn", true},
        {"notes.txt", false},  {"frhelp5.ans.bak", false}, {"PRN", false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.Write(c.file, "x");
        EXPECT_EQ(HoldsDataSet(dir.Path()), c.dataSet) << c.file;
    }
    TempDir dir;
    fs::create_directory(dir.Path() + "W____86N.PRN");  // a folder, not a file
    EXPECT_FALSE(HoldsDataSet(dir.Path()));
    EXPECT_FALSE(HoldsDataSet(dir.Path() + "missing/"));
}

class DefaultDataDirectory : public ::testing::Test {
  protected:
    // A prefix with the program in bin/ and, when asked, its data set installed.
    void Install() {
        fs::create_directories(installedData);
        std::ofstream(installedData + kHelpFileName) << "help";
    }
    void CurrentDirectoryData(const char* file) {
        fs::create_directories(cwd.Path() + "data");
        std::ofstream(cwd.Path() + "data/" + file) << "x";
    }
    std::vector<std::string> Start(std::vector<std::string> args) {
        return WithDefaultDataDirectory(std::move(args), cwd.Path(), prefix.Path() + "bin");
    }
    TempDir prefix, cwd;
    const std::string installedData = prefix.Path() + "share/farmrisk/data/";
};

TEST_F(DefaultDataDirectory, ANamedDirectoryIsAlwaysTaken) {
    Install();
    EXPECT_EQ(Start({"/srv/class/data", "TRACE"}),
              (std::vector<std::string>{"/srv/class/data", "TRACE"}));
}

TEST_F(DefaultDataDirectory, TheInstalledSetServesWhenTheCurrentDirectoryHasNone) {
    Install();
    EXPECT_EQ(Start({}), std::vector<std::string>{installedData});
    EXPECT_EQ(Start({"", "TRACE"}), (std::vector<std::string>{installedData, "TRACE"}));
    CurrentDirectoryData("thesis.tex");  // a data/ folder of something else
    EXPECT_EQ(Start({}), std::vector<std::string>{installedData});
}

TEST_F(DefaultDataDirectory, TheCurrentDirectorysDataSetComesFirst) {
    Install();
    CurrentDirectoryData(
        "C____85N.PRN");  // even a partial set: the installation check completes it
    EXPECT_TRUE(Start({}).empty());
}

TEST_F(DefaultDataDirectory, WithoutAnInstalledSetTheCurrentDirectoryIsFilled) {
    EXPECT_TRUE(Start({}).empty());
    EXPECT_EQ(Start({"", "TRACE"}), (std::vector<std::string>{"", "TRACE"}));
    EXPECT_TRUE(WithDefaultDataDirectory({}, cwd.Path(), "").empty());
}

TEST(DataLocation, TheRunningProgramKnowsItsFolder) {
    const std::string dir = ProgramDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(fs::path(dir) / "test_season"));
    EXPECT_TRUE(fs::path(dir).is_absolute());  // still right after the program changes directory
}

}  // namespace
