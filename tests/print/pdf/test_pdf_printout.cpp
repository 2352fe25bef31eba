// Whole printouts: farmrisk-script plays a hedged season on a synthetic market and prints it to
// PDF files offscreen; pdftotext and pdfinfo read them back.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "accounts/printouts.h"
#include "accounts/statement.h"
#include "core/format.h"
#include "core/session_state.h"
#include "full_disk.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

// Prices climb 0.12 cent a calendar day: a future bought on Monday 4 March and sold ten days
// later on Thursday 14 March gains 5000 x 0.012 = $60, exactly its two commissions.
SyntheticMarket Market() {
    SyntheticMarket m;
    m.wave = 0;
    m.trend = 0.0012;
    return m;
}

constexpr const char* kScript = R"(seed 1
login kernel 7853 Q
answer yes
bank deposit 5000
answer yes no
order buy futures 1 "Dec 85"
answer yes no
order sell puts 1 "Mar 86" 2.60
next 8
answer yes
liquidate 1
answer yes no
order buy futures 1 "Jul 85"
next 5
show status
show log
print info.pdf info
print one.pdf graphs "Dec 85"
print two.pdf graphs "Dec 85" "Mar 86"
print three.pdf graphs
print all.pdf info graphs
)";

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Blanks run together into one and trimmed at both ends: "  a   b " -> "a b".
std::string Collapsed(const std::string& line) {
    std::string out;
    bool blank = false;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\f') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        out += c;
        blank = false;
    }
    return out;
}

// The line's characters, one per column of the layout (the price fractions are two bytes each).
std::u32string Columns(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += cp;
        i += n;
    }
    return out;
}

struct Run {
    int status = -1;
    std::string transcript, errors;
    std::map<std::string, std::string> text;  // file -> pdftotext -layout
    std::map<std::string, int> pages;         // file -> pdfinfo's page count
    std::string todayFirst, todayLast;        // the computer's date before and after the run
};

const Run& Played() {
    static const Run run = [] {
        Run r;
        static TempDir dir;
        WriteSyntheticSeason(dir.Path(), CORN, 1985, Market());
        const std::string script = dir.Write("season.script", kScript);
        r.todayFirst = FormatDate(LocalToday(), "mmmm d, yyyy");
        const std::string command = "cd '" + dir.Path() +
                                    "' && ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen '" +
                                    FARMRISK_SCRIPT_EXE + "' --data '" + dir.Path() + "' '" +
                                    script + "' > transcript.txt 2> errors.txt";
        const int status = std::system(command.c_str());
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.todayLast = FormatDate(LocalToday(), "mmmm d, yyyy");
        r.transcript = ReadText(dir.Path() + "transcript.txt");
        r.errors = ReadText(dir.Path() + "errors.txt");
        for (const char* name : {"info.pdf", "one.pdf", "two.pdf", "three.pdf", "all.pdf"}) {
            const std::string pdf = dir.Path() + name;
            const std::string txt = pdf + ".txt", info = pdf + ".info";
            std::system(("'" + std::string(FARMRISK_PDFTOTEXT) + "' -layout '" + pdf + "' '" + txt +
                         "' 2>/dev/null")
                            .c_str());
            std::system(("'" + std::string(FARMRISK_PDFINFO) + "' '" + pdf + "' > '" + info +
                         "' 2>/dev/null")
                            .c_str());
            r.text[name] = ReadText(txt);
            r.pages[name] = -1;
            for (const std::string& line : SplitLines(ReadText(info)))
                if (line.rfind("Pages:", 0) == 0) r.pages[name] = std::atoi(line.c_str() + 6);
        }
        return r;
    }();
    return run;
}

class PdfPrintout : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(Played().status, 0) << Played().errors << Played().transcript;
    }
    static std::vector<std::string> Lines(const std::string& file) {
        return SplitLines(Played().text.at(file));
    }
    // The first line of the file whose collapsed form starts with prefix ("" when none).
    static std::string LineStarting(const std::string& file, const std::string& prefix) {
        for (const auto& line : Lines(file))
            if (Collapsed(line).rfind(prefix, 0) == 0) return line;
        return "";
    }
    static bool HasLine(const std::string& file, const std::string& collapsed) {
        for (const auto& line : Lines(file))
            if (Collapsed(line) == collapsed) return true;
        return false;
    }
    // The lines of one view of the transcript ("  Financial Position", "  Trading Log").
    static std::vector<std::string> View(const std::string& title) {
        std::vector<std::string> view;
        bool in = false;
        for (const auto& line : SplitLines(Played().transcript)) {
            if (line == title) {
                in = true;
                continue;
            }
            if (in && line.rfind("  ", 0) != 0) break;
            if (in) view.push_back(line);
        }
        return view;
    }
};

