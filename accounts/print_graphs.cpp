// The graph pages of the printout: a frame with the price panel over the volume panel, grey
// titles, date, price and volume grids, and one bar per day of the season so far.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "accounts/printouts.h"
#include "core/format.h"
#include "core/graph.h"
#include "core/print_device.h"
#include "core/session_state.h"
#include "core/shell.h"

namespace {

constexpr double kTitlePoints = 12;
constexpr double kAxisPoints = 8.25;
constexpr int kLabelGap = 30;      // between a grid label's right edge and the frame
constexpr int kLabelRaise = 80;    // a grid label sits this far above its line
constexpr int kHeadingLines = 46;  // the heading block starts this many lines below the page top
// A graph spans at least the fourteen weeks the screen shows, so the first weeks of a season
// print as bars of the usual width with their dates below, not as a few giant blocks.
constexpr int kMinimumDays = MAX_GRAPH_WEEKS * 5;

// Grid lines at least a label's height apart, so their labels stay readable; the minor lines
// (up to five to a step) a fifth of that.
constexpr double kGridTwips = kAxisPoints * kTwipsPerPoint;
constexpr double kMinorGridTwips = kGridTwips / 5;

// Rounds to the nearest integer, halves to even, as a conversion to whole twips does. A point of
// an absurd price lies far off the page, but within what an int holds.
int CInt(double v) {
    constexpr double kFarOff = 1e8;
    return static_cast<int>(std::nearbyint(std::clamp(v, -kFarOff, kFarOff)));
}

int ContractDays(const Session& s) {
    const auto c = static_cast<std::size_t>(s.giContract);
    if (c >= s.gtPrice.size()) return 0;
    return std::min(s.giContractDays[c], static_cast<int>(s.gtPrice[c].size()) - 1);
}

const tPrice& Quote(const Session& s, int day) {
    return s.gtPrice[static_cast<std::size_t>(s.giContract)][static_cast<std::size_t>(day)];
}

// Calls f for every quote of the displayed contract from gvDateBegin up to gvDateLatest.
template <typename F>
void ForEachSeasonDay(const Session& s, F f) {
    const int days = ContractDays(s);
    for (int d = 1; d <= days; ++d) {
        const tPrice& q = Quote(s, d);
        if (q.vDate > s.gvDateLatest) break;
        if (q.vDate < s.gvDateBegin) continue;
        f(q);
    }
}

std::string MonthCapitals(unsigned month) {
    std::string m = std::string(MonthName(month)).substr(0, 3);
    for (auto& ch : m) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return m;
}

void CentredText(PrintDevice& d, double x, double y, const std::string& text) {
    d.Text(x - d.TextWidth(text) / 2, y, text);
}

// A grid label with its right edge just left of the frame, a little above its line.
void LabelLeftOfFrame(PrintDevice& d, const PrintGraphGeometry& g, double y, const std::string& t) {
    d.Text(g.L - kLabelGap - d.TextWidth(t), y - kLabelRaise, t);
}

void PrintHeading(Session& s, PrintDevice& d, const PrintGraphGeometry& g, GraphHeading heading,
                  Date today) {
    d.SetColour(palette::kBlack);
    PrintCursor c(d);
    c.SetFont("", kTitlePoints);
    const std::string date = FormatDate(today, "mmmm d, yyyy");
    // Both forms start in the top margin of the page, above the upper half's frame.
    c.MoveTo(g.L, GraphGeometry(d.PageWidth(), d.PageHeight(), false).T - 350);
    if (heading == GraphHeading::TopLine) c.MoveTo(0, c.Y());
    if (heading == GraphHeading::TopLine) {
        c.TabItem(10, "FarmRisk 3.0 ");
        c.Item(PrintedPlayerName(s));
        c.TabItem(60, "Date: " + date);
        c.EndLine();
        return;
    }
    c.EmptyLines(kHeadingLines);
    // Six lines follow; on a short page they move up so the last still fits.
    const double bottom = c.Y() + 6 * d.LineHeight();
    if (bottom > d.PageHeight()) c.MoveTo(0, d.PageHeight() - 6 * d.LineHeight());
    c.TabItem(10, "FarmRisk 3.0 ");
    c.TabItem(10, PrintedPlayerName(s));
    c.EndLine();
    c.TabItem(10, "Date: " + date);
    c.EndLine();
    c.TabItem(10, std::string("Commodity: ") + PrintedCommodityWord(s.giCommodity));
    c.EndLine();
    c.TabItem(10, "Production Amount: " + std::to_string(s.glProductionStart));
    c.EndLine();
    c.TabItem(10, "Marketing Date: " + FormatDate(s.gvDateLatest, "mmmm d, yyyy"));
    c.EndLine();
    c.EmptyLines(2);
}

void PrintTimeAxis(const Session& s, PrintDevice& d, const PrintGraphScale& k) {
    const PrintGraphGeometry& g = k.g;
    unsigned lastMonth = 0;
    for (int i = 0; i <= k.iDays; i += 5) {
        const int x = CInt(g.L + k.fDayWidth * static_cast<float>(i));
        d.Line(x, g.T, x, g.B);
        if (i % 10 != 5) continue;
        const Date friday = s.gvDateBegin - 3 + 1.4 * i;
        CentredText(d, x, g.B + 10, std::to_string(friday.Day()));
        if (friday.Month() != lastMonth) {
            CentredText(d, x, g.B + 150, MonthCapitals(friday.Month()));
            lastMonth = friday.Month();
        }
    }
}

void PrintPriceAxis(PrintDevice& d, const PrintGraphScale& k, const PrintPriceSteps& steps) {
    const PrintGraphGeometry& g = k.g;
    d.SetColour(palette::kDarkGrey);
    const double minor = steps.cMinor.ToDouble();
    const double top = k.cHigh.ToDouble();
    const int minorLines = GridLinesWithin(g.D - g.T, kMinorGridTwips);
    double line = k.cLow.ToDouble() + minor;
    for (int i = 0; i < minorLines && line <= top; ++i, line += minor) {
        const double y = k.PriceY(line);
        d.Line(g.L, y, g.R, y);
    }
    d.SetColour(palette::kBlack);
    const int majorLines = GridLinesWithin(g.D - g.T, kGridTwips);
    Currency p = k.cLow + steps.cMajor;
    for (int i = 0; i < majorLines && p <= k.cHigh; ++i, p += steps.cMajor) {
        const double y = k.PriceY(p);
        d.Line(g.L, y, g.R, y);
        LabelLeftOfFrame(d, g, y, FormatNumber(p, p < Currency(10) ? "0.00" : "0"));
    }
}

void PrintVolumeAxis(PrintDevice& d, const PrintGraphScale& k, long step) {
    const PrintGraphGeometry& g = k.g;
    const int lines = GridLinesWithin(g.B - g.D, kGridTwips);
    long v = 0;
    for (int i = 0; i < lines; ++i, v += step) {
        const int y = CInt(g.B - k.fVolumeScale * static_cast<float>(v));
        d.Line(g.L, y, g.R, y);
        LabelLeftOfFrame(d, g, y, FormatNumber(static_cast<double>(v), "0,"));
        if (v > k.lVolumeMax - step) break;  // the top line printed
    }
}

}  // namespace

