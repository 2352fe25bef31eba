/*
 * Groups sweep rows by commodity and draws each group as a panel of dot strips over quartile
 * boxes. MakeStrategyPlot builds the figure as plain data; DrawStrategyPlot divides the canvas
 * into cells and gives each to DrawPanel. A panel must wrap its names first, because their line
 * count fixes the plot's height, from which ScaleFor and PlotStep derive the axis. Each value then
 * becomes a pixel through that panel's own Scale, so heights cannot be compared between panels.
 */
#include "lesson/strategy_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

constexpr double kTitlePoints = 14;
constexpr double kPanelPoints = 10;
constexpr double kLabelPoints = 8;
constexpr int kMargin = 12;
constexpr int kDot = 5;              // a season's dot, pixels square
constexpr int kDotPitch = kDot + 1;  // dots side by side in a strip
constexpr int kMostBoxWidth = 56;
constexpr int kMostGridLines = 12;

constexpr Rgb kDotColour = palette::kBlue;
constexpr Rgb kBoxColour = palette::kBlack;
constexpr Rgb kMeanColour = palette::kRed;
constexpr Rgb kFrameColour = palette::kDarkGrey;
constexpr Rgb kGridColour = palette::kLightGrey;

std::string Dollars(double value, int decimals) {
    // A value that would round to zero loses its sign: -0.004 at two decimals reads "$0.00" and
    // not "-$0.00".
    const double magnitude =
        std::fabs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : std::fabs(value);
    char text[64];
    std::snprintf(text, sizeof text, "%s$%.*f", value < 0 && magnitude > 0 ? "-" : "", decimals,
                  magnitude);
    return text;
}

// The clamp comes before the conversion so that a huge value still fits an int.
int Round(double v) {
    return static_cast<int>(std::lround(std::clamp(v, -1e8, 1e8)));
}

