// The season review's printed page: farmrisk-script plays a hedged corn season on a flat market,
// sells the crop and prints the review; pdftotext and pdfinfo read the PDF back. On a flat market
// every figure can be redone by hand: 97920 bu. sold at 2.50 - 0.10 = 2.40 against expected
// expenses of 2.33 a bushel.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/session_state.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

constexpr const char* kScript = R"(seed 1
login kernel 7853 Q
answer yes
bank deposit 5000
answer yes no
order sell futures 2 "Dec 85"
next 165
answer yes
market
show review
print review.pdf review
print both.pdf info review
)";

constexpr const char* kBeforeTheSale = R"(seed 1
login kernel 7853 Q
next 3
print early.pdf info review
)";

// Blanks run together into one and trimmed at both ends.
std::string Collapsed(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\f' || c == '\n') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        out += c;
        blank = false;
    }
    return out;
}

struct ReviewRun {
    int status = -1;
    std::string transcript, errors;
    std::string Pdf(const std::string& name) const { return ReadText(dir + name + ".txt"); }
    int Pages(const std::string& name) const {
        std::istringstream in(ReadText(dir + name + ".info"));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Pages:", 0) == 0) return std::atoi(line.c_str() + 6);
        return -1;
    }
    std::string dir;
};

ReviewRun Play(const TempDir& dir, const char* script, const std::vector<std::string>& pdfs) {
    ReviewRun r;
    r.dir = dir.Path();
    WriteSyntheticSeason(dir.Path(), CORN, 1985, {.level = 2.50, .wave = 0.0, .cashBasis = -0.10});
    const std::string file = dir.Write("season.script", script);
    const std::string command = "cd '" + dir.Path() +
                                "' && ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen '" +
                                FARMRISK_SCRIPT_EXE + "' --data '" + dir.Path() + "' '" + file +
                                "' > transcript.txt 2> errors.txt";
    const int status = std::system(command.c_str());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.transcript = ReadText(dir.Path() + "transcript.txt");
    r.errors = ReadText(dir.Path() + "errors.txt");
    for (const std::string& name : pdfs) {
        const std::string pdf = dir.Path() + name;
        std::system(("'" + std::string(FARMRISK_PDFTOTEXT) + "' -layout '" + pdf + "' '" + pdf +
                     ".txt' 2>/dev/null")
                        .c_str());
        std::system(("'" + std::string(FARMRISK_PDFINFO) + "' '" + pdf + "' > '" + pdf +
                     ".info' 2>/dev/null")
                        .c_str());
    }
    return r;
}

TEST(PdfReview, TheReviewPageBesideWhatTheRunnerShows) {
    TempDir dir;
    const ReviewRun r = Play(dir, kScript, {"review.pdf", "both.pdf"});
    ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
    EXPECT_NE(r.transcript.find("PRINTED the season review to review.pdf"), std::string::npos)
        << r.transcript;
    EXPECT_NE(r.transcript.find("PRINTED the financial information and the season review to "
                                "both.pdf"),
              std::string::npos);
    EXPECT_EQ(r.Pages("review.pdf"), 1);
    EXPECT_EQ(r.Pages("both.pdf"), 3);  // income statement, trading log, review

    const std::string page = Collapsed(r.Pdf("review.pdf"));
    EXPECT_NE(page.find("FarmRisk 3.0 Season Review"), std::string::npos) << page;
    EXPECT_NE(page.find("Commodity: corn"), std::string::npos);  // the printouts' own heading
    // Each strategy's row, as the runner's review shows it.
    int rows = 0;
    bool in = false;
    std::istringstream transcript(r.transcript);
    for (std::string line; std::getline(transcript, line);) {
        if (line == "  Season Review") {
            in = true;
            std::getline(transcript, line);  // the column headings
            continue;
        }
        if (!in || line.rfind("  ", 0) != 0) {
            in = false;
            continue;
        }
        ++rows;
        EXPECT_NE(page.find(Collapsed(line)), std::string::npos) << Collapsed(line);
    }
    EXPECT_EQ(rows, 7);
    // By hand: 97920 x 2.40 = 235,008.00 less 228,153.60 of expenses is 6,854.40; the player's
    // two contracts sold and bought back at 2.50 cost 2 x $60 of commissions.
    EXPECT_NE(page.find("Your season"), std::string::npos);
    EXPECT_NE(page.find("$6,734.40"), std::string::npos);
    EXPECT_NE(page.find("$6,854.40"), std::string::npos);
    // The picture's title and legend are on the same page.
    EXPECT_NE(page.find("Cash and Dec 85 futures"), std::string::npos);
    EXPECT_NE(page.find("margin call"), std::string::npos);
}

TEST(PdfReview, NotOfferedBeforeTheSale) {
    TempDir dir;
    const ReviewRun r = Play(dir, kBeforeTheSale, {});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find("the print window offers the season review only once the inventory "
                            "is sold"),
              std::string::npos)
        << r.errors;
}

}  // namespace
