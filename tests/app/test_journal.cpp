// The session journal: a season played from a script writes the journal the desktop program would
// write, and the journal replays to the same season; damaged journals are refused by file and line.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/runner/runner.h"
#include "core/session_state.h"
#include "season/journal.h"
#include "season/journal_file.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

struct MemorySink : JournalSink {
    void Write(const std::string& lines) override { text += lines; }
    std::string text;
};

struct Played {
    int status = 0;
    std::string transcript, errors, journal;
};

Played Play(const std::string& script, const std::string& dataPath, bool withJournal = true,
            const std::string& fileName = "") {
    std::ostringstream out, err;
    MemorySink sink;
    RunnerOptions options;
    options.dataPath = dataPath;
    if (withJournal) {
        options.journal = &sink;
        options.journalStarted = "2026-12-24 09:00:00 UTC";
    }
    Played r;
    r.status = RunScriptText(script, options, out, err, fileName);
    r.transcript = out.str();
    r.errors = err.str();
    r.journal = sink.text;
    return r;
}

// What the engine showed: the transcript without the echoed lines and the day a 'next 20' ends
// on (a journal presses Next Day one line at a time).
std::string EngineLines(const std::string& transcript) {
    std::istringstream in(transcript);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.rfind("> ", 0) != 0 && line.rfind("  day ", 0) != 0) kept += line + "\n";
    return kept;
}

// The script without its views, which are the runner's and not a player's.
std::string WithoutViews(const std::string& script) {
    std::istringstream in(script);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.rfind("show ", 0) != 0) kept += line + "\n";
    return kept;
}

constexpr const char* kViews = "show status\nshow log\nshow accounts\nshow previous\nshow market\n";

TEST(Journal, EveryGoldenSeasonReplaysFromItsJournal) {
    for (const char* name :
         {"corn-1988-hedge", "cattle-1994-puts", "hogs-1990-forced-sale", "wheat-1986-reports"}) {
        const std::string script = WithoutViews(
            ReadText(std::string(FARMRISK_SOURCE_DIR) + "tests/golden/" + name + ".script"));
        const Played played = Play(script, FARMRISK_DATA_DIR);
        ASSERT_EQ(played.status, 0) << name << ": " << played.errors;
        const Played replayed = Play(played.journal, FARMRISK_DATA_DIR, false);
        ASSERT_EQ(replayed.status, 0) << name << ": " << replayed.errors << played.journal;
        EXPECT_EQ(EngineLines(replayed.transcript), EngineLines(played.transcript)) << name;
    }
}

// An option out of the money is asked about twice; both answers of each exercise, given in the
// trading log's own line, are the journal's answers before the window's line and replay in order.
TEST(Journal, BothAnswersOfAnExerciseOutOfTheMoneyReplay) {
    const Played played = Play(R"(seed 4
login kernel 7853
answer yes
bank deposit 5000
answer yes no
order buy calls 1 "Dec 85" @6
when log exercise 1 yes no; exercise 1 yes yes; close
log
next 2
)",
                               FARMRISK_DATA_DIR);
    ASSERT_EQ(played.status, 0) << played.errors << played.transcript;
    EXPECT_NE(played.transcript.find("Do you still want to exercise this option?\n    -> No"),
              std::string::npos)
        << played.transcript;
    EXPECT_NE(
        played.journal.find("answer yes no yes yes\nwhen log exercise 1; exercise 1; close\nlog"),
        std::string::npos)
        << played.journal;
    const Played replayed = Play(played.journal + kViews, FARMRISK_DATA_DIR, false);
    ASSERT_EQ(replayed.status, 0) << replayed.errors << played.journal;
    EXPECT_EQ(EngineLines(replayed.transcript).substr(0, EngineLines(played.transcript).size()),
              EngineLines(played.transcript));
    EXPECT_NE(replayed.transcript.find(" Exercised  Dec 85    2.90    Call"), std::string::npos)
        << replayed.transcript;

    // A journal kept before the second question was asked gave the exercise one answer; it
    // replays, the option exercised as it was then.
    std::string older = played.journal;
    const auto replace = [&older](const std::string& from, const std::string& to) {
        const auto at = older.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        older.replace(at, from.size(), to);
    };
    replace("answer yes no yes yes\n", "answer yes\n");
    replace("when log exercise 1; exercise 1; close\n", "when log exercise 1; close\n");
    older = older.substr(0, older.find("# figures", older.find("when log")));  // the log's line
    const Played old = Play(older + "show log\n", FARMRISK_DATA_DIR, false);
    ASSERT_EQ(old.status, 0) << old.errors << older;
    EXPECT_NE(old.transcript.find("-> Yes (not answered: the exercise goes ahead)"),
              std::string::npos)
        << old.transcript;
    EXPECT_NE(old.transcript.find(" Exercised  Dec 85    2.90    Call"), std::string::npos)
        << old.transcript;
}

class JournalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SyntheticMarket rising;
        rising.trend = 0.01;  // a cent a day against the short hedge: margin calls
        WriteSyntheticSeason(dir.Path(), CORN, 1985, rising);
    }
    TempDir dir;
};

// A margin call met in the window the engine opens, a liquidation, a report, browsing, the sale,
// and a restart with another login; the second season is then cut in the middle.
constexpr const char* kBusySeason = R"(seed 4
login kernel 7853
bank deposit 2000 yes
answer yes no
order sell futures 1 "Jul 85"
when account deposit 3000 yes; close
next 30
report grain-stocks
back 3
forward 3
answer yes
liquidate 1
contract "Dec 85"
next 150
answer yes
market
login kernel 7853 Q
answer no yes
exit
next 12
bank deposit 2000 yes
answer yes no
order buy futures 1
next 5
)";

TEST_F(JournalTest, ASeasonCutInTheMiddleReplaysToTheSameFiguresAndReports) {
    const Played played = Play(std::string(kBusySeason) + kViews, dir.Path());
    ASSERT_EQ(played.status, 0) << played.errors << played.transcript;
    EXPECT_NE(played.journal.find("when account deposit 3000; close\n"), std::string::npos)
        << played.journal;
    EXPECT_NE(played.journal.find("login kernel 7853 Q\nanswer no yes\nexit"), std::string::npos)
        << played.journal;

    const Played replayed = Play(played.journal + kViews, dir.Path(), false);
    ASSERT_EQ(replayed.status, 0) << replayed.errors << played.journal;
    EXPECT_EQ(EngineLines(replayed.transcript), EngineLines(played.transcript));
    // The views at the end: Financial Position, trading log, accounts, previous reports, market.
    const auto tail = [](const std::string& t) { return t.substr(t.rfind("> show status")); };
    EXPECT_EQ(tail(replayed.transcript), tail(played.transcript));
}

// The windows worked click by click, as the desktop program's journal records them, come to the
// same season as the one-line forms; the graph's scroll bar and a click on a day replay too.
TEST_F(JournalTest, WindowsClickByClickEqualTheirOneLineForms) {
    const Played oneLine = Play(R"(seed 4
login kernel 7853
bank deposit 2000 yes
answer yes no
order sell futures 1 "Jul 85"
next 3
liquidate 1 yes
)",
                                dir.Path());
    const Played clicks = Play(R"(seed 4
login kernel 7853
when account deposit 2000; close
answer yes
bank
when trade contract "Jul 85"; up; down; sell; execute
answer yes no
trade
next 3
when log filter closed off; filter options off; liquidate 1
answer yes
log
)",
                               dir.Path());
    ASSERT_EQ(oneLine.status, 0) << oneLine.errors;
    ASSERT_EQ(clicks.status, 0) << clicks.errors;
    EXPECT_EQ(EngineLines(clicks.transcript), EngineLines(oneLine.transcript));

    const std::string browsing = clicks.journal + "scroll 0\npick 1985-03-05\nscroll 3\n";
    const Played browsed = Play(browsing + kViews, dir.Path());
    ASSERT_EQ(browsed.status, 0) << browsed.errors;
    EXPECT_NE(browsed.transcript.find("> pick 1985-03-05\n  showing Tue 3/5/85"), std::string::npos)
        << browsed.transcript;
    const Played replayed = Play(browsed.journal + kViews, dir.Path(), false);
    EXPECT_EQ(EngineLines(replayed.transcript), EngineLines(browsed.transcript));
}

