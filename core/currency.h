#pragma once
// Money, prices and rates: a signed count of ten-thousandths, so sums and differences stay exact.
// Products with quantities and all model arithmetic go through double and come back rounded.

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

class Currency {
  public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    // Whole units (dollars, units of quantity).
    constexpr Currency(int whole) : ticks_(static_cast<std::int64_t>(whole) * kScale) {}
    constexpr Currency(long whole) : ticks_(static_cast<std::int64_t>(whole) * kScale) {}

    static constexpr Currency FromTicks(std::int64_t ticks) {
        Currency c;
        c.ticks_ = ticks;
        return c;
    }
    // Rounds to the nearest ten-thousandth, halves to even, as a currency conversion does.
    // Values outside the representable range saturate; use TryFromDouble to detect them.
    static Currency FromDouble(double value);
    static std::optional<Currency> TryFromDouble(double value);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr double ToDouble() const { return static_cast<double>(ticks_) / kScale; }

    constexpr Currency operator-() const { return FromTicks(-ticks_); }
    constexpr Currency operator+(Currency o) const { return FromTicks(ticks_ + o.ticks_); }
    constexpr Currency operator-(Currency o) const { return FromTicks(ticks_ - o.ticks_); }
    constexpr Currency& operator+=(Currency o) {
        ticks_ += o.ticks_;
        return *this;
    }
    constexpr Currency& operator-=(Currency o) {
        ticks_ -= o.ticks_;
        return *this;
    }
    // Currency times currency: computed in double and rounded back, as the money arithmetic does.
    Currency operator*(Currency o) const { return FromDouble(ToDouble() * o.ToDouble()); }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;

  private:
    std::int64_t ticks_ = 0;
};

// A quantity times a price, the usual way money is made from a price.
inline Currency operator*(long quantity, Currency price) {
    return Currency::FromDouble(static_cast<double>(quantity) * price.ToDouble());
}
