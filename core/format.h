#pragma once
// Number and date formats used by every message, window and printout. The patterns are those of a
// spreadsheet-style formatter; a negative number gets its minus sign in front of everything.

#include <string>
#include <string_view>

#include "core/currency.h"
#include "core/date.h"

// Supported patterns: "$#,##0.00", "$0.00", "0.00", "0.0000", "0", "0.0%", "0,".
std::string FormatNumber(double value, std::string_view pattern);
// Formats the exact currency value (no binary rounding on the way).
std::string FormatNumber(Currency value, std::string_view pattern);
// Supported patterns: "mmmm d, yyyy", "mm/dd/yy", "ddd m/d/yy", "m/d/yyyy" (the short date).
std::string FormatDate(Date date, std::string_view pattern);
// The general date text: the short date, followed by the time of day when there is one.
std::string FormatGeneralDate(Date date);

const char* MonthName(unsigned month);  // "January" .. "December"

// A futures price as the market shows it. Style 1 (grain): whole cents followed by the quarter-cent
// fraction sign (¼, ½, ¾), or by the pad text (two blanks when pad is set) on a whole cent.
// Style 2 (livestock): dollars with two decimals followed by the pad text.
std::string FormatPrice(Currency price, bool pad, int priceStyle);
