#pragma once
// Money, prices and rates: a signed count of ten-thousandths, so sums and differences stay exact.
// Products with quantities and all model arithmetic go through double and come back rounded.

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

// Every operation is checked: a result beyond the representable range (about $922 trillion either
// way) saturates at that limit instead of wrapping round, just as a conversion from a double too
// large for it does. No real price, quantity or account comes near it: a contract at the dearest
// price a contract file may hold is worth a hundred-millionth of it. A sum that reached it anyway
// shows as the limit, never as a fortune turned into a debt.
class Currency {
  public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    // Whole units (dollars, units of quantity).
    constexpr Currency(int whole) : ticks_(static_cast<std::int64_t>(whole) * kScale) {}
    constexpr Currency(long whole) : ticks_(Times(whole, kScale)) {}

    static constexpr Currency FromTicks(std::int64_t ticks) {
        Currency c;
        c.ticks_ = ticks;
        return c;
    }
    static constexpr Currency Max() { return FromTicks(kMaxTicks); }
    static constexpr Currency Min() { return FromTicks(kMinTicks); }
    // Rounds to the nearest ten-thousandth, halves to even, as a currency conversion does.
    // Values outside the representable range saturate; use TryFromDouble to detect them.
    static Currency FromDouble(double value);
    static std::optional<Currency> TryFromDouble(double value);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr double ToDouble() const { return static_cast<double>(ticks_) / kScale; }

    constexpr Currency operator-() const {
        return FromTicks(ticks_ == kMinTicks ? kMaxTicks : -ticks_);
    }
    constexpr Currency operator+(Currency o) const {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(ticks_, o.ticks_, &sum)) return o.ticks_ > 0 ? Max() : Min();
        return FromTicks(sum);
    }
    constexpr Currency operator-(Currency o) const {
        std::int64_t difference = 0;
        if (__builtin_sub_overflow(ticks_, o.ticks_, &difference))
            return o.ticks_ < 0 ? Max() : Min();
        return FromTicks(difference);
    }
    constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
    // n whole times this amount, exact (a grid of whole price steps).
    constexpr Currency Multiple(std::int64_t n) const { return FromTicks(Times(ticks_, n)); }
    // Currency times currency: computed in double and rounded back, as the money arithmetic does.
    Currency operator*(Currency o) const { return FromDouble(ToDouble() * o.ToDouble()); }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;

  private:
    static constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int64_t kMinTicks = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t Times(std::int64_t a, std::int64_t b) {
        std::int64_t product = 0;
        if (__builtin_mul_overflow(a, b, &product))
            return (a < 0) != (b < 0) ? kMinTicks : kMaxTicks;
        return product;
    }

    std::int64_t ticks_ = 0;
};

// A quantity times a price, the usual way money is made from a price.
inline Currency operator*(long quantity, Currency price) {
    return Currency::FromDouble(static_cast<double>(quantity) * price.ToDouble());
}
