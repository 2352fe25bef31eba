// Reading a typed amount: the longest leading decimal number, or 0.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "accounts/amount_reader.h"

namespace {

TEST(ReadLeadingNumber, TakesTheLongestLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0.0},
        {"abc", 0.0},
        {"   42", 42.0},
        {"\t7", 7.0},
        {"1,500", 1.0},
        {"-5", -5.0},
        {"+7.5", 7.5},
        {".5", 0.5},
        {"5.", 5.0},
        {".", 0.0},
        {"-", 0.0},
        {"- 5", 0.0},
        {"12abc", 12.0},
        {"3-4", 3.0},
        {"1.2.3", 1.2},
        {"12.345", 12.345},
        {"$100", 0.0},
        {"100 dollars", 100.0},
        {"0042.50", 42.5},
        {"-0.001", -0.001},
        // Exponents: taken only with digits after the "e".
        {"1e3", 1000.0},
        {"2.5E-2", 0.025},
        {"1e+2", 100.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"1ex", 1.0},
        {"4E2x", 400.0},
        {"1e-400", 0.0},
        // Words that are no number.
        {"info", 0.0},
        {"nano", 0.0},
        {"in", 0.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadLeadingNumber(c.text), c.value) << c.text;
}

TEST(ReadLeadingNumber, NonFiniteReadingsAreReportedNotHidden) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ReadLeadingNumber("inf"), inf);
    EXPECT_EQ(ReadLeadingNumber("  Infinity"), inf);
    EXPECT_EQ(ReadLeadingNumber("-INF"), -inf);
    EXPECT_EQ(ReadLeadingNumber("1e400"), inf);
    EXPECT_EQ(ReadLeadingNumber("-1e999999999999"), -inf);
    EXPECT_EQ(ReadLeadingNumber(std::string(400, '9')), inf);
    EXPECT_TRUE(std::isnan(ReadLeadingNumber("nan")));
    EXPECT_TRUE(std::isnan(ReadLeadingNumber("NaN ")));
    // A tiny fraction written out in full is still a (zero) amount, not an overflow.
    EXPECT_EQ(ReadLeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

}  // namespace
