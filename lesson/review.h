#pragma once
// The season review: the player's season beside the same season played by the routine
// strategies, as one table the window, the runner and the printout show alike.

#include <memory>
#include <string>
#include <vector>

#include "lesson/routine.h"

struct Session;

inline constexpr const char* kReviewTitle = "Season Review";
// The Summaries menu's item and the exit dialogue's button that open the review.
inline constexpr const char* kSeasonReviewCaption = "Season &Review";
inline constexpr const char* kReviewNotYetMessage =
    "The season review comes once your inventory is sold: it sets your sale beside the same "
    "season marketed in routine ways.";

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

// The season's first day, kept when the season starts, and its review worked out once after the
// sale: the routine strategies replay the whole season, which takes a moment, and a sold season
// no longer changes.
class SeasonReviewSource {
  public:
    void SeasonStarted(const Session& firstDay);
    // A season whose first day is not known (opened from a journal that never showed it).
    void Forget();
    bool HasSeasonStart() const { return start_ != nullptr; }
    // Empty before the sale. Without the season's first day (a season opened from a journal that
    // never reached it) only the player's own row.
    const std::vector<SeasonResult>& Rows(const Session& played);

  private:
    std::shared_ptr<const Session> start_;
    std::vector<SeasonResult> rows_;
    bool worked_ = false;
};
