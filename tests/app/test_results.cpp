// A class's results: farmrisk-script --results over a folder of handed-in season journals, made by
// farmrisk-script --journal from golden seasons, with one journal damaged on the way.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "app/runner/results.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

int RunScript(const std::string& arguments, const std::string& out, const std::string& err) {
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen '" +
                                std::string(FARMRISK_SCRIPT_EXE) + "' --data '" +
                                FARMRISK_DATA_DIR + "' " + arguments + " > '" + out + "' 2> '" +
                                err + "' < /dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the golden transcript of a season shows at its last Financial Position, and what the
// engine said on the way: the figures a results row must agree with.
struct Golden {
    std::string cashPrice, netProfit, rate;
    int orders = 0, marginCalls = 0, days = 0;
};

RunnerOptions OnTheDataSet() {
    RunnerOptions options;
    options.dataPath = FARMRISK_DATA_DIR;
    return options;
}

std::string Word(const std::string& line, std::size_t fromEnd) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words.size() > fromEnd ? words[words.size() - 1 - fromEnd] : "";
}

Golden ReadGolden(const std::string& name) {
    const std::string base = std::string(FARMRISK_SOURCE_DIR) + "tests/golden/" + name;
    Golden g;
    for (const std::string& line : Lines(ReadText(base + ".transcript"))) {
        if (line.rfind("     effective cash price", 0) == 0) g.cashPrice = Word(line, 1);
        if (line.rfind("   Net Profit", 0) == 0) g.netProfit = Word(line, 0);
        if (line.rfind("   Rate of Return", 0) == 0) g.rate = Word(line, 0);
        if (line.find("MESSAGE [Margin Call]") != std::string::npos) ++g.marginCalls;
        if (line.find("Your order has been executed.") != std::string::npos) ++g.orders;
    }
    // Neither season presses Next Day past its end, so every press is a trading day played.
    for (const std::string& line : Lines(ReadText(base + ".script")))
        if (line.rfind("next ", 0) == 0) g.days += std::atoi(line.c_str() + 5);
    return g;
}

double Percent(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

struct ClassFolder {
    TempDir dir;
    std::string folder;
    int damagedLine = 0;

    ClassFolder() {
        folder = dir.Path() + "handed-in";
        std::filesystem::create_directories(folder);
        for (const char* name : {"corn-1988-hedge", "cattle-1994-puts"}) {
            const std::string script =
                std::string(FARMRISK_SOURCE_DIR) + "tests/golden/" + name + ".script";
            EXPECT_EQ(RunScript("--journal '" + folder + "/" + name + ".farmrisk' '" + script + "'",
                                dir.Path() + "journal.out", dir.Path() + "journal.err"),
                      0)
                << ReadText(dir.Path() + "journal.err");
        }
        // A student's hand edit: an action the program does not know, halfway through.
        std::vector<std::string> lines = Lines(ReadText(folder + "/corn-1988-hedge.farmrisk"));
        int nexts = 0;
        std::string damaged;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind("next", 0) == 0 && ++nexts == 100) {
                lines[i] = "frobnicate  # edited";
                damagedLine = static_cast<int>(i) + 1;
            }
            damaged += lines[i] + "\n";
        }
        std::ofstream(folder + "/damaged.farmrisk", std::ios::binary) << damaged;
        // What is not a journal in the folder is not a season.
        std::ofstream(folder + "/notes.txt") << "bring the journals on Friday\n";
    }
};

