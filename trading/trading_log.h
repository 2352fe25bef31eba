#pragma once
// The trading log window's model: one grid row per position that passes the four filters, the
// row selection with the Liquidate and Exercise buttons, and the two operations with their
// questions. The window shows what this model holds and forwards clicks to it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "trading/ledger.h"

struct Session;
struct tPosition;
class Shell;

inline constexpr int kTradingLogColumns = 10;
inline constexpr int kTradingLogMinimumRows = 8;  // blank rows below the header when empty

struct TradingLogColumn {
    const char* header;
    int widthTwips;
    bool rightAligned;
};
const std::array<TradingLogColumn, kTradingLogColumns>& TradingLogColumnLayout();

using TradingLogRow = std::array<std::string, kTradingLogColumns>;
// The cells of one position: side, status, contract, strike, type, dates, prices and gain.
TradingLogRow TradingLogCells(const Session& s, const tPosition& p);

struct TradingLog {
    // The check boxes chkFutures, chkOptions, chkOpen and chkClosed; all start checked.
    bool showFutures = true;
    bool showOptions = true;
    bool showOpen = true;
    bool showClosed = true;

    // Grid rows below the header (row r of the grid is rows[r - 1]); at least 8, blanks after
    // the listed ones.
    std::vector<TradingLogRow> rows;
    std::vector<int> rowPosition;  // rowPosition[r - 1]: position index shown on listed row r
    int listedRows = 0;
    int selectedRow = 0;  // 0 = none
    bool highlight = false;
    bool liquidateEnabled = false;
    bool exerciseEnabled = false;
};

// The window opening: all four filters checked, the grid filled, nothing selected.
TradingLog LoadTradingLog(const Session& s);
// Refills the grid from the positions and the filters; clears the selection and the buttons.
void FillTradingLog(const Session& s, TradingLog& log);
// A click on grid row `row` (0 is the header): selects an open position's row and enables
// Liquidate, and Exercise for a long option.
void ClickTradingLogRow(const Session& s, TradingLog& log, int row);
// The trade that closes an open position at the latest settlement (for options, the premium the
// model gives it there).
TradeTicket LiquidationTicket(const Session& s, const tPosition& p);
// The liquidation question: the window's own question, then the contract, its kind and side,
// the price it closes at and the gain or loss the position realizes, both commissions included.
std::string LiquidationQuestion(const Session& s, const tPosition& p);
// What exercising a long option now loses against letting it lapse: the amount the strike lies
// on the wrong side of the futures settlement, on the whole contract, and the commission; zero
// for an option in or at the money.
Currency ExerciseLossAgainstLapsing(const Session& s, const tPosition& p);
// The warning asked after the exercise question for an option out of the money; "" otherwise.
std::string ExerciseOutOfTheMoneyWarning(const Session& s, const tPosition& p);
// Liquidate: closes the selected position at the market, after asking.
void LiquidateSelectedPosition(Session& s, Shell& shell, TradingLog& log);
// Exercise: turns the selected long option into a futures position at its strike, after asking.
void ExerciseSelectedOption(Session& s, Shell& shell, TradingLog& log);

inline constexpr const char* kLiquidateQuestion =
    "Are you sure you want to liquidate this contract?";
inline constexpr const char* kExerciseQuestion =
    "There will be a $30 Commission charge.  Are you sure you want to exercise this option?";
inline constexpr const char* kExerciseAgainQuestion = "Do you still want to exercise this option?";
// Whether a question is the second one asked before an option out of the money is exercised.
inline bool IsExerciseAgainQuestion(std::string_view text) {
    return text.ends_with(kExerciseAgainQuestion);
}
