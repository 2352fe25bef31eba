#include "trading/positions.h"

#include "core/session_state.h"
#include "trading/expiry.h"
#include "trading/ledger.h"
#include "trading/quotes.h"

namespace {

void ClearSums(Session& s) {
    s.gcRealizedGain = Currency();
    s.gcFuturesOpenGain = Currency();
    s.gcOptionsRealizedGain = Currency();
    s.gcOptionsOpenValue = Currency();
    s.gcOptionsOffset = Currency();
    s.gcMarginCommitted = Currency();
    s.gcMarginCall = Currency();
}

// Commits the position's margin, plus what it has lost once it is beyond maintenance. Returns
// whether it is beyond maintenance.
bool CommitMargin(Session& s, Currency margin, Currency gain) {
    const Currency maintenance = Currency::FromDouble(MAINTENANCE_RATIO * margin.ToDouble());
    const bool beyond = margin + gain < maintenance;
    s.gcMarginCommitted += beyond ? margin - gain : margin;
    return beyond;
}

void ValueFutures(Session& s, const tPosition& p, Currency price, long size) {
    s.gcRealizedGain += p.cGain;
    if (p.iStatus != STATUS_LONG && p.iStatus != STATUS_SHORT) return;
    // Without any settlement on record the position is carried at its own price.
    Currency gain;
    if (price >= Currency()) {
        gain = p.iStatus == STATUS_LONG ? size * (price - p.cBoughtAt) : size * (p.cSoldAt - price);
    }
    s.gcFuturesOpenGain += gain;
    CommitMargin(s, p.cMargin, gain);
}

void ValueOption(Session& s, const PremiumModel& model, const tPosition& p, Currency price,
                 long size) {
    if (p.iStatus != STATUS_LONG && p.iStatus != STATUS_SHORT) {
        s.gcOptionsRealizedGain += p.cGain;
        return;
    }
    s.gcRealizedGain += p.cGain;
    Currency worth = p.cPremium;  // carried at cost while no settlement is known
    if (price >= Currency()) {
        worth = size * OptionPremium(s, model, p.iContract, price, p.iType, p.cStrike);
    }
    if (p.iStatus == STATUS_LONG) {
        const Currency value = worth - p.cPremium;
        s.gcOptionsOpenValue += value;
        s.gcOptionsOffset += value;
        return;
    }
    const Currency value = p.cPremium - worth;
    s.gcOptionsOpenValue += value;
    if (!CommitMargin(s, p.cMargin, value)) s.gcOptionsOffset += value;
}

void ValuePositions(Session& s) {
    const PremiumModel model = MakePremiumModel(s);
    const long size = s.Commodity().lContractSize;
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition& p = s.gtPosition[static_cast<std::size_t>(i)];
        const Currency price = s.gcContractPrice[static_cast<std::size_t>(p.iContract)];
        if (p.iType == TYPE_FUTURES) {
            ValueFutures(s, p, price, size);
        } else if (p.iType == TYPE_PUT || p.iType == TYPE_CALL) {
            ValueOption(s, model, p, price, size);
        }
    }
}

}  // namespace

int NetPosition(const Session& s, int contract, int type, Currency strike) {
    int net = 0;
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition& p = s.gtPosition[static_cast<std::size_t>(i)];
        if (p.iContract != contract || p.iType != type || p.cStrike != strike) continue;
        if (p.iStatus == STATUS_LONG) ++net;
        if (p.iStatus == STATUS_SHORT) --net;
    }
    return net;
}

Currency TotalMarginRequired(const Session& s) {
    const Currency perContract = Currency(s.Commodity().iMarginPerContract);
    Currency total;
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition& p = s.gtPosition[static_cast<std::size_t>(i)];
        const bool openFutures = p.iType == TYPE_FUTURES && IsOpen(p);
        const bool shortOption = IsOption(p) && p.iStatus == STATUS_SHORT;
        if (openFutures || shortOption) total += perContract;
    }
    return total;
}

void UpdatePositions(Session& s, Shell& shell) {
    for (int c = 0; c < s.giContracts && c < MAX_CONTRACTS; ++c) {
        s.gcContractPrice[static_cast<std::size_t>(c)] = LastPrice(s, c);
    }
    ClearSums(s);
    if (s.giDayLatest > 0) {
        // Every expiry first, then the valuation: an assignment can offset a futures position
        // earlier in the list, which must then count as closed, not as open and closed at once.
        // Positions the expiry trades append are examined and valued in the same pass.
        for (int i = 1; i <= s.giPositions; ++i) HandlePositionExpiry(s, shell, i);
        ValuePositions(s);
    } else {
        // Nothing is valued without a quote on display, but a position whose market stopped
        // trading is settled now rather than left open, to be traded later at no price at all.
        for (int i = 1; i <= s.giPositions; ++i)
            if (IsExpiryOverdue(s, i)) HandlePositionExpiry(s, shell, i);
    }
    s.gcMarginAccount =
        s.gcMarginCash + s.gcFuturesOpenGain + s.gcOptionsOpenValue - s.gcOptionsOffset;
}
