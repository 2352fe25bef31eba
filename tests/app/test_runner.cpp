// The scripted runner: a season played from a script, and the faults of a script.

#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/runner.h"
#include "core/session_state.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"

namespace {

struct Played {
    int status = 0;
    std::string transcript, errors;
};

class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override { WriteSyntheticSeason(dir.Path(), CORN, 1985); }
    Played Play(const std::string& script) {
        std::ostringstream out, err;
        RunnerOptions options;
        options.dataPath = dir.Path();
        Played r;
        r.status = RunScriptText(script, options, out, err);
        r.transcript = out.str();
        r.errors = err.str();
        return r;
    }
    static bool Has(const Played& r, const std::string& text) {
        return r.transcript.find(text) != std::string::npos;
    }
    TempDir dir;
};

TEST_F(RunnerTest, AHedgedSeasonWithAMarginCall) {
    SyntheticMarket rising;
    rising.trend = 0.01;  // a cent a day against the short hedge
    WriteSyntheticSeason(dir.Path(), CORN, 1985, rising);
    const Played r = Play(R"(seed 4
login kernel 7853
answer yes
bank deposit 1000
answer yes no
order sell futures 1 "Jul 85"
show log
when account deposit 3000 yes
next 30
show accounts
answer yes
liquidate 1
contract "Dec 85"
next 150
answer yes
market
show status
answer no yes
exit
)");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(Has(r,
                    "QUESTION [FarmRisk] (question) {default Yes}: You have entered an order "
                    "to sell 1 Jul 85 future."));
    EXPECT_TRUE(Has(r, " Short    Short      Jul 85"));
    EXPECT_TRUE(Has(r, "MESSAGE [Margin Call] (exclamation): You have margin calls totaling $"));
    EXPECT_TRUE(Has(r, "ACCOUNT WINDOW (with Liquidate Contracts)"));
    EXPECT_TRUE(Has(r,
                    "QUESTION [Deposit into Margin] {default Yes}: Are you sure you want to "
                    "transfer $3,000.00 from your general account to your margin account?"));
    EXPECT_TRUE(Has(r, "Are you sure you want to liquidate this contract?"));
    EXPECT_TRUE(Has(r, "Do you wish to sell your grain inventory at the cash price of $"));
    EXPECT_TRUE(Has(r, "Your inventory has been sold and your hedging exercise is over."));
    EXPECT_TRUE(Has(r, "Production Amount: 0"));
    EXPECT_TRUE(Has(r, "QUESTION [restart] {default No}: Would you like to restart the session?"));
    EXPECT_TRUE(Has(r, "RESTART"));
}

TEST_F(RunnerTest, AnUnansweredQuestionStopsTheRun) {
    const Played r = Play("login kernel 7853\nnext\norder buy futures 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errors.rfind("script line 3: the question is not answered: You have entered an "
                             "order to buy 1 Jul 85 future.",
                             0),
              0u)
        << r.errors;
}

TEST_F(RunnerTest, AWindowTheScriptDoesNotExpectStopsTheRun) {
    // A short position against a rising market brings a margin call nobody planned for.
    SyntheticMarket rising;
    WriteSyntheticSeason(dir.Path(), CORN, 1985, rising);
    const Played r = Play("login kernel 7853\nanswer yes yes no\norder sell futures 20\nnext 30\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("say what to do"), std::string::npos) << r.errors;
}

TEST_F(RunnerTest, ExitCanBeCancelled) {
    const Played r = Play(R"(login kernel 7853
next
market
answer no
exit
answer yes no
exit
)");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(Has(r, "You can't sell your inventory until 10/20/1985"));
    EXPECT_TRUE(Has(r, "QUESTION [Exit] {default No}: Are you sure you want to exit FarmRisk?"));
    EXPECT_TRUE(Has(r, "(the closing is cancelled)"));
    EXPECT_TRUE(
        Has(r, "QUESTION [Printout] {default No}: Would you like a printout of your session?"));
    EXPECT_TRUE(Has(r, "PROGRAM ENDS"));
}

TEST_F(RunnerTest, ScriptFaults) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"login kernel 7853\nfly away\n", "script line 2: unknown command 'fly'"},
        {"next\n", "script line 1: the login window opened"},
        {"login Ann Lee\nnext\n", "script line 2: the commodity window opened"},
        {"login kernel 7853\norder buy \"Dec 85\n", "script line 2: a quoted word is not closed"},
        {"login kernel 7853\ncontract \"Jan 99\"\n",
         "script line 2: no contract 'Jan 99' in the contract selector"},
        {"login kernel 7853\nnext\nseed 3\n", "script line 3: the seed must come before"},
        {"seed\n", "script line 1: usage: seed NUMBER"},
        {"login kernel 7853\norder buy futures\n",
         "script line 2: usage: order buy|sell futures|puts|calls QUANTITY [CONTRACT] [STRIKE]"},
        {"login kernel 7853\ntrade\n", "script line 2: the Trade window opened: say what to do"},
        {"login kernel 7853\nwhen trade buy\ntrade\n",
         "script line 3: the Trade window is still open: its actions end with execute or close"},
        {"login kernel 7853\nliquidate\n", "script line 2: usage: liquidate ROW"},
    };
    for (const auto& c : cases) {
        const Played r = Play(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_EQ(r.errors.rfind(c.error, 0), 0u) << r.errors;
    }
}

TEST(RunnerHelp, ListsEachCommandWithItsForm) {
    std::ostringstream help;
    WriteScriptHelp(help);
    for (const char* form :
         {"\n  seed NUMBER\n", "\n  when account|log|trade|print ACTION[; ACTION...]\n",
          "\n  order buy|sell futures|puts|calls QUANTITY [CONTRACT] [STRIKE]\n", "\n  exit\n"})
        EXPECT_NE(help.str().find(form), std::string::npos) << form;
}

}  // namespace
