/*
 * Turns a session's records into a picture model, then paints that model on any canvas.
 * BuildSeasonPicture collects the quoted days, merges repeated trades into marks and settles the
 * price scale, all without a canvas. DrawSeasonPicture asks LayoutPicture to measure the text and
 * place the plot, then sends each day and price through PictureLayout's X and Y. The model has to
 * be finished before it is drawn, since the grid and the margin-call marks rest on cLow, cHigh and
 * cStep. Later strokes cover earlier ones, so the order runs from grid to frame to price lines to
 * marks.
 */
#include "lesson/season_picture.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/session_state.h"
#include "lesson/trade_marks.h"
#include "trading/quotes.h"

namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr Rgb kGrid{200, 200, 200};

// An index outside 0 to giContracts - 1 gives an empty name, so a mark without a contract can
// still be put into words.
std::string Described(const Session& s, int contract) {
    if (contract < 0 || contract >= s.giContracts) return "";
    return s.gtContract[static_cast<std::size_t>(contract)].sDescription;
}

// The count is the number of equal marks merged into one, not a field of the mark itself. A margin
// call's cPrice is an amount of money, so it is written with thousands separators and not through
// FormatPrice.
std::string Spoken(const Session& s, const TradeMark& m, int count) {
    const std::string day = " on " + FormatDate(m.vDay, "ddd m/d/yy");
    const std::string month = Described(s, m.iContract);
    const std::string price = "$" + FormatPrice(s, m.cPrice, false);
    const std::string n = std::to_string(count) + " ";
    switch (m.kind) {
        case MarkKind::Futures:
            return std::string(MarkVerb(m)) + " " + n + month + " futures at " + price + day;
        case MarkKind::Put:
        case MarkKind::Call:
            return std::string(MarkVerb(m)) + " " + n + month + " " +
                   FormatNumber(m.cStrike, "$0.00") +
                   (m.kind == MarkKind::Put ? " puts" : " calls") + " for " + price + day;
        case MarkKind::Exercise:
        case MarkKind::Assignment:
        case MarkKind::Expiry:
            return std::string(MarkVerb(m)) + " " + n + month + " options at " + price + day;
        case MarkKind::MarginCall:
            return "Margin call of " + FormatNumber(m.cPrice, "$#,##0.00") + day;
        case MarkKind::Sale:
            return "Sold the crop at " + price + day;
    }
    return "";
}

// A grid step of 1, 2, 2.5 or 5 times a power of ten that gives about five lines.
Currency NiceStep(double range) {
    // The floor of 0.0001 keeps log10 away from zero when every price is the same.
    const double rough = std::max(range / 5.0, 0.0001);
    // The largest power of ten not above the rough step. For a range of 0.90 the rough step is
    // 0.18 and the power 0.1; 1 x 0.1 is too small and 2 x 0.1 is enough, so the step is 0.20.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (f * power >= rough) return Currency::FromDouble(f * power);
    // Ten times the power already exceeds the rough step, so the loop normally returns first; this
    // covers rounding in the logarithm.
    return Currency::FromDouble(10.0 * power);
}

}  // namespace

