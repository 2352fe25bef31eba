// The contract-file field reader: plain numbers read eight characters at a time agree with the
// character-by-character reading of the same field, and every other shape falls to the latter.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/field_reader.h"

namespace {

// One edit of a line at a place, of the given kind: the character there replaced by c, taken
// out, or c put in before it.
void EditAt(std::string& line, std::size_t at, char c, unsigned kind) {
    switch (kind) {
        case 0:
            line[at] = c;
            break;
        case 1:
            line.erase(at, 1);
            break;
        default:
            line.insert(at, 1, c);
    }
}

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

// A record line read in one piece gives the numbers its fields read one by one give, and leaves
// the reading where they would; any other line is refused with the position kept. The lines are
// a quote record with random characters replaced, dropped or added.
TEST(FieldReader, LineReadInOnePieceAgreesWithItsFields) {
    const std::string record = "840702,332.25,333.75,329.25,330.75,343.75,27,9791";
    const std::string after = "\r\n840703,330.00,331.25,323.25,323.50,338.00,23,10232\r\n";
    const std::string alphabet = "0123456789.,,\r\n -\"x\x80";
    unsigned seed = 2024;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    int whole = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string line = record;
        // The first line is the record as it is, which must be read whole.
        for (unsigned edits = i == 0 ? 0 : next(4); edits > 0; --edits) {
            const std::size_t at = next(static_cast<unsigned>(line.size()));
            const char c = alphabet[next(static_cast<unsigned>(alphabet.size()))];
            EditAt(line, at, c, next(3));
        }
        SCOPED_TRACE(line);
        // The header before the line, as in a file.
        const std::string text = "DATE,O,H,L,C,CASH,VOL,TOTOI\n" + line + after;
        FieldReader byLine(text), byField(text);
        Field skip;
        for (int k = 0; k < 8; ++k) {
            byLine.Next(skip);
            byField.Next(skip);
        }
        // Past the header's line end, as the loader's test for the end of the file leaves it.
        byLine.AtEnd();
        byField.AtEnd();
        PlainDecimal numbers[8];
        const bool taken = byLine.NextPlainLine<8>([&](const PlainDecimal(&n)[8]) {
            std::copy(std::begin(n), std::end(n), numbers);
            return true;
        });
        if (i == 0) {
            EXPECT_TRUE(taken);
        }
        if (taken) {
            ++whole;
            for (int k = 0; k < 8; ++k) {
                Field f;
                ASSERT_TRUE(byField.Next(f));
                ASSERT_TRUE(f.plain) << k;
                EXPECT_EQ(f.number, numbers[k]) << k;
            }
        } else {
            ++refused;
        }
        // Either way both readings go on from the same place.
        Field a, b;
        for (int k = 0; k < 9; ++k) {
            ASSERT_EQ(byLine.Next(a), byField.Next(b));
            ASSERT_EQ(a.text, b.text) << k;
        }
    }
    // Both outcomes came up often enough to mean something.
    EXPECT_GT(whole, 2000);
    EXPECT_GT(refused, 2000);
}

