// The contract files: names, layout, conversions and every fault with its message.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <tuple>
#include <vector>

#include "core/format.h"
#include "core/graph.h"
#include "core/loader.h"
#include "core/session_state.h"
#include "season/startup.h"
#include "support/scripted_shell.h"
#include "support/session_builder.h"
#include "support/temp_dir.h"

namespace {

const char kBinary[] =
    "\x7f"
    "ELF\x02\x01\x01\0\0\0,\xff\xfe\n";
const char* kHeader = "DATE,OPEN,HIGH,LOW,CLOSE,CASH,VOL,TOTOI\r\n";

// n records on consecutive weekdays from Monday 4 March 1985.
std::string Records(int n, Date first = Date::FromYmd(1985, 3, 4)) {
    std::ostringstream out;
    Date d = first;
    for (int i = 0; i < n; ++i) {
        while (!d.IsWeekday()) d = d + 1;
        out << FormatDate(d, "mm/dd/yy").substr(6, 2) << FormatDate(d, "mm/dd/yy").substr(0, 2)
            << FormatDate(d, "mm/dd/yy").substr(3, 2)
            << ",250.25,252,249.5,251.75,240,1500,20000\r\n";
        d = d + 1;
    }
    return out.str();
}

class LoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        s = NewSession(CORN);
        s.gsDataPath = dir.Path();
    }
    // Named for September 1988, so even 900 records from March 1985 end before its delivery.
    LoadResult Load(const std::string& content) {
        path = dir.Write("C____88U.PRN", content);
        s.giContract = 0;
        return LoadContractData(s, shell, path);
    }
    Session s;
    ScriptedShell shell;
    TempDir dir;
    std::string path;
};

TEST_F(LoaderTest, CatalogueFileNamesSpanTheSeason) {
    s.gvDateBegin = Date::FromYmd(1985, 3, 4);
    auto names = CatalogFileNames(s);
    ASSERT_EQ(names.size(), 22u);  // March 1985 .. December 1986
    EXPECT_EQ(names.front().name, "C____85H.PRN");
    EXPECT_EQ(names.back().name, "C____86Z.PRN");

    s.giCommodity = WHEAT;
    s.gvDateBegin = Date::FromYmd(1985, 9, 2);
    names = CatalogFileNames(s);
    EXPECT_EQ(names.front().name, "W____85U.PRN");
    EXPECT_EQ(names.back().name, "W____87Z.PRN");

    s.giCommodity = LIVE_CATTLE;
    EXPECT_EQ(ContractFileName(s, 85, 8), "LC___85Q.PRN");
}

TEST_F(LoaderTest, DeliveryMonthComesFromTheFileName) {
    using namespace std::chrono;
    const struct {
        const char* path;
        std::optional<year_month> delivery;
    } cases[] = {
        {"C____85N.PRN", 1985y / July},
        {"/data/LC___96Z.PRN", 1996y / December},
        {"W____80F.PRN", 1980y / January},
        {"C____85n.PRN", std::nullopt},  // month letters are upper case
        {"C____8AN.PRN", std::nullopt},
        {"C____85N.prn", std::nullopt},
        {"fuzz.PRN", std::nullopt},
        {"N.PRN", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DeliveryMonthOf(s, c.path), c.delivery);
    }
}

TEST_F(LoaderTest, LoadsQuotesInDollars) {
    ASSERT_EQ(Load(std::string(kHeader) + "850306,250.25,252,249.5,251.75,240,1500,20000\r\n"
                                          "850307,251,253.5,250,252.5,241.25,1700,20500\r\n"),
              LoadResult::Loaded);
    EXPECT_TRUE(shell.messages.empty());
    const tPrice& q = s.gtPrice[0][1];
    EXPECT_EQ(q.vDate, Date::FromYmd(1985, 3, 6));
    EXPECT_EQ(q.cOpen, Currency::FromDouble(2.5025));
    EXPECT_EQ(q.cHigh, Currency::FromDouble(2.52));
    EXPECT_EQ(q.cLow, Currency::FromDouble(2.495));
    EXPECT_EQ(q.cClose, Currency::FromDouble(2.5175));
    EXPECT_EQ(q.cCash, Currency::FromDouble(2.40));
    EXPECT_EQ(q.lVolume, 1500);
    EXPECT_EQ(q.lOpenInterest, 20000);
    EXPECT_EQ(s.giContractDays[0], 2);
    // A file beginning on Wednesday 6 March 1985 is viewed from Monday 4 March.
    EXPECT_EQ(s.gvContractFirst[0], Date::FromYmd(1985, 3, 4));
    EXPECT_EQ(s.gvContractLast[0], Date::FromYmd(1985, 3, 7));
    EXPECT_EQ(s.giContractWeeks[0], 1);
}

