// The contract-file field reader: plain numbers read eight characters at a time agree with the
// character-by-character reading of the same field, and every other shape falls to the latter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/field_reader.h"

namespace {

// The fields are views into text, which the caller keeps.
std::vector<Field> ReadAll(std::string_view text) {
    FieldReader reader(text);
    std::vector<Field> fields;
    Field f;
    while (reader.Next(f)) fields.push_back(f);
    return fields;
}

// The field, read once where eight characters follow it and once with a blank before its comma,
// which the word-at-a-time reading leaves to the general one.
TEST(FieldReader, PlainNumbersReadTheSameByWordAndByCharacter) {
    const struct {
        const char* text;
        bool plain;
        PlainDecimal number;
    } cases[] = {
        {"250.25", true, {25025, 2}},
        {"0", true, {0, 0}},
        {"7", true, {7, 0}},
        {"1234567", true, {1234567, 0}},
        {"12345678", true, {12345678, 0}},
        {"1.234567", true, {1234567, 6}},
        {"65.275", true, {65275, 3}},
        {"0250.25", true, {25025, 2}},
        {"991231", true, {991231, 0}},
        {"9000000000000", true, {9000000000000, 0}},
        {"250.", false, {}},
        {".25", false, {}},
        {"2.5.0", false, {}},
        {"+250", false, {}},
        {"-250", false, {}},
        {"2.5e2", false, {}},
        {"25a", false, {}},
        {"99999999999999", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        for (const std::string& file : {text + ",00000000,1\r\n", text + " ,00000000,1\r\n",
                                        "\"" + text + "\",00000000\r\n", "1," + text}) {
            const auto fields = ReadAll(file);
            const Field& f = file[0] == '1' && file[1] == ',' ? fields.at(1) : fields.at(0);
            EXPECT_EQ(f.text, text);
            EXPECT_EQ(f.plain, c.plain);
            if (c.plain && f.plain) {
                EXPECT_EQ(f.number, c.number);
            }
        }
    }
}

TEST(FieldReader, FieldsAndRecordsOfAFile) {
    const auto fields = ReadAll(" DATE , \"OPEN\" ,,x y\r\n\r\n850304,249.5,\n");
    ASSERT_EQ(fields.size(), 6u);
    const char* texts[] = {"DATE", "OPEN", "", "x y", "850304", "249.5"};
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].text, texts[i]) << i;
    EXPECT_TRUE(fields[4].plain);
    EXPECT_FALSE(fields[2].plain);

    FieldReader unclosed("\"850304,1");
    Field f;
    EXPECT_FALSE(unclosed.Next(f));
}

}  // namespace
