// The Print button's effect on the session, the exit dialogue's printout, and the scripted
// runner's print command and print-window actions.

#include <gtest/gtest.h>

#include <sstream>

#include "accounts/printouts.h"
#include "app/runner/runner.h"
#include "core/format.h"
#include "print_fixture.h"
#include "recording_print_device.h"
#include "season/marketing.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "trading/quotes.h"

using namespace print_test;

namespace {

const Date kToday = D(2024, 5, 6);

Session TradedSession() {
    Session s = CornSession();
    AddPosition(s, Position(kDec85, TYPE_FUTURES, STATUS_LONG, 2.51), D(1985, 3, 4));
    AddPosition(s, Position(kMay86, TYPE_FUTURES, STATUS_SHORT, 2.74), D(1985, 3, 5));
    s.giContract = kDec85;  // on display
    return s;
}

PrintWindowModel AllGraphsAndInfo(const Session& s) {
    PrintWindowModel w = LoadPrintWindow(s);
    ClickPrintGraphs(w, true);
    return w;
}

std::string TotalOnLine(const RecordingPrintDevice& d, const std::string& label) {
    const auto* l = d.FindText(label);
    if (l == nullptr) return "(no line " + label + ")";
    std::string last;
    for (const auto& op : d.ops)
        if (op.kind == 'T' && op.y1 == l->y1 && op.x1 > l->x1) last = op.text;
    return last;
}

}  // namespace

TEST(PrintSession, FromTheMenuTheSessionGoesOnWithTheContractOnDisplay) {
    Session s = TradedSession();
    s.gbPrintFromMenu = 1;
    ScriptedShell shell;
    RecordingPrintDevice d;
    const PrintSummary done = PrintSession(s, shell, d, AllGraphsAndInfo(s), kToday);
    EXPECT_EQ(done.iGraphs, 2);
    EXPECT_TRUE(done.bFinancial);
    EXPECT_EQ(s.gbPrintFromMenu, 0);
    EXPECT_TRUE(s.gbSessionPrinted);
    EXPECT_EQ(s.giContract, kDec85);
    EXPECT_EQ(shell.mainWindowClosed, 0);
    // The statement is the one on display, 1000 bu. at Dec 85's 2.70, though May 86 was graphed
    // last at 2.90.
    EXPECT_EQ(TotalOnLine(d, "  expectation"),
              FormatNumber(Currency(1000) * LastPrice(s, kDec85), "$#,##0.00"));
    EXPECT_EQ(TotalOnLine(d, "  expectation"), "$2,700.00");
}

TEST(PrintSession, FromTheExitDialogueTheGraphedContractStays) {
    Session s = TradedSession();
    ScriptedShell shell;
    RecordingPrintDevice d;
    PrintSession(s, shell, d, AllGraphsAndInfo(s), kToday);
    EXPECT_TRUE(s.gbSessionPrinted);
    EXPECT_EQ(s.giContract, kMay86);
}

TEST(PrintSession, APrintoutFromTheExitDialogueEndsTheProgram) {
    const struct {
        long production;
        std::vector<MsgAnswer> answers;
        bool print;
        ExitChoice choice;
    } rows[] = {
        // Unsold: exit? printout? -> printed or not, the program ends.
        {1000, {MsgAnswer::Yes, MsgAnswer::Yes}, true, ExitChoice::Close},
        // Sold: a completed printout ends it without the restart question...
        {0, {MsgAnswer::Yes}, true, ExitChoice::Close},
        // ... "Don't Print" leads on to the restart question.
        {0, {MsgAnswer::Yes, MsgAnswer::Yes}, false, ExitChoice::Restart},
    };
    for (const auto& r : rows) {
        Session s = TradedSession();
        s.glProduction = r.production;
        s.gbPrintFromMenu = 1;  // left over from an earlier "Don't Print" from the menu
        ScriptedShell shell;
        shell.answers.assign(r.answers.begin(), r.answers.end());
        RecordingPrintDevice d;
        shell.onPrintOptions = [&] {
            if (r.print) PrintSession(s, shell, d, LoadPrintWindow(s), kToday);
        };
        EXPECT_EQ(ExitDialogue(s, shell), r.choice);
        EXPECT_TRUE(shell.answers.empty());
        EXPECT_EQ(d.FindText("FarmRisk 3.0 Trading Log") != nullptr, r.print);
    }
}