double PrintGraphScale::PriceY(Currency p) const {
    return CInt(g.D - fPriceScale * static_cast<float>((p - cLow).ToDouble()));
}

double PrintGraphScale::PriceY(double p) const {
    return CInt(g.D - fPriceScale * (p - cLow.ToDouble()));
}

PrintGraphGeometry GraphGeometry(int pageWidth, int pageHeight, bool lowerHalf) {
    PrintGraphGeometry g;
    const int half = pageHeight / 2;
    g.L = 500;
    g.R = pageWidth - 200;
    g.T = 500;
    g.D = half - 2000;
    g.B = half - 500;
    if (lowerHalf) {
        g.T += half;
        g.D += half;
        g.B += half;
    }
    return g;
}

PrintRange ComputePrintRange(const Session& s) {
    PrintRange r{Currency(0), Currency(999999), 0};
    ForEachSeasonDay(s, [&](const tPrice& q) {
        r.cHigh = std::max({r.cHigh, q.cHigh, q.cCash});
        r.cLow = std::min({r.cLow, q.cLow, q.cCash});
        r.lVolume = std::max({r.lVolume, q.lVolume, q.lOpenInterest});
    });
    if (r.cLow == Currency(999999)) {
        r.cHigh = Currency(100);
        r.cLow = Currency(0);
    }
    return r;
}