TEST_F(JournalTest, AJournalIsItsOwnJournal) {
    const Played played = Play(kBusySeason, dir.Path());
    ASSERT_EQ(played.status, 0) << played.errors;
    const Played again = Play(played.journal, dir.Path());
    ASSERT_EQ(again.status, 0) << again.errors;
    // Only the start time of the header could differ, and both runs name the same.
    EXPECT_EQ(again.journal, played.journal);
}

TEST_F(JournalTest, ACutLastActionIsLeftOutAndTheSeasonResumesAtTheOneBefore) {
    const Played played = Play(kBusySeason, dir.Path());
    ASSERT_EQ(played.status, 0) << played.errors;
    // A crash while the final order's lines (its answers, then the order) were being written.
    const std::string lastOrder = "answer yes no\norder buy futures 1";
    const std::size_t at = played.journal.rfind(lastOrder);
    ASSERT_NE(at, std::string::npos) << played.journal;
    const std::string whole = played.journal.substr(0, at);
    const Played fromWhole = Play(whole, dir.Path(), false);
    ASSERT_EQ(fromWhole.status, 0) << fromWhole.errors;
    for (const std::size_t cut : {std::size_t{5}, lastOrder.find('o') + 7}) {
        const Played resumed = Play(whole + lastOrder.substr(0, cut), dir.Path(), false);
        ASSERT_EQ(resumed.status, 0) << resumed.errors;
        EXPECT_EQ(resumed.transcript, fromWhole.transcript) << cut;
    }
}

