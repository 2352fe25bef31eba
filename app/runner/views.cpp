#include "app/runner/views.h"

#include <iomanip>
#include <ostream>

#include "accounts/banking.h"
#include "accounts/statement.h"
#include "core/format.h"
#include "core/session_state.h"
#include "lesson/pricing_choices.h"
#include "lesson/review.h"
#include "trading/quotes.h"
#include "trading/trading_log.h"

namespace {

std::string Pad(const std::string& text, std::size_t width, bool right) {
    // Widths count characters, and the price fractions are two bytes of UTF-8 each.
    std::size_t chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    if (chars >= width) return text;
    const std::string fill(width - chars, ' ');
    return right ? fill + text : text + fill;
}

// Writes one line of a view without trailing blanks.
void Put(std::ostream& out, std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
}

}  // namespace

void WriteFinancialPosition(const Session& s, std::ostream& out) {
    FinancialPositionModel w = LoadFinancialPosition(s);
    ActivateFinancialPosition(s, w);
    out << "  Financial Position\n";
    out << "  " << w.sProductionAmount << "\n";
    for (const FinancialRow& row : w.rows)
        Put(out, "  " + Pad(row.sLabel, 26, false) + Pad(row.sPerUnit, 14, true) +
                     Pad(row.sTotal, 16, true));
}

void WriteTradingLog(const Session& s, std::ostream& out) {
    TradingLog log;
    FillTradingLog(s, log);
    const auto& layout = TradingLogColumnLayout();
    constexpr int kWidths[kTradingLogColumns] = {8, 10, 9, 7, 8, 10, 10, 11, 10, 12};
    out << "  Trading Log\n";
    std::string header = "  ";
    for (int c = 0; c < kTradingLogColumns; ++c)
        header += Pad(layout[c].header, kWidths[c], layout[c].rightAligned) + " ";
    Put(out, header);
    for (int r = 0; r < log.listedRows; ++r) {
        std::string line = "  ";
        for (int c = 0; c < kTradingLogColumns; ++c)
            line += Pad(log.rows[r][c], kWidths[c], layout[c].rightAligned) + " ";
        Put(out, line);
    }
    if (log.listedRows == 0) out << "  (no positions)\n";
}

void WriteAccountGrid(const Session& s, std::ostream& out) {
    AccountWindowModel w = LoadAccountWindow(false);
    RefreshAccountDisplay(s, w);
    out << "  Account Management\n";
    for (const AccountGridRow& row : w.grid)
        Put(out, "  " + Pad(row.sLabel, 22, false) + Pad(row.sAmount, 16, true));
}

void WriteMarketPanel(const Session& s, std::ostream& out) {
    out << "  " << FormatDate(s.gvDateCurrent, "ddd m/d/yy") << "  "
        << s.gtContract[static_cast<size_t>(s.giContract)].sDescription;
    if (s.giDayCurrent > 0) {
        const tPrice& q =
            s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(s.giDayCurrent)];
        out << "  Open " << FormatPrice(s, q.cOpen, false) << "  High "
            << FormatPrice(s, q.cHigh, false) << "  Low " << FormatPrice(s, q.cLow, false)
            << "  Close " << FormatPrice(s, q.cClose, false) << "  Cash "
            << FormatPrice(s, q.cCash, false) << "  Vol. " << q.lVolume << "  O.I. "
            << q.lOpenInterest;
    } else {
        out << "  (no quote)";
    }
    out << "\n";
}

void WritePricingChoices(const Session& s, std::ostream& out) {
    out << "  " << kPricingChoicesTitle << "\n";
    for (const ChoiceLine& l : PricingChoiceLines(s, ComputePricingChoices(s)))
        Put(out, "  " + Pad(l.sLabel, 26, false) + Pad(l.sValue, 22, true) + "   " + l.sHow);
}

void WriteSeasonReview(const Session& s, const Session* seasonStart, std::ostream& out) {
    out << "  " << kReviewTitle << "\n";
    const std::vector<SeasonResult> rows =
        seasonStart ? ReviewRows(s, *seasonStart) : std::vector<SeasonResult>{};
    if (rows.empty()) {
        out << "  (the review comes once the inventory is sold)\n";
        return;
    }
    const ReviewTable t = FormatReview(s, rows);
    const std::size_t widths[] = {29, 14, 11, 14, 18, 13, 8, 13, 12};
    auto line = [&](const std::vector<std::string>& cells) {
        std::string text = "  ";
        for (std::size_t i = 0; i < cells.size() && i < std::size(widths); ++i)
            text += Pad(cells[i], widths[i], i > 0);
        Put(out, text);
    };
    line(t.columns);
    for (const auto& r : t.rows) line(r);
}