namespace {

// A print command's printer: what it printed stays readable after the runner let it go.
class KeptDevice : public RecordingPrintDevice {
  public:
    explicit KeptDevice(std::vector<Op>& sink) : sink_(sink) {}
    ~KeptDevice() override { sink_ = ops; }

  private:
    std::vector<Op>& sink_;
};

struct Printed {
    int status = 0;
    std::string transcript, errors;
    std::vector<std::string> paths;
    std::vector<std::vector<RecordingPrintDevice::Op>> jobs;
    bool Has(const std::string& t) const { return transcript.find(t) != std::string::npos; }
};

class RunnerPrintTest : public ::testing::Test {
  protected:
    void SetUp() override { WriteSyntheticSeason(dir.Path(), CORN, 1985); }
    Printed Play(const std::string& script, bool printer = true) {
        Printed r;
        r.jobs.reserve(16);
        RunnerOptions options;
        options.dataPath = dir.Path();
        if (printer) {
            options.pdfPrinter = [&r](const std::string& path,
                                      std::string& error) -> std::unique_ptr<PrintDevice> {
                if (path.find("missing/") != std::string::npos) {
                    error = "No such file or directory";
                    return nullptr;
                }
                r.paths.push_back(path);
                r.jobs.emplace_back();
                return std::make_unique<KeptDevice>(r.jobs.back());
            };
        }
        std::ostringstream out, err;
        r.status = RunScriptText(script, options, out, err);
        r.transcript = out.str();
        r.errors = err.str();
        return r;
    }
    static bool Printed_(const std::vector<RecordingPrintDevice::Op>& ops, const std::string& t) {
        for (const auto& op : ops)
            if (op.kind == 'T' && op.text == t) return true;
        return false;
    }
    // The tops of the graph frames printed (each frame is drawn twice).
    static std::vector<double> Frames(const std::vector<RecordingPrintDevice::Op>& ops) {
        std::vector<double> tops;
        int boxes = 0;
        for (const auto& op : ops)
            if (op.kind == 'R' && boxes++ % 2 == 0) tops.push_back(op.y1);
        return tops;
    }
    TempDir dir;
};

constexpr const char* kTwoContracts = R"(login kernel 7853
answer yes
bank deposit 5000
answer yes no
order buy futures 1 "Dec 85"
next 5
answer yes no
order sell futures 1 "Jul 85"
next 5
)";

}  // namespace

TEST_F(RunnerPrintTest, ThePrintCommandPrintsFromTheMenuAndTheSessionGoesOn) {
    const Printed r = Play(std::string(kTwoContracts) + R"(print a.pdf info graphs "Jul 85"
print b.pdf graphs
print dontprint
next
)");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.Has("  PRINT WINDOW (Print Contracts: Dec 85, Jul 85)\n")) << r.transcript;
    EXPECT_TRUE(r.Has("  PRINTED 1 graph and the financial information to a.pdf\n"));
    EXPECT_TRUE(r.Has("  PRINTED 2 graphs to b.pdf\n"));
    EXPECT_TRUE(r.Has("  (nothing printed)\n"));
    EXPECT_TRUE(r.Has("> next\n  day Tue 3/19/85")) << r.transcript;
    ASSERT_EQ(r.paths, (std::vector<std::string>{"a.pdf", "b.pdf"}));
    // a.pdf: the Jul 85 graph in the lower half (second entry), then the statement and log.
    EXPECT_EQ(Frames(r.jobs[0]), (std::vector<double>{8060}));
    EXPECT_TRUE(Printed_(r.jobs[0], "FarmRisk 3.0 Income Statement"));
    EXPECT_TRUE(Printed_(r.jobs[0], "kernel 7853"));
    EXPECT_EQ(Frames(r.jobs[1]), (std::vector<double>{500, 8060}));
    EXPECT_FALSE(Printed_(r.jobs[1], "FarmRisk 3.0 Income Statement"));
}

