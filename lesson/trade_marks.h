#pragma once
// The player's trades as marks on a price picture, read from the session's own records: the
// trading log's positions, the margin calls and the sale. Each mark says when, what and at which
// price, so any graph of the season can place it.

#include <vector>

#include "core/currency.h"
#include "core/date.h"

struct Session;

enum class MarkKind {
    Futures,     // a futures contract bought or sold (opened or offset)
    Put,         // a put bought or sold
    Call,        // a call bought or sold
    Exercise,    // a bought option exercised by the player: cPrice is its strike
    Assignment,  // a sold option exercised against the player at expiry: cPrice is its strike
    Expiry,      // an option that expired worthless: cPrice is its strike
    MarginCall,  // cPrice is the amount called for, not a price
    Sale,        // the crop sold: cPrice is the cash price per unit
};

struct TradeMark {
    Date vDay;
    MarkKind kind = MarkKind::Futures;
    int iSide = 0;       // SIDE_BUY or SIDE_SELL for a trade; 0 for the other kinds
    int iContract = -1;  // the contract month traded; -1 for a margin call
    Currency cPrice;     // per unit: the futures price, or the premium of an option
    Currency cStrike;    // options only
};

// Every mark of the season so far, in order of day; on one day trades come in the order of the
// trading log, then the margin calls, then the sale.
std::vector<TradeMark> TradeMarks(const Session& s);

// "Bought", "Sold", "Exercised", "Assigned", "Expired", "Margin call", "Sold the crop": a mark
// told in words, for the listing beside a picture and for screen readers.
const char* MarkVerb(const TradeMark& m);

// The letter a picture writes beside a mark: "F", "P", "C" for futures, puts and calls, "X", "A",
// "E" for exercise, assignment and expiry, "M" for a margin call, "Sale" for the crop's sale.
const char* MarkLetter(MarkKind k);

// The same trade twice on one day (one contract at a time makes an order of several): a picture
// draws it once, with its count.
bool SameTrade(const TradeMark& a, const TradeMark& b);
