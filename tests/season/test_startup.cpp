// Start-up: the command line, code words, the random season, the opening farm data and the
// whole program start on a small data directory.

#include <gtest/gtest.h>

#include <set>

#include "core/format.h"
#include "core/graph.h"
#include "core/session_state.h"
#include "season/marketing.h"
#include "season/startup.h"
#include "support/scripted_shell.h"
#include "support/session_builder.h"

namespace {

TEST(CommandLine, DataDirectoryAndDebugSwitch) {
    struct Case {
        std::vector<std::string> args;
        std::string path;
        int debug;
    } cases[] = {
        {{}, "/home/student/data/", kFalse},
        {{"/srv/farm"}, "/srv/farm/", kFalse},
        {{"/srv/farm/"}, "/srv/farm/", kFalse},
        {{"/srv/farm", "trace"}, "/srv/farm/", kTrue},
        {{"/srv/farm", "TRACEY"}, "/srv/farm/", kTrue},
        {{"/srv/farm", "debug"}, "/srv/farm/", kFalse},
        {{"", "TRACE"}, "/home/student/data/", kTrue},
    };
    for (const auto& c : cases) {
        Session s;
        ParseCommandLine(s, c.args, "/home/student");
        EXPECT_EQ(s.gsDataPath, c.path);
        EXPECT_EQ(s.gbDebug, c.debug);
    }
}

TEST(CodeWords, CommodityFromTheFirstName) {
    for (const auto& code : kCommodityCodeWords) {
        Session s;
        s.gsFirstName = code.word;
        CheckCodeWords(s);
        EXPECT_EQ(s.giCommodity, code.commodity);
        EXPECT_EQ(s.gbCodeLogin, kTrue);
    }
    Session s;
    s.gsFirstName = "Kernel";  // the comparison is exact
    CheckCodeWords(s);
    EXPECT_EQ(s.giCommodity, 0);
    EXPECT_EQ(s.gbCodeLogin, kFalse);
}

// The teachers' table of the README, written out: a first name fixes the commodity, and with it
// a last name fixes the season's year (1996 for livestock only).
TEST(CodeWords, TheTeachersTable) {
    const struct {
        const char* first;
        int commodity;
    } commodities[] = {{"kernel", CORN},
                       {"legume", SOYBEANS},
                       {"durum", WHEAT},
                       {"steer", LIVE_CATTLE},
                       {"barrow", LIVE_HOGS}};
    const struct {
        const char* last;
        int year;
    } years[] = {{"7803", 1980}, {"7813", 1981}, {"7823", 1982}, {"7833", 1983}, {"7843", 1984},
                 {"7853", 1985}, {"7863", 1986}, {"7873", 1987}, {"7883", 1988}, {"7893", 1989},
                 {"7903", 1990}, {"7913", 1991}, {"7923", 1992}, {"7933", 1993}, {"7943", 1994},
                 {"7953", 1995}, {"7963", 1996}};
    for (const auto& c : commodities) {
        for (const auto& y : years) {
            Session s = NewSession(0);
            s.gsFirstName = c.first;
            s.gsLastName = y.last;
            CheckCodeWords(s);
            EXPECT_EQ(s.giCommodity, c.commodity) << c.first;
            EXPECT_EQ(s.gbCodeLogin, kTrue) << c.first;
            SelectYear(s);
            const bool grain = c.commodity <= WHEAT;
            if (grain && y.year == 1996) {
                // Not a grain season: the year is drawn as without a year word.
                EXPECT_GE(s.gvDateBegin.Year(), MIN_YEAR + 1) << c.first << " " << y.last;
                EXPECT_LE(s.gvDateBegin.Year(), MAX_YEAR) << c.first << " " << y.last;
            } else {
                EXPECT_EQ(s.gvDateBegin.Year(), y.year) << c.first << " " << y.last;
            }
        }
    }
    // A year word without a commodity code word, or a near miss, leaves everything to chance.
    for (const char* first : {"Kernel", "kernel ", "Pat"}) {
        Session s = NewSession(0);
        s.gsFirstName = first;
        s.gsLastName = "7853";
        CheckCodeWords(s);
        EXPECT_EQ(s.giCommodity, 0) << first;
        EXPECT_EQ(s.gbCodeLogin, kFalse) << first;
    }
}

TEST(CodeWords, AreDistinct) {
    std::set<std::string> words;
    for (const auto& c : kCommodityCodeWords) words.insert(c.word);
    for (const auto& y : kYearCodeWords) {
        words.insert(y.word);
        EXPECT_EQ(std::string(y.word).size(), 4u);
    }
    EXPECT_EQ(words.size(), 22u);
}

TEST(RandomCommodity, GrainDrawBoundaries) {
    struct Case {
        int r, commodity;
    } cases[] = {{1, CORN}, {32, CORN}, {33, SOYBEANS}, {66, SOYBEANS}, {67, WHEAT}, {99, WHEAT}};
    for (const auto& c : cases) EXPECT_EQ(GrainCommodityForDraw(c.r), c.commodity) << c.r;
}

TEST(RandomCommodity, LivestockIsCattleOrHogs) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Session s;
        s.gRandom.Seed(seed);
        s.giCommodityGroup = GROUP_LIVESTOCK;
        ApplyRandomCommodity(s);
        seen.insert(s.giCommodity);
    }
    EXPECT_EQ(seen, (std::set<int>{LIVE_CATTLE, LIVE_HOGS}));
}