// Returns a picture with no days when the contract index is out of range or no quote falls inside
// the season. The scale and marks are then left at their defaults, so a caller has to test days
// before using them.
SeasonPicture BuildSeasonPicture(const Session& s) {
    SeasonPicture p;
    // The contract tied to the sale takes precedence; a negative giSaleContract falls back to the
    // session's current one.
    const int c = s.giSaleContract >= 0 ? s.giSaleContract : s.giContract;
    if (c < 0 || c >= s.giContracts) return p;
    p.sContract = Described(s, c);
    const auto& quotes = s.gtPrice[static_cast<std::size_t>(c)];
    const int n = s.giContractDays[static_cast<std::size_t>(c)];
    // Quotes are read from index 1, and the second bound keeps the index inside the table should
    // the day count be larger than it.
    for (int d = 1; d <= n && d < static_cast<int>(quotes.size()); ++d) {
        const tPrice& q = quotes[static_cast<std::size_t>(d)];
        // Kept days stay in table order. The search for a mark's column below is a binary one, so
        // it relies on those dates ascending.
        if (q.vDate.IsEmpty() || q.vDate < s.gvDateBegin || q.vDate > s.gvDateLatest) continue;
        p.days.push_back({q.vDate, q.cClose, q.cCash});
    }
    if (p.days.empty()) return p;

    Currency low = p.days.front().cFutures, high = low;
    // Widens the running low and high. Both must have seen every line and every priced mark before
    // the step is chosen, or something would be drawn outside the frame.
    auto cover = [&](Currency v) {
        low = std::min(low, v);
        high = std::max(high, v);
    };
    for (const PictureDay& d : p.days) {
        cover(d.cFutures);
        cover(d.cCash);
    }
    const std::vector<TradeMark> marks = TradeMarks(s);
    // Walks the marks in runs: j stops at the first mark that is not the same trade, and i then
    // jumps to it. Equal marks at 4, 5 and 6 give j = 7 and a count of 3. Just neighbours merge;
    // equal trades with another mark between them stay apart.
    for (std::size_t i = 0; i < marks.size();) {
        const TradeMark& m = marks[i];
        std::size_t j = i + 1;
        while (j < marks.size() && SameTrade(marks[j], m)) ++j;
        PlacedMark placed;
        placed.mark = m;
        placed.sLabel = MarkLetter(m.kind);
        placed.sSpoken = Spoken(s, m, static_cast<int>(j - i));
        // The column of the mark's day, or of the last quoted day before it.
        const auto after = std::upper_bound(p.days.begin(), p.days.end(), m.vDay,
                                            [](Date v, const PictureDay& d) { return v < d.vDay; });
        // The search gives the first day later than the mark, so one less is its own day or the
        // last before it. With days on the 3rd, 4th and 6th, a mark on the 5th finds index 2 and
        // takes column 1. A mark before the first day would get -1 and is raised to 0.
        placed.iColumn = static_cast<int>(std::max<std::ptrdiff_t>(0, after - p.days.begin() - 1));
        switch (m.kind) {
            case MarkKind::Put:
            case MarkKind::Call: {
                // An option stands on the futures price of its month that day: its premium is
                // on another scale.
                const Currency f = LastPriceOn(s, m.iContract, m.vDay);
                // Without a price above zero for the option's own month, the mark stands on the
                // drawn futures line at its column.
                placed.cAt =
                    f > Currency() ? f : p.days[static_cast<std::size_t>(placed.iColumn)].cFutures;
                break;
            }
            case MarkKind::MarginCall:
                break;  // on the bottom edge, placed once the scale is known
            default:
                placed.cAt = m.cPrice;
                break;
        }
        // A margin call's cAt is still unset here; counting it would stretch the scale to a price
        // nobody traded at.
        if (m.kind != MarkKind::MarginCall) cover(placed.cAt);
        p.marks.push_back(placed);
        i = j;
    }
    p.cStep = NiceStep((high - low).ToDouble());
    const double step = p.cStep.ToDouble();
    // Low goes down and high goes up to a whole step. Prices from 2.37 to 3.12 give a step of
    // 0.20, so the scale runs from 2.20 to 3.20.
    p.cLow = Currency::FromDouble(std::floor(low.ToDouble() / step) * step);
    p.cHigh = Currency::FromDouble(std::ceil(high.ToDouble() / step) * step);
    // A flat price lying exactly on a step rounds to the same value both ways; one more step keeps
    // the span above zero.
    if (p.cHigh <= p.cLow) p.cHigh = p.cLow + p.cStep;
    for (PlacedMark& m : p.marks)
        if (m.mark.kind == MarkKind::MarginCall) m.cAt = p.cLow;
    return p;
}

// Gives the middle of a day's column. With left 100, right 540 and markSize 5, the inset is 10 and
// 420 pixels remain; 42 days get 10 each, so column 0 stands at 115 and column 41 at 525.
int PictureLayout::X(const SeasonPicture& p, int column) const {
    const double n = std::max<std::size_t>(1, p.days.size());
    // The first and last days stand a mark's width inside the frame, so their marks show whole.
    const int inset = 2 * markSize;
    return left + inset +
           static_cast<int>(std::lround((right - left - 2 * inset) * (column + 0.5) / n));
}

