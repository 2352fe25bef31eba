#pragma once
// The season review: the player's season beside the same season played by the routine
// strategies, as one table the window, the runner and the printout show alike.

#include <string>
#include <vector>

#include "lesson/routine.h"

struct Session;

inline constexpr const char* kReviewTitle = "Season Review";

struct ReviewTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

// The player's row (once sold) and the routine strategies' rows, played from the season's
// first day. Empty before the sale.
std::vector<SeasonResult> ReviewRows(const Session& played, const Session& seasonStart);

// The rows as text: sale day, sale price, net profit, effective price and net per unit, rate of
// return, margin calls met, interest.
ReviewTable FormatReview(const Session& s, const std::vector<SeasonResult>& rows);