TEST_F(JournalTest, DamagedJournalsAreToldByFileAndLine) {
    const Played played = Play(kBusySeason, dir.Path());
    ASSERT_EQ(played.status, 0) << played.errors;
    const std::string& j = played.journal;
    auto replace = [&j](const std::string& from, const std::string& to) {
        std::string text = j;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The 1-based line of the first line holding the text.
    auto lineOf = [](const std::string& text, const std::string& needle) {
        const std::size_t at = text.find(needle);
        return std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n'));
    };
    const std::string unanswered = replace("answer yes no\norder buy", "order buy");
    const std::string noContract = replace("contract \"Dec 85\"", "contract \"Dec 99\"");
    const std::string unknown = replace("\nnext ", "\nfly ");
    struct Case {
        std::string journal;
        std::string error;
    } cases[] = {
        {replace("# format 2", "# format 3"),
         "ann.farmrisk line 2: the journal is of format 3, newer than this program reads (2)"},
        {replace("# format 2", "# format one"),
         "ann.farmrisk line 2: the journal's format 'one' is not a number"},
        {replace("# format 2\n", ""), "ann.farmrisk line 1: the journal's header names no format"},
        {replace("# data ", "# data 0"), "ann.farmrisk line 4: the journal was played on another"},
        // Edited by hand: an order the engine asks about, with its answers taken away.
        {unanswered,
         "ann.farmrisk line " + lineOf(unanswered, "order buy") + ": the question is not answered"},
        {noContract, "ann.farmrisk line " + lineOf(noContract, "Dec 99") +
                         ": no contract 'Dec 99' in the contract selector"},
        {unknown, "ann.farmrisk line " + lineOf(unknown, "fly") + ": unknown command 'fly'"},
        {replace("login kernel 7853", "login \"kernel 7853"),
         "ann.farmrisk line 7: a quoted word is not closed"},
    };
    for (const auto& c : cases) {
        const Played r = Play(c.journal, dir.Path(), false, "ann.farmrisk");
        EXPECT_EQ(r.status, 2) << c.error;
        EXPECT_EQ(r.errors.rfind(c.error, 0), 0u) << r.errors << "\nexpected: " << c.error;
    }
}

// The figures a journal records after each action. A replay that parts from them is told by file
// and line with both figures; a journal from before the figures were recorded still replays.
TEST_F(JournalTest, ARecordedFigureEditedByHandIsToldWithItsLineAndBothFigures) {
    const Played played = Play(kBusySeason, dir.Path());
    ASSERT_EQ(played.status, 0) << played.errors;
    std::vector<std::string> lines;
    std::istringstream in(played.journal);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Every action of the season, the start's included, is followed by its figures.
    std::vector<std::size_t> figures;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string word = lines[i].substr(0, lines[i].find(' '));
        const bool action = !word.empty() && word[0] != '#' && word != "seed" && word != "login" &&
                            word != "choose" && word != "answer" && word != "when";
        if (!action) continue;
        ASSERT_LT(i + 1, lines.size());
        ASSERT_EQ(lines[i + 1].rfind("# figures general $", 0), 0u) << lines[i];
        figures.push_back(i + 1);
    }
    EXPECT_EQ(ReadRecordedFigures(played.journal).size(), figures.size());

    // An edit of one figure on the figures line at `index`; the message names that line.
    const auto edited = [&](std::size_t index, const std::string& name, const char* told) {
        std::vector<std::string> copy = lines;
        std::string& line = copy[figures[index]];
        const std::size_t at = line.find(name + " ") + name.size() + 1;
        const std::size_t end = std::min(line.find(';', at), line.size());
        const std::string shown = line.substr(at, end - at);
        line.replace(at, end - at, "$1.00");
        std::string text;
        for (const std::string& l : copy) text += l + "\n";
        return std::make_pair(text, "ann.farmrisk line " + std::to_string(figures[index] + 1) +
                                        ": the replay does not match the journal's figures: " +
                                        told + " " + shown + " replayed, $1.00 recorded\n");
    };
    for (const auto& [text, error] :
         {edited(0, "general", "general account"), edited(3, "margin", "margin account"),
          edited(figures.size() / 2, "loan", "loan"),
          edited(figures.size() - 1, "net profit", "net profit")}) {
        const Played r = Play(text, dir.Path(), false, "ann.farmrisk");
        EXPECT_EQ(r.status, 2) << error;
        EXPECT_EQ(r.errors, error);
    }

    // A figures line an edit left unreadable, or naming no figure at all, is no match either.
    for (const std::string& garbled :
         {std::string("general 1.00"), std::string("general"), std::string("total $5.00")}) {
        std::vector<std::string> copy = lines;
        copy[figures[2]] = "# figures " + garbled;
        std::string text;
        for (const std::string& l : copy) text += l + "\n";
        const Played r = Play(text, dir.Path(), false, "ann.farmrisk");
        EXPECT_EQ(r.status, 2) << garbled;
        EXPECT_EQ(r.errors, "ann.farmrisk line " + std::to_string(figures[2] + 1) +
                                ": the replay does not match the journal's figures: the figures "
                                "line cannot be read: " +
                                garbled + "\n");
    }

    // A format 1 journal, without figures, replays to the same season.
    std::string old;
    for (const std::string& l : lines) {
        if (l.rfind("# figures ", 0) == 0) continue;
        old += (l == "# format 2" ? "# format 1" : l) + "\n";
    }
    const Played replayed = Play(old, dir.Path(), false, "old.farmrisk");
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(EngineLines(replayed.transcript), EngineLines(played.transcript));
}

TEST(JournalWholeActions, AnActionKeepsItsFiguresLineWhenItWasWrittenWhole) {
    const std::string action = "seed 1\nnext  # Tue 3/5/85\n";
    const std::string figures = "# figures general $1.00; loan $0.00\n";
    struct Case {
        std::string text, whole;
    } cases[] = {
        {action + figures, action + figures},
        {action + figures.substr(0, figures.size() - 1), action},  // cut before its line feed
        {action + figures + "answer yes\nwhen account close\n", action + figures},
        {action + figures + "# closed\n", action + figures},
        {action + "# a comment\n" + figures, action},  // not the action's own line
    };
    for (const Case& c : cases) EXPECT_EQ(WholeActions(c.text), c.whole) << c.text;
}