// "$0.25", "-$1.50", "$10": whole dollars when the step is, cents otherwise, as prices read.
std::string AxisLabel(double value, double step) {
    // A step of 5 needs no decimals and 0.5 gets two, while 0.025 is still not whole at two and
    // goes on to three. Four is the limit, whatever the step.
    int decimals = 0;
    if (std::fabs(step - std::round(step)) > 1e-9) decimals = 2;
    while (decimals < 4 && std::fabs(step * std::pow(10.0, decimals) -
                                     std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    return Dollars(value, decimals);
}

// The words of a name in lines no wider than `width`; a word wider than that stands alone.
std::vector<std::string> Wrapped(const Canvas& c, const std::string& name, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < name.size()) {
        std::size_t end = name.find(' ', at);
        if (end == std::string::npos) end = name.size();
        const std::string word = name.substr(at, end - at);
        // Moves past the space; after the last word this is beyond the end of the name and stops
        // the loop.
        at = end + 1;
        const std::string longer = line.empty() ? word : line + " " + word;
        // The test for an empty line lets a word that is too wide go in alone and keeps empty
        // lines out of the result.
        if (!line.empty() && c.TextWidth(longer, kLabelPoints) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void CentredText(Canvas& c, int x, int y, const std::string& text, double points) {
    c.Text(x - c.TextWidth(text, points) / 2, y, text, palette::kBlack, points);
}

// Maps a value to a pixel row, with high at the top. Y divides by high - low, so the two must
// differ. With low -1, high 3, top 100 and bottom 300, break-even lands at 250.
struct Scale {
    double low = 0, high = 1, step = 1;
    int top = 0, bottom = 1;
    int Y(double v) const { return Round(bottom - (v - low) * (bottom - top) / (high - low)); }
};

Scale ScaleFor(const PlotPanel& p, int top, int bottom, int labelHeight) {
    double lo = 0, hi = 0;  // break-even is always on the axis
    for (const PlotStrategy& s : p.strategies)
        for (const double v : s.values) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    Scale k;
    k.top = top;
    k.bottom = bottom;
    // Allows a grid step for every two label heights, so labels do not touch: 200 pixels and a
    // label height of 12 allow 8. The result is held between 2 and kMostGridLines.
    const int most = std::clamp((bottom - top) / std::max(1, 2 * labelHeight), 2, kMostGridLines);
    k.step = PlotStep(hi - lo, most);
    // Rounding outward keeps every dot inside the frame. Values from -1.30 to 2.20 with at most 8
    // steps give a step of 0.50 and an axis from -1.50 to 2.50.
    k.low = std::floor(lo / k.step) * k.step;
    k.high = std::ceil(hi / k.step) * k.step;
    // With no values, or nothing but zeros, both ends are 0; one step is added so that Y has a
    // range to divide by.
    if (k.high <= k.low) k.high = k.low + k.step;
    return k;
}

// Each dot at its result's height; dots that would cover one another step aside, left and right
// in turn, as far as the strip allows, so a cluster of like seasons shows as a wider band.
void DrawDots(Canvas& c, const Scale& k, int centre, int halfWidth, std::vector<double> values) {
    // Sorting makes the picture independent of the order in which the seasons came.
    std::sort(values.begin(), values.end());
    const int across = std::max(1, (2 * halfWidth) / kDotPitch);
    std::map<int, int> inRow;  // dots already placed in each dot-high row of the strip
    for (const double v : values) {
        const int y = k.Y(v);
        const int row = (y - k.top) / kDotPitch;
        // Counts the dots in this row and starts again at the centre once the strip is full, where
        // further dots cover earlier ones.
        const int n = inRow[row]++ % across;
        const int side = (n % 2 == 1) ? -1 : 1;
        // Positions 0, 1, 2, 3 and 4 become offsets of 0, -1, +1, -2 and +2 pitches.
        const int x = centre + side * ((n + 1) / 2) * kDotPitch;
        c.Rect(x - kDot / 2, y - kDot / 2, x + kDot / 2, y + kDot / 2, kDotColour, true);
    }
}

void DrawPanel(Canvas& c, const PlotPanel& p, bool alone, int x0, int y0, int x1, int y1) {
    const int labelHeight = c.TextHeight(kLabelPoints);
    // A figure of one panel says what it shows in its own title.
    const int titleHeight = alone ? 0 : c.TextHeight(kPanelPoints);
    if (!alone) CentredText(c, (x0 + x1) / 2, y0, p.sTitle, kPanelPoints);
    // The axis title, then half a label's height for the top label, which stands across its line.
    const int top = y0 + titleHeight + labelHeight + labelHeight / 2 + 2;
    const int n = std::max<int>(1, static_cast<int>(p.strategies.size()));

    // The names under the strips take the lines the longest needs.
    int labelWidth = 0;
    std::vector<std::vector<std::string>> names;
    // The true slot width depends on the axis labels, which depend on the scale, which depends on
    // how many lines these names take. The circle is broken by wrapping to the full panel width,
    // slightly more than the slot will have, with 8 pixels held back.
    const int slotGuess = (x1 - x0) / n;
    std::size_t nameLines = 1;
    for (const PlotStrategy& s : p.strategies) {
        names.push_back(Wrapped(c, s.sName, slotGuess - 8));
        // The spread under the name: the figure's lesson in one number.
        if (s.values.size() > 1)
            names.back().push_back("s.d. " + Dollars(SpreadOf(s.values).sd, 2));
        nameLines = std::max(nameLines, names.back().size());
    }
    // Room is kept for the tallest stack of names, so all strips end on one line.
    const int bottom = y1 - static_cast<int>(nameLines) * labelHeight - labelHeight / 2;
    Scale k = ScaleFor(p, top, bottom, labelHeight);
    // Rounded and not cut, since the division can come out just under a whole number and would
    // lose the top line.
    const int lines = static_cast<int>(std::lround((k.high - k.low) / k.step));
    for (int i = 0; i <= lines; ++i)
        labelWidth =
            std::max(labelWidth, c.TextWidth(AxisLabel(k.low + i * k.step, k.step), kLabelPoints));
    // The axis title stands over the labels.
    c.Text(x0, y0 + titleHeight, p.sAxis, palette::kBlack, kLabelPoints);
    const int left = x0 + labelWidth + 6;
    const int right = x1;

    for (int i = 0; i <= lines; ++i) {
        // Computed from i each time, so no rounding error builds up along the axis.
        const double v = k.low + i * k.step;
        const int y = k.Y(v);
        c.Line(left, y, right, y, kGridColour, PenStyle::Dotted);
        const std::string label = AxisLabel(v, k.step);
        c.Text(left - 4 - c.TextWidth(label, kLabelPoints), y - labelHeight / 2, label,
               palette::kBlack, kLabelPoints);
    }
    // Break-even: above it the season paid its costs.
    c.Line(left, k.Y(0), right, k.Y(0), kFrameColour, PenStyle::Solid);
    c.Rect(left, top, right, bottom, kFrameColour, false);

    const double slot = static_cast<double>(right - left) / n;
    for (std::size_t i = 0; i < p.strategies.size(); ++i) {
        const int centre = Round(left + slot * (static_cast<double>(i) + 0.5));
        const int boxHalf = std::min(kMostBoxWidth, Round(slot * 0.5)) / 2;
        int y = bottom + labelHeight / 4;
        for (const std::string& line : names[i]) {
            CentredText(c, centre, y, line, kLabelPoints);
            y += labelHeight;
        }
        const Spread d = SpreadOf(p.strategies[i].values);
        // Without this the empty spread would be drawn as a box and a mean lying on break-even.
        if (d.n == 0) {
            CentredText(c, centre, (top + bottom) / 2, "not played", kLabelPoints);
            continue;
        }
        // The upper quartile is the smaller y, so it gives the top of the box. The dots come after
        // the box, and the median and mean after the dots, so that a dense strip does not hide
        // them.
        c.Rect(centre - boxHalf, k.Y(d.q3), centre + boxHalf, k.Y(d.q1), kBoxColour, false);
        DrawDots(c, k, centre, Round(slot * 0.45), p.strategies[i].values);
        const int median = k.Y(d.median);
        c.Line(centre - boxHalf, median, centre + boxHalf, median, kBoxColour, PenStyle::Solid);
        c.Line(centre - boxHalf, median + 1, centre + boxHalf, median + 1, kBoxColour,
               PenStyle::Solid);
        const int mean = k.Y(d.mean);
        // Reaches 6 pixels past the box on both sides, so it can be told from the median even
        // where the two coincide.
        c.Rect(centre - boxHalf - 6, mean - 1, centre + boxHalf + 6, mean + 1, kMeanColour, true);
    }
}

// A commodity of 0 takes in all rows. In first, 0 also means that no year has been seen yet, so
// the first matching row sets it.
std::string Years(const std::vector<SweepRow>& rows, int commodity) {
    int first = 0, last = 0;
    for (const SweepRow& r : rows) {
        if (commodity != 0 && r.season.iCommodity != commodity) continue;
        if (first == 0 || r.season.iYear < first) first = r.season.iYear;
        last = std::max(last, r.season.iYear);
    }
    if (first == last) return std::to_string(first);
    return std::to_string(first) + "-" + std::to_string(last);
}

// Several panels stand three across on a canvas wider than it is high, otherwise two.
int Columns(const StrategyPlot& plot, const Canvas& c) {
    if (plot.panels.size() <= 1) return 1;
    return c.Width() > c.Height() ? 3 : 2;
}

}  // namespace

double PlotStep(double range, int most) {
    most = std::max(1, most);
    // Written as a negated test so that NaN is caught along with zero and negative ranges.
    if (!(range > 0) || !std::isfinite(range)) return 1.0;
    // Starts at the power of ten at or below the ideal step. A range of 12 in at most 5 steps has
    // an ideal of 2.4 and a power of 1: steps of 1 and 2 need 12 and 6, while 2.5 needs 4.8 and is
    // returned. If 5 is also too small, the next power is tried.
    double power = std::pow(10.0, std::floor(std::log10(range / most)));
    for (int tries = 0; tries < 4; ++tries, power *= 10)
        for (const double m : {1.0, 2.0, 2.5, 5.0})
            if (range / (m * power) <= most + 1e-9) return m * power;
    return power;
}

StrategyPlot MakeStrategyPlot(const std::vector<SweepRow>& rows,
                              const std::vector<std::string>& strategyNames) {
    StrategyPlot plot;
    // Kept in order of first appearance, which becomes the order of the panels.
    std::vector<int> commodities;
    for (const SweepRow& r : rows)
        if (std::find(commodities.begin(), commodities.end(), r.season.iCommodity) ==
            commodities.end())
            commodities.push_back(r.season.iCommodity);
    for (const int commodity : commodities) {
        PlotPanel panel;
        // Every strategy gets a strip even if it has no result, so index k means the same strategy
        // here as in a row's results.
        for (const std::string& name : strategyNames) panel.strategies.push_back({name, {}});
        for (const SweepRow& r : rows) {
            if (r.season.iCommodity != commodity) continue;
            panel.sTitle = r.season.sCommodity + " " + Years(rows, commodity);
            panel.sAxis = "Net profit, $ per " + r.season.sUnit;
            // Seasons without a usable result add no dot; they are not counted as zero.
            for (std::size_t k = 0; k < strategyNames.size(); ++k)
                if (const auto v = NetPerUnit(r, k)) panel.strategies[k].values.push_back(*v);
        }
        plot.panels.push_back(std::move(panel));
    }
    // A single panel is drawn without its own title, so the commodity has to be named in the
    // figure's.
    const std::string what = plot.panels.size() == 1 && !rows.empty()
                                 ? rows.front().season.sCommodity + ", " + Years(rows, 0)
                                 : "all commodities, " + Years(rows, 0);
    plot.sTitle = "Net profit per unit by marketing strategy: " + what;
    plot.sLegend =
        "One dot per season. Box: middle half of the seasons, median across it. Red bar: mean.";
    return plot;
}

int PlotWidth(const StrategyPlot& plot) {
    return plot.panels.size() <= 1 ? 900 : 1500;
}

int PlotHeight(const StrategyPlot& plot) {
    return plot.panels.size() <= 1 ? 640 : 1000;
}

void DrawStrategyPlot(Canvas& c, const StrategyPlot& plot) {
    c.Clear(palette::kWhite);
    CentredText(c, c.Width() / 2, kMargin, plot.sTitle, kTitlePoints);
    int y = kMargin + c.TextHeight(kTitlePoints);
    CentredText(c, c.Width() / 2, y, plot.sLegend, kLabelPoints);
    y += c.TextHeight(kLabelPoints) * 2;
    if (plot.panels.empty()) return;
    const int columns = Columns(plot, c);
    // Division rounded up: five panels in three columns need (5 + 2) / 3 = 2 rows.
    const int rows = (static_cast<int>(plot.panels.size()) + columns - 1) / columns;
    const int gap = 2 * kMargin;
    // Margins and gaps come off before dividing. A canvas 1500 wide with three columns leaves 1500
    // - 24 - 48 = 1428, or 476 for each panel.
    const int width = (c.Width() - 2 * kMargin - (columns - 1) * gap) / columns;
    const int height = (c.Height() - y - kMargin - (rows - 1) * gap) / rows;
    for (std::size_t i = 0; i < plot.panels.size(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const int x0 = kMargin + col * (width + gap);
        const int y0 = y + row * (height + gap);
        DrawPanel(c, plot.panels[i], plot.panels.size() == 1, x0, y0, x0 + width, y0 + height);
    }
}
