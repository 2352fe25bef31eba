#pragma once
// The price graph's logic: the window of dates, range and steps, columns and the day indexes
// giDayCurrent / giDayLatest that every trading, banking and marketing guard reads. It draws on the
// shell's Canvas, so the headless engine sets the day indexes exactly as the window does.

#include <string>
#include <vector>

#include "core/currency.h"
#include "core/date.h"

struct Session;
class Shell;

// Fixes the plot area from the drawing surface's size and sets the scroll bar's large step.
void InitializeGraph(Session& s, Shell& shell);
// The scroll range of the displayed contract: its number of weeks minus 14 plus 70.
void SetContractScrollRange(Session& s, Shell& shell);
// A change of the scroll position (scroll bar moved): full redraw while the graph is ready.
void SetGraphScrollPosition(Session& s, Shell& shell, int position);
// Full redraw at the current scroll position.
void RedrawGraph(Session& s, Shell& shell);
// Moves the graph so that its left edge is the Monday of date's week; redraws when the position
// changes, or always when force is set.
void ScrollGraphTo(Session& s, Shell& shell, Date date, bool force = false);
// Finds date among the displayed contract's quotes, sets the day indexes, optionally draws it.
void PlotDay(Session& s, Shell& shell, Date date, bool plot);
// Toggles the exclusive-or marker of gvDateCurrent.
void DrawDayMarker(Session& s, Shell& shell);
// Fills the market data panel for gvDateCurrent and toggles the marker.
void ShowMarketData(Session& s, Shell& shell);
// Shows the contract at the given selector index, with a forced redraw.
void ChangeContract(Session& s, Shell& shell, int index);
// After gvDateCurrent changed: scroll so the day sits in week 11 when it left the graph, otherwise
// PlotDay(gvDateCurrent, plotNewDay).
void GraphStep(Session& s, Shell& shell, bool plotNewDay);
// Mouse button released at x over the graph: move the displayed day to that column.
void SelectDayAt(Session& s, Shell& shell, int x);
// The same for the day itself: later days than the latest cannot be selected.
void SelectDay(Session& s, Shell& shell, Date day);
// The column a click at x selects (x held to the plot), and the day of a column.
int ColumnAt(const Session& s, int x);
Date DayOfColumn(const Session& s, int column);
// Column of a date on the graph (working days from gvDateLeft) and its x.
int GraphColumn(const Session& s, Date date);
int GraphX(const Session& s, int column);

// The grid's step for a range, widened tenfold until its lines lie at least minSpacing apart
// across a panel of the given extent (pixels on the screen, twips on paper). Real prices and
// volumes never need it; the absurd ones of a damaged file then draw a few lines, not billions.
double GridStepWithin(double step, double range, double extent, double minSpacing);
// The same for a volume step, as a whole number.
long VolumeStepWithin(long step, long volume, double extent, double minSpacing);
// The volume panel's top: the next multiple of the step strictly above the largest volume.
long VolumeGridTop(long volume, long step);
// The most grid lines a panel of the given extent has room for at minSpacing apart, and the two
// beyond the range that rounding it out to whole steps may add: the bound of every grid loop.
int GridLinesWithin(double extent, double minSpacing);

// The price grid's bounds: the low rounded down to a whole step, the high up to the next whole
// step above it. Exact in currency; at the currency's limits they saturate.
struct GridBounds {
    Currency cHigh, cLow;
};
GridBounds RoundOutToSteps(Currency high, Currency low, Currency step);

// The price axis of a visible range: a step of the 1-2-2.5-5 series in the market's units (whole
// quarter cents for a grain, priceStyle 1; whole cents otherwise) and the bounds rounded out to
// whole steps after a twentieth of the range of headroom above and below, at most maxIntervals
// steps from the bottom to the top. A range that does not go below zero keeps its scale at or
// above zero; a flat one is widened to a fiftieth of its price.
struct PriceScale {
    Currency cHigh, cLow, cStep;
};
PriceScale ChoosePriceScale(Currency high, Currency low, int maxIntervals, int priceStyle);
// The smallest step of that series that covers span in at most maxIntervals steps.
Currency PriceStepFor(Currency span, int maxIntervals, int priceStyle);
// A price grid line's label: the decimals its step needs, at least the cents under ten dollars,
// and a grain's quarter cents as its quotes show them.
std::string PriceAxisLabel(Currency price, Currency step, int priceStyle);

// A day drawn at a day width (pixels): the high-low bar's width, the length of the opening and
// settlement ticks beside it, the volume bar's width and the half width of the day marker. At
// the designed size they are the designed 2, 2, 2 and 2; they widen with the days.
struct DayShape {
    int iBar, iTick, iVolume, iMarker;
    int iMark;  // half the width of a trade's mark: 4 to 8 pixels
};
DayShape DayShapeFor(double dayWidth);

// What the crosshair shows: the day of the column under the pointer (the day a click there shows)
// with its figures, and the price or volume at the pointer's height. Days after the latest have
// only their date: the season has not come to them.
struct GraphReadout {
    bool bOnPlot = false;   // the point is over the plot's days
    bool bPointer = false;  // at the pointer (not the displayed day): iY and sLevel are set
    bool bReached = false;  // the day is not after the latest day
    bool bQuoted = false;   // and the displayed contract has a quote on it
    Date vDate;
    int iX = 0;  // the day's column, where the crosshair's upright stands
    int iY = 0;
    int iLeft = 0, iTop = 0, iRight = 0, iBottom = 0;  // the plot area
    std::string sDate, sOpen, sHigh, sLow, sClose, sCash, sVolume, sOpenInterest, sLevel;
};
GraphReadout ReadoutAt(const Session& s, int x, int y);
// The same for a day without a pointer: the day chosen from the keyboard.
GraphReadout ReadoutOfDay(const Session& s, Date day);

// The player's marks on the graph, handed in by the window as plain data (the graph knows no
// trades): a buy under its price and a sale over it, an option's exercise, assignment or expiry,
// a margin call at the foot of the price pane, the crop's sale.
enum class GraphMarkShape { Buy, Sell, Event, MarginCall, Sale };
struct GraphMark {
    Date vDay;
    GraphMarkShape shape = GraphMarkShape::Event;
    Currency cAt;        // the price it stands at (not used by a margin call)
    std::string sLabel;  // the letter beside it: "F", "P", "C", "X", "A", "E", "M", "Sale"
    std::string sText;   // in words, for the crosshair's readout of its day
};
struct PlacedGraphMark {
    GraphMark mark;
    int iX = 0, iY = 0;     // the tip of a buy or a sale, the centre of the others
    int iSize = 3;          // half its width (DayShape's iMark)
    bool bClipped = false;  // its price lies off the scale: it stands on the pane's edge
};
// The marks of the days on the graph at their day's column and price, the price held to the
// price pane; a mark that would cover one of the same day and side already placed steps away
// from its price. Marks of days off the graph are left out.
std::vector<PlacedGraphMark> PlaceGraphMarks(const Session& s, const std::vector<GraphMark>& marks);
