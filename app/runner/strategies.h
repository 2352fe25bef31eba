#pragma once
// farmrisk-script --strategies: the routine strategies played over every code-word season, a
// table of net profit per unit by season and strategy, a summary per commodity and strategy, the
// rows as CSV and the figure as a picture or a printed page.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "lesson/strategy_sweep.h"

class Canvas;

// Draws a picture of the given size with `draw` and saves it as a PNG file; the reason when it
// could not be saved.
using PngWriter = std::function<std::optional<std::string>(
    const std::string& path, int width, int height, const std::function<void(Canvas&)>& draw)>;

struct StrategiesRun {
    std::string commodity;  // empty: every commodity
    std::string csvPath;    // empty: no CSV
    std::string plotPath;   // empty: no figure; else ending in .pdf or .png
    int jobs = 0;           // threads; 0: one for each core
    PngWriter pngWriter;    // none: this runner draws no pictures
};

// A net profit per unit as the table and the CSV show it: dollars to the tenth of a cent.
std::string PerUnitText(double value);

// One line per season, a column per strategy.
void WriteStrategyTable(const std::vector<SweepRow>& rows, const std::vector<std::string>& names,
                        std::ostream& out);
// For each commodity among the rows: each strategy's seasons, mean, standard deviation, worst
// season and the share of seasons it beat no pricing.
void WriteStrategySummary(const std::vector<SweepRow>& rows, const std::vector<std::string>& names,
                          std::ostream& out);
// One row per season and strategy.
void WriteStrategyCsv(const std::vector<SweepRow>& rows, const std::vector<std::string>& names,
                      std::ostream& out);

// Plays, prints the table and the summary and writes the files. Returns 0, 1 when a file could
// not be written or a season could not be started, 2 for a usage fault (told before anything is
// played).
int RunStrategies(const StrategiesRun& run, const RunnerOptions& options, std::ostream& out,
                  std::ostream& errors);
