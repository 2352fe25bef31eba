// A short run of the random-play soak: one program run for each commodity, every step checked.

#include <gtest/gtest.h>

#include "core/session_state.h"
#include "soak/season_player.h"

namespace {

// A seed whose first season is of the commodity (the seasons are listed commodity by commodity).
std::uint64_t FirstSeedOf(int commodity, std::uint64_t k) {
    const auto& all = AllSeasonChoices();
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t i = 0; i < all.size(); ++i)
        if (all[i].commodity == commodity) seeds.push_back(i);
    return seeds[k % seeds.size()] + all.size() * (k / seeds.size());
}

class SoakTest : public ::testing::TestWithParam<int> {};

TEST_P(SoakTest, SeasonsOfRandomPlayKeepEveryInvariant) {
    SoakOptions options;
    options.dataPath = FARMRISK_DATA_DIR;
    SoakTally tally;
    for (std::uint64_t k = 0; k < 4; ++k)
        PlayProgram(FirstSeedOf(GetParam(), 5 * k + 3), options, tally);
    for (const auto& f : tally.failures) ADD_FAILURE() << f;
    // The run has to have played the game, not just started it.
    EXPECT_GE(tally.seasons, 4);
    EXPECT_GT(tally.daySteps, 300);
    EXPECT_GT(tally.ordersExecuted, 0);
    EXPECT_GT(tally.bankingMoves, 0);
    EXPECT_GT(tally.checks, tally.actions);
}

INSTANTIATE_TEST_SUITE_P(EveryCommodity, SoakTest,
                         ::testing::Values(CORN, SOYBEANS, WHEAT, LIVE_CATTLE, LIVE_HOGS));

}  // namespace
