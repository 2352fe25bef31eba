// farmrisk-script --strategies on the bundled data, one commodity's seasons: the table, the
// summary, the CSV, the figure files, the same bytes on one thread as on several, and the faults
// of the command line and of the files.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells.push_back(cell);
    return cells;
}

struct Outcome {
    int status = -1;
    std::string out, err;
};

Outcome Strategies(const TempDir& dir, const std::string& arguments) {
    const std::string out = dir.Path() + "out.txt", err = dir.Path() + "err.txt";
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen '" +
                                std::string(FARMRISK_SCRIPT_EXE) + "' --data '" +
                                FARMRISK_DATA_DIR + "' " + arguments + " > '" + out + "' 2> '" +
                                err + "' < /dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
}

TEST(StrategiesRun, HogSeasonsOnOneThreadAndOnFour) {
    TempDir dir;
    const Outcome one =
        Strategies(dir, "--strategies --commodity hogs --jobs 1 --csv '" + dir.Path() + "one.csv'");
    const Outcome four = Strategies(
        dir, "--strategies --commodity hogs --jobs 4 --csv '" + dir.Path() + "four.csv'");
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(four.status, 0) << four.err;
    EXPECT_EQ(one.out, four.out);
    const std::string csv = ReadText(dir.Path() + "one.csv");
    EXPECT_EQ(csv, ReadText(dir.Path() + "four.csv"));

    // A line for each season 1980-1996, then the summary of the four strategies.
    int seasons = 0;
    for (const std::string& line : Lines(one.out)) seasons += line.rfind("Live Hogs 19", 0) == 0;
    EXPECT_EQ(seasons, 17);
    EXPECT_NE(one.out.find("Live Hogs, 17 seasons, dollars per cwt."), std::string::npos);

    // One CSV row per season and strategy; the summary's mean and worst are those of its rows.
    const std::vector<std::string> rows = Lines(csv);
    ASSERT_EQ(rows.size(), 1u + 17 * 4);
    EXPECT_EQ(rows[0], "Commodity,Year,Strategy,Sold on,Net profit,Net profit per unit,Unit,Note");
    std::map<std::string, std::vector<double>> perUnit;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string> cells = Split(rows[i]);
        ASSERT_EQ(cells.size(), 8u) << rows[i];
        EXPECT_EQ(cells[0], "Live Hogs");
        EXPECT_EQ(cells[6], "cwt.");
        ASSERT_FALSE(cells[5].empty()) << rows[i];  // every hog season sells
        perUnit[cells[2]].push_back(std::stod(cells[5]));
    }
    ASSERT_EQ(perUnit.size(), 4u);
    for (const auto& [strategy, values] : perUnit) {
        ASSERT_EQ(values.size(), 17u) << strategy;
        double sum = 0, worst = values[0];
        for (const double v : values) {
            sum += v;
            worst = std::min(worst, v);
        }
        const std::size_t at = one.out.find("\n" + strategy + " ");
        ASSERT_NE(at, std::string::npos) << strategy;
        const std::string line = one.out.substr(at + 1, one.out.find('\n', at + 1) - at - 1);
        // Rounded per row, so the mean of the rows may differ from the true one by half a
        // tenth of a cent.
        std::istringstream words(line.substr(strategy.size()));
        int n = 0;
        double mean = 0, sd = 0, low = 0;
        words >> n >> mean >> sd >> low;
        EXPECT_EQ(n, 17) << line;
        EXPECT_NEAR(mean, sum / 17, 0.0006) << line;
        EXPECT_NEAR(low, worst, 1e-9) << line;
        EXPECT_GT(sd, 0) << line;
    }
}

#ifdef FARMRISK_SCRIPT_PRINTS
// Big-endian, as PNG keeps its numbers.
unsigned Word32(const std::string& bytes, std::size_t at) {
    unsigned v = 0;
    for (std::size_t i = at; i < at + 4 && i < bytes.size(); ++i)
        v = v << 8 | static_cast<unsigned char>(bytes[i]);
    return v;
}

TEST(StrategiesRun, TheFigureAsAPictureAndAsAPage) {
    TempDir dir;
    const std::string png = dir.Path() + "hogs.png", pdf = dir.Path() + "hogs.pdf";
    for (const std::string& file : {png, pdf}) {
        const Outcome r = Strategies(dir, "--strategies --commodity hogs --plot '" + file + "'");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // One commodity's picture: 900 by 640 pixels.
    const std::string picture = ReadText(png);
    ASSERT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(Word32(picture, 16), 900u);
    EXPECT_EQ(Word32(picture, 20), 640u);
    // The page reads as the picture does.
    const std::string text = dir.Path() + "hogs.txt";
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + text + "'").c_str()), 0);
    const std::string page = ReadText(text);
    for (const char* words :
         {"Net profit per unit by marketing strategy: Live Hogs, 1980-1996",
          "Net profit, $ per cwt.", "Routine short hedge", "s.d. $", "Red bar: mean."})
        EXPECT_NE(page.find(words), std::string::npos) << words << "\n" << page;
}
#endif

TEST(StrategiesRun, FaultsOfTheCommandLineAndOfTheFiles) {
    TempDir dir;
    const std::string missing = dir.Path() + "no/such/folder/";
    const struct {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"--strategies --commodity pork", 2,
         "farmrisk-script: no commodity 'pork'; name corn, soybeans, wheat, cattle or hogs\n"},
        {"--strategies --plot figure.svg", 2,
         "farmrisk-script: --plot figure.svg: the plot is drawn as FILE.pdf or FILE.png\n"},
        {"--strategies --jobs 0", 2, "farmrisk-script: --jobs 0: a number of threads, 1 or more\n"},
        {"--strategies --jobs many", 2,
         "farmrisk-script: --jobs many: a number of threads, 1 or more\n"},
        {"--strategies --pdf x.pdf", 2, "usage: farmrisk-script"},
        {"--strategies some.script", 2, "usage: farmrisk-script"},
        {"--commodity corn some.script", 2, "usage: farmrisk-script"},
        {"--strategies --commodity hogs --csv '" + missing + "x.csv'", 1,
         "The table could not be saved as " + missing + "x.csv: No such file or directory.\n"},
#ifdef FARMRISK_SCRIPT_PRINTS
        {"--strategies --commodity hogs --plot '" + missing + "x.png'", 1,
         "The plot could not be saved as " + missing + "x.png: No such file or directory.\n"},
        {"--strategies --commodity hogs --plot '" + missing + "x.pdf'", 1,
         "The plot could not be saved as " + missing + "x.pdf: "},
#endif
    };
    for (const auto& c : cases) {
        const Outcome r = Strategies(dir, c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
        // A fault of the command line is told before anything is played.
        if (c.status == 2) {
            EXPECT_EQ(r.out, "") << c.arguments;
        }
    }
}

}  // namespace
