#pragma once
// The routine strategies played over every season of the data set, without a player: the figure a
// teacher shows a class to ask whether hedging narrows the spread of a farm's results. A season
// is opened with its teacher's code words, and each strategy plays its own copy of it through the
// same operations the windows use.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lesson/routine.h"

struct Session;

// A strategy as the sweep plays it: a name and how it plays one season from its first day. With
// no player there is no sale day to copy, so each strategy says when it sells.
struct SweepStrategy {
    std::string sName;
    std::function<SeasonResult(RoutinePlay& play)> play;
};

// Sells on the first day the crop may be sold (the ready day, or the next trading day after it).
SweepStrategy OnFirstSaleDay(RoutineStrategy routine);
// Holds the crop until the season forces the sale: nine months of storage for grain, a week for
// livestock.
SweepStrategy AtForcedSale(RoutineStrategy routine);

// The strategies of the sweep. The first is the baseline the others are measured against: no
// pricing, sold on the first sale day, the day the hedges are lifted and the puts sold back.
inline constexpr const char* kBaselineStrategy = "No pricing, first sale day";
std::vector<SweepStrategy> SweepStrategies();

// One season the teacher's code words reach.
struct SweepSeason {
    int iCommodity = 0;
    int iYear = 0;
    std::string sCommodity;             // "Corn", "Live Cattle", ...
    std::string sUnit;                  // "bu." or "cwt."
    std::string sFirstName, sLastName;  // the code words
};

// Every code-word season, commodity by commodity and year by year: grain 1980-1995, livestock
// 1980-1996. Only one commodity's seasons when `commodity` names one (CORN ... LIVE_HOGS).
std::vector<SweepSeason> CodeWordSeasons(int commodity = 0);

// The commodity a name given on the command line means ("corn", "Soybeans", "live cattle",
// "hogs", ...; case does not matter), or nullopt.
std::optional<int> CommodityNamed(const std::string& name);

// Opens a season as a student logging in with the code words would; false with the reason (the
// program's own message) when it cannot be started.
bool StartSweepSeason(Session& s, const std::string& dataPath, const SweepSeason& season,
                      std::string& fault);

// A season and what each strategy made of it, in the order of the strategies.
struct SweepRow {
    SweepSeason season;
    bool bStarted = false;
    std::string sFault;    // why the season could not be started
    long lProduction = 0;  // the expected production the figures are per unit of
    std::vector<SeasonResult> results;
};

// Plays every strategy over every season on `jobs` threads (at least one). Each season is played
// whole on one thread, on its own sessions, so the rows are the same whatever the number of
// threads; they come back in the order of `seasons`.
std::vector<SweepRow> SweepSeasons(const std::string& dataPath,
                                   const std::vector<SweepSeason>& seasons,
                                   const std::vector<SweepStrategy>& strategies, int jobs);

// Net profit over the expected production, dollars per bushel or hundredweight; nullopt when the
// strategy could not be played to a sale.
std::optional<double> NetPerUnit(const SweepRow& row, std::size_t strategy);

// The spread of one strategy's results. Quartiles interpolate between the sorted results, as a
// spreadsheet's QUARTILE does; the standard deviation is the sample's (n - 1).
struct Spread {
    int n = 0;
    double mean = 0, sd = 0;  // sd is 0 below two results
    double min = 0, q1 = 0, median = 0, q3 = 0, max = 0;
};
Spread SpreadOf(std::vector<double> values);

// A strategy's results over a set of seasons of one commodity.
struct StrategySummary {
    std::string sName;
    Spread spread;
    std::string sWorstSeason;  // the season of the worst result ("1983")
    // Seasons where it made more per unit than the baseline did, of those both were played in;
    // compared 0 for the baseline itself.
    int beat = 0, compared = 0;
};
std::vector<StrategySummary> SummarizeStrategies(const std::vector<SweepRow>& rows,
                                                 const std::vector<std::string>& strategyNames);
