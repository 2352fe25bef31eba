#pragma once
// The player's trades as the main graph marks them: the trades, exercises, assignments and
// expiries of the contract on display, every margin call and the crop's sale, each at the price
// it stands at on that contract's scale, with its words for the crosshair's readout.

#include <vector>

#include "core/graph.h"

struct Session;

std::vector<GraphMark> MainGraphMarks(const Session& s);