// Every price is the nearest ten-thousandth of a dollar to the file's number over the divisor,
// as a decimal reading in double precision gives it, whether it has few places or more than the
// currency keeps.
TEST_F(LoaderTest, PricesAreTheNearestTenThousandthOfTheFilesNumber) {
    std::vector<std::string> texts = {"250.25", "250.125", "0.0001",     "0.00005", "1.00015",
                                      "65.275", "100000",  "99999.9999", "250",     "0"};
    unsigned seed = 12345;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned whole = (seed >> 8) % 100000, places = (seed >> 4) % 6;
        std::string text = std::to_string(whole);
        if (places > 0) text += "." + std::to_string(100000 + seed % 100000).substr(1, places);
        texts.push_back(text);
    }
    // The price in the first record, which is read as one line, and in the last, read field by
    // field.
    const std::string later = "850305,1,1,1,1,1,800,9000\r\n850306,1,1,1,1,1,800,9000\r\n";
    for (const int commodity : {CORN, LIVE_CATTLE}) {
        s.giCommodity = commodity;
        const double divisor = s.Commodity().iPriceDivisor;
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            const auto expected = Currency::TryFromDouble(std::stod(text) / divisor);
            const bool plausible = std::stod(text) / divisor <= kMaxQuoteDollars;
            const LoadResult result =
                LoadContractText(s, shell, "C____85N.PRN",
                                 std::string(kHeader) + "850304,1," + text + ",1,1,1,800,9000\r\n" +
                                     later + "850307,1," + text + ",1,1,1,800,9000\r\n");
            ASSERT_EQ(result, plausible ? LoadResult::Loaded : LoadResult::ProgramEnds);
            if (plausible) {
                EXPECT_EQ(s.gtPrice[0][1].cHigh, expected);
                EXPECT_EQ(s.gtPrice[0][4].cHigh, expected);
            }
            shell.messages.clear();
        }
    }
}

// Every day of the century the dates are read in (1910 to 1999): a weekday loads as that day, a
// weekend day is refused; so are the days no month has.
TEST_F(LoaderTest, QuoteDatesAreTheCalendarsDays) {
    using namespace std::chrono;
    auto load = [&](const std::string& records) {
        shell.messages.clear();
        s.giContract = 0;
        // A name without a delivery month: every date of the century is within its listing.
        return LoadContractText(s, shell, "dates.PRN", kHeader + records);
    };
    auto record = [](int yy, unsigned mm, unsigned dd) {
        char text[80];
        std::snprintf(text, sizeof text, "%02d%02u%02u,250.25,252,249.5,251.75,240,1500,20000\r\n",
                      yy, mm, dd);
        return std::string(text);
    };
    std::string records;
    std::vector<Date> weekdays;
    int weekends = 0;
    for (sys_days d = sys_days{1910y / January / 1}; d <= sys_days{1999y / December / 31};
         d += days{1}) {
        const year_month_day ymd{d};
        const std::string one =
            record(static_cast<int>(ymd.year()) - 1900, static_cast<unsigned>(ymd.month()),
                   static_cast<unsigned>(ymd.day()));
        const Date date = Date::FromYmd(ymd);
        if (!date.IsWeekday()) {
            // Every twentieth weekend day, after a weekday, in a file of its own.
            if (++weekends % 20 == 0) {
                ASSERT_EQ(load(record(85, 3, 4) + one), LoadResult::ProgramEnds) << one;
            }
            continue;
        }
        records += one;
        weekdays.push_back(date);
        if (weekdays.size() == MAX_QUOTES) {
            ASSERT_EQ(load(records), LoadResult::Loaded) << records.substr(0, 6);
            for (std::size_t i = 0; i < weekdays.size(); ++i)
                ASSERT_EQ(s.gtPrice[0][i + 1].vDate, weekdays[i]) << i;
            records.clear();
            weekdays.clear();
        }
    }
    for (const auto& [yy, mm, dd] : std::vector<std::tuple<int, unsigned, unsigned>>{{85, 2, 29},
                                                                                     {90, 2, 29},
                                                                                     {85, 2, 30},
                                                                                     {85, 4, 31},
                                                                                     {85, 3, 0},
                                                                                     {85, 3, 32},
                                                                                     {85, 0, 4},
                                                                                     {85, 13, 4},
                                                                                     {5, 3, 4}}) {
        EXPECT_EQ(load(record(yy, mm, dd) + record(85, 3, 5) + record(85, 3, 6)),
                  LoadResult::ProgramEnds)
            << yy << "/" << mm << "/" << dd;
    }
    EXPECT_EQ(load(record(84, 2, 29) + record(84, 3, 1)), LoadResult::Loaded);
}

