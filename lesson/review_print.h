#pragma once
// The season review as a page of the printout: the heading the other printed reports carry, the
// review table and the season's picture under it.

#include <vector>

#include "core/date.h"
#include "lesson/routine.h"

struct Session;
class PrintDevice;

inline constexpr const char* kReviewPrintTitle = "FarmRisk 3.0 Season Review";

// One page, ending its print job as the other printouts do; rows as ReviewRows gives them.
void PrintReviewPage(const Session& s, const std::vector<SeasonResult>& rows, PrintDevice& d,
                     Date today);