std::string Price(double dollars) {
    return FormatPrice(Currency::FromDouble(dollars), true, 1);
}

double Close(unsigned month, unsigned day) {
    return SyntheticClose(Market(), Date::FromYmd(1985, month, day));
}

}  // namespace

TEST_F(PdfPrintout, PageCounts) {
    const std::pair<const char*, int> rows[] = {
        {"info.pdf", 2},   // income statement, trading log
        {"one.pdf", 1},    // one graph
        {"two.pdf", 1},    // two graphs on a page
        {"three.pdf", 2},  // two and one
        {"all.pdf", 4},
    };
    for (const auto& [file, pages] : rows) EXPECT_EQ(Played().pages.at(file), pages) << file;
    EXPECT_NE(Played().transcript.find("PRINTED 3 graphs and the financial information to all.pdf"),
              std::string::npos);
}

TEST_F(PdfPrintout, HeadingLinesOfBothReports) {
    const std::string& today = Played().todayFirst;
    const std::string production = View("  Financial Position").at(0).substr(2);
    ASSERT_EQ(production.rfind("Production Amount: ", 0), 0u) << production;
    for (const char* title : {"FarmRisk 3.0 Income Statement", "FarmRisk 3.0 Trading Log"}) {
        EXPECT_TRUE(HasLine("info.pdf", std::string(title) + " kernel Q 7853")) << title;
    }
    int dates = 0, commodities = 0, productions = 0, marketing = 0;
    for (const auto& line : Lines("info.pdf")) {
        const std::string c = Collapsed(line);
        dates += c == "Date: " + today || c == "Date: " + Played().todayLast;
        commodities += c == "Commodity: corn";
        productions += c == production;
        marketing += c == "Marketing Date: March 21, 1985";
    }
    EXPECT_EQ(dates, 2);
    EXPECT_EQ(commodities, 2);
    EXPECT_EQ(productions, 2);
    EXPECT_EQ(marketing, 2);
}

TEST_F(PdfPrintout, EveryStatementLineWithItsPerUnitAndTotalValues) {
    // The printed statement shows the figures the Financial Position window shows.
    const auto view = View("  Financial Position");
    ASSERT_EQ(view.size(), 2u + STATEMENT_LINES);
    EXPECT_EQ(Collapsed(view[1]), "per bu. Total");
    EXPECT_TRUE(HasLine("info.pdf", "Per bu. Total"));
    for (std::size_t i = 2; i < view.size(); ++i)
        EXPECT_TRUE(HasLine("info.pdf", Collapsed(view[i]))) << view[i];
    EXPECT_TRUE(HasLine("info.pdf", "sold $0.00 $0.00"));
    EXPECT_TRUE(HasLine("info.pdf", "Futures Gain/Loss"));
    const std::string rate = Collapsed(LineStarting("info.pdf", "Rate of Return"));
    EXPECT_EQ(rate.back(), '%') << rate;
}