// Canvas y grows downward, so cLow falls on the bottom and cHigh on the top. On a plot from 100 to
// 400 with a scale of 2.20 to 3.20, a price of 2.70 lands at 250. A scale without height puts
// everything on the bottom edge.
int PictureLayout::Y(const SeasonPicture& p, Currency price) const {
    const double span = (p.cHigh - p.cLow).ToDouble();
    const double share = span > 0 ? (price - p.cLow).ToDouble() / span : 0.0;
    return bottom - static_cast<int>(std::lround((bottom - top) * share));
}

// Every distance follows the text height, so the same proportions hold on screen and paper. With a
// height of 16 the top is 32, the legend starts 40 above the canvas bottom, the plot ends 24 above
// the legend and markSize is 8. The left margin is measured from the top price's label, which is
// taken as the widest.
PictureLayout LayoutPicture(const SeasonPicture& p, const Canvas& c, double pointSize) {
    const int th = c.TextHeight(pointSize);
    PictureLayout l;
    const std::string widest = FormatNumber(p.cHigh, "$#,##0.00");
    l.left = c.TextWidth(widest, pointSize) + th;
    l.right = c.Width() - th;
    l.top = th * 2;
    // Under the plot: the month names, then two lines of legend.
    l.legendTop = c.Height() - th * 2 - th / 2;
    l.bottom = l.legendTop - th * 3 / 2;
    l.markSize = std::max(3, th / 2);
    return l;
}

namespace {

// A triangle pointing up (a buy, under its price) or down (a sale, over it), filled with lines.
void Triangle(Canvas& c, int x, int y, int m, bool up, Rgb colour) {
    // The tip is at (x, y) and the base lies 2 * m away from it, on the side that dir chooses.
    const int dir = up ? 1 : -1;
    const int h = 2 * m;
    // Fill lines lie one pixel apart while m is below 12 and m / 6 apart from there on, so a large
    // printed mark needs no more lines than a small one: 23 at most.
    const int stride = std::max(1, m / 6);
    for (int r = 0; r <= h; r += stride) {
        const int half = r / 2;
        c.Line(x - half, y + dir * r, x + half, y + dir * r, colour, PenStyle::Solid);
    }
    // The outline comes after the fill because a stride above 1 can miss the base row.
    c.Line(x, y, x - m, y + dir * h, colour, PenStyle::Solid);
    c.Line(x, y, x + m, y + dir * h, colour, PenStyle::Solid);
    c.Line(x - m, y + dir * h, x + m, y + dir * h, colour, PenStyle::Solid);
}

// Outline only, centred on the point, where a triangle touches its point with the tip.
void Diamond(Canvas& c, int x, int y, int m, Rgb colour) {
    c.Line(x - m, y, x, y - m, colour, PenStyle::Solid);
    c.Line(x, y - m, x + m, y, colour, PenStyle::Solid);
    c.Line(x + m, y, x, y + m, colour, PenStyle::Solid);
    c.Line(x, y + m, x - m, y, colour, PenStyle::Solid);
}

void DrawMark(Canvas& c, const PictureLayout& l, const PlacedMark& pm, int x, int y, double pt) {
    const int m = l.markSize;
    const int th = c.TextHeight(pt);
    const int tw = c.TextWidth(pm.sLabel, pt);
    switch (pm.mark.kind) {
        case MarkKind::Futures:
        case MarkKind::Put:
        case MarkKind::Call: {
            // A buy hangs below its price with the letter under the base; a sale stands above it
            // with the letter over the base. Both leave the price itself at the tip.
            const bool buy = pm.mark.iSide == SIDE_BUY;
            const Rgb colour = buy ? kBuyColour : kSellColour;
            Triangle(c, x, y, m, buy, colour);
            c.Text(x - tw / 2, buy ? y + 2 * m + 1 : y - 2 * m - th, pm.sLabel, colour, pt);
            break;
        }
        case MarkKind::Exercise:
        case MarkKind::Assignment:
        case MarkKind::Expiry:
            Diamond(c, x, y, m, kEventColour);
            c.Text(x + m + 2, y - th / 2, pm.sLabel, kEventColour, pt);
            break;
        case MarkKind::MarginCall:
            // This mark's y is the bottom edge of the plot, so the square is drawn upward from it
            // to stay inside the frame.
            c.Rect(x - m, y - 2 * m, x + m, y, kMarginCallColour, true);
            c.Text(x - tw / 2, y - 2 * m - th, pm.sLabel, kMarginCallColour, pt);
            break;
        case MarkKind::Sale:
            c.Rect(x - m, y - m, x + m, y + m, kEventColour, true);
            // The label ends left of the square, so it grows away from the right edge of the plot.
            c.Text(x - m - 2 - tw, y - th - m, pm.sLabel, kEventColour, pt);
            break;
    }
}

// A line through the points, on for `on` and off for `off` units of its length in turn: the
// canvas's own dashes start again with every day's short segment and would read as solid.
void DashedPath(Canvas& c, const std::vector<std::pair<int, int>>& points, int on, int off,
                Rgb colour) {
    // Carried from one segment to the next. With 10 on and 5 off, a segment of length 12 draws 10
    // and skips 2; the following one skips 3 more before it draws again.
    double phase = 0;  // how far into the current on-and-off period the path has come
    const double period = on + off;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double x0 = points[i - 1].first, y0 = points[i - 1].second;
        const double dx = points[i].first - x0, dy = points[i].second - y0;
        const double length = std::hypot(dx, dy);
        double done = 0;
        while (done < length) {
            const bool drawing = phase < on;
            // Each step ends at whichever comes first, the end of the segment or the next change
            // between dash and gap. A segment of no length takes no step and leaves the phase as
            // it was.
            const double step = std::min(length - done, (drawing ? on : period) - phase);
            if (drawing) {
                const double a = done / length, b = (done + step) / length;
                c.Line(static_cast<int>(std::lround(x0 + dx * a)),
                       static_cast<int>(std::lround(y0 + dy * a)),
                       static_cast<int>(std::lround(x0 + dx * b)),
                       static_cast<int>(std::lround(y0 + dy * b)), colour, PenStyle::Solid);
            }
            done += step;
            phase = std::fmod(phase + step, period);
        }
    }
}