TEST(ClassResults, EverySeasonOfAFolderIsARowAndADamagedJournalNamesItsFileAndLine) {
    ClassFolder c;
    ASSERT_GT(c.damagedLine, 0);
    const std::string out = c.dir.Path() + "results.txt", err = c.dir.Path() + "results.err";
    const std::string csv = c.dir.Path() + "class.csv";
#ifdef FARMRISK_SCRIPT_PRINTS
    const std::string pdf = c.dir.Path() + "class.pdf";
    EXPECT_EQ(
        RunScript("--results '" + c.folder + "' --csv '" + csv + "' --pdf '" + pdf + "'", out, err),
        1);
    EXPECT_EQ(ReadText(pdf).rfind("%PDF-", 0), 0u);
#else
    EXPECT_EQ(RunScript("--results '" + c.folder + "' --csv '" + csv + "'", out, err), 1);
#endif
    // Not a terminal: no progress on the error stream (Qt may say something of its own there).
    EXPECT_EQ(ReadText(err).find("replaying"), std::string::npos) << ReadText(err);

    const std::vector<std::string> table = Lines(ReadText(out));
    ASSERT_EQ(table.size(), 4u) << ReadText(out);
    EXPECT_EQ(table[0].rfind("Player", 0), 0u);

    const std::vector<std::string> rows = Lines(ReadText(csv));
    ASSERT_EQ(rows.size(), 4u) << ReadText(csv);
    EXPECT_EQ(rows[0],
              "Player,Commodity,Season,Days,Last Day,Finished,Cash Price,Futures Gain/Loss,"
              "Options Gain/Loss,Net Profit,Rate of Return,Orders,Margin Calls,Replay,Journal");

    const Golden corn = ReadGolden("corn-1988-hedge"), cattle = ReadGolden("cattle-1994-puts");
    ASSERT_GT(Percent(cattle.rate), Percent(corn.rate));  // the order the rows must come in
    struct Expected {
        const Golden& golden;
        const char* commodity;
        const char* year;
        const char* player;
        const char* journal;
    };
    const Expected expected[] = {
        {cattle, "Live Cattle", "1994", "steer 7943", "cattle-1994-puts.farmrisk"},
        {corn, "Corn", "1988", "kernel 7883", "corn-1988-hedge.farmrisk"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.journal);
        std::vector<std::string> cells;
        std::istringstream in(rows[i + 1]);
        // The money figures hold thousands commas, so the CSV quotes them.
        for (std::string cell; in.good();) {
            if (in.peek() == '"') {
                in.get();
                std::getline(in, cell, '"');
                in.get();
            } else {
                std::getline(in, cell, ',');
            }
            cells.push_back(cell);
        }
        ASSERT_EQ(cells.size(), 15u) << rows[i + 1];
        EXPECT_EQ(cells[0], e.player);
        EXPECT_EQ(cells[1], e.commodity);
        EXPECT_EQ(cells[2], e.year);
        EXPECT_EQ(cells[3], std::to_string(e.golden.days));
        EXPECT_EQ(cells[5], "yes");
        EXPECT_EQ(cells[6], e.golden.cashPrice);
        EXPECT_EQ(cells[9], e.golden.netProfit);
        EXPECT_EQ(cells[10], e.golden.rate);
        EXPECT_EQ(cells[11], std::to_string(e.golden.orders));
        EXPECT_EQ(cells[12], std::to_string(e.golden.marginCalls));
        EXPECT_EQ(cells[13], "matched");
        EXPECT_EQ(cells[14], e.journal);
        // The screen's row holds the same figures.
        for (const std::string& figure : {e.golden.netProfit, e.golden.rate})
            EXPECT_NE(table[i + 1].find(figure), std::string::npos) << table[i + 1];
    }
    EXPECT_EQ(expected[1].golden.marginCalls, 3);  // the corn hedge is the season with calls

    const std::string fault = "failed: " + c.folder + "/damaged.farmrisk line " +
                              std::to_string(c.damagedLine) + ": unknown command 'frobnicate'";
    EXPECT_NE(rows[3].find(fault), std::string::npos) << rows[3];
    EXPECT_NE(rows[3].find(",damaged.farmrisk"), std::string::npos) << rows[3];
    EXPECT_NE(table[3].find(fault), std::string::npos) << table[3];
}

