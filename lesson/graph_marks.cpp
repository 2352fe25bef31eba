#include "lesson/graph_marks.h"

#include "core/format.h"
#include "core/session_state.h"
#include "lesson/trade_marks.h"
#include "trading/quotes.h"

namespace {

std::string Words(const Session& s, const TradeMark& m, int count) {
    const std::string n = " " + std::to_string(count);
    const std::string plural = count == 1 ? "" : "s";
    const std::string price = FormatPrice(s, m.cPrice, false);
    const std::string strike = FormatPrice(s, m.cStrike, false);
    switch (m.kind) {
        case MarkKind::Futures:
            return MarkVerb(m) + n + " futures at " + price;
        case MarkKind::Put:
        case MarkKind::Call:
            return MarkVerb(m) + n + (m.kind == MarkKind::Put ? " put" : " call") + plural + " " +
                   strike + " for " + price;
        case MarkKind::Exercise:
        case MarkKind::Assignment:
        case MarkKind::Expiry:
            return MarkVerb(m) + n + " option" + plural + " at " + strike;
        case MarkKind::MarginCall:
            return "Margin call of " + FormatNumber(m.cPrice, "$#,##0.00");
        case MarkKind::Sale:
            return "Sold the crop at " + price;
    }
    return "";
}

}  // namespace

std::vector<GraphMark> MainGraphMarks(const Session& s) {
    std::vector<GraphMark> out;
    const std::vector<TradeMark> marks = TradeMarks(s);
    for (std::size_t i = 0; i < marks.size();) {
        const TradeMark& m = marks[i];
        std::size_t j = i + 1;
        while (j < marks.size() && SameTrade(marks[j], m)) ++j;
        const int count = static_cast<int>(j - i);
        i = j;
        // Another month's trades stand on another scale; the calls and the sale are the farm's.
        const bool farm = m.kind == MarkKind::MarginCall || m.kind == MarkKind::Sale;
        if (!farm && m.iContract != s.giContract) continue;
        GraphMark g{m.vDay, GraphMarkShape::Event, m.cPrice, MarkLetter(m.kind),
                    Words(s, m, count)};
        switch (m.kind) {
            case MarkKind::Futures:
            case MarkKind::Put:
            case MarkKind::Call:
                g.shape = m.iSide == SIDE_BUY ? GraphMarkShape::Buy : GraphMarkShape::Sell;
                // An option's premium is on another scale: it stands on its month's futures
                // price of that day.
                if (m.kind != MarkKind::Futures) {
                    const Currency f = LastPriceOn(s, m.iContract, m.vDay);
                    if (f > Currency()) g.cAt = f;
                }
                break;
            case MarkKind::MarginCall:
                g.shape = GraphMarkShape::MarginCall;
                break;
            case MarkKind::Sale:
                g.shape = GraphMarkShape::Sale;
                break;
            default:
                break;  // an exercise, assignment or expiry at its strike
        }
        out.push_back(g);
    }
    return out;
}
