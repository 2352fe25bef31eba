#include "core/graph.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "core/canvas.h"
#include "core/format.h"
#include "core/session_state.h"
#include "core/shell.h"

namespace {

constexpr int kColumns = MAX_GRAPH_WEEKS * 5;  // 70 trading days
constexpr double kTitlePoints = 16.0;
constexpr double kLabelPoints = 8.0;

// Rounds to the nearest integer, halves to even, as a screen coordinate conversion does. A point
// of an absurd price lies far off the surface, but within what an int holds.
int CInt(double v) {
    constexpr double kFarOff = 1e6;
    return static_cast<int>(std::nearbyint(std::clamp(v, -kFarOff, kFarOff)));
}

const tPrice& Quote(const Session& s, int day) {
    return s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(day)];
}
int Days(const Session& s) {
    return s.giContractDays[static_cast<size_t>(s.giContract)];
}
Date First(const Session& s) {
    return s.gvContractFirst[static_cast<size_t>(s.giContract)];
}

int PriceY(const Session& s, Currency p) {
    return CInt(s.giGraphBottom - s.gdPriceScale * (p - s.gcGraphLow).ToDouble());
}
int VolumeY(const Session& s, long v) {
    return CInt(s.giVolumeBase - s.gdVolumeScale * static_cast<double>(v));
}

Date WindowEnd(const Session& s) {
    return std::min(s.gvDateLatest, s.gvDateLeft + 105);
}

struct Range {
    Currency high, low;
    long volume = 0;
    bool quoted = false;
};

Range ComputeRange(const Session& s) {
    Range r{Currency(0), Currency(999999), 0};
    const Date end = WindowEnd(s);
    for (int d = 1; d <= Days(s); ++d) {
        const tPrice& q = Quote(s, d);
        if (q.vDate > end) break;
        if (q.vDate < s.gvDateLeft) continue;
        r.high = std::max({r.high, q.cHigh, q.cCash});
        r.low = std::min({r.low, q.cLow, q.cCash});
        r.volume = std::max({r.volume, q.lVolume, q.lOpenInterest});
        r.quoted = true;
    }
    if (!r.quoted) {
        r.high = Currency(100);
        r.low = Currency(0);
    }
    return r;
}

long VolumeStep(long m) {
    if (m <= 30000) return 10000;
    if (m <= 60000) return 20000;
    if (m <= 150000) return 50000;
    if (m <= 300000) return 100000;
    if (m <= 600000) return 200000;
    if (m <= 1500000) return 500000;
    if (m <= 3000000) return 1000000;
    return 2000000;
}

// The volume grid has a line at most every label's height: its labels stay readable.
// Between the price grid's lines lie at least three label heights, so the labels have air
// between them at any size of the window.
constexpr int kPriceLineLabels = 3;
// The labels keep this far from the surface's edge, and 2 pixels from the plot.
constexpr int kEdgeGap = 4;
constexpr int kLabelGap = 2;
// The designed graph's smallest margins, kept at the designed size and above.
constexpr int kDesignedTop = 8;
constexpr int kDesignedDateAxis = 30;
// The price pane and the volume pane share the plot's height 3 : 1, the volume pane no lower
// than 60 pixels and the price pane no lower than 120 while the plot has room for both.
constexpr int kPriceShare = 3;
constexpr int kVolumeShare = 1;
constexpr int kMinVolumePane = 60;
constexpr int kMinPricePane = 120;
// A volume bar wider than two pixels is filled in a lighter blue inside its blue outline, so the
// open-interest line stays visible across it.
constexpr Rgb kVolumeFill{170, 170, 255};

struct AxisLabel {
    int y;
    std::string text;
};

void DrawLabelLeftOfPlot(Session& s, Canvas& c, const AxisLabel& label) {
    c.Text(s.giGraphLeft - kLabelGap - c.TextWidth(label.text, kLabelPoints),
           label.y - c.TextHeight(kLabelPoints) / 2, label.text, palette::kBlack, kLabelPoints);
}

