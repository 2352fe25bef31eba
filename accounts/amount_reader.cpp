#include "accounts/amount_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// "inf", "infinity" or "nan" at pos, ending at the text's end or at a character that is no letter
// or digit ("info" is not a word of this kind).
bool WordAt(std::string_view text, size_t pos, std::string_view word) {
    if (text.size() - pos < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[pos + k])) != word[k]) return false;
    const size_t end = pos + word.size();
    return end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
}

double NonFiniteWord(std::string_view text, size_t pos, bool negative) {
    if (WordAt(text, pos, "inf") || WordAt(text, pos, "infinity"))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (WordAt(text, pos, "nan")) return std::numeric_limits<double>::quiet_NaN();
    return 0.0;
}

// The pieces of a leading number, each as the text that was read.
struct NumberText {
    bool negative = false;
    std::string integer;   // digits before the decimal point
    std::string fraction;  // digits after it
    long exponent = 0;     // clamped well inside the range of long
};

// Reads digits from pos into out; returns the position after them.
size_t ReadDigits(std::string_view text, size_t pos, std::string& out) {
    while (pos < text.size() && IsDigit(text[pos])) out += text[pos++];
    return pos;
}

// An exponent is taken only when "e" (or "E"), an optional sign and at least one digit follow.
size_t ReadExponent(std::string_view text, size_t pos, long& exponent) {
    if (pos >= text.size() || (text[pos] != 'e' && text[pos] != 'E')) return pos;
    size_t p = pos + 1;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    if (p >= text.size() || !IsDigit(text[p])) return pos;
    long value = 0;
    for (; p < text.size() && IsDigit(text[p]); ++p)
        if (value < 1'000'000) value = value * 10 + (text[p] - '0');
    exponent = negative ? -value : value;
    return p;
}

// The number's value; beyond the range of double it is infinity, below it zero.
double ValueOf(const NumberText& n) {
    const std::string digits = (n.integer.empty() ? "0" : n.integer) + "." +
                               (n.fraction.empty() ? "0" : n.fraction) + "e" +
                               std::to_string(n.exponent);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Decimal order of magnitude: the integer digits after leading zeros, or the zeros that
        // open the fraction, shifted by the exponent.
        const size_t lead = n.integer.find_first_not_of('0');
        long order = lead != std::string::npos
                         ? static_cast<long>(n.integer.size() - lead)
                         : -static_cast<long>(n.fraction.find_first_not_of('0'));
        order += n.exponent;
        value = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return n.negative ? -value : value;
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    NumberText n;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        n.negative = text[pos++] == '-';
    const size_t start = pos;
    pos = ReadDigits(text, pos, n.integer);
    if (pos < text.size() && text[pos] == '.') pos = ReadDigits(text, pos + 1, n.fraction);
    if (n.integer.empty() && n.fraction.empty()) return NonFiniteWord(text, start, n.negative);
    ReadExponent(text, pos, n.exponent);
    return ValueOf(n);
}
