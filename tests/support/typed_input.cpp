#include "support/typed_input.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/session_state.h"

std::optional<double> TypedNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t afterSign = i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) {
        // The words "inf" and "nan" are for the program to refuse ("info" or "inf5" are not such
        // words); anything else is no number at all.
        std::string word;
        for (size_t k = afterSign;
             k < text.size() && std::isalnum(static_cast<unsigned char>(text[k])); ++k)
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
        if (word == "inf" || word == "infinity" || word == "nan") return std::nullopt;
        return 0.0;
    }
    size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) {
            while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
            end = k;
        }
    }
    const std::string number = text.substr(start, end - start);
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE && std::fabs(value) > 1.0) return std::nullopt;
    return value;
}

std::optional<Currency> DollarsIn(const std::string& message, const std::string& after) {
    size_t at = message.find(after);
    if (at == std::string::npos) return std::nullopt;
    at += after.size();
    bool negative = false;
    if (at < message.size() && message[at] == '-') negative = true, ++at;
    if (at >= message.size() || message[at] != '$') return std::nullopt;
    std::int64_t ticks = 0;
    int decimals = -1;
    for (++at; at < message.size(); ++at) {
        const char c = message[at];
        if (c == ',') continue;
        if (c == '.' && decimals < 0 && at + 1 < message.size() &&
            std::isdigit(static_cast<unsigned char>(message[at + 1]))) {
            decimals = 0;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)) || decimals == 2) break;
        ticks = ticks * 10 + (c - '0');
        if (decimals >= 0) ++decimals;
    }
    if (decimals != 2) return std::nullopt;
    const Currency amount = Currency::FromTicks(ticks * (Currency::kScale / 100));
    return negative ? -amount : amount;
}

TypedAmount ReadTypedAmount(const std::string& text) {
    TypedAmount t;
    t.value = TypedNumber(text);
    if (!t.value || std::fabs(*t.value) >= 1e15) return t;
    const double c = *t.value * 100.0;
    // The box rounds as the number formats do, from millionths of a dollar, so binary noise
    // such as 2.67499999999 still counts as the half it was typed as; a value within half a
    // millionth of a half cent may go either way.
    t.tie = std::fabs(c - std::floor(c) - 0.5) <= 5e-5 * (1.0 + std::fabs(*t.value) * 1e-9);
    t.cents = std::llround(c);
    return t;
}

bool RoundsTo(const TypedAmount& t, Currency a) {
    if (!t.value) return false;
    // Above a trillion a double holds no cents to round: the amount is the value as written.
    if (std::fabs(*t.value) >= 1e12)
        return std::fabs(a.ToDouble() - *t.value) <= std::fabs(*t.value) * 1e-12;
    const std::int64_t cents = a.Ticks() / (Currency::kScale / 100);
    if (a.Ticks() % (Currency::kScale / 100) != 0) return false;
    if (t.tie)
        return cents == static_cast<std::int64_t>(std::floor(*t.value * 100.0)) ||
               cents == static_cast<std::int64_t>(std::ceil(*t.value * 100.0));
    return cents == t.cents;
}

int TypedQuantity(const std::string& text) {
    const size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return 0;
    const size_t e = text.find_last_not_of(" \t");
    const std::string t = text.substr(b, e - b + 1);
    if (t.size() > 6 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
    const long n = std::stol(t);
    return n >= 1 && n <= 32767 ? static_cast<int>(n) : 0;
}

std::optional<AmountOutcome> ExpectedAmountOutcome(const Session& s, int kind,
                                                   const TypedAmount& t) {
    if (!t.value) return AmountOutcome::Refused;
    if (std::fabs(*t.value) >= 9e14) return AmountOutcome::Refused;  // beyond what the box takes
    if (t.tie) return std::nullopt;
    if (t.cents < 0) return AmountOutcome::Refused;
    if (t.cents == 0) return AmountOutcome::Dropped;
    const Currency a = Currency::FromTicks(t.cents * (Currency::kScale / 100));
    // The loan balance to the cent, half a cent up.
    const Currency loan = Currency::FromTicks((s.gcLoanBalance.Ticks() + 50) / 100 * 100);
    switch (kind) {
        case 1:
            return a > s.gcGeneralAccount ? AmountOutcome::Refused : AmountOutcome::Confirmed;
        case 3:
            return a > s.gcLoanLimit - loan ? AmountOutcome::Refused : AmountOutcome::Confirmed;
        case 4:
            return a > s.gcGeneralAccount || a > s.gcLoanBalance ? AmountOutcome::Refused
                                                                 : AmountOutcome::Confirmed;
        default:
            return std::nullopt;
    }
}

const char* BankingConfirmationStart(int kind) {
    switch (kind) {
        case 1:
        case 2:
            return "Are you sure you want to transfer ";
        case 3:
            return "Are you sure you want to borrow ";
        default:
            return "Are you sure you want to pay ";
    }
}