void DrawFrameAndAxes(Session& s, Canvas& c, const Range& range) {
    const int labelHeight = std::max(1, c.TextHeight(kLabelPoints));
    const int style = s.Commodity().iPriceStyle;

    // Price axis: the scale of the visible range (0 to 100 for a window without quotes).
    const double pricePanel = s.giGraphBottom - s.giGraphTop;
    const int most = std::max(
        2, static_cast<int>(pricePanel / static_cast<double>(kPriceLineLabels * labelHeight)));
    PriceScale scale;
    if (range.quoted) {
        scale = ChoosePriceScale(range.high, range.low, most, style);
    } else {
        scale.cStep = PriceStepFor(range.high - range.low, most, style);
        scale.cHigh = range.high;
        scale.cLow = range.low;
    }
    s.gcGraphHigh = scale.cHigh;
    s.gcGraphLow = scale.cLow;
    s.gdPriceScale = pricePanel / (s.gcGraphHigh - s.gcGraphLow).ToDouble();
    std::vector<AxisLabel> priceLabels;
    Currency price = s.gcGraphLow + scale.cStep;
    for (int i = 0; i < most + 2 && price <= s.gcGraphHigh; ++i, price += scale.cStep)
        priceLabels.push_back({PriceY(s, price), PriceAxisLabel(price, scale.cStep, style)});

    // Volume axis: the next multiple of the step strictly above the largest volume.
    const double volumePanel = s.giVolumeBase - s.giGraphBottom;
    const long vstep =
        VolumeStepWithin(VolumeStep(range.volume), range.volume, volumePanel, labelHeight);
    s.glVolumeMax = VolumeGridTop(range.volume, vstep);
    s.gdVolumeScale = volumePanel / static_cast<double>(s.glVolumeMax);
    std::vector<AxisLabel> volumeLabels;
    const int volumeLines = GridLinesWithin(volumePanel, labelHeight);
    long v = 0;
    for (int i = 0; i < volumeLines; ++i, v += vstep) {
        volumeLabels.push_back({VolumeY(s, v), FormatNumber(static_cast<double>(v), "0,")});
        if (v > s.glVolumeMax - vstep) break;  // the top line
    }

    // The plot starts right of the widest label.
    int widest = 0;
    for (const auto* labels : {&priceLabels, &volumeLabels})
        for (const AxisLabel& l : *labels)
            widest = std::max(widest, c.TextWidth(l.text, kLabelPoints));
    s.giGraphLeft = std::min(kEdgeGap + widest + kLabelGap, s.giGraphRight - kColumns);
    const int plotWidth = s.giGraphRight - s.giGraphLeft;
    s.gdDayWidth = plotWidth / static_cast<double>(kColumns);

    c.Clear(palette::kLightGrey);
    c.Rect(s.giGraphLeft, s.giGraphTop, s.giGraphRight, s.giVolumeBase, palette::kWhite, true);
    c.Rect(s.giGraphLeft, s.giGraphTop, s.giGraphRight, s.giVolumeBase, palette::kBlack, false);
    c.Rect(s.giGraphLeft, s.giGraphBottom - 1, s.giGraphRight, s.giGraphBottom, palette::kBlack,
           true);

    const std::string& title = s.Commodity().sName;
    c.Text(s.giGraphLeft + (plotWidth - c.TextWidth(title, kTitlePoints)) / 2, s.giGraphTop + 10,
           title, palette::kLightGrey, kTitlePoints);

    // Date axis: a line every week, labels at the end of every second week.
    unsigned lastMonth = 0;
    for (int i = 0; i <= kColumns; i += 5) {
        const int x = CInt(s.giGraphLeft + s.gdDayWidth * i);
        c.Line(x, s.giGraphTop, x, s.giVolumeBase, palette::kBlack, PenStyle::Dotted);
        if (i % 10 != 5) continue;
        const Date friday = s.gvDateLeft - 3 + 1.4 * i;
        const std::string day = std::to_string(friday.Day());
        c.Text(x - 1 - c.TextWidth(day, kLabelPoints) / 2, s.giVolumeBase + 1, day, palette::kBlack,
               kLabelPoints);
        if (friday.Month() != lastMonth) {
            std::string month = std::string(MonthName(friday.Month())).substr(0, 3);
            for (auto& ch : month)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            c.Text(x - c.TextWidth(month, kLabelPoints) / 2, s.giVolumeBase + 1 + labelHeight,
                   month, palette::kBlack, kLabelPoints);
            lastMonth = friday.Month();
        }
    }

    for (const auto* labels : {&priceLabels, &volumeLabels}) {
        for (const AxisLabel& l : *labels) {
            c.Line(s.giGraphLeft, l.y, s.giGraphRight, l.y, palette::kBlack, PenStyle::Dotted);
            DrawLabelLeftOfPlot(s, c, l);
        }
    }
}