TEST_F(RunnerPrintTest, APrintoutFromTheExitDialogueEndsTheProgram) {
    const Printed r = Play(std::string(kTwoContracts) + R"(when print c.pdf info
answer yes yes
exit
)");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.Has("  PRINTED the financial information to c.pdf\n  PROGRAM ENDS\n"))
        << r.transcript;
    ASSERT_EQ(r.jobs.size(), 1u);
    EXPECT_TRUE(Printed_(r.jobs[0], "FarmRisk 3.0 Trading Log"));
}

TEST_F(RunnerPrintTest, FaultsOfAPrintAction) {
    const struct {
        const char* line;
        bool printer;
        const char* error;
    } rows[] = {
        {"print out.txt info", true, "in the print window: dontprint, or FILE.pdf"},
        {"print a.pdf info sideways", true, "'sideways' in the print window"},
        {"print a.pdf graphs \"Jan 99\"", true,
         "the print window does not list 'Jan 99'; it lists Dec 85, Jul 85"},
        {"print a.pdf info", false, "this farmrisk-script was built without a printer"},
        {"print missing/a.pdf info", true, "cannot write missing/a.pdf: No such file"},
    };
    for (const auto& row : rows) {
        const Printed r = Play(std::string(kTwoContracts) + row.line + "\n", row.printer);
        EXPECT_EQ(r.status, 2) << row.line;
        EXPECT_NE(r.errors.find(row.error), std::string::npos) << r.errors;
        EXPECT_TRUE(r.jobs.empty()) << row.line;
    }
}

TEST_F(RunnerPrintTest, ThePrintedStatementIsTheFinancialPositionOnTheScreen) {
    // Wheat 1985 (opening on Tuesday 3 September, the day after Labor Day): futures of Jul 86
    // and Sep 86 held, Dec 85 on display, a day browsed back. The graphs put Jul 86 and Sep 86
    // on display one after the other before the statement prints.
    const Printed r = Play(std::string("data ") + FARMRISK_DATA_DIR + R"(
login durum 7853
next
answer yes
bank deposit 5000
answer yes no
order buy futures 1 "Jul 86"
answer yes no
order buy futures 1 "Sep 86"
contract "Dec 85"
next 39
back 3
show status
print w.pdf info graphs
show status
)");
    ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
    ASSERT_TRUE(r.Has("  day Tue 10/29/85\n> back 3\n  showing Thu 10/24/85\n")) << r.transcript;
    ASSERT_EQ(r.jobs.size(), 1u);
    RecordingPrintDevice paper;
    paper.ops = r.jobs[0];
    // The window shows the same before the print and after it; the paper shows what it shows.
    auto view = [&](std::size_t from) {
        const std::size_t end = std::min(r.transcript.find("\n> ", from), r.transcript.size() - 1);
        return r.transcript.substr(from, end - from);
    };
    const std::size_t before = r.transcript.find("  Financial Position");
    const std::size_t after = r.transcript.find("  Financial Position", before + 1);
    ASSERT_NE(after, std::string::npos);
    EXPECT_EQ(view(before), view(after));
    for (const char* label : {"  expectation", "  effective cash price", "Effective Price",
                              "Net Profit", "Rate of Return"}) {
        const std::string total = TotalOnLine(paper, label);
        const std::size_t line = r.transcript.find(std::string("   ") + label, before);
        ASSERT_NE(line, std::string::npos) << label;
        const std::string row = r.transcript.substr(line, r.transcript.find('\n', line) - line);
        EXPECT_EQ(row.substr(row.rfind(' ') + 1), total) << label;
    }
    EXPECT_TRUE(r.Has("     expectation                     $3.19      $66,853.15\n"))
        << r.transcript;
    EXPECT_NE(paper.FindText("Marketing Date: October 29, 1985"), nullptr);
    EXPECT_EQ(paper.FindText("Marketing Date: October 24, 1985"), nullptr);
}