// A code-word login for commodity and year, then the season's opening data.
Session CodeWordSeason(const char* commodityWord, const char* yearWord, std::uint64_t seed = 7) {
    Session s;
    s.gRandom.Seed(seed);
    InitializeStructures(s);
    s.gsFirstName = commodityWord;
    s.gsLastName = yearWord;
    CheckCodeWords(s);
    SelectYear(s);
    InitializeData(s);
    return s;
}

TEST(Season, CornIn1985) {
    Session s = CodeWordSeason("kernel", "7853");
    EXPECT_EQ(s.gvDateBegin, Date::FromYmd(1985, 3, 4));
    EXPECT_EQ(s.gvDateCurrent, s.gvDateBegin);
    EXPECT_EQ(s.gvDateLatest, s.gvDateBegin);
    EXPECT_EQ(s.gvDateLeft, Date::FromYmd(1984, 12, 24));
    EXPECT_EQ(s.iYear, 6);
    EXPECT_EQ(s.glProduction, 97920);
    EXPECT_EQ(s.glProductionStart, 97920);
    EXPECT_EQ(s.gcExpectedExpense, Currency::FromDouble(2.33));
    EXPECT_EQ(s.gcGeneralRate, Currency::FromDouble(0.0747));
    EXPECT_EQ(s.gcLoanRate, Currency::FromDouble(0.1047));
    EXPECT_EQ(s.gcGeneralAccount, Currency(20000));
    EXPECT_EQ(s.gcLoanLimit, Currency(25000));
    // A code-word login has no random part in the ready date.
    EXPECT_EQ(s.gvDateHarvest, Date::FromYmd(1985, 10, 20));
}

TEST(Season, WheatStartsInSeptemberAndIsReadyNextJuly) {
    Session s = CodeWordSeason("durum", "7853");
    EXPECT_EQ(s.gvDateBegin, Date::FromYmd(1985, 9, 2));  // 1 September 1985 was a Sunday
    EXPECT_EQ(s.gvDateHarvest, Date::FromYmd(1986, 7, 20));
    Session m = CodeWordSeason("durum", "7903");
    EXPECT_EQ(m.gvDateBegin, Date::FromYmd(1990, 9, 3));  // a Saturday moves to Monday
}

TEST(Season, LivestockProductionIsHalvedThrough1991) {
    struct Case {
        const char* commodity;
        const char* year;
        long production;
    } cases[] = {{"steer", "7853", 2510},
                 {"barrow", "7913", 2350},
                 {"steer", "7923", 2510},
                 {"barrow", "7963", 2405}};
    for (const auto& c : cases) {
        Session s = CodeWordSeason(c.commodity, c.year);
        EXPECT_EQ(s.glProduction, c.production) << c.commodity << " " << c.year;
        EXPECT_EQ(s.gvDateHarvest.Month(), 7u);
    }
}

TEST(Season, RandomYearWhenTheYearWordDoesNotApply) {
    // The 1996 word is for livestock only; a grain season draws its year (1982..1995).
    std::set<int> grainYears;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Session s = CodeWordSeason("kernel", "7963", seed);
        grainYears.insert(s.gvDateBegin.Year());
        EXPECT_EQ(s.gvDateHarvest, Date::FromYmd(s.gvDateBegin.Year(), 10, 20));
    }
    EXPECT_EQ(*grainYears.begin(), 1982);
    EXPECT_EQ(*grainYears.rbegin(), 1995);
    EXPECT_EQ(grainYears.size(), 14u);

    Session hogs = CodeWordSeason("barrow", "7963");
    EXPECT_EQ(hogs.gvDateBegin.Year(), 1996);
    std::set<int> livestockYears;
    for (std::uint64_t seed = 1; seed <= 300; ++seed)
        livestockYears.insert(CodeWordSeason("steer", "Smith", seed).gvDateBegin.Year());
    EXPECT_EQ(*livestockYears.rbegin(), 1996);
    EXPECT_EQ(livestockYears.size(), 15u);
}

TEST(Season, RandomReadyDateFallsInTwentyDays) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Session s;
        s.gRandom.Seed(seed);
        InitializeStructures(s);
        s.giCommodity = SOYBEANS;
        SelectYear(s);
        InitializeData(s);
        const Date base = Date::FromYmd(s.gvDateBegin.Year(), 10, 5);
        EXPECT_GE(s.gvDateHarvest, base);
        EXPECT_LT(s.gvDateHarvest, base + 20);
    }
}