// Where the lines into a day's column start: the x of the column of the day before it, measured
// back from the day's own x.
int BackX(const Session& s, int column, int before) {
    return CInt(GraphX(s, column) - s.gdDayWidth * (column - before));
}

// The cash and open-interest lines run from the x of the day quoted before (back), across any
// holiday between; a day with no quote before it on the graph starts them (back below zero).
void DrawDay(Session& s, Canvas& c, const tPrice& q, int x, int back) {
    const bool segments = back >= 0;
    const DayShape shape = DayShapeFor(s.gdDayWidth);
    if (segments) {
        c.Line(back, PriceY(s, s.gcLastCash), x, PriceY(s, q.cCash), palette::kRed,
               PenStyle::Solid);
    }
    // The high-low bar, the opening tick to its left and the settlement tick to its right.
    const int barLeft = x - shape.iBar / 2;
    const int barRight = barLeft + shape.iBar - 1;
    const int tick = shape.iBar >= 4 ? 2 : 1;
    c.Rect(barLeft, PriceY(s, q.cHigh), barRight, PriceY(s, q.cLow), palette::kBlack, true);
    const int open = PriceY(s, q.cOpen), close = PriceY(s, q.cClose);
    c.Rect(barLeft - shape.iTick, open, barRight, open + tick - 1, palette::kBlack, true);
    c.Rect(barLeft, close, barRight + shape.iTick, close + tick - 1, palette::kBlack, true);
    const int volumeLeft = x - shape.iVolume / 2 + 1;
    const int volumeRight = volumeLeft + shape.iVolume - 1;
    const int volumeTop = s.giVolumeBase - CInt(q.lVolume * s.gdVolumeScale);
    if (shape.iVolume > 2)
        c.Rect(volumeLeft, s.giVolumeBase, volumeRight, volumeTop, kVolumeFill, true);
    c.Rect(volumeLeft, s.giVolumeBase, volumeRight, volumeTop, palette::kBlue, false);
    if (segments) {
        c.Line(back, VolumeY(s, s.glLastOpenInterest), x, VolumeY(s, q.lOpenInterest),
               palette::kPurple, PenStyle::Solid);
    }
    s.gcLastCash = q.cCash;
    s.glLastOpenInterest = q.lOpenInterest;
}

std::string PlainInteger(long v) {
    return std::to_string(v);
}

}  // namespace

int GraphColumn(const Session& s, Date date) {
    return WorkingDaysBetween(s.gvDateLeft, date);
}

int GraphX(const Session& s, int column) {
    return CInt(s.giGraphLeft + s.gdDayWidth * (column + 0.5));
}

void InitializeGraph(Session& s, Shell& shell) {
    const Canvas& c = shell.GraphCanvas();
    const int labelHeight = c.TextHeight(kLabelPoints);
    // The top price label, centred on the top line, keeps half its height clear of the edge; the
    // two rows of the date axis (days, months) fit under the volume pane.
    s.giGraphTop = std::max(kDesignedTop, labelHeight);
    s.giVolumeBase = c.Height() - std::max(kDesignedDateAxis, 2 * labelHeight + kEdgeGap);
    const int plot = s.giVolumeBase - s.giGraphTop;
    int volume = CInt(plot * kVolumeShare / static_cast<double>(kPriceShare + kVolumeShare));
    if (plot >= kMinPricePane + kMinVolumePane)
        volume = std::clamp(volume, kMinVolumePane, plot - kMinPricePane);
    s.giGraphBottom = s.giVolumeBase - volume;
    // The left edge follows the widest price or volume label; until the first redraw has them,
    // the designed margin.
    s.giGraphLeft = 30;
    s.giGraphRight = c.Width() - 10;
    s.gdDayWidth = (s.giGraphRight - s.giGraphLeft) / static_cast<double>(kColumns);
}

void SetContractScrollRange(Session& s, Shell& shell) {
    s.giScrollMax =
        std::max(0, s.giContractWeeks[static_cast<size_t>(s.giContract)] - MAX_GRAPH_WEEKS + 70);
    s.giScrollPosition = std::clamp(s.giScrollPosition, 0, s.giScrollMax);
    shell.SetGraphScroll(s.giScrollPosition, s.giScrollMax);
}

