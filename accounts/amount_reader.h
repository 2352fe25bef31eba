#pragma once
// Reading an amount the player typed, the way a leading-number reader does.

#include <string_view>

// Skips leading blanks, then takes the longest leading decimal number: an optional sign, digits
// with at most one decimal point, and an optional exponent ("1e3" is 1000; an "e" not followed by
// digits ends the number). Reading stops at the first character that cannot continue the number,
// so "1,500" reads as 1. Text without a leading number reads as 0.
// The words "inf", "infinity" and "nan" (any case, optionally signed) read as infinity and NaN so
// that the caller can refuse them; an exponent beyond the range of double reads as infinity.
double ReadLeadingNumber(std::string_view text);
