#pragma once
// The random player of the soak: launches the program, plays whole seasons one action at a time
// (legal and illegal: orders of every kind and size, banking with any text, liquidations,
// exercises, browsing, contract changes, reports, marketing at any moment, restarts, clicks on the
// graph), answers every question at random and checks the invariants after every step.

#include <cstdint>
#include <string>
#include <vector>

struct SoakOptions {
    std::string dataPath;            // the data directory, ending in '/'
    int maxActionsPerSeason = 4000;  // the player leaves a season that has not ended by then
};

struct SoakTally {
    long programs = 0;
    long seasons = 0;
    long restarts = 0;
    long actions = 0;
    long checks = 0;
    long daySteps = 0;
    long ordersExecuted = 0;
    long contractsTraded = 0;
    long bankingMoves = 0;
    long liquidations = 0;
    long exercises = 0;
    long sales = 0;
    long marginCalls = 0;
    long forcedSales = 0;      // the storage ran out and the inventory was sold without asking
    long seasonsToTheEnd = 0;  // seasons played to the end of the exercise
    std::vector<std::string> failures;  // one per program run that broke an invariant
    void Add(const SoakTally& other);
};

// Every season a run can start with: each commodity with each year its code words reach.
struct SeasonChoice {
    int commodity;
    int year;
};
const std::vector<SeasonChoice>& AllSeasonChoices();

// One program run from launch to exit. The seed drives the program's generator and the player's;
// the first season is AllSeasonChoices()[seed % size], restarts take the ones after it.
void PlayProgram(std::uint64_t seed, const SoakOptions& options, SoakTally& tally);