PrintPriceSteps PriceStepsForRange(Currency range) {
    struct Row {
        Currency upTo, major, minor;
    };
    static const Row kRows[] = {
        {Currency::FromDouble(0.3), Currency::FromDouble(0.1), Currency::FromDouble(0.02)},
        {Currency::FromDouble(1.2), Currency::FromDouble(0.2), Currency::FromDouble(0.05)},
        {Currency(3), Currency::FromDouble(0.5), Currency::FromDouble(0.1)},
        {Currency(6), Currency(1), Currency::FromDouble(0.2)},
        {Currency(12), Currency(2), Currency::FromDouble(0.5)},
    };
    for (const Row& row : kRows)
        if (range <= row.upTo) return {row.major, row.minor};
    return {Currency(5), Currency(1)};
}

long VolumeStepForMaximum(long volume) {
    static constexpr long kRows[][2] = {{30000, 10000},    {60000, 20000},   {150000, 50000},
                                        {300000, 100000},  {600000, 200000}, {1500000, 500000},
                                        {3000000, 1000000}};
    for (const auto& row : kRows)
        if (volume <= row[0]) return row[1];
    return 2000000;
}

PrintGraphScale PrintGraphFrame(Session& s, PrintDevice& d, const PrintGraphGeometry& g,
                                GraphHeading heading, Date today) {
    const PrintRange range = ComputePrintRange(s);
    PrintGraphScale k;
    k.g = g;

    d.SetColour(palette::kBlack);
    d.SetLineStyle(PenStyle::Solid);
    d.SetLineWeight(LineWeight::Fine);
    d.Rect(g.L, g.T, g.R, g.B, false);
    d.Rect(g.L, g.T, g.R, g.B, false);
    d.Rect(g.L, g.D, g.R, g.D - 2, true);

    if (g.T < 1000 && s.glProduction != 0) s.glProductionStart = s.glProduction;
    if (heading != GraphHeading::None) PrintHeading(s, d, g, heading, today);

    d.SetColour(palette::kLightGrey);
    d.SetFont({"", kTitlePoints, false});
    const double width = g.R - g.L;
    const std::string& name = s.Commodity().sName;
    d.Text(g.L + (width - d.TextWidth(name)) / 2, g.T + 10, name);
    const std::string& description =
        s.gtContract[static_cast<std::size_t>(s.giContract)].sDescription;
    d.Text(g.L + (width - d.TextWidth(description)) / 2, g.T + 310, description);

    // The grid lines are dotted so the day bars stand out against them.
    d.SetColour(palette::kBlack);
    d.SetFont({"", kAxisPoints, false});
    d.SetLineStyle(PenStyle::Dotted);
    k.iDays = std::max(WorkingDaysBetween(s.gvDateBegin, s.gvDateLatest) + 1, kMinimumDays);
    k.fDayWidth = static_cast<float>(g.R - g.L) / static_cast<float>(k.iDays);
    PrintTimeAxis(s, d, k);

    const Currency span = range.cHigh - range.cLow;
    PrintPriceSteps steps = PriceStepsForRange(span);
    const double major = steps.cMajor.ToDouble();
    const double widened = GridStepWithin(major, span.ToDouble(), g.D - g.T, kGridTwips);
    if (widened != major) {
        steps = {Currency::FromDouble(widened),
                 Currency::FromDouble(widened / major * steps.cMinor.ToDouble())};
    }
    const GridBounds bounds = RoundOutToSteps(range.cHigh, range.cLow, steps.cMajor);
    k.cHigh = bounds.cHigh;
    k.cLow = bounds.cLow;
    k.fPriceScale =
        static_cast<float>(g.D - g.T) / static_cast<float>((k.cHigh - k.cLow).ToDouble());
    PrintPriceAxis(d, k, steps);

    const long step =
        VolumeStepWithin(VolumeStepForMaximum(range.lVolume), range.lVolume, g.B - g.D, kGridTwips);
    k.lVolumeMax = VolumeGridTop(range.lVolume, step);
    k.fVolumeScale = static_cast<float>(g.B - g.D) / static_cast<float>(k.lVolumeMax);
    PrintVolumeAxis(d, k, step);

    d.SetLineStyle(PenStyle::Solid);
    return k;
}

