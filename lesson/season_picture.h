#pragma once
// The season's picture beside the review table: the cash price and the sold month's futures
// settlement from the season's first day to the sale, with the player's trades marked on them.
// It draws on any Canvas, so the window and the printed page show the same picture.

#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/currency.h"
#include "core/date.h"
#include "lesson/trade_marks.h"

struct Session;

struct PictureDay {
    Date vDay;
    Currency cFutures;  // the month's settlement
    Currency cCash;
};

// A mark placed on the picture: its day's column and the price it stands at.
struct PlacedMark {
    TradeMark mark;
    int iColumn = 0;      // index into days
    Currency cAt;         // the price it is drawn at (margin calls sit on the bottom edge)
    std::string sLabel;   // "F", "P", "C", "X", "A", "E", "M" or "Sale"
    std::string sSpoken;  // the mark in words: "Sold 2 futures Dec 85 at $2.50 on Tue 3/5/85"
};

struct SeasonPicture {
    std::string sContract;  // the month the lines show
    std::vector<PictureDay> days;
    std::vector<PlacedMark> marks;
    Currency cLow, cHigh;  // the price scale: the lines and every priced mark, in whole steps
    Currency cStep;        // between the grid's price lines
};

// From the session's own records; empty days before the season has a first quote.
SeasonPicture BuildSeasonPicture(const Session& s);

// Where the picture's parts fall on a canvas of the given size.
struct PictureLayout {
    int left = 0, right = 0, top = 0, bottom = 0;  // the plot
    int legendTop = 0;
    int markSize = 0;  // half the width of a mark
    int X(const SeasonPicture& p, int column) const;
    int Y(const SeasonPicture& p, Currency price) const;
};
PictureLayout LayoutPicture(const SeasonPicture& p, const Canvas& c, double pointSize);

inline constexpr Rgb kFuturesLineColour{0, 0, 192};
inline constexpr Rgb kCashLineColour{176, 96, 0};
inline constexpr Rgb kBuyColour{0, 128, 0};
inline constexpr Rgb kSellColour{204, 0, 0};
inline constexpr Rgb kEventColour{0, 0, 0};
inline constexpr Rgb kMarginCallColour{128, 0, 128};

// The whole picture: frame, grid and price labels, month names, both lines, the marks and the
// legend under the plot. Text at pointSize (the window's font or the printer's).
void DrawSeasonPicture(const SeasonPicture& p, Canvas& c, double pointSize);