void RedrawGraph(Session& s, Shell& shell) {
    Canvas& c = shell.GraphCanvas();
    s.gvDateLeft = First(s) + 7.0 * s.giScrollPosition;
    shell.SetBusy(true);
    const Range range = ComputeRange(s);
    DrawFrameAndAxes(s, c, range);

    s.giDayCurrent = s.giDayLatest = 0;
    const Date end = WindowEnd(s);
    int before = -1;  // the column of the day drawn last
    for (int d = 1; d <= Days(s); ++d) {
        const tPrice& q = Quote(s, d);
        if (q.vDate == s.gvDateCurrent) s.giDayCurrent = d;
        if (q.vDate == s.gvDateLatest) s.giDayLatest = d;
        if (q.vDate > end) break;
        if (q.vDate < s.gvDateLeft) continue;
        const int column = GraphColumn(s, q.vDate);
        if (column >= kColumns) break;
        DrawDay(s, c, q, GraphX(s, column), before < 0 ? -1 : BackX(s, column, before));
        before = column;
    }
    ShowMarketData(s, shell);
    shell.SetBusy(false);
}

void SetGraphScrollPosition(Session& s, Shell& shell, int position) {
    s.giScrollPosition = std::clamp(position, 0, s.giScrollMax);
    if (s.gbGraphReady) RedrawGraph(s, shell);
}

void ScrollGraphTo(Session& s, Shell& shell, Date date, bool force) {
    const int week = std::clamp(WeekBoundariesBetween(First(s), date), 0, s.giScrollMax);
    const bool changed = week != s.giScrollPosition;
    s.giScrollPosition = week;
    shell.SetGraphScroll(s.giScrollPosition, s.giScrollMax);
    if ((changed && s.gbGraphReady) || force) RedrawGraph(s, shell);
}

void PlotDay(Session& s, Shell& shell, Date date, bool plot) {
    s.giDayCurrent = s.giDayLatest = 0;
    int found = 0;
    for (int d = 1; d <= Days(s); ++d) {
        const Date qd = Quote(s, d).vDate;
        if (qd == date) {
            found = d;
            break;
        }
        if (qd > date) break;
    }
    if (found > 0) {
        if (date == s.gvDateCurrent) s.giDayCurrent = found;
        if (date == s.gvDateLatest) s.giDayLatest = found;
        const int column = GraphColumn(s, date);
        const tPrice& q = Quote(s, found);
        if (plot && column >= 0 && column < kColumns) {
            if (q.cHigh > s.gcGraphHigh || q.cCash > s.gcGraphHigh || q.cLow < s.gcGraphLow ||
                q.cCash < s.gcGraphLow || q.lVolume > s.glVolumeMax ||
                q.lOpenInterest > s.glVolumeMax) {
                // The day does not fit the scale; open interest shares the volume scale, and
                // above it its line would cross the divider into the prices.
                RedrawGraph(s, shell);
                return;
            }
            // Joined to the quote before it when that one is on the graph, else to the column
            // before.
            int before = column - 1;
            if (found > 1) {
                const int quoted = GraphColumn(s, Quote(s, found - 1).vDate);
                if (quoted >= 0 && quoted < column) before = quoted;
            }
            DrawDay(s, shell.GraphCanvas(), q, GraphX(s, column), BackX(s, column, before));
        }
    }
    ShowMarketData(s, shell);
}

void DrawDayMarker(Session& s, Shell& shell) {
    const int x = GraphX(s, GraphColumn(s, s.gvDateCurrent));
    const int half = DayShapeFor(s.gdDayWidth).iMarker;
    shell.GraphCanvas().XorRect(x - half, s.giVolumeBase, x + half, s.giGraphTop,
                                palette::kDarkBlue);
}

