// The season script reader.

#include <gtest/gtest.h>

#include "season/script.h"

namespace {

TEST(ScriptReader, WordsQuotesAndComments) {
    std::optional<ScriptParseError> error;
    const auto lines = ParseScript(
        "# a corn season\r\nlogin kernel \"7853\"\n\n  order buy futures 2 \"Dec 85\"  # hedge\n"
        "next 5",
        error);
    ASSERT_FALSE(error);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"login", "kernel", "7853"}));
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"order", "buy", "futures", "2", "Dec 85"}));
    EXPECT_EQ(lines[2].words, (std::vector<std::string>{"next", "5"}));
}

TEST(ScriptReader, EmptyQuotedWordIsAWord) {
    std::optional<ScriptParseError> error;
    const auto lines = ParseScript("bank deposit \"\"", error);
    ASSERT_FALSE(error);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].words.size(), 3u);
    EXPECT_EQ(lines[0].words[2], "");
}

TEST(ScriptReader, FaultsNameTheLine) {
    struct Case {
        const char* text;
        int line;
    } cases[] = {{"next\norder buy \"Dec 85\n", 2}, {"next\n\nbank deposit 1\x01\n", 3}};
    for (const auto& c : cases) {
        std::optional<ScriptParseError> error;
        const auto lines = ParseScript(c.text, error);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->line, c.line);
        EXPECT_TRUE(lines.empty());
    }
}

}  // namespace