// A printout made as the season ends closes the program. The desktop program's journal names what
// was printed ("printed info"); the replay prints it to nothing, ends there too and writes no
// file (this runner has no printer at all). Taken for "dontprint", the printout would leave the
// replay at the restart question, which the season never asked.
TEST_F(JournalTest, APrintoutAtTheEndReplaysAsPrintedAndWritesNoFile) {
    const std::string busy = kBusySeason;
    const std::string sold = busy.substr(0, busy.find("market\n") + 7);
    const Played printed = Play(sold + "answer yes\nwhen print printed info\nexit\n", dir.Path());
    ASSERT_EQ(printed.status, 0) << printed.errors << printed.transcript;
    EXPECT_NE(printed.transcript.find(
                  "  PRINTED the financial information in the desktop program (not again)\n"
                  "  PROGRAM ENDS\n"),
              std::string::npos)
        << printed.transcript;
    EXPECT_NE(printed.journal.find("answer yes\nwhen print printed info\nexit  # "),
              std::string::npos)
        << printed.journal;
    const Played replayed = Play(printed.journal, dir.Path(), false);
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(EngineLines(replayed.transcript), EngineLines(printed.transcript));

    const Played dontPrint = Play(sold + "answer yes\nwhen print dontprint\nexit\n", dir.Path());
    EXPECT_EQ(dontPrint.status, 2);
    EXPECT_NE(dontPrint.errors.find("the question is not answered: Would you like to restart"),
              std::string::npos)
        << dontPrint.errors;
}

TEST_F(JournalTest, ScriptsKeepTheirOwnErrorForm) {
    const Played r = Play("login kernel 7853\nfly\n", dir.Path(), false, "lesson.script");
    EXPECT_EQ(r.errors, "script line 2: unknown command 'fly'\n");
}

TEST(JournalNames, NamesWithBlanksAndCommentMarksComeBackWhole) {
    const Played played =
        Play("seed 2\nlogin \"Mary Ann\" \"O#Neil\"\nchoose grain\nnext 2\n", FARMRISK_DATA_DIR);
    ASSERT_EQ(played.status, 0) << played.errors;
    EXPECT_NE(played.journal.find("login \"Mary Ann\" \"O#Neil\"\nchoose grain\nstart"),
              std::string::npos)
        << played.journal;
    const Played replayed = Play(played.journal, FARMRISK_DATA_DIR, false);
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(EngineLines(replayed.transcript), EngineLines(played.transcript));
}

TEST(JournalNames, ASeasonIsHandedInUnderThePlayerCommodityAndYear) {
    struct Case {
        const char* first;
        const char* last;
        int commodity;
        int year;
        const char* file;
    } cases[] = {
        {"Ann", "Lee", CORN, 1985, "Ann-Lee-corn-1985.farmrisk"},
        {"kernel", "7853", WHEAT, 1986, "kernel-7853-wheat-1986.farmrisk"},
        {"Mary Ann", "O/Neil", LIVE_HOGS, 1990, "Mary-Ann-O-Neil-hog-1990.farmrisk"},
    };
    for (const auto& c : cases) {
        Session s;
        s.gsFirstName = c.first;
        s.gsLastName = c.last;
        s.giCommodity = c.commodity;
        s.gvDateBegin = Date::FromYmd(c.year, 3, 4);
        EXPECT_EQ(SeasonFileName(s), c.file);
    }
}

TEST(JournalFile, TwoWritersNeverShareAJournalAndAFailedWriteIsKept) {
    TempDir dir;
    const std::string path = dir.Path() + "season" + kJournalExtension;
    JournalFile first, second;
    ASSERT_TRUE(first.Open(path, false)) << first.Error();
    first.Write("# one\n");
    EXPECT_FALSE(second.Open(path, true));
    EXPECT_EQ(second.Error(), "another FarmRisk is writing it");
    EXPECT_FALSE(second.Open(path, false));  // and it does not empty the first one's file
    EXPECT_EQ(ReadText(path), "# one\n");
    first.Close();
    ASSERT_TRUE(second.Open(path, true)) << second.Error();
    second.Write("# two\n");
    EXPECT_EQ(ReadText(path), "# one\n# two\n");

    JournalFile nowhere;
    EXPECT_FALSE(nowhere.Open(dir.Path() + "no/such/folder/season.farmrisk", false));
    EXPECT_FALSE(nowhere.Error().empty());
}

}  // namespace