void ShowMarketData(Session& s, Shell& shell) {
    MarketPanel panel;
    panel.sDate = FormatDate(s.gvDateCurrent, "ddd m/d/yy");
    if (s.giDayCurrent > 0) {
        const tPrice& q = Quote(s, s.giDayCurrent);
        panel.bValuesVisible = true;
        panel.sOpen = FormatPrice(q.cOpen, true, s.Commodity().iPriceStyle);
        panel.sHigh = FormatPrice(q.cHigh, true, s.Commodity().iPriceStyle);
        panel.sLow = FormatPrice(q.cLow, true, s.Commodity().iPriceStyle);
        panel.sClose = FormatPrice(q.cClose, true, s.Commodity().iPriceStyle);
        panel.sCash = FormatPrice(q.cCash, true, s.Commodity().iPriceStyle);
        panel.sVolume = PlainInteger(q.lVolume);
        panel.sOpenInterest = PlainInteger(q.lOpenInterest);
    }
    shell.ShowMarketPanel(panel);
    DrawDayMarker(s, shell);
}

void ChangeContract(Session& s, Shell& shell, int index) {
    if (index < 0 || index >= s.giContracts) return;
    s.giContract = index;
    s.gbGraphReady = false;
    SetContractScrollRange(s, shell);
    ScrollGraphTo(s, shell, MakeThisMonday(s.gvDateLatest) - 70, false);
    s.gbGraphReady = true;
    RedrawGraph(s, shell);
}

void GraphStep(Session& s, Shell& shell, bool plotNewDay) {
    if (s.gvDateCurrent < s.gvDateLeft || s.gvDateCurrent >= s.gvDateLeft + 98) {
        const int before = s.giScrollPosition;
        ScrollGraphTo(s, shell, MakeThisMonday(s.gvDateCurrent) - 70, false);
        if (s.giScrollPosition != before) return;  // the redraw set the day indexes
    }
    PlotDay(s, shell, s.gvDateCurrent, plotNewDay);
}

int ColumnAt(const Session& s, int x) {
    x = std::clamp(x, s.giGraphLeft, s.giGraphRight - 2);
    return CInt((x - s.giGraphLeft - s.gdDayWidth / 4) / s.gdDayWidth);
}

Date DayOfColumn(const Session& s, int column) {
    return s.gvDateLeft + (column + 2 * (column / 5));
}

void SelectDayAt(Session& s, Shell& shell, int x) {
    SelectDay(s, shell, DayOfColumn(s, ColumnAt(s, x)));
}

void SelectDay(Session& s, Shell& shell, Date day) {
    if (day > s.gvDateLatest) return;
    DrawDayMarker(s, shell);
    s.gvDateCurrent = day;
    PlotDay(s, shell, s.gvDateCurrent, false);
}

double GridStepWithin(double step, double range, double extent, double minSpacing) {
    const double most = std::max(1.0, std::floor(extent / minSpacing));
    while (range / step > most && step < 1e30) step *= 10;
    return step;
}

long VolumeStepWithin(long step, long volume, double extent, double minSpacing) {
    constexpr double kWidest = 1e18;  // the widest step a long still holds
    return static_cast<long>(std::min(
        GridStepWithin(static_cast<double>(step), static_cast<double>(volume), extent, minSpacing),
        kWidest));
}

long VolumeGridTop(long volume, long step) {
    long top = 0;
    if (__builtin_mul_overflow(volume / step + 1, step, &top))
        return std::numeric_limits<long>::max();
    return top;
}

int GridLinesWithin(double extent, double minSpacing) {
    return static_cast<int>(std::clamp(std::floor(extent / minSpacing), 1.0, 1e6)) + 2;
}

GridBounds RoundOutToSteps(Currency high, Currency low, Currency step) {
    // Whole steps below or at a, rounding towards minus infinity.
    auto floorSteps = [step](Currency a) {
        std::int64_t q = a.Ticks() / step.Ticks();
        if (a.Ticks() % step.Ticks() != 0 && a.Ticks() < 0) --q;
        return q;
    };
    return {step.Multiple(floorSteps(high) + 1), step.Multiple(floorSteps(low))};
}

namespace {

// The steps of the 1-2-2.5-5 series in ten-thousandths of a dollar, whole multiples of the
// market's smallest shown price step: a quarter cent for a grain, a cent for the others (whose
// prices show two decimals, so their series has no 2.5 cents).
std::vector<std::int64_t> StepSeries(int priceStyle) {
    const std::int64_t unit = priceStyle == 1 ? 25 : 100;
    std::vector<std::int64_t> steps;
    std::int64_t decade = 1;
    for (int k = 0; k <= 18; ++k) {
        const std::int64_t candidates[] = {decade, 2 * decade, decade >= 10 ? decade / 10 * 25 : 0,
                                           5 * decade};
        for (std::int64_t step : candidates)
            if (step >= unit && step % unit == 0) steps.push_back(step);
        if (k < 18) decade *= 10;  // up to 5e18, within what the ticks hold
    }
    return steps;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && a > 0) ++q;
    return q;
}