// Lines of plain numbers of every length from one to seven characters, with a point in any
// place between two digits or none, in every field: the line read in one piece takes them all and
// gives each the number the field-by-field reading gives.
TEST(FieldReader, EveryPlainFieldShapeReadsAsItsField) {
    unsigned seed = 1985;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int i = 0; i < 5000; ++i) {
        std::string line;
        for (int k = 0; k < 8; ++k) {
            const unsigned length = 1 + next(7);
            const unsigned point = next(length);  // none when first or last
            for (unsigned c = 0; c < length; ++c)
                line +=
                    c == point && c > 0 && c + 1 < length ? '.' : static_cast<char>('0' + next(10));
            line += k < 7 ? "," : "\r\n";
        }
        SCOPED_TRACE(line);
        // Lines after it, as in a file: the line's reading looks 64 characters ahead.
        const std::string text =
            "DATE,O,H,L,C,CASH,VOL,TOTOI\n" + line +
            "840703,1,2,3,4,5,6,7\n840705,1,2,3,4,5,6,7\n840706,1,2,3,4,5,6,7\n";
        FieldReader byLine(text), byField(text);
        Field skip;
        for (int k = 0; k < 8; ++k) {
            byLine.Next(skip);
            byField.Next(skip);
        }
        byLine.AtEnd();
        PlainDecimal numbers[8];
        ASSERT_TRUE(byLine.NextPlainLine<8>([&](const PlainDecimal(&n)[8]) {
            std::copy(std::begin(n), std::end(n), numbers);
            return true;
        }));
        for (int k = 0; k < 8; ++k) {
            Field f;
            ASSERT_TRUE(byField.Next(f));
            ASSERT_TRUE(f.plain) << k;
            EXPECT_EQ(f.number, numbers[k]) << k;
        }
        // Both go on at the next line's date.
        Field a, b;
        ASSERT_TRUE(byLine.Next(a));
        ASSERT_TRUE(byField.Next(b));
        EXPECT_EQ(a.text, "840703");
        EXPECT_EQ(b.text, "840703");
    }
}

// A file's lines read in one piece where they can, and field by field where not, as the loader
// reads them, give what the field-by-field reading of the whole file gives. Most lines keep the
// shape of the line before them with other digits, which the reading in one piece takes at the
// places that line's fields had; the others differ from it by a character changed, dropped or
// added, or are of another shape altogether, and must not be taken for it.
TEST(FieldReader, LinesAfterOneAnotherReadInOnePieceAgreeWithTheirFields) {
    const std::string shapes[] = {"840702,332.25,333.75,329.25,330.75,343.75,27,9791",
                                  "920102,37.775,38.325,37.650,37.800,37.650,0,195",
                                  "900904,2.9,3,29.5,3.025,301.2,1234567,12"};
    // Every line keeps its eight fields, so the two readings meet at each line's start.
    const std::string alphabet = "0123456789.. -+x\x80";
    unsigned seed = 1990;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    std::string text = "DATE,O,H,L,C,CASH,VOL,TOTOI\r\n";
    std::string line = shapes[0];
    for (int i = 0; i < 6000; ++i) {
        if (next(8) == 0) line = shapes[next(3)];
        std::string changed = line;
        for (char& c : changed) {
            if (c >= '0' && c <= '9' && next(2) == 0) c = static_cast<char>('0' + next(10));
        }
        // One line in four is changed in its shape too.
        if (next(4) == 0) {
            std::size_t at = next(static_cast<unsigned>(changed.size()));
            while (changed[at] == ',') ++at;
            const char c = alphabet[next(static_cast<unsigned>(alphabet.size()))];
            EditAt(changed, at, c, next(3));
        }
        text += changed + (next(2) == 0 ? "\r\n" : "\n");
    }
    FieldReader byLine(text), byField(text);
    int whole = 0;
    for (int row = 0; !byField.AtEnd(); ++row) {
        SCOPED_TRACE(row);
        ASSERT_FALSE(byLine.AtEnd());
        PlainDecimal numbers[8];
        const bool taken = byLine.NextPlainLine<8>([&](const PlainDecimal(&n)[8]) {
            std::copy(std::begin(n), std::end(n), numbers);
            return true;
        });
        whole += taken ? 1 : 0;
        for (int k = 0; k < 8; ++k) {
            Field a, b;
            const bool read = byField.Next(b);
            if (taken) {
                ASSERT_TRUE(read && b.plain) << k;
                EXPECT_EQ(b.number, numbers[k]) << k;
            } else {
                ASSERT_EQ(byLine.Next(a), read) << k;
                ASSERT_EQ(a.text, b.text) << k;
            }
        }
    }
    EXPECT_TRUE(byLine.AtEnd());
    EXPECT_GT(whole, 3000);
}

}  // namespace
