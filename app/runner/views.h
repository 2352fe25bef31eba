#pragma once
// The windows' contents as plain text for the transcript.

#include <iosfwd>

struct Session;
struct AccountWindowModel;
struct TradingLog;

void WriteFinancialPosition(const Session& s, std::ostream& out);
void WriteTradingLog(const Session& s, std::ostream& out);
void WriteAccountGrid(const Session& s, std::ostream& out);
void WriteMarketPanel(const Session& s, std::ostream& out);
void WritePricingChoices(const Session& s, std::ostream& out);
// The season review after the sale; seasonStart is the season's first day (nullptr: none).
void WriteSeasonReview(const Session& s, const Session* seasonStart, std::ostream& out);
