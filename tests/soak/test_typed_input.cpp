// The harness's own reading of typed text against the program's readers: where they part, one
// of them misreads the student.

#include <gtest/gtest.h>

#include <cmath>

#include "accounts/amount_reader.h"
#include "support/typed_input.h"
#include "trading/order_entry.h"

namespace {

TEST(TypedInput, AmountsReadAsTheProgramReadsThem) {
    const struct {
        const char* text;
        double value;  // NAN: no finite number
    } cases[] = {{"", 0},       {"abc", 0},         {"1,500", 1},   {" 12.345", 12.345},
                 {"-5", -5},    {"+2.5E2", 250},    {"1e", 1},      {"1e+", 1},
                 {".5", 0.5},   {"5.", 5},          {"1.2.3", 1.2}, {"0x10", 0},
                 {"--3", 0},    {"info", 0},        {"inf5", 0},    {".inf", 0},
                 {"inf", NAN},  {"-Infinity", NAN}, {"nan", NAN},   {"1e400", NAN},
                 {"1e-400", 0}, {"\t7", 7},         {"1 000", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto mine = TypedNumber(c.text);
        const double program = ReadLeadingNumber(c.text);
        if (std::isnan(c.value)) {
            EXPECT_FALSE(mine.has_value());
            EXPECT_FALSE(std::isfinite(program));
        } else {
            ASSERT_TRUE(mine.has_value());
            EXPECT_DOUBLE_EQ(*mine, c.value);
            EXPECT_DOUBLE_EQ(program, c.value);
        }
    }
}

TEST(TypedInput, QuantitiesReadAsTheOrderFormReadsThem) {
    const struct {
        const char* text;
        int contracts;
    } cases[] = {{"", 0},    {"0", 0},     {"1", 1},      {" 3 ", 3},       {"00002", 2},
                 {"1.5", 0}, {"-1", 0},    {"+2", 0},     {"32767", 32767}, {"32768", 0},
                 {"1e2", 0}, {"1,000", 0}, {"0000001", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TypedQuantity(c.text), c.contracts);
        EXPECT_EQ(ParseOrderQuantity(c.text), c.contracts);
    }
}

TEST(TypedInput, ConfirmedDollarsAreFoundInTheirMessage) {
    const std::string start = "Are you sure you want to borrow ";
    EXPECT_EQ(DollarsIn(start + "$1,234.56?", start), Currency::FromDouble(1234.56));
    EXPECT_EQ(DollarsIn(start + "-$0.01?", start), Currency::FromDouble(-0.01));
    EXPECT_FALSE(DollarsIn(start + "$12?", start).has_value());
    EXPECT_FALSE(DollarsIn("You have only $5.00 in your account.", start).has_value());
}

TEST(TypedInput, HalfCentsMayRoundEitherWayAndNothingElseMay) {
    EXPECT_TRUE(RoundsTo(ReadTypedAmount("12.346"), Currency::FromDouble(12.35)));
    EXPECT_FALSE(RoundsTo(ReadTypedAmount("12.346"), Currency::FromDouble(12.34)));
    EXPECT_TRUE(RoundsTo(ReadTypedAmount("0.005"), Currency::FromDouble(0.01)));
    EXPECT_TRUE(RoundsTo(ReadTypedAmount("0.005"), Currency()));
    EXPECT_FALSE(RoundsTo(ReadTypedAmount("0.005"), Currency::FromDouble(0.02)));
    EXPECT_FALSE(RoundsTo(ReadTypedAmount("5"), Currency::FromDouble(5.0001)));
}

}  // namespace