// Steps of the series from low to high, once rounded out to whole steps.
std::int64_t Intervals(std::int64_t high, std::int64_t low, std::int64_t step) {
    return CeilDiv(high, step) - FloorDiv(low, step);
}

std::string Decimals(Currency price, int decimals) {
    const std::int64_t t = price.Ticks();
    const bool negative = t < 0;
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(t + 1)) + 1 : static_cast<std::uint64_t>(t);
    std::uint64_t unit = 1;
    for (int i = decimals; i < 4; ++i) unit *= 10;
    const std::uint64_t shown = (magnitude + unit / 2) / unit;
    std::uint64_t places = 1;
    for (int i = 0; i < decimals; ++i) places *= 10;
    std::string text = std::to_string(shown / places);
    if (decimals > 0) {
        const std::string f = std::to_string(shown % places);
        text += '.' + std::string(static_cast<size_t>(decimals) - f.size(), '0') + f;
    }
    return (negative && shown > 0 ? "-" : "") + text;
}

}  // namespace

Currency PriceStepFor(Currency span, int maxIntervals, int priceStyle) {
    const std::vector<std::int64_t> steps = StepSeries(priceStyle);
    const std::int64_t most = std::max(1, maxIntervals);
    for (std::int64_t step : steps)
        if (CeilDiv(span.Ticks(), step) <= most) return Currency::FromTicks(step);
    return Currency::FromTicks(steps.back());
}

PriceScale ChoosePriceScale(Currency high, Currency low, int maxIntervals, int priceStyle) {
    if (low > high) std::swap(low, high);
    // A flat market still gets a scale of a fiftieth of its price (at least a few of the
    // market's smallest steps), centred on it.
    const Currency least = std::max(Currency::FromTicks(std::abs(high.Ticks() / 50)),
                                    Currency::FromTicks(priceStyle == 1 ? 100 : 400));
    if (high - low < least) {
        const Currency widen = Currency::FromTicks((least - (high - low)).Ticks() / 2);
        high += widen;
        low -= widen;
    }
    // A twentieth of the range of headroom above and below: no bar touches the frame.
    const Currency headroom =
        Currency::FromTicks(std::max<std::int64_t>(1, (high - low).Ticks() / 20));
    const Currency top = high + headroom;
    Currency bottom = low - headroom;
    if (low >= Currency(0) && bottom < Currency(0)) bottom = Currency(0);

    const std::int64_t most = std::max(1, maxIntervals);
    const std::vector<std::int64_t> steps = StepSeries(priceStyle);
    std::int64_t step = steps.back();
    for (std::int64_t candidate : steps) {
        if (Intervals(top.Ticks(), bottom.Ticks(), candidate) <= most) {
            step = candidate;
            break;
        }
    }
    const Currency unit = Currency::FromTicks(step);
    return {unit.Multiple(CeilDiv(top.Ticks(), step)),
            unit.Multiple(FloorDiv(bottom.Ticks(), step)), unit};
}

std::string PriceAxisLabel(Currency price, Currency step, int priceStyle) {
    // A grain's label between whole cents ends in its quarter-cent sign, as its quotes do.
    if (priceStyle == 1 && step.Ticks() % 100 != 0) return FormatPrice(price, false, priceStyle);
    int decimals = 4;
    for (std::int64_t t = step.Ticks(); decimals > 0 && t % 10 == 0; t /= 10) --decimals;
    // Under ten dollars a label shows its cents.
    if (price < Currency(10)) decimals = std::max(decimals, 2);
    return Decimals(price, decimals);
}

DayShape DayShapeFor(double dayWidth) {
    auto share = [dayWidth](double part) {
        return std::max(2, static_cast<int>(std::clamp(dayWidth * part, 0.0, 1e6)));
    };
    return {share(0.2), share(0.3), share(0.4), share(0.25),
            std::clamp(static_cast<int>(std::clamp(dayWidth * 0.4, 0.0, 1e6)), 4, 8)};
}

