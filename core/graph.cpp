#include "core/graph.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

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
    }
    if (r.low == Currency(999999)) {
        r.high = Currency(100);
        r.low = Currency(0);
    }
    if ((r.high - r.low).ToDouble() < r.high.ToDouble() / 6) {
        r.high = Currency::FromDouble(r.high.ToDouble() * 1.1);
        r.low = Currency::FromDouble(r.low.ToDouble() * 0.9);
    }
    return r;
}

Currency PriceStep(Currency range) {
    const double r = range.ToDouble();
    if (range <= Currency::FromDouble(0.6)) return Currency::FromDouble(0.1);
    if (range <= Currency::FromDouble(1.2)) return Currency::FromDouble(0.2);
    if (range <= Currency(3)) return Currency::FromDouble(0.5);
    if (r <= 6) return Currency(1);
    if (r <= 12) return Currency(2);
    return Currency(5);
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

// A grid line at most every label's height: the labels of the lines stay readable.
constexpr double kGridPixels = 10;

void DrawLabelLeftOfPlot(Session& s, Canvas& c, int y, const std::string& text) {
    c.Text(s.giGraphLeft - 2 - c.TextWidth(text, kLabelPoints), y - 8, text, palette::kBlack,
           kLabelPoints);
}

void DrawFrameAndAxes(Session& s, Canvas& c, const Range& range) {
    c.Clear(palette::kLightGrey);
    c.Rect(s.giGraphLeft, s.giGraphTop, s.giGraphRight, s.giVolumeBase, palette::kWhite, true);
    c.Rect(s.giGraphLeft, s.giGraphTop, s.giGraphRight, s.giVolumeBase, palette::kBlack, false);
    c.Rect(s.giGraphLeft, s.giGraphBottom - 1, s.giGraphRight, s.giGraphBottom, palette::kBlack,
           true);

    const std::string& title = s.Commodity().sName;
    const int plotWidth = s.giGraphRight - s.giGraphLeft;
    c.Text(s.giGraphLeft + (plotWidth - c.TextWidth(title, kTitlePoints)) / 2, s.giGraphTop + 10,
           title, palette::kLightGrey, kTitlePoints);

    s.gdDayWidth = plotWidth / static_cast<double>(kColumns);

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
            c.Text(x - c.TextWidth(month, kLabelPoints) / 2, s.giVolumeBase + 13, month,
                   palette::kBlack, kLabelPoints);
            lastMonth = friday.Month();
        }
    }

    // Price axis, rounded outwards to whole steps.
    const Currency span = range.high - range.low;
    const double pricePanel = s.giGraphBottom - s.giGraphTop;
    const Currency step = Currency::FromDouble(
        GridStepWithin(PriceStep(span).ToDouble(), span.ToDouble(), pricePanel, kGridPixels));
    const GridBounds bounds = RoundOutToSteps(range.high, range.low, step);
    s.gcGraphHigh = bounds.cHigh;
    s.gcGraphLow = bounds.cLow;
    s.gdPriceScale = pricePanel / (s.gcGraphHigh - s.gcGraphLow).ToDouble();
    const int priceLines = GridLinesWithin(pricePanel, kGridPixels);
    Currency price = s.gcGraphLow + step;
    for (int i = 0; i < priceLines && price <= s.gcGraphHigh; ++i, price += step) {
        const int y = PriceY(s, price);
        c.Line(s.giGraphLeft, y, s.giGraphRight, y, palette::kBlack, PenStyle::Dotted);
        DrawLabelLeftOfPlot(s, c, y, FormatNumber(price, price < Currency(10) ? "0.00" : "0"));
    }

    // Volume axis: the next multiple of the step strictly above the largest volume.
    const double volumePanel = s.giVolumeBase - s.giGraphBottom;
    const long vstep =
        VolumeStepWithin(VolumeStep(range.volume), range.volume, volumePanel, kGridPixels);
    s.glVolumeMax = VolumeGridTop(range.volume, vstep);
    s.gdVolumeScale = volumePanel / static_cast<double>(s.glVolumeMax);
    const int volumeLines = GridLinesWithin(volumePanel, kGridPixels);
    long v = 0;
    for (int i = 0; i < volumeLines; ++i, v += vstep) {
        const int y = VolumeY(s, v);
        c.Line(s.giGraphLeft, y, s.giGraphRight, y, palette::kBlack, PenStyle::Dotted);
        DrawLabelLeftOfPlot(s, c, y, FormatNumber(static_cast<double>(v), "0,"));
        if (v > s.glVolumeMax - vstep) break;  // the top line drawn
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
    if (segments) {
        c.Line(back, PriceY(s, s.gcLastCash), x, PriceY(s, q.cCash), palette::kRed,
               PenStyle::Solid);
    }
    c.Rect(x - 1, PriceY(s, q.cHigh), x, PriceY(s, q.cLow), palette::kBlack, false);
    c.Line(x - 3, PriceY(s, q.cOpen), x, PriceY(s, q.cOpen), palette::kBlack, PenStyle::Solid);
    c.Line(x, PriceY(s, q.cClose), x + 2, PriceY(s, q.cClose), palette::kBlack, PenStyle::Solid);
    c.Rect(x, s.giVolumeBase, x + 1, s.giVolumeBase - CInt(q.lVolume * s.gdVolumeScale),
           palette::kBlue, false);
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
    s.giGraphLeft = 30;
    s.giGraphRight = c.Width() - 10;
    s.giGraphTop = 8;
    s.giGraphBottom = c.Height() - 100;
    s.giVolumeBase = c.Height() - 30;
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
                q.cCash < s.gcGraphLow || q.lVolume > s.glVolumeMax) {
                RedrawGraph(s, shell);  // the day does not fit the scale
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
    shell.GraphCanvas().XorRect(x - 2, s.giVolumeBase, x + 2, s.giGraphTop, palette::kDarkBlue);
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

void SelectDayAt(Session& s, Shell& shell, int x) {
    x = std::clamp(x, s.giGraphLeft, s.giGraphRight - 2);
    const int i = CInt((x - s.giGraphLeft - s.gdDayWidth / 4) / s.gdDayWidth);
    const int offset = i + 2 * (i / 5);
    SelectDay(s, shell, s.gvDateLeft + offset);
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