TEST(Mission, ExactText) {
    Session s = CodeWordSeason("kernel", "7853");
    ScriptedShell shell;
    Mission(s, shell);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(
        shell.messages[0].text,
        "In this simulation you will be asked to play the role of a corn producer.  \r\n\r\n"
        "The simulation starts on March 4, 1985.  If everything goes as expected, you will be "
        "able to market your inventory on or about October 15.");
    EXPECT_EQ(shell.messages[0].title, "FarmRisk");
    Session h = CodeWordSeason("barrow", "7853");
    ScriptedShell hogShell;
    Mission(h, hogShell);
    EXPECT_NE(hogShell.messages[0].text.find("role of a hog producer."), std::string::npos);
    EXPECT_NE(hogShell.messages[0].text.find("on or about July 15."), std::string::npos);
}

TEST(Reset, ClearsTheExerciseButNotTheBalances) {
    Session s = CodeWordSeason("kernel", "7853");
    ScriptedShell shell;
    s.giPositions = 1;
    s.gtPosition.push_back(tPosition{});
    s.gcMarginCash = Currency(500);
    s.gcGeneralAccount = Currency(1234);
    s.giMarketed = 1;
    s.gsStocksReports = "old";
    shell.selectorItems.push_back({"Jul 85", 0});
    ResetSession(s, shell);
    EXPECT_EQ(s.giPositions, 0);
    EXPECT_EQ(s.gtPosition.size(), 1u);
    EXPECT_EQ(s.gcMarginCash, Currency());
    EXPECT_EQ(s.gcGeneralAccount, Currency(1234));  // InitializeData sets it
    EXPECT_EQ(s.giMarketed, 0);
    EXPECT_TRUE(s.gsStocksReports.empty());
    EXPECT_TRUE(shell.selectorItems.empty());  // a marketed exercise empties the selector
}

TEST(ProgramStart, CodeWordLoginToTheFirstDay) {
    Session s;
    ScriptedShell shell;
    int introductions = 0, commodityChoices = 0;
    shell.onIntroduction = [&] { ++introductions; };
    shell.onLogin = [&] {
        s.gsFirstName = "kernel";
        s.gsLastName = "7853";
    };
    shell.onCommodityChoice = [&] { ++commodityChoices; };
    const int status = ProgramStart(s, shell, {FARMRISK_FIXTURE_DIR "corn85"}, "/", 42);
    ASSERT_EQ(status, -1);
    EXPECT_EQ(introductions, 1);
    EXPECT_EQ(commodityChoices, 0);
    EXPECT_TRUE(shell.revealTimerEnabled);
    EXPECT_EQ(s.giCommodity, CORN);
    EXPECT_EQ(s.giContracts, 3);
    EXPECT_EQ(s.giContract, 2);
    EXPECT_GT(s.giDayLatest, 0);
    EXPECT_EQ(shell.panel.sDate, "Mon 3/4/85");
    ASSERT_EQ(shell.messages.size(), 1u);  // only the mission
    EXPECT_NE(shell.messages[0].text.find("March 4, 1985"), std::string::npos);
}

TEST(ProgramStart, QuittingAtTheLoginEndsTheProgramBeforeAnySeason) {
    Session s;
    ScriptedShell shell;
    int commodityChoices = 0;
    shell.onCommodityChoice = [&] { ++commodityChoices; };
    shell.quitAtLogin = true;
    EXPECT_EQ(ProgramStart(s, shell, {FARMRISK_FIXTURE_DIR "corn85"}, "/", 42), 0);
    EXPECT_EQ(commodityChoices, 0);
    EXPECT_FALSE(shell.revealTimerEnabled);
    EXPECT_EQ(s.giContracts, 0);
    EXPECT_TRUE(shell.messages.empty());  // no mission

    shell.quitAtLogin = false;  // a restart where the player leaves at the login
    shell.onLogin = [&] {
        s.gsFirstName = "kernel";
        s.gsLastName = "7853";
    };
    ASSERT_EQ(ProgramStart(s, shell, {FARMRISK_FIXTURE_DIR "corn85"}, "/", 42), -1);
    shell.quitAtLogin = true;
    EXPECT_EQ(Restart(s, shell), 0);
}

TEST(ProgramStart, GrainChoiceDrawsACommodityAndTraceShowsEachStep) {
    Session s;
    ScriptedShell shell;
    shell.onLogin = [&] {
        s.gsFirstName = "Ann";
        s.gsLastName = "Lee";
    };
    bool asked = false;
    shell.onCommodityChoice = [&] {
        asked = true;
        EXPECT_EQ(s.giCommodityGroup, GROUP_GRAIN);  // grain is preselected
    };
    const int status = ProgramStart(s, shell, {"/nonexistent-farmrisk-data", "trace"}, "/", 3);
    EXPECT_TRUE(asked);
    EXPECT_GE(s.giCommodity, CORN);
    EXPECT_LE(s.giCommodity, WHEAT);
    EXPECT_EQ(status, 1);  // no contract files there: the program ends with a failure status
    const auto texts = shell.Texts();
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[0], "InitializeStructures");
    EXPECT_EQ(texts[4], "CatalogAvailableContracts");
    EXPECT_EQ(texts.back(),
              "FarmRisk has encountered a problem while loading contract data.  Please Try Again.");
}

}  // namespace
