#include "core/format.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string GroupThousands(std::string digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Renders |magnitude| / 10^scale rounded to `decimals` places, half away from zero.
// magnitude is a non-negative integer count of 10^-scale units.
std::string FixedFromScaled(std::uint64_t magnitude, int scale, int decimals, bool group) {
    std::uint64_t divisor = 1;
    for (int i = decimals; i < scale; ++i) divisor *= 10;
    std::uint64_t rounded = magnitude;
    if (divisor > 1) rounded = (magnitude + divisor / 2) / divisor;
    std::uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    const std::uint64_t whole = rounded / unit;
    const std::uint64_t frac = rounded % unit;
    std::string text = std::to_string(whole);
    if (group) text = GroupThousands(text);
    if (decimals > 0) {
        std::string f = std::to_string(frac);
        text += '.' + std::string(static_cast<size_t>(decimals) - f.size(), '0') + f;
    }
    return text;
}

struct Pattern {
    bool dollar = false;
    bool group = false;
    bool percent = false;
    bool thousands = false;
    int decimals = 0;
};

Pattern ParsePattern(std::string_view p) {
    if (p == "$#,##0.00") return {true, true, false, false, 2};
    if (p == "$0.00") return {true, false, false, false, 2};
    if (p == "0.00") return {false, false, false, false, 2};
    if (p == "0.0000") return {false, false, false, false, 4};
    if (p == "0") return {false, false, false, false, 0};
    if (p == "0.0%") return {false, false, true, false, 1};
    if (p == "0,") return {false, false, false, true, 0};
    throw std::invalid_argument("unsupported number format: " + std::string(p));
}

std::string Assemble(bool negative, const Pattern& pat, const std::string& body) {
    std::string out;
    // A value that rounds to zero shows no minus sign.
    bool allZero = true;
    for (char c : body)
        if (c >= '1' && c <= '9') allZero = false;
    if (negative && !allZero) out += '-';
    if (pat.dollar) out += '$';
    out += body;
    if (pat.percent) out += '%';
    return out;
}

// Scale: the value is magnitude * 10^-scale.
std::string FormatScaled(bool negative, std::uint64_t magnitude, int scale, const Pattern& pat) {
    if (pat.percent) scale -= 2;    // times 100
    if (pat.thousands) scale += 3;  // divided by 1000
    while (scale < 0) {
        magnitude *= 10;
        ++scale;
    }
    return Assemble(negative, pat, FixedFromScaled(magnitude, scale, pat.decimals, pat.group));
}

}  // namespace

const char* MonthName(unsigned month) {
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

std::string FormatNumber(Currency value, std::string_view pattern) {
    const Pattern pat = ParsePattern(pattern);
    const std::int64_t t = value.Ticks();
    const std::uint64_t magnitude =
        t < 0 ? static_cast<std::uint64_t>(-(t + 1)) + 1 : static_cast<std::uint64_t>(t);
    return FormatScaled(t < 0, magnitude, 4, pat);
}

std::string FormatNumber(double value, std::string_view pattern) {
    const Pattern pat = ParsePattern(pattern);
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
    // Work in millionths of the value: enough for every pattern's rounding, and it keeps binary
    // noise such as 0.125000000001 from deciding a half.
    const double scaled = std::fabs(value) * 1e6;
    if (scaled >= 9e18) {
        // Beyond the integer range of the exact path: let the C library round the digits.
        double v = std::fabs(value);
        if (pat.percent) v *= 100;
        if (pat.thousands) v /= 1000;
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.*f", pat.decimals, v);
        std::string body = buf;
        const std::size_t point = body.find('.');
        std::string whole = body.substr(0, point);
        if (pat.group) whole = GroupThousands(whole);
        return Assemble(value < 0, pat,
                        whole + (point == std::string::npos ? "" : body.substr(point)));
    }
    const auto magnitude = static_cast<std::uint64_t>(std::llround(scaled));
    return FormatScaled(value < 0, magnitude, 6, pat);
}

std::string FormatDate(Date date, std::string_view pattern) {
    const int y = date.Year();
    const unsigned m = date.Month();
    const unsigned d = date.Day();
    char buf[64];
    if (pattern == "mmmm d, yyyy") {
        std::snprintf(buf, sizeof buf, "%s %u, %d", MonthName(m), d, y);
    } else if (pattern == "mm/dd/yy") {
        std::snprintf(buf, sizeof buf, "%02u/%02u/%02d", m, d, ((y % 100) + 100) % 100);
    } else if (pattern == "ddd m/d/yy") {
        std::snprintf(buf, sizeof buf, "%s %u/%u/%02d", kDays[date.Weekday() - 1], m, d,
                      ((y % 100) + 100) % 100);
    } else if (pattern == "m/d/yyyy") {
        std::snprintf(buf, sizeof buf, "%u/%u/%d", m, d, y);
    } else {
        throw std::invalid_argument("unsupported date format: " + std::string(pattern));
    }
    return buf;
}

std::string FormatGeneralDate(Date date) {
    std::string text = FormatDate(date, "m/d/yyyy");
    const double fraction = date.Serial() - std::floor(date.Serial());
    long seconds = std::lround(fraction * 86400.0);
    if (seconds >= 86400) seconds = 86399;
    if (seconds > 0) {
        const long h = seconds / 3600, mi = (seconds / 60) % 60, s = seconds % 60;
        char buf[32];
        std::snprintf(buf, sizeof buf, " %ld:%02ld:%02ld %s", h % 12 == 0 ? 12 : h % 12, mi, s,
                      h < 12 ? "AM" : "PM");
        text += buf;
    }
    return text;
}

std::string FormatPrice(Currency price, bool pad, int priceStyle) {
    const std::string padText = pad ? "  " : "";
    if (priceStyle != 1) return FormatNumber(price, "0.00") + padText;
    const std::int64_t ticks = price.Ticks();
    const auto q = static_cast<int>(std::nearbyint(static_cast<double>(ticks % 100) / 25.0));
    std::int64_t cents = ticks / 100;
    if (ticks < 0 && ticks % 100 != 0) --cents;  // Int() takes the floor
    std::string text = FormatNumber(Currency::FromTicks(cents * 100), "0.00");
    switch (q) {
        case 0:
            return text + padText;
        case 1:
            return text + "\u00BC";
        case 2:
            return text + "\u00BD";
        case 3:
            return text + "\u00BE";
        default:
            return text;
    }
}