void PrintGraphBars(const Session& s, PrintDevice& d, const PrintGraphScale& k) {
    const PrintGraphGeometry& g = k.g;
    const double X = k.fDayWidth;
    const int q = CInt(CInt(X) / 4);
    // The high-low bar is narrow beside the open and close ticks (1.8 q each way), so both ticks
    // show clear of it; the volume bar below keeps the full width.
    const double bar = q / 4.0;
    auto volumeY = [&](long v) { return g.B - k.fVolumeScale * static_cast<float>(v); };
    d.SetColour(palette::kBlack);
    bool first = true;
    int lastX = 0;
    Currency lastCash;
    long lastOpenInterest = 0;
    ForEachSeasonDay(s, [&](const tPrice& day) {
        const int w = WorkingDaysBetween(s.gvDateBegin, day.vDate);
        const int x = CInt(g.L + X * (w + 0.5));
        // The cash price and open interest lines join the previous trading day, across a holiday
        // too, so they run on without a break. Printed in black, they are told apart from the
        // bars and the dotted grid by their weight, and from each other by their pattern: the
        // cash price dashed, the open interest dotted.
        if (!first) {
            d.SetLineStyle(PenStyle::Dashed);
            d.SetLineWeight(LineWeight::Bold);
            d.Line(lastX, k.PriceY(lastCash), x, k.PriceY(day.cCash));
        }
        d.Rect(x - bar, k.PriceY(day.cHigh), x + bar, k.PriceY(day.cLow), true);
        const double open = k.PriceY(day.cOpen);
        d.Rect(x - 1.8 * q, open, x, open + 1, true);
        const double close = k.PriceY(day.cClose);
        d.Rect(x, close, x + 1.8 * q, close + 1, true);
        d.Rect(x - q, g.B, x + q, g.B - CInt(k.fVolumeScale * static_cast<float>(day.lVolume)),
               true);
        if (!first) {
            d.SetLineStyle(PenStyle::Dotted);
            d.SetLineWeight(LineWeight::Bold);
            d.Line(lastX, volumeY(lastOpenInterest), x, volumeY(day.lOpenInterest));
        }
        lastX = x;
        lastCash = day.cCash;
        lastOpenInterest = day.lOpenInterest;
        first = false;
    });
    d.SetLineStyle(PenStyle::Solid);
    d.SetLineWeight(LineWeight::Fine);
}

void PrintGraphPage(Session& s, Shell& shell, PrintDevice& d, int position, int listCount,
                    GraphHeading heading, Date today) {
    shell.SetBusy(true);
    const bool lower = position % 2 == 0;
    const PrintGraphGeometry g = GraphGeometry(d.PageWidth(), d.PageHeight(), lower);
    const PrintGraphScale scale = PrintGraphFrame(s, d, g, heading, today);
    PrintGraphBars(s, d, scale);
    // Each page, with its one or two graphs, is a print job of its own.
    if (lower || position == listCount) d.EndJob();
    shell.SetBusy(false);
}
