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

void Offset(Session& s, tPosition& p, bool buying) {
    const long size = s.Commodity().lContractSize;
    if (buying) {
        p.cBoughtAt = s.gcTradePrice;
    } else {
        p.cSoldAt = s.gcTradePrice;
    }
    const Currency gain = size * (p.cSoldAt - p.cBoughtAt) - kRoundTurn;
    if (p.iType == TYPE_FUTURES) {
        // The price difference alone: both commissions are charged on their own.
        MoveMarginCash(s, gain + kRoundTurn);
    } else {
        const Currency value = size * s.gcTradePrice;
        MoveMarginCash(s, buying ? -value : value);
    }
    p.cGain = gain;
    p.iStatus = STATUS_CLOSED;
    p.vDateOut = s.gvDateLatest;
    p.cMargin = Currency();
}

void Open(Session& s, bool buying) {
    tPosition p;
    p.iContract = s.giTradeContract;
    p.vDateIn = s.gvDateLatest;
    if (buying) {
        p.cBoughtAt = s.gcTradePrice;
    } else {
        p.cSoldAt = s.gcTradePrice;
    }
    p.iStatus = s.giTradeSide;
    p.iType = s.giTradeType;
    p.iSide = s.giTradeSide;
    p.cMargin = s.gcTradeMargin;
    p.cGain = -kCommission;
    if (p.iType != TYPE_FUTURES) {
        p.cStrike = s.gcTradeStrike;
        p.cPremium = s.gcTradePremium;
        MoveMarginCash(s, buying ? -s.gcTradePremium : s.gcTradePremium);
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

void ExecuteOneContract(Session& s, Shell& shell) {
    if (s.giMarketed == 1) {
        shell.Message(kAlreadyMarketedMessage);
        return;
    }
    // Closing out every position at marketing must go through even after the last day.
    if (s.giMarketed != 3 && IsExerciseOver(s)) {
        shell.Message(kExerciseOverMessage);
        s.gcCommission = Currency();
        return;
    }
    MoveMarginCash(s, -kCommission);
    const bool buying = s.giTradeSide == SIDE_BUY;
    const int opposite = buying ? STATUS_SHORT : STATUS_LONG;
    for (int i = 1; i <= s.giPositions; ++i) {
        tPosition& p = s.gtPosition[static_cast<std::size_t>(i)];
        if (p.iContract == s.giTradeContract && p.iType == s.giTradeType &&
            p.cStrike == s.gcTradeStrike && p.iStatus == opposite) {
            Offset(s, p, buying);
            return;
        }
    }
    Open(s, buying);
    s.gcCommission = Currency();
}

void ExecuteTradeOrder(Session& s, Shell& shell, const TradeOrder& order) {
    s.giTradeContract = order.contract;
    s.giTradeSide = order.side;
    s.giTradeType = order.type;
    s.gcTradeStrike = order.strike;
    s.gcTradePrice = order.price;
    s.gcTradeMargin = order.margin;
    s.gcTradePremium = order.premium;
    ExecuteOneContract(s, shell);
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