// The bundled contract files, and the same with a blank before every comma, which leaves every
// record to the field-by-field reading: the quotes are the same.
TEST_F(LoaderTest, RecordsReadAsLinesAreTheRecordsReadByField) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FARMRISK_DATA_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".PRN") || std::hash<std::string>{}(name) % 8 != 0) continue;
        SCOPED_TRACE(name);
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::string spaced;
        for (const char c : text) spaced += c == ',' ? std::string(" ,") : std::string(1, c);
        s.giCommodity = name.starts_with("LC") || name.starts_with("LH") ? LIVE_CATTLE : CORN;
        s.giContract = 0;
        ASSERT_EQ(LoadContractText(s, shell, name, text), LoadResult::Loaded);
        const QuoteRow byLine = s.gtPrice[0];
        const int n = s.giContractDays[0];
        s.giContract = 1;
        ASSERT_EQ(LoadContractText(s, shell, name, spaced), LoadResult::Loaded);
        ASSERT_EQ(s.giContractDays[1], n);
        for (int d = 1; d <= n; ++d) {
            const tPrice &a = byLine[static_cast<size_t>(d)],
                         &b = s.gtPrice[1][static_cast<size_t>(d)];
            ASSERT_TRUE(a.vDate == b.vDate && a.cOpen == b.cOpen && a.cHigh == b.cHigh &&
                        a.cLow == b.cLow && a.cClose == b.cClose && a.cCash == b.cCash &&
                        a.lVolume == b.lVolume && a.lOpenInterest == b.lOpenInterest)
                << d;
        }
    }
    EXPECT_GT(files, 20);
}

// Every date of the century, and the days just past each month's end, read with the line's
// reading and field by field: the same date loaded, or the same fault. The file's name has no
// delivery month, so any date of the century is within its listing.
TEST_F(LoaderTest, EveryDateReadsTheSameAsALineAndByField) {
    const std::string after = "\r\n" + std::string(64, '\n');
    for (int yy = 0; yy <= 99; ++yy) {
        for (int mm = 0; mm <= 13; ++mm) {
            for (int dd = 0; dd <= 32; ++dd) {
                char date[16];
                std::snprintf(date, sizeof date, "%02d%02d%02d", yy, mm, dd);
                SCOPED_TRACE(date);
                const std::string record = std::string(date) + ",1,1,1,1,1,1,1";
                std::string spaced;
                for (const char c : record)
                    spaced += c == ',' ? std::string(" ,") : std::string(1, c);
                s.giContract = 0;
                const LoadResult byLine =
                    LoadContractText(s, shell, "dates.PRN", kHeader + record + after);
                s.giContract = 1;
                const LoadResult byField =
                    LoadContractText(s, shell, "dates.PRN", kHeader + spaced + after);
                ASSERT_EQ(byLine, byField);
                if (byLine == LoadResult::Loaded) {
                    ASSERT_EQ(s.gtPrice[0][1].vDate, s.gtPrice[1][1].vDate);
                }
                shell.messages.clear();
            }
        }
    }
}

TEST_F(LoaderTest, LivestockPricesAreDollarsAlready) {
    s.giCommodity = LIVE_CATTLE;
    ASSERT_EQ(Load(std::string(kHeader) + "850304,65.275,65.5,64.9,65.1,64,800,9000\r\n"),
              LoadResult::Loaded);
    EXPECT_EQ(s.gtPrice[0][1].cOpen, Currency::FromDouble(65.275));
}

