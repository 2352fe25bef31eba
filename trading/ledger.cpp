#include "trading/ledger.h"

#include "core/session_state.h"
#include "core/shell.h"

namespace {

const Currency kCommission = Currency(COMMISSION_PER_CONTRACT);
// Opening and closing one contract each cost a commission.
const Currency kRoundTurn = Currency(2 * COMMISSION_PER_CONTRACT);

void MoveMarginCash(Session& s, Currency amount) {
    s.gcMarginAccount += amount;
    s.gcMarginCash += amount;
}

void Offset(Session& s, tPosition& p, const TradeTicket& ticket) {
    const long size = s.Commodity().lContractSize;
    const bool buying = ticket.side == SIDE_BUY;
    if (buying) {
        p.cBoughtAt = ticket.price;
    } else {
        p.cSoldAt = ticket.price;
    }
    const Currency gain = size * (p.cSoldAt - p.cBoughtAt) - kRoundTurn;
    if (p.iType == TYPE_FUTURES) {
        // The price difference alone: both commissions are charged on their own.
        MoveMarginCash(s, gain + kRoundTurn);
    } else {
        const Currency value = size * ticket.price;
        MoveMarginCash(s, buying ? -value : value);
    }
    p.cGain = gain;
    p.iStatus = STATUS_CLOSED;
    p.vDateOut = s.gvDateLatest;
    p.cMargin = Currency();
}

void Open(Session& s, const TradeTicket& ticket) {
    const bool buying = ticket.side == SIDE_BUY;
    tPosition p;
    p.iContract = ticket.contract;
    p.vDateIn = s.gvDateLatest;
    if (buying) {
        p.cBoughtAt = ticket.price;
    } else {
        p.cSoldAt = ticket.price;
    }
    p.iStatus = ticket.side;
    p.iType = ticket.type;
    p.iSide = ticket.side;
    p.cMargin = ticket.margin;
    p.cGain = -kCommission;
    if (p.iType != TYPE_FUTURES) {
        p.cStrike = ticket.strike;
        p.cPremium = ticket.premium;
        MoveMarginCash(s, buying ? -ticket.premium : ticket.premium);
    }
    s.gtPosition.resize(static_cast<std::size_t>(s.giPositions) + 1);
    s.gtPosition.push_back(p);
    ++s.giPositions;
}

}  // namespace

bool IsExerciseOver(const Session& s) {
    if (s.IsGrain()) return s.gvDateLatest >= s.gvDateHarvest.AddMonths(9) + 7;
    return s.gvDateLatest >= s.gvDateHarvest + 7;
}

namespace {

// Trades one contract of the ticket, looking for an opposite position from `from` on. Every
// position before `from` is known not to be an open opposite position of the ticket; `from`
// moves past the one this contract offsets, or past the end when it opens a new one, so the next
// contract of the same order resumes the search where this one stopped.
void TradeOneContractFrom(Session& s, Shell& shell, const TradeTicket& ticket, int& from) {
    if (s.giMarketed == 1) {
        shell.Message(kAlreadyMarketedMessage);
        return;
    }
    // Closing out every position at marketing must go through even after the last day.
    if (s.giMarketed != 3 && IsExerciseOver(s)) {
        shell.Message(kExerciseOverMessage);
        return;
    }
    MoveMarginCash(s, -kCommission);
    const int opposite = ticket.side == SIDE_BUY ? STATUS_SHORT : STATUS_LONG;
    for (int i = from; i <= s.giPositions; ++i) {
        tPosition& p = s.gtPosition[static_cast<std::size_t>(i)];
        if (p.iContract == ticket.contract && p.iType == ticket.type &&
            p.cStrike == ticket.strike && p.iStatus == opposite) {
            Offset(s, p, ticket);
            // Closed now; those before it were already passed over.
            from = i + 1;
            return;
        }
    }
    Open(s, ticket);
    // The new position is on the ticket's own side, never one the same order could offset.
    from = s.giPositions + 1;
}

}  // namespace

void ExecuteOneContract(Session& s, Shell& shell, const TradeTicket& ticket) {
    int from = 1;
    TradeOneContractFrom(s, shell, ticket, from);
}

void ExecuteContracts(Session& s, Shell& shell, const TradeTicket& ticket, int quantity) {
    int from = 1;
    for (int i = 0; i < quantity; ++i) TradeOneContractFrom(s, shell, ticket, from);
}

TradeTicket FuturesTicket(const Session& s, int contract, int side, Currency price) {
    TradeTicket ticket;
    ticket.side = side;
    ticket.type = TYPE_FUTURES;
    ticket.contract = contract;
    ticket.price = price;
    ticket.margin = Currency(s.Commodity().iMarginPerContract);
    return ticket;
}

const char* StatusWord(int status) {
    switch (status) {
        case STATUS_CLOSED:
            return "Closed";
        case STATUS_EXPIRED:
            return "Expired";
        case STATUS_EXERCISED:
            return "Exercised";
        case STATUS_LONG:
            return "Long";
        case STATUS_SHORT:
            return "Short";
        default:
            return "";
    }
}

const char* TypeWord(int type) {
    switch (type) {
        case TYPE_FUTURES:
            return "Futures";
        case TYPE_PUT:
            return "Put";
        case TYPE_CALL:
            return "Call";
        default:
            return "";
    }
}

bool IsOpen(const tPosition& p) {
    return p.iStatus == STATUS_LONG || p.iStatus == STATUS_SHORT;
}

bool IsOption(const tPosition& p) {
    return p.iType == TYPE_PUT || p.iType == TYPE_CALL;
}