// One legend entry: its symbol, then its words; returns the x after it.
int LegendEntry(Canvas& c, int x, int y, int m, double pt, int symbol, const std::string& text) {
    const int th = c.TextHeight(pt);
    const int mid = y + th / 2;
    // Each symbol is centred in a slot 4 * m wide, so the words after any of them start at the
    // same distance. A negative number means words alone.
    switch (symbol) {
        case 0:
            c.Line(x, mid, x + 4 * m, mid, kFuturesLineColour, PenStyle::Solid);
            break;
        case 1:
            // The added 1 keeps a gap in the sample line even for a tiny m.
            DashedPath(c, {{x, mid}, {x + 4 * m, mid}}, m, m / 2 + 1, kCashLineColour);
            break;
        case 2:
            // The tip is moved up by m, and down by m for the sale below, so the triangle's full
            // height of 2 * m is centred on the text line.
            Triangle(c, x + 2 * m, mid - m, m, true, kBuyColour);
            break;
        case 3:
            Triangle(c, x + 2 * m, mid + m, m, false, kSellColour);
            break;
        case 4:
            Diamond(c, x + 2 * m, mid, m, kEventColour);
            break;
        case 5:
            c.Rect(x + m, mid - m, x + 3 * m, mid + m, kMarginCallColour, true);
            break;
        case 6:
            c.Rect(x + m, mid - m, x + 3 * m, mid + m, kEventColour, true);
            break;
        default:
            break;
    }
    const int tx = symbol >= 0 ? x + 4 * m + th / 3 : x;
    c.Text(tx, y, text, kEventColour, pt);
    return tx + c.TextWidth(text, pt) + th;
}

}  // namespace

