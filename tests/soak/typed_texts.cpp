#include "soak/typed_texts.h"

#include "core/format.h"

namespace {

std::string Cents(Currency c) {
    return FormatNumber(c, "0.00");
}

const char* const kNonsenseAmounts[] = {
    "",         "   ",     "abc",   "12abc", "$100",     "1,500",
    "1,500.00", "12.345",  "0.005", "0.004", "-5",       "-0.01",
    "+25",      "1e3",     "2.5E2", "1e-2",  "1e",       "1e+",
    "nan",      "NaN",     "inf",   "-inf",  "infinity", "9e14",
    "8.99e14",  "1e15",    "1e308", "1e400", "-1e400",   "999999999999999999999",
    "0",        "0.00",    ".5",    "5.",    " 12 ",     "1 000",
    "\t7",      "--3",     "+-3",   "0x10",  "1e5000",   "1.2.3",
    "٣",        "\xff\xfe"};

const char* const kNonsenseQuantities[] = {
    "",    "abc", "0",   "-1", "1.5",  "2.0", "100",   "101",  "32768", "65536", "99999999999",
    " 3 ", "3 ",  "1e2", "+2", "0x10", "٣",   "1,000", "\xff", "00002"};

}  // namespace

int Pick(SoakRandom& rng, int n) {
    return n <= 1 ? 0 : static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng));
}

bool Chance(SoakRandom& rng, double p) {
    return std::uniform_real_distribution<double>(0, 1)(rng) < p;
}

std::string RandomAmountText(SoakRandom& rng, const std::vector<Currency>& nearby) {
    switch (Pick(rng, 6)) {
        case 0:
        case 1:
            return std::to_string(1 + Pick(rng, 5000));
        case 2: {
            const int cents = Pick(rng, 1000000);
            return std::to_string(cents / 100) + "." + std::to_string(cents % 100 / 10) +
                   std::to_string(cents % 10);
        }
        case 3:
            if (!nearby.empty()) {
                const Currency target =
                    nearby[static_cast<size_t>(Pick(rng, static_cast<int>(nearby.size())))];
                const Currency cent = Currency::FromTicks(Currency::kScale / 100);
                const Currency off[] = {Currency(), cent, -cent};
                return Cents(target + off[Pick(rng, 3)]);
            }
            [[fallthrough]];
        default:
            return kNonsenseAmounts[Pick(rng, static_cast<int>(std::size(kNonsenseAmounts)))];
    }
}

std::string RandomQuantityText(SoakRandom& rng) {
    if (Chance(rng, 0.8)) return std::to_string(1 + Pick(rng, Chance(rng, 0.8) ? 4 : 40));
    return kNonsenseQuantities[Pick(rng, static_cast<int>(std::size(kNonsenseQuantities)))];
}
