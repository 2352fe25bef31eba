// farmrisk-soak: plays program runs of random seasons and checks the money and state invariants
// after every step. Usage:
//   farmrisk-soak [--first-seed N] [--seeds N] [--seasons N] [--data DIR] [--max-actions N]
// Runs seeds first-seed, first-seed + 1, ... until both the seed count and the season count are
// reached; prints the tally and every broken invariant; exits with 1 when anything broke.

#include <cstdlib>
#include <iostream>
#include <string>

#include "soak/season_player.h"

namespace {

int Usage() {
    std::cerr << "usage: farmrisk-soak [--first-seed N] [--seeds N] [--seasons N] [--data DIR] "
                 "[--max-actions N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    options.dataPath = FARMRISK_DATA_DIR;
    unsigned long long first = 1;
    long seeds = 1, seasons = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--first-seed")
            first = std::strtoull(value.c_str(), nullptr, 10);
        else if (arg == "--seeds")
            seeds = std::strtol(value.c_str(), nullptr, 10);
        else if (arg == "--seasons")
            seasons = std::strtol(value.c_str(), nullptr, 10);
        else if (arg == "--max-actions")
            options.maxActionsPerSeason = std::atoi(value.c_str());
        else if (arg == "--data")
            options.dataPath = value.back() == '/' ? value : value + "/";
        else
            return Usage();
    }
    SoakTally tally;
    for (unsigned long long seed = first;
         static_cast<long>(seed - first) < seeds || tally.seasons < seasons; ++seed) {
        SoakTally run;
        PlayProgram(seed, options, run);
        for (const auto& f : run.failures) std::cout << "BROKEN: " << f << "\n" << std::flush;
        tally.Add(run);
        if (tally.programs % 100 == 0)
            std::cerr << "seed " << seed << ": " << tally.seasons << " seasons, "
                      << tally.failures.size() << " broken\n";
    }
    std::cout << "seeds " << first << ".."
              << first + static_cast<unsigned long long>(tally.programs) - 1 << ": programs "
              << tally.programs << ", seasons " << tally.seasons << " (restarts " << tally.restarts
              << ", sales " << tally.sales << "), actions " << tally.actions << ", day steps "
              << tally.daySteps << ", invariant checks " << tally.checks << ", orders executed "
              << tally.ordersExecuted << " (" << tally.contractsTraded
              << " contracts), banking moves " << tally.bankingMoves << ", liquidations "
              << tally.liquidations << ", exercises " << tally.exercises << ", margin calls "
              << tally.marginCalls << ", forced sales " << tally.forcedSales
              << ", seasons to the end " << tally.seasonsToTheEnd << ", broken "
              << tally.failures.size() << "\n";
    return tally.failures.empty() ? 0 : 1;
}
