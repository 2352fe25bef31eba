#include "core/field_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr std::size_t kMaxPlainLength = 13;

bool EndsField(std::string_view text, std::size_t p) {
    return p == text.size() || text[p] == ',' || text[p] == '\r' || text[p] == '\n';
}

// Reads digits and at most one decimal point from text[p], no further than one character past the
// plain length; returns where the reading stopped.
std::size_t ScanDigits(std::string_view text, std::size_t p, PlainDecimal& d) {
    const std::size_t limit = std::min(text.size(), p + kMaxPlainLength + 1);
    d = {0, -1};
    for (; p < limit; ++p) {
        const unsigned digit = static_cast<unsigned char>(text[p]) - unsigned{'0'};
        if (digit < 10) {
            d.digits = d.digits * 10 + digit;
            if (d.decimals >= 0) ++d.decimals;
        } else if (text[p] == '.' && d.decimals < 0) {
            d.decimals = 0;
        } else {
            break;
        }
    }
    return p;
}

// Whether text[start, end) as scanned is a plain number.
bool IsPlain(std::string_view text, std::size_t start, std::size_t end) {
    return end > start && end - start <= kMaxPlainLength && text[start] != '.' &&
           text[end - 1] != '.';
}

}  // namespace

bool ParsePlainDecimal(std::string_view text, PlainDecimal& number) {
    if (ScanDigits(text, 0, number) != text.size() || !IsPlain(text, 0, text.size())) return false;
    number.decimals = std::max(number.decimals, 0);
    return true;
}

std::optional<double> ParseDecimal(std::string_view text) {
    if (text.empty() || text.size() > 40) return std::nullopt;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    double value = 0;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void FieldReader::SkipBlanksAndLineEnds() {
    while (pos_ < text_.size() && IsSpaceOrEol(text_[pos_])) ++pos_;
}

bool FieldReader::NextGeneral(Field& field) {
    if (pos_ >= text_.size()) return false;
    const std::size_t start = pos_;
    const std::size_t end = ScanDigits(text_, start, field.number);
    if (EndsField(text_, end) && IsPlain(text_, start, end)) {
        field.text = text_.substr(start, end - start);
        field.number.decimals = std::max(field.number.decimals, 0);
        field.plain = true;
        pos_ = end;
    } else if (text_[pos_] == '"') {
        const std::size_t close = text_.find('"', pos_ + 1);
        if (close == std::string_view::npos) return false;
        field.text = text_.substr(pos_ + 1, close - pos_ - 1);
        field.plain = ParsePlainDecimal(field.text, field.number);
        pos_ = close + 1;
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    } else {
        while (pos_ < text_.size() && text_[pos_] != ',' && !IsEol(text_[pos_])) ++pos_;
        field.text = text_.substr(start, pos_ - start);
        while (!field.text.empty() && (field.text.back() == ' ' || field.text.back() == '\t'))
            field.text.remove_suffix(1);
        field.plain = ParsePlainDecimal(field.text, field.number);
    }
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    return true;
}