// The Replay column: whether the replay matched the figures the journal recorded as it was played.
// A hand-edited figure is named by its line; a journal from before the figures were recorded
// replays with none to compare; the figures of every row are the engine's all the same.
TEST(ClassResults, EachRowTellsWhetherTheReplayMatchedTheJournalsOwnFigures) {
    TempDir dir;
    const std::string folder = dir.Path() + "handed-in";
    std::filesystem::create_directories(folder);
    const std::string script =
        std::string(FARMRISK_SOURCE_DIR) + "tests/golden/corn-1988-hedge.script";
    ASSERT_EQ(RunScript("--journal '" + folder + "/matching.farmrisk' '" + script + "'",
                        dir.Path() + "journal.out", dir.Path() + "journal.err"),
              0)
        << ReadText(dir.Path() + "journal.err");
    std::string edited, old;
    int editedLine = 0, number = 0, figures = 0;
    std::string recorded, replayed;
    for (const std::string& line : Lines(ReadText(folder + "/matching.farmrisk"))) {
        ++number;
        std::string copy = line;
        // The 50th figures line's loan, as a student might touch it up.
        if (line.rfind("# figures ", 0) == 0 && ++figures == 50) {
            editedLine = number;
            const std::size_t at = copy.find("loan ") + 5;
            replayed = copy.substr(at, copy.find(';', at) - at);
            recorded = "$0.01";
            copy.replace(at, replayed.size(), recorded);
        }
        edited += copy + "\n";
        if (line.rfind("# figures ", 0) != 0)
            old += (line == "# format 2" ? "# format 1" : line) + "\n";
    }
    ASSERT_GT(editedLine, 50);
    ASSERT_NE(replayed, recorded);
    std::ofstream(folder + "/mismatching.farmrisk", std::ios::binary) << edited;
    std::ofstream(folder + "/old-format.farmrisk", std::ios::binary) << old;

    const std::string out = dir.Path() + "results.txt", err = dir.Path() + "results.err";
    const std::string csv = dir.Path() + "class.csv";
    EXPECT_EQ(RunScript("--results '" + folder + "' --csv '" + csv + "'", out, err), 1)
        << ReadText(err);
    std::map<std::string, std::string> replay, figuresOf;
    for (const std::string& row : Lines(ReadText(csv))) {
        // The replay and the journal are the last two cells, the season's figures before them.
        const std::size_t journal = row.rfind(',');
        const std::size_t column = row.rfind(',', journal - 1);
        const std::string name = row.substr(journal + 1);
        replay[name] = row.substr(column + 1, journal - column - 1);
        figuresOf[name] = row.substr(0, column);
    }
    EXPECT_EQ(replay["matching.farmrisk"], "matched");
    EXPECT_EQ(replay["mismatching.farmrisk"],
              "not matched (line " + std::to_string(editedLine) + ")");
    EXPECT_EQ(replay["old-format.farmrisk"], "no figures recorded");
    // Every row's figures are the engine's, whatever the journal recorded.
    EXPECT_EQ(figuresOf["mismatching.farmrisk"], figuresOf["matching.farmrisk"]);
    EXPECT_EQ(figuresOf["old-format.farmrisk"], figuresOf["matching.farmrisk"]);
    EXPECT_NE(figuresOf["matching.farmrisk"].find("kernel 7883,Corn,1988"), std::string::npos);
    // Under the table, the difference in full: the file, the line and both figures.
    EXPECT_NE(ReadText(out).find("did not match: " + folder + "/mismatching.farmrisk line " +
                                 std::to_string(editedLine) +
                                 ": the replay does not match the journal's figures: loan " +
                                 replayed + " replayed, $0.01 recorded\n"),
              std::string::npos)
        << ReadText(out);
}

TEST(ClassResults, AllReplayedIsStatusZeroAndAFileGivenByNameCounts) {
    ClassFolder c;
    const std::string out = c.dir.Path() + "results.txt", err = c.dir.Path() + "results.err";
    EXPECT_EQ(RunScript("--results '" + c.folder + "/cattle-1994-puts.farmrisk' '" + c.folder +
                            "/corn-1988-hedge.farmrisk'",
                        out, err),
              0)
        << ReadText(err);
    const std::vector<std::string> table = Lines(ReadText(out));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_NE(table[1].find("cattle-1994-puts.farmrisk"), std::string::npos);
    EXPECT_NE(table[2].find("corn-1988-hedge.farmrisk"), std::string::npos);
}

TEST(ClassResults, WhatCannotBeReplayedIsARowOfItsOwn) {
    TempDir dir;
    const std::string script = dir.Write("plain.farmrisk", "seed 3\nlogin kernel 7883\n");
    const std::string folder = dir.Path() + "empty";
    std::filesystem::create_directories(folder);
    struct Case {
        std::string path, fault;
    };
    const Case cases[] = {
        {dir.Path() + "missing.farmrisk", dir.Path() + "missing.farmrisk: cannot be read"},
        {script, script + " line 1: not a season journal"},
    };
    for (const Case& k : cases) {
        const ReplayedSeason r = ReplaySeason(k.path, OnTheDataSet());
        EXPECT_FALSE(r.replayed);
        EXPECT_EQ(r.fault, k.fault);
    }
    EXPECT_TRUE(ResultJournals({folder}).empty());
    std::ostringstream out, err;
    ResultsRun run;
    run.arguments = {folder};
    EXPECT_EQ(RunResults(run, OnTheDataSet(), out, err), 2);
    EXPECT_EQ(err.str(), "farmrisk-script: no season journals (*.farmrisk) to replay\n");
}

