#pragma once
// Sequential input of comma-separated fields over a file's text held in one buffer: fields end at
// a comma or a line end, blanks around a field are dropped, and a field may be enclosed in double
// quotes. A field is a view into the text, which must outlive the reader. Plain numbers, nearly
// every field of a contract file, are read as they are found.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

// The common shape of a quote's number, read without floating point: up to 13 characters of
// digits with at most one decimal point between digits.
struct PlainDecimal {
    std::int64_t digits;  // the number times ten to the power of decimals
    int decimals;
    bool operator==(const PlainDecimal&) const = default;
};

// Plain values, not optionals: the loader reads a few of these per field, and a flag stored beside
// a value and then loaded with it costs more than the rest of the reading.
struct Field {
    std::string_view text;
    bool plain = false;  // the text is a plain number, whose value is in number
    PlainDecimal number{};
};

// False when the text is not a plain number.
bool ParsePlainDecimal(std::string_view text, PlainDecimal& number);

// The general reading of a number: an optional sign, digits and at most one decimal point, up to
// 40 characters. For a plain number it gives the nearest double of the same value.
std::optional<double> ParseDecimal(std::string_view text);

class FieldReader {
  public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    // True when only blanks and line ends remain.
    bool AtEnd();
    // False when the text ends before the field or inside an unclosed quote.
    bool Next(Field& field) {
        // Blanks, and line ends left over from the previous record, come before a field.
        if (pos_ < text_.size() && IsSpaceOrEol(text_[pos_])) SkipBlanksAndLineEnds();
        return NextPlainWord(field) || NextGeneral(field);
    }

  private:
    static bool IsEol(char c) { return c == '\r' || c == '\n'; }
    static bool IsSpaceOrEol(char c) { return c == ' ' || c == '\t' || IsEol(c); }

    // Eight characters at a time, the first in the lowest byte: a plain number of up to seven
    // characters ending at a comma or a line end is found and converted without a branch per
    // character. False leaves the position where it was.
    bool NextPlainWord(Field& field) {
        if constexpr (std::endian::native != std::endian::little) return false;
        if (text_.size() - pos_ < 8) return false;
        std::uint64_t w;
        std::memcpy(&w, text_.data() + pos_, sizeof w);
        int end = FirstNonDigit(w);
        int point = 8;
        if (end < 8 && ((w >> (8 * end)) & 0xFF) == '.') {
            point = end;
            end = FirstNonDigit((w & ~(0xFFull << (8 * point))) | (0x30ull << (8 * point)));
        }
        if (end == 0 || end == 8 || point == 0 || point + 1 == end) return false;
        const char stop = text_[pos_ + static_cast<std::size_t>(end)];
        if (stop != ',' && !IsEol(stop)) return false;
        if (point == 8) {
            field.number = PlainDecimal{DigitsOf(w, 0, end), 0};
        } else {
            const int decimals = end - point - 1;
            field.number = PlainDecimal{
                DigitsOf(w, 0, point) * kPowersOfTen[decimals] + DigitsOf(w, point + 1, decimals),
                decimals};
        }
        field.plain = true;
        field.text = text_.substr(pos_, static_cast<std::size_t>(end));
        pos_ += static_cast<std::size_t>(end) + (stop == ',' ? 1 : 0);
        return true;
    }

    static constexpr std::uint64_t kEachByte = 0x0101010101010101;
    static constexpr std::int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

    // The position of the first byte that is not a digit, or 8. The bytes before it are digits,
    // which carry nothing into it, so its test is exact.
    static int FirstNonDigit(std::uint64_t w) {
        const std::uint64_t flags =
            ((w + 0x46 * kEachByte) | (w - 0x30 * kEachByte)) & (0x80 * kEachByte);
        return flags == 0 ? 8 : std::countr_zero(flags) / 8;
    }

    // The value of the k digits (1 to 7) from byte a on: they are moved to the top of the word
    // behind '0's and the eight digits are combined pairwise.
    static std::int64_t DigitsOf(std::uint64_t w, int a, int k) {
        std::uint64_t v = ((w >> (8 * a)) << (8 * (8 - k))) | ((0x30 * kEachByte) >> (8 * k));
        v = ((v & 0x0F0F0F0F0F0F0F0F) * 2561) >> 8;
        v = ((v & 0x00FF00FF00FF00FF) * 6553601) >> 16;
        return static_cast<std::int64_t>(((v & 0x0000FFFF0000FFFF) * 42949672960001) >> 32);
    }

    bool NextGeneral(Field& field);
    void SkipBlanksAndLineEnds();

    std::string_view text_;
    std::size_t pos_ = 0;
};