TEST_F(LoaderTest, HeaderChecksOnlyTheFirstAndEighthField) {
    EXPECT_EQ(Load("\"DATE\",OPEN,HIGH,LOW,CLOSE,CASH,VOL,\"TOTOI\"\r\n" + Records(3)),
              LoadResult::Loaded);
    EXPECT_EQ(Load("DATE,A,B,C,D,E,F,TOTOI\n" + Records(3)), LoadResult::Loaded);
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(LoaderTest, NineHundredRecordsLoadAndOneMoreIsTooMany) {
    EXPECT_EQ(Load(kHeader + Records(900)), LoadResult::Loaded);
    EXPECT_EQ(s.giContractDays[0], 900);
    EXPECT_TRUE(shell.messages.empty());

    EXPECT_EQ(Load(kHeader + Records(901)), LoadResult::Skipped);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, path + ": Too much data in file.");
    EXPECT_EQ(shell.messages[0].title, "FarmRisk");
}

TEST_F(LoaderTest, FaultsGiveTheirMessages) {
    struct Case {
        const char* what;
        std::string content;
        LoadResult result;
        const char* suffix;  // message = path + suffix, or the file error text + path
    };
    const std::string fileError = "A file error has occurred.  Please try again.";
    const Case cases[] = {
        {"wrong first header field", "DAY,O,H,L,C,CASH,V,TOTOI\n" + Records(2), LoadResult::Skipped,
         ": Data file in wrong format."},
        {"wrong eighth header field", "DATE,O,H,L,C,CASH,V,OI\n" + Records(2), LoadResult::Skipped,
         ": Data file in wrong format."},
        {"empty file", "", LoadResult::Skipped, ": Data file in wrong format."},
        {"binary file", std::string(kBinary, sizeof kBinary - 1), LoadResult::Skipped,
         ": Data file in wrong format."},
        {"header without quotes", kHeader, LoadResult::Skipped, ": Data file holds no quotes."},
        {"truncated last line", kHeader + Records(2) + "850306,250,251,249",
         LoadResult::ProgramEnds, nullptr},
        {"bad number", kHeader + std::string("850304,25O.25,252,249,251,240,1500,20000\n"),
         LoadResult::ProgramEnds, nullptr},
        {"volume too large", kHeader + std::string("850304,250,252,249,251,240,99999999999,1\n"),
         LoadResult::ProgramEnds, nullptr},
        {"price too large", kHeader + std::string("850304,1e300,252,249,251,240,1,1\n"),
         LoadResult::ProgramEnds, nullptr},
        {"date not six digits", kHeader + std::string("1985034,250,252,249,251,240,1,1\n"),
         LoadResult::ProgramEnds, nullptr},
        {"impossible date", kHeader + std::string("850230,250,252,249,251,240,1,1\n"),
         LoadResult::ProgramEnds, nullptr},
    };
    for (const auto& c : cases) {
        shell.messages.clear();
        EXPECT_EQ(Load(c.content), c.result) << c.what;
        ASSERT_EQ(shell.messages.size(), 1u) << c.what;
        const std::string expected = c.suffix ? path + c.suffix : fileError + path;
        EXPECT_EQ(shell.messages[0].text, expected) << c.what;
    }
}

TEST_F(LoaderTest, UnreadableFileEndsTheProgram) {
    const std::string missing = dir.Path() + "C____85Z.PRN";
    EXPECT_EQ(LoadContractData(s, shell, missing), LoadResult::ProgramEnds);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "A file error has occurred.  Please try again." + missing);
}

class CatalogueTest : public LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        s.gvDateBegin = Date::FromYmd(1985, 3, 4);
        s.gvDateCurrent = s.gvDateLatest = s.gvDateBegin;
        InitializeGraph(s, shell);
    }
};

TEST_F(CatalogueTest, NoFileForTheSeason) {
    EXPECT_FALSE(CatalogAvailableContracts(s, shell));
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{"FarmRisk has encountered a problem while "
                                                      "loading contract data.  Please Try Again."});
    EXPECT_FALSE(shell.loadingVisible);
    EXPECT_FALSE(shell.busy);
}

TEST_F(CatalogueTest, MissingDirectoryIsLikeNoFiles) {
    s.gsDataPath = dir.Path() + "no-such-directory/";
    EXPECT_FALSE(CatalogAvailableContracts(s, shell));
    ASSERT_EQ(shell.messages.size(), 1u);
}

// The data path is a prefix of each file's path, as the names are built: one that ends inside a
// directory's name finds the files whose names begin with the rest of it.
TEST_F(CatalogueTest, DataPathIsThePrefixOfEachPath) {
    for (const char* name : {"oldC____85H.PRN", "oldC____85K.PRN", "oldC____85N.PRN"})
        dir.Write(name, kHeader + Records(5));
    dir.Write("C____85U.PRN", kHeader + Records(5));
    s.gsDataPath = dir.Path() + "old";
    ASSERT_TRUE(CatalogAvailableContracts(s, shell));
    EXPECT_EQ(s.giContracts, 3);
    EXPECT_EQ(s.gtContract[2].sFile, dir.Path() + "oldC____85N.PRN");
}

