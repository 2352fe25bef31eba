// The shell without windows: what it keeps of the messages and who answers the questions.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/recording_shell.h"

namespace {

MsgAnswer Tell(Shell& shell, const std::string& text) {
    return shell.Message(text);
}
MsgAnswer Ask(RecordingShell& shell, const std::string& text,
              MsgAnswer defaultButton = MsgAnswer::Yes) {
    return shell.Message(text, MsgIcon::Question, MsgButtons::YesNo, defaultButton, kAppTitle);
}

// Answers given in advance come first and in order; only then does the policy answer, and a
// plain message never reaches either.
TEST(RecordingShell, QueuedAnswersBeforeThePolicy) {
    RecordingShell shell;
    std::vector<std::string> asked;
    shell.otherwise = [&](const RecordedMessage& q) {
        asked.push_back(q.text);
        return MsgAnswer::Yes;
    };
    shell.answers = {MsgAnswer::No, MsgAnswer::Yes};
    EXPECT_EQ(Tell(shell, "Notice"), MsgAnswer::Ok);
    EXPECT_EQ(Ask(shell, "first"), MsgAnswer::No);
    EXPECT_EQ(Ask(shell, "second"), MsgAnswer::Yes);
    EXPECT_EQ(Ask(shell, "third"), MsgAnswer::Yes);
    EXPECT_EQ(asked, std::vector<std::string>{"third"});
    ASSERT_EQ(shell.messages.size(), 4u);
    EXPECT_EQ(shell.messages[1].answer, MsgAnswer::No);
    EXPECT_EQ(shell.messages[3].answer, MsgAnswer::Yes);
}

// With no policy of its own the shell presses each question's default button.
TEST(RecordingShell, DefaultButtonWithoutAPolicy) {
    RecordingShell shell;
    EXPECT_EQ(Ask(shell, "Keep going?", MsgAnswer::No), MsgAnswer::No);
    EXPECT_EQ(Ask(shell, "Keep going?", MsgAnswer::Yes), MsgAnswer::Yes);
}

// The observer sees each message before it is answered, so a transcript can show the question
// even when answering it stops the run.
TEST(RecordingShell, ObserverSeesTheQuestionBeforeItIsAnswered) {
    RecordingShell shell;
    std::vector<std::string> log;
    shell.onMessage = [&](const RecordedMessage& m) { log.push_back("shown " + m.text); };
    shell.otherwise = [&](const RecordedMessage& q) -> MsgAnswer {
        log.push_back("answering " + q.text);
        throw std::runtime_error("not answered");
    };
    EXPECT_THROW(Ask(shell, "Sell?"), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"shown Sell?", "answering Sell?"}));
    EXPECT_TRUE(shell.messages.empty());
}

// A long run keeps the first messages only but counts every one.
TEST(RecordingShell, KeepsAtMostItsLimitAndCountsTheRest) {
    RecordingShell shell;
    shell.keep = 2;
    for (const char* text : {"a", "b", "c"}) Tell(shell, text);
    EXPECT_EQ(shell.Texts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(shell.shown, 3);
}

// Saw matches a whole text of any message; Asked the start of a question only.
TEST(RecordingShell, SawAndAsked) {
    RecordingShell shell;
    Tell(shell, "Your order has been executed.");
    Ask(shell, "You have entered an order to buy 1 contract.");
    EXPECT_TRUE(shell.Saw("Your order has been executed."));
    EXPECT_FALSE(shell.Saw("Your order has been"));
    EXPECT_EQ(shell.Asked("Your order has been"), nullptr);  // a notice, not a question
    const RecordedMessage* q = shell.Asked("You have entered an order");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->answer, MsgAnswer::Yes);
}

}  // namespace