TEST(ClassResults, RowsGoByRateOfReturnWithoutARateAndFailuresLast) {
    auto row = [](const char* file, bool replayed, bool hasRate, double rate) {
        ReplayedSeason r;
        r.file = file;
        r.replayed = replayed;
        r.hasRate = hasRate;
        r.rate = Currency::FromDouble(rate);
        return r;
    };
    std::vector<ReplayedSeason> rows = {
        row("failed", false, false, 0), row("low", true, true, -0.4), row("none", true, false, 0),
        row("high", true, true, 0.7), row("middle", true, true, 0.1)};
    SortByRateOfReturn(rows);
    std::vector<std::string> order;
    for (const ReplayedSeason& r : rows) order.push_back(r.file);
    EXPECT_EQ(order, (std::vector<std::string>{"high", "middle", "low", "none", "failed"}));
}

TEST(ClassResults, CsvQuotesWhatASpreadsheetWouldSplit) {
    ReplayedSeason r;
    r.file = "/class/odd.farmrisk";
    r.fault = "/class/odd.farmrisk line 4: the question is not answered: \"Sell, now?\"";
    std::ostringstream csv;
    WriteResultsCsv({r}, csv);
    const std::vector<std::string> lines = Lines(csv.str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1],
              "-,-,-,-,-,-,-,-,-,-,-,-,-,\"failed: /class/odd.farmrisk line 4: the question is "
              "not answered: \"\"Sell, now?\"\"\",odd.farmrisk");
}

}  // namespace

namespace {

// A printer with a short page that keeps what is printed, page by page.
struct RecordingPrinter : NullPrintDevice {
    int PageHeight() const override { return 2 * kTwipsPerInch; }
    void NewPage() override { pages.emplace_back(); }
    void Text(double x, double y, const std::string& text) override {
        pages.back().push_back(text);
        widest = std::max(widest, x + TextWidth(text));
        lowest = std::max(lowest, y + LineHeight());
    }
    std::vector<std::vector<std::string>> pages{1};
    double widest = 0, lowest = 0;
};

TEST(ClassResults, ThePrintedTableFitsItsPagesWithTheHeaderOnEach) {
    std::vector<ReplayedSeason> rows;
    for (int i = 0; i < 40; ++i) {
        ReplayedSeason r;
        r.file = "/class/student-" + std::to_string(i) + ".farmrisk";
        r.replayed = i != 7;
        r.fault = r.file + " line 12: unknown command 'frobnicate'";
        r.player = "Student Number " + std::to_string(i);
        r.commodity = "Soybeans";
        r.netProfit = "$" + std::to_string(1000 + i) + ".00";
        rows.push_back(r);
    }
    RecordingPrinter printer;
    PrintResultsTable(rows, printer);
    ASSERT_GT(printer.pages.size(), 1u);
    EXPECT_LE(printer.widest, printer.PageWidth());
    EXPECT_LE(printer.lowest, printer.PageHeight());
    std::vector<std::string> all;
    for (const auto& page : printer.pages) {
        // A last page of only the faults' list has no table to head.
        if (&page != &printer.pages.back() || page.size() > 2) {
            EXPECT_NE(std::find(page.begin(), page.end(), "Net Profit"), page.end());
        }
        all.insert(all.end(), page.begin(), page.end());
    }
    for (const ReplayedSeason& r : rows) {
        if (!r.replayed) continue;
        EXPECT_EQ(std::count(all.begin(), all.end(), r.player), 1) << r.player;
        EXPECT_EQ(std::count(all.begin(), all.end(), r.netProfit), 1) << r.netProfit;
    }
    EXPECT_EQ(std::count(all.begin(), all.end(), "did not replay: " + rows[7].fault), 1);
}

}  // namespace