TEST_F(CatalogueTest, FewerThanThreeContractsIsAFileError) {
    dir.Write("C____85H.PRN", kHeader + Records(5));
    dir.Write("C____85K.PRN", kHeader + Records(5));
    EXPECT_FALSE(CatalogAvailableContracts(s, shell));
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{"A file error has occurred.C____86Z.PRN"});
}

TEST_F(CatalogueTest, FaultyFilesAreLeftOutAndTheThirdEntryIsShown) {
    dir.Write("C____85H.PRN", kHeader + Records(5));
    dir.Write("C____85K.PRN", "DATE,x,x,x,x,x,x,WRONG\n" + Records(5));
    dir.Write("C____85N.PRN", kHeader + Records(5));
    dir.Write("C____85U.PRN", kHeader + Records(5));
    dir.Write("C____86H.PRN", kHeader + Records(5));
    ASSERT_TRUE(CatalogAvailableContracts(s, shell));
    EXPECT_EQ(shell.Texts(),
              std::vector<std::string>{dir.Path() + "C____85K.PRN: Data file in wrong format."});
    EXPECT_EQ(s.giContracts, 4);
    ASSERT_EQ(shell.selectorItems.size(), 4u);
    EXPECT_EQ(shell.selectorItems[1].first, "Jul 85");
    EXPECT_EQ(s.gtContract[1].sSymbol, "CN5");
    EXPECT_EQ(s.gtContract[3].sDescription, "Mar 86");
    EXPECT_EQ(s.gtContract[3].sSymbol, "CH6");
    EXPECT_EQ(shell.selectorIndex, 2);
    EXPECT_EQ(s.giContract, 2);
    EXPECT_EQ(s.giDayLatest, 1);  // the first day is on display
    EXPECT_EQ(shell.loadingText, "Please wait...loading contract data.");
    EXPECT_FALSE(shell.loadingVisible);
}

// The names missing from a data directory are known to later catalogues only while it stays as it
// was: a contract file added or removed between two catalogues is seen by the second, also where
// the directory's time was set long back (as a copy that keeps times sets it), which lets the first
// keep the names it did not find.
TEST_F(CatalogueTest, AFileAddedOrRemovedBetweenCataloguesIsSeen) {
    const auto setBack = [&] {
        std::filesystem::last_write_time(
            dir.Path(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    };
    const auto contracts = [&] {
        std::vector<std::string> symbols;
        for (int c = 0; c < s.giContracts; ++c)
            symbols.push_back(s.gtContract[static_cast<size_t>(c)].sSymbol);
        return symbols;
    };
    for (const char* name : {"C____85H.PRN", "C____85K.PRN", "C____85N.PRN"})
        dir.Write(name, kHeader + Records(5));
    setBack();
    ASSERT_TRUE(CatalogAvailableContracts(s, shell));
    EXPECT_EQ(contracts(), (std::vector<std::string>{"CH5", "CK5", "CN5"}));
    // The missing months' files come, one with the time set back again and one without.
    dir.Write("C____85U.PRN", kHeader + Records(5));
    setBack();
    ASSERT_TRUE(CatalogAvailableContracts(s, shell));
    EXPECT_EQ(contracts(), (std::vector<std::string>{"CH5", "CK5", "CN5", "CU5"}));
    setBack();
    ASSERT_TRUE(CatalogAvailableContracts(s, shell));
    dir.Write("C____86H.PRN", kHeader + Records(5));
    ASSERT_TRUE(CatalogAvailableContracts(s, shell));
    EXPECT_EQ(contracts(), (std::vector<std::string>{"CH5", "CK5", "CN5", "CU5", "CH6"}));
    // And one goes.
    setBack();
    ASSERT_TRUE(CatalogAvailableContracts(s, shell));
    std::filesystem::remove(dir.Path() + "C____85K.PRN");
    ASSERT_TRUE(CatalogAvailableContracts(s, shell));
    EXPECT_EQ(contracts(), (std::vector<std::string>{"CH5", "CN5", "CU5", "CH6"}));
    EXPECT_TRUE(shell.Texts().empty());
}

}  // namespace
