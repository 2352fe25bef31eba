#include "core/currency.h"

#include <cfenv>

std::optional<Currency> Currency::TryFromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double scaled = std::nearbyint(value * static_cast<double>(kScale));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (scaled >= kLimit || scaled < -kLimit) return std::nullopt;
    return FromTicks(static_cast<std::int64_t>(scaled));
}

Currency Currency::FromDouble(double value) {
    if (auto c = TryFromDouble(value)) return *c;
    if (std::isnan(value)) return Currency{};
    return value > 0 ? Max() : Min();
}