void DrawSeasonPicture(const SeasonPicture& p, Canvas& c, double pt) {
    c.Clear(palette::kWhite);
    const int th = c.TextHeight(pt);
    if (p.days.empty()) {
        c.Text(th, th, "No quotes to draw yet.", kEventColour, pt);
        return;
    }
    const PictureLayout l = LayoutPicture(p, c, pt);
    c.Text(l.left, th / 2,
           "Cash and " + p.sContract + " futures, " +
               FormatDate(p.days.front().vDay, "ddd m/d/yy") + " to " +
               FormatDate(p.days.back().vDay, "ddd m/d/yy"),
           kEventColour, pt);

    // Price lines and their labels, at whole steps.
    for (Currency v = p.cLow; v <= p.cHigh; v += p.cStep) {
        const int y = l.Y(p, v);
        // The lowest and highest prices get a label but no dotted line, since the frame is drawn
        // there.
        if (v > p.cLow && v < p.cHigh) c.Line(l.left, y, l.right, y, kGrid, PenStyle::Dotted);
        const std::string label = FormatNumber(v, "$#,##0.00");
        c.Text(l.left - th / 3 - c.TextWidth(label, pt), y - th / 2, label, kEventColour, pt);
    }
    // The months, named under their first day where the name has room.
    int roomFrom = l.left;
    for (std::size_t i = 0; i < p.days.size(); ++i) {
        const unsigned month = p.days[i].vDay.Month();
        // Only the first quoted day of each month goes on from here.
        if (i > 0 && p.days[i - 1].vDay.Month() == month) continue;
        const int x = l.X(p, static_cast<int>(i));
        if (i > 0) c.Line(x, l.top, x, l.bottom, kGrid, PenStyle::Dotted);
        // Month 1 gives index 0 and month 12 gives 11.
        const std::string name = kMonths[(month + 11) % 12];
        // A name that would run into the one before is dropped, though its dotted line has already
        // been drawn.
        if (x < roomFrom) continue;
        c.Text(x, l.bottom + th / 4, name, kEventColour, pt);
        roomFrom = x + c.TextWidth(name, pt) + th / 2;
    }
    c.Rect(l.left, l.top, l.right, l.bottom, palette::kBlack, false);

    // The whole path is gathered first because the dashes must run on from day to day. It is drawn
    // before the futures, which therefore lie on top where the two cross.
    std::vector<std::pair<int, int>> cash;
    for (std::size_t i = 0; i < p.days.size(); ++i)
        cash.emplace_back(l.X(p, static_cast<int>(i)), l.Y(p, p.days[i].cCash));
    // Dashed along its whole length, so the two lines stay apart on a printer without colour.
    DashedPath(c, cash, 2 * l.markSize, l.markSize, kCashLineColour);
    for (std::size_t i = 1; i < p.days.size(); ++i) {
        const int x0 = l.X(p, static_cast<int>(i - 1)), x1 = l.X(p, static_cast<int>(i));
        c.Line(x0, l.Y(p, p.days[i - 1].cFutures), x1, l.Y(p, p.days[i].cFutures),
               kFuturesLineColour, PenStyle::Solid);
    }
    for (const PlacedMark& m : p.marks) DrawMark(c, l, m, l.X(p, m.iColumn), l.Y(p, m.cAt), pt);

    // The legend: what each line and mark means, wrapping where a line is full.
    const int m = std::max(3, th / 4);
    int x = l.left, y = l.legendTop;
    const struct {
        int symbol;
        std::string text;
    } entries[] = {{0, p.sContract + " futures"},
                   {1, "cash"},
                   {2, "bought"},
                   {3, "sold"},
                   {-1, "F futures, P put, C call"},
                   {4, "X exercised, A assigned, E expired"},
                   {5, "margin call"},
                   {6, "crop sold"}};
    for (const auto& e : entries) {
        // Has to agree with the advance LegendEntry makes, or the wrapping would misjudge the room
        // left.
        const int width = (e.symbol >= 0 ? 4 * m + th / 3 : 0) + c.TextWidth(e.text, pt);
        // An entry wider than the whole line stays where it is when it is already first, so no
        // empty line comes before it.
        if (x > l.left && x + width > l.right) {
            x = l.left;
            y += th;
        }
        x = LegendEntry(c, x, y, m, pt, e.symbol, e.text);
    }
}
