#include "lesson/trade_marks.h"

#include <algorithm>

#include "core/session_state.h"

namespace {

MarkKind KindOf(int type) {
    switch (type) {
        case TYPE_PUT:
            return MarkKind::Put;
        case TYPE_CALL:
            return MarkKind::Call;
        default:
            return MarkKind::Futures;
    }
}

// Where a mark's day falls among the day's events: trades first, the calls the revaluation
// raised after them, the sale last.
int EventOrder(MarkKind k) {
    return k == MarkKind::Sale ? 2 : (k == MarkKind::MarginCall ? 1 : 0);
}

}  // namespace

std::vector<TradeMark> TradeMarks(const Session& s) {
    std::vector<TradeMark> marks;
    for (int i = 1; i <= s.giPositions && i < static_cast<int>(s.gtPosition.size()); ++i) {
        const tPosition& p = s.gtPosition[static_cast<std::size_t>(i)];
        if (p.iSide != SIDE_BUY && p.iSide != SIDE_SELL) continue;
        const MarkKind kind = KindOf(p.iType);
        const bool bought = p.iSide == SIDE_BUY;
        marks.push_back(
            {p.vDateIn, kind, p.iSide, p.iContract, bought ? p.cBoughtAt : p.cSoldAt, p.cStrike});
        if (p.vDateOut.IsEmpty()) continue;
        switch (p.iStatus) {
            case STATUS_CLOSED:  // offset by the opposite trade
                marks.push_back({p.vDateOut, kind, bought ? SIDE_SELL : SIDE_BUY, p.iContract,
                                 bought ? p.cSoldAt : p.cBoughtAt, p.cStrike});
                break;
            case STATUS_EXERCISED:
                marks.push_back({p.vDateOut, bought ? MarkKind::Exercise : MarkKind::Assignment, 0,
                                 p.iContract, p.cStrike, p.cStrike});
                break;
            case STATUS_EXPIRED:
                marks.push_back(
                    {p.vDateOut, MarkKind::Expiry, 0, p.iContract, p.cStrike, p.cStrike});
                break;
            default:
                break;
        }
    }
    for (const tMarginCall& call : s.gtMarginCalls)
        marks.push_back({call.vDay, MarkKind::MarginCall, 0, -1, call.cAmount, Currency()});
    if (s.giMarketed == 1 && s.glSold > 0) {
        const Currency price =
            Currency::FromDouble(s.gcSales.ToDouble() / static_cast<double>(s.glSold));
        marks.push_back({s.gvDateLatest, MarkKind::Sale, 0, s.giSaleContract, price, Currency()});
    }
    std::stable_sort(marks.begin(), marks.end(), [](const TradeMark& a, const TradeMark& b) {
        if (a.vDay != b.vDay) return a.vDay < b.vDay;
        return EventOrder(a.kind) < EventOrder(b.kind);
    });
    return marks;
}

const char* MarkVerb(const TradeMark& m) {
    switch (m.kind) {
        case MarkKind::Exercise:
            return "Exercised";
        case MarkKind::Assignment:
            return "Assigned";
        case MarkKind::Expiry:
            return "Expired";
        case MarkKind::MarginCall:
            return "Margin call";
        case MarkKind::Sale:
            return "Sold the crop";
        default:
            return m.iSide == SIDE_BUY ? "Bought" : "Sold";
    }
}

const char* MarkLetter(MarkKind k) {
    switch (k) {
        case MarkKind::Futures:
            return "F";
        case MarkKind::Put:
            return "P";
        case MarkKind::Call:
            return "C";
        case MarkKind::Exercise:
            return "X";
        case MarkKind::Assignment:
            return "A";
        case MarkKind::Expiry:
            return "E";
        case MarkKind::MarginCall:
            return "M";
        case MarkKind::Sale:
            return "Sale";
    }
    return "";
}

bool SameTrade(const TradeMark& a, const TradeMark& b) {
    return a.vDay == b.vDay && a.kind == b.kind && a.iSide == b.iSide &&
           a.iContract == b.iContract && a.cPrice == b.cPrice && a.cStrike == b.cStrike;
}