namespace {
GraphReadout OffThePlot(const Session& s) {
    GraphReadout r;
    r.iLeft = s.giGraphLeft;
    r.iTop = s.giGraphTop;
    r.iRight = s.giGraphRight;
    r.iBottom = s.giVolumeBase;
    return r;
}
}  // namespace

GraphReadout ReadoutOfDay(const Session& s, Date day) {
    GraphReadout r = OffThePlot(s);
    const int column = GraphColumn(s, day);
    if (s.giContracts <= 0 || day < s.gvDateLeft || column >= kColumns) return r;
    r.bOnPlot = true;
    r.vDate = day;
    r.iX = GraphX(s, column);
    r.sDate = FormatDate(day, "ddd m/d/yy");
    if (day > s.gvDateLatest) return r;  // the season has not come to it
    r.bReached = true;
    for (int d = 1; d <= Days(s); ++d) {
        const tPrice& q = Quote(s, d);
        if (q.vDate > day) break;
        if (q.vDate != day) continue;
        const int style = s.Commodity().iPriceStyle;
        r.bQuoted = true;
        r.sOpen = FormatPrice(q.cOpen, false, style);
        r.sHigh = FormatPrice(q.cHigh, false, style);
        r.sLow = FormatPrice(q.cLow, false, style);
        r.sClose = FormatPrice(q.cClose, false, style);
        r.sCash = FormatPrice(q.cCash, false, style);
        r.sVolume = PlainInteger(q.lVolume);
        r.sOpenInterest = PlainInteger(q.lOpenInterest);
        break;
    }
    return r;
}

GraphReadout ReadoutAt(const Session& s, int x, int y) {
    if (x < s.giGraphLeft || x > s.giGraphRight || y < s.giGraphTop || y > s.giVolumeBase ||
        s.gdDayWidth <= 0) {
        return OffThePlot(s);
    }
    GraphReadout r = ReadoutOfDay(s, DayOfColumn(s, ColumnAt(s, x)));
    if (!r.bOnPlot) return r;
    r.bPointer = true;
    r.iY = y;
    if (y <= s.giGraphBottom && s.gdPriceScale > 0) {
        const Currency level =
            s.gcGraphLow + Currency::FromDouble((s.giGraphBottom - y) / s.gdPriceScale);
        r.sLevel = FormatPrice(level, false, s.Commodity().iPriceStyle);
    } else if (y > s.giGraphBottom && s.gdVolumeScale > 0) {
        r.sLevel = PlainInteger(std::lround((s.giVolumeBase - y) / s.gdVolumeScale));
    }
    return r;
}

std::vector<PlacedGraphMark> PlaceGraphMarks(const Session& s,
                                             const std::vector<GraphMark>& marks) {
    std::vector<PlacedGraphMark> placed;
    const int m = DayShapeFor(s.gdDayWidth).iMark;
    const int top = s.giGraphTop + 1, foot = s.giGraphBottom - 2;
    for (const GraphMark& mark : marks) {
        // (The working days between two dates count either way round: a day before the left
        // edge has to be left out by its date.)
        const int column = GraphColumn(s, mark.vDay);
        if (mark.vDay < s.gvDateLeft || column >= kColumns) continue;
        PlacedGraphMark p{mark, GraphX(s, column), foot, m, false};
        if (mark.shape != GraphMarkShape::MarginCall) {
            const int y = PriceY(s, mark.cAt);
            p.iY = std::clamp(y, top, foot);
            p.bClipped = p.iY != y;
        }
        // A buy's triangle points up from under its price, a sale's down from over it; the
        // others step down, a margin call up from the pane's foot.
        const int away =
            mark.shape == GraphMarkShape::Sell || mark.shape == GraphMarkShape::MarginCall ? -1 : 1;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const PlacedGraphMark& other = placed[i];
            if (other.iX != p.iX || other.mark.shape != mark.shape) continue;
            if (std::abs(other.iY - p.iY) > 2 * m) continue;
            p.iY = std::clamp(other.iY + away * (2 * m + 1), top, foot);
            i = static_cast<std::size_t>(-1);  // look again from the first at the new height
            if (p.iY == top || p.iY == foot) break;
        }
        placed.push_back(p);
    }
    return placed;
}