TEST_F(PdfPrintout, EveryTradingLogRowWithItsEmptyCells) {
    // The put's premium as the trading log window shows it: the cell before the gain.
    std::string premium;
    for (const auto& line : View("  Trading Log")) {
        if (line.find("Mar 86") == std::string::npos) continue;
        const std::string row = Collapsed(line);
        const std::size_t gain = row.rfind(' ');
        premium = row.substr(row.rfind(' ', gain - 1) + 1, gain - row.rfind(' ', gain - 1) - 1);
    }
    ASSERT_FALSE(premium.empty()) << Played().transcript;
    const std::vector<std::vector<std::string>> rows = {
        {"Long", "Closed", "Dec 85", "", "Future", "3/4/1985", "3/14/1985", Price(Close(3, 4)),
         Price(Close(3, 14)), ""},
        {"Short", "Short", "Mar 86", "2.60", "Put", "3/4/1985", "", "", premium, "-$30.00"},
        {"Long", "Long", "Jul 85", "", "Future", "3/14/1985", "", Price(Close(3, 14)), "",
         "-$30.00"},
    };
    const std::string heading = LineStarting("info.pdf", "Initial Current Month");
    ASSERT_FALSE(heading.empty());
    const char* names[] = {"Initial", "Current",  "Month",     "Strike",  "Type",
                           "Date In", "Date Out", "Bought At", "Sold At", "Gain/Loss"};
    const std::u32string headingColumns = Columns(heading);
    std::vector<std::size_t> at;
    for (const char* name : names) at.push_back(headingColumns.find(Columns(name)));
    for (const auto& row : rows) {
        std::string joined;
        for (const auto& cell : row)
            if (!cell.empty()) joined += (joined.empty() ? "" : " ") + Collapsed(cell);
        const std::string line = LineStarting("info.pdf", row[0] + " " + row[1] + " " + row[2]);
        EXPECT_EQ(Collapsed(line), joined);
        // Each cell starts under its heading; an empty cell leaves the space under it blank.
        const std::u32string columns = Columns(line);
        for (std::size_t k = 0; k < row.size(); ++k) {
            const bool blank = columns.size() <= at[k] || columns[at[k]] == U' ';
            EXPECT_EQ(blank, row[k].empty()) << names[k] << " of " << joined << "\n"
                                             << heading << "\n"
                                             << line;
        }
    }
}

TEST_F(PdfPrintout, GraphPagesCarryTheirTitlesAxesAndHeading) {
    const std::string& three = Played().text.at("three.pdf");
    for (const char* contract : {"Dec 85", "Mar 86", "Jul 85"})
        EXPECT_NE(three.find(contract), std::string::npos) << contract;
    EXPECT_NE(three.find("MAR"), std::string::npos);
    EXPECT_NE(LineStarting("three.pdf", "FarmRisk 3.0 kernel Q 7853 Date:"), "");
    // The lone graph of the second page names the player in its empty lower half.
    EXPECT_NE(LineStarting("three.pdf", "kernel Q 7853"), "");
    EXPECT_NE(LineStarting("three.pdf", "Marketing Date: March 21, 1985"), "");
    // one.pdf: the graph alone, its heading block below it.
    EXPECT_NE(LineStarting("one.pdf", "Production Amount:"), "");
}

TEST(PdfPrintoutOntoAFullDisk, TheRunSaysWhyExitsNonZeroAndTheEarlierPrintoutStays) {
    TempDir dir;
    WriteSyntheticSeason(dir.Path(), CORN, 1985, Market());
    const std::string earlier = "%PDF-1.4 the printout of yesterday's class";
    FullDisk disk({{"FarmRisk printout.pdf", earlier}});
    const std::string target = disk.Path() + "FarmRisk printout.pdf";
    const std::string script = dir.Write("season.script",
                                         "login kernel 7853\nnext 3\n"
                                         "print \"" +
                                             target +
                                             "\" info graphs\n"
                                             "next\n");
    const std::string command = "cd '" + dir.Path() + "' && " + disk.CommandPrefix() +
                                "env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen '" +
                                FARMRISK_SCRIPT_EXE + "' --data '" + dir.Path() + "' '" + script +
                                "' > transcript.txt 2> errors.txt";
    const int status = std::system(command.c_str());
    const std::string transcript = ReadText(dir.Path() + "transcript.txt");
    const std::string message =
        "The printout could not be saved as " + target + ": " + disk.Reason() + ".";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << transcript;
    EXPECT_NE(transcript.find("  MESSAGE [FarmRisk] (exclamation): " + message + "\n"),
              std::string::npos)
        << transcript;
    EXPECT_EQ(transcript.find("PRINTED"), std::string::npos);
    EXPECT_EQ(transcript.find("> next\n", transcript.find("> print")), std::string::npos);
    EXPECT_NE(ReadText(dir.Path() + "errors.txt").find("script line 3: " + message + "\n"),
              std::string::npos);
    EXPECT_EQ(ReadText(target), earlier);
    EXPECT_EQ(disk.Names(), std::vector<std::string>{"FarmRisk printout.pdf"});
}
