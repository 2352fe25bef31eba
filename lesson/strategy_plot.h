#pragma once
// The sweep's figure: for each commodity, every strategy's net profit per unit over the seasons as
// a strip of dots (one per season) over a box from the lower to the upper quartile, with the
// median across the box and the mean as a red bar. Drawn on the graph's Canvas, so the same
// drawing makes a picture file, a printed page and a test's record.

#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/print_device.h"
#include "lesson/page_canvas.h"
#include "lesson/strategy_sweep.h"

struct PlotStrategy {
    std::string sName;
    std::vector<double> values;  // net profit per unit, one per season played
};

// One commodity: its own axis, since a bushel of corn and a hundredweight of cattle do not share
// a scale.
struct PlotPanel {
    std::string sTitle;  // "Corn 1980-1995"
    std::string sAxis;   // "Net profit, $ per bu."
    std::vector<PlotStrategy> strategies;
};

struct StrategyPlot {
    std::string sTitle;
    std::string sLegend;
    std::vector<PlotPanel> panels;
};

// The figure of a sweep: one panel for each commodity among the rows, in the order of the rows.
StrategyPlot MakeStrategyPlot(const std::vector<SweepRow>& rows,
                              const std::vector<std::string>& strategyNames);

// A picture's size in pixels for the figure: wider with several panels.
int PlotWidth(const StrategyPlot& plot);
int PlotHeight(const StrategyPlot& plot);

void DrawStrategyPlot(Canvas& c, const StrategyPlot& plot);

// The grid's step for a range: 1, 2, 2.5 or 5 times a power of ten, the smallest that needs no
// more than `most` steps.
double PlotStep(double range, int most);
