#include "trading/quotes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/format.h"
#include "core/session_state.h"

namespace {

constexpr int kVolatilityReturns = 20;
constexpr double kTradingDaysPerYear = 255.0;
constexpr double kDaysPerYear = 365.0;
// Premium ticks are counted in 1/800 dollar (1/8 cent).
constexpr double kTicksPerDollar = 800.0;

const tPrice& Quote(const Session& s, int contract, int day) {
    return s.gtPrice[static_cast<std::size_t>(contract)][static_cast<std::size_t>(day)];
}

int QuoteCount(const Session& s, int contract) {
    if (contract < 0 || contract >= MAX_CONTRACTS) return 0;
    const int days = s.giContractDays[static_cast<std::size_t>(contract)];
    const int stored = static_cast<int>(s.gtPrice[static_cast<std::size_t>(contract)].size()) - 1;
    return std::clamp(days, 0, stored);
}

double Intrinsic(double forward, double strike, int kind) {
    return kind == TYPE_CALL ? std::max(forward - strike, 0.0) : std::max(strike - forward, 0.0);
}

}  // namespace

Currency LastPriceOn(const Session& s, int contract, Date day) {
    const Currency none = Currency(-1);
    const int days = QuoteCount(s, contract);
    int found = 0;
    for (int d = 1; d <= days; ++d) {
        if (Quote(s, contract, d).vDate >= day) {
            found = d;
            break;
        }
    }
    if (found == 0) return none;
    // On a day the contract did not trade (a weekend, an exchange holiday) its price is the last
    // one the market made before it, never the next day's, which nobody knew yet.
    int from = found;
    if (found > 1 && Quote(s, contract, found).vDate > day) from = found - 1;
    for (int d = from; d >= 1; --d) {
        if (Quote(s, contract, d).cClose > Currency()) return Quote(s, contract, d).cClose;
    }
    // Nothing settled yet: a position is better valued at the first settlement the market printed
    // than at zero, which would show the whole contract value as lost.
    for (int d = from + 1; d <= days; ++d) {
        if (Quote(s, contract, d).cClose > Currency()) return Quote(s, contract, d).cClose;
    }
    return none;
}

Currency LastPrice(const Session& s, int contract) {
    return LastPriceOn(s, contract, s.gvDateLatest);
}

double HistoricalVolatility(const Session& s) {
    const int contract = s.giContract;
    const int latest = s.giDayLatest;
    if (latest < 1 || latest > QuoteCount(s, contract)) return kDefaultVolatility;
    std::array<double, kVolatilityReturns> returns{};
    int count = 0;
    for (int i = 1; i <= kVolatilityReturns && latest - i >= 1; ++i) {
        const Currency later = Quote(s, contract, latest - i + 1).cClose;
        const Currency earlier = Quote(s, contract, latest - i).cClose;
        if (later <= Currency() || earlier <= Currency()) continue;  // no settlement that day
        returns[static_cast<std::size_t>(count++)] =
            std::log(later.ToDouble() / earlier.ToDouble());
    }
    if (count < 2) return kDefaultVolatility;
    const auto n = static_cast<double>(count);
    double sum = 0.0;
    for (int i = 0; i < count; ++i) sum += returns[static_cast<std::size_t>(i)];
    const double mean = sum / n;
    double squares = 0.0;
    for (int i = 0; i < count; ++i) {
        const double r = returns[static_cast<std::size_t>(i)];
        squares += (r - mean) * (r - mean);
    }
    return std::sqrt(squares / (n - 1)) * std::sqrt(kTradingDaysPerYear);
}

PremiumModel MakePremiumModel(const Session& s) {
    return {HistoricalVolatility(s), s.gcLoanRate.ToDouble(), s.Commodity().iPremiumTick};
}

double YearsToLastQuote(const Session& s, int contract) {
    if (contract < 0 || contract >= MAX_CONTRACTS) return 0.0;
    const Date last = s.gvContractLast[static_cast<std::size_t>(contract)];
    return (std::floor(last.Serial()) - std::floor(s.gvDateLatest.Serial())) / kDaysPerYear;
}

double BlackPremium(double forward, double strike, double years, double sigma, double rate,
                    int kind) {
    if (kind != TYPE_PUT && kind != TYPE_CALL) return 0.0;
    // A contract on its last day (or past it) has no time left to price; the model has always
    // priced it as one year on a futures price of 1.
    if (years <= 0.0 || forward < 0.0) {
        years = 1.0;
        forward = 1.0;
    }
    const double discount = std::exp(-rate * years);
    const double spread = sigma * std::sqrt(years);
    if (!(spread > 0.0) || !std::isfinite(spread) || !(strike > 0.0)) {
        // No uncertainty left: the option is worth what exercising it would bring, discounted.
        const double value = discount * Intrinsic(forward, strike, kind);
        return std::isfinite(value) ? value : 0.0;
    }
    const double d1 = (std::log(forward / strike) + sigma * sigma * years / 2) / spread;
    const double d2 = (std::log(forward / strike) - sigma * sigma * years / 2) / spread;
    double p = 0.0;
    if (kind == TYPE_CALL) {
        p = discount * (forward * NormalCdf(d1) - strike * NormalCdf(d2));
    } else {
        p = -discount * (forward * NormalCdf(-d1) - strike * NormalCdf(-d2));
    }
    return std::isfinite(p) ? p : 0.0;
}

Currency RoundPremiumToTick(double premium, int premiumTick) {
    if (premiumTick < 1) premiumTick = 1;
    // The sum behind the normal distribution is a staircase, so a far out-of-the-money premium
    // can come out a hair below zero; nobody is paid to buy an option.
    if (!std::isfinite(premium) || premium <= 0.0) return Currency();
    // Kept far inside 64 bits; real premiums are a few thousand ticks.
    constexpr double kMostTicks = 1e12;
    const double ticks =
        std::min(std::nearbyint(premium * kTicksPerDollar / premiumTick), kMostTicks);
    const auto eighths = static_cast<std::int64_t>(ticks) * premiumTick;
    // eighths / 800 dollars in ten-thousandths is eighths * 25 / 2; an odd product is a half.
    const std::int64_t twice = eighths * 25;
    std::int64_t units = twice / 2;
    if (twice % 2 != 0 && units % 2 != 0) ++units;
    return Currency::FromTicks(units);
}

Currency OptionPremium(const Session& s, const PremiumModel& model, int contract,
                       Currency futuresPrice, int kind, Currency strike) {
    const double p = BlackPremium(futuresPrice.ToDouble(), strike.ToDouble(),
                                  YearsToLastQuote(s, contract), model.sigma, model.rate, kind);
    return RoundPremiumToTick(p, model.premiumTick);
}

Currency OptionPremium(const Session& s, int contract, Currency futuresPrice, int kind,
                       Currency strike) {
    return OptionPremium(s, MakePremiumModel(s), contract, futuresPrice, kind, strike);
}

double OptionPremiumUnrounded(const Session& s, int contract, Currency futuresPrice, int kind,
                              Currency strike) {
    const PremiumModel model = MakePremiumModel(s);
    return BlackPremium(futuresPrice.ToDouble(), strike.ToDouble(), YearsToLastQuote(s, contract),
                        model.sigma, model.rate, kind);
}

std::string FormatPrice(const Session& s, Currency price, bool pad) {
    return FormatPrice(price, pad, s.Commodity().iPriceStyle);
}
