#pragma once
// What a student may type into the amount box and the quantity box, drawn at random: sensible
// amounts and counts, the balances to the cent and a cent either side, and every kind of nonsense
// (letters, commas, three decimals, signs, exponents, words for infinity, sizes beyond any range).

#include <random>
#include <string>
#include <vector>

#include "core/currency.h"

using SoakRandom = std::mt19937_64;

int Pick(SoakRandom& rng, int n);        // 0 .. n - 1
bool Chance(SoakRandom& rng, double p);  // true with probability p

// An amount text; `nearby` are balances worth aiming at (the general account, the free margin,
// the loan, a margin call), each written to the cent or a cent off.
std::string RandomAmountText(SoakRandom& rng, const std::vector<Currency>& nearby);

// A quantity text: mostly a few contracts, sometimes nonsense or a count beyond 16 bits.
std::string RandomQuantityText(SoakRandom& rng);
