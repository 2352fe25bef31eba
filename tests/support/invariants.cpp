#include "support/invariants.h"

#include <sstream>

#include "core/format.h"
#include "core/session_state.h"
#include "trading/quotes.h"

namespace {

// The broker's flat fee per contract per trade, written here a second time so that a wrong
// constant in the program shows in the money instead of being agreed with.
const Currency kCommission = Currency(30);

std::string Money(Currency c) {
    return FormatNumber(c, "0.0000");
}

std::string Day(Date d) {
    return d.IsEmpty() ? "(none)" : FormatDate(d, "m/d/yyyy");
}

class Problems {
  public:
    std::vector<std::string> list;
    template <typename... Parts>
    void Add(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        list.push_back(out.str());
    }
    void Equal(const char* what, Currency actual, Currency expected) {
        if (actual != expected) Add(what, " is ", Money(actual), ", expected ", Money(expected));
    }
};

const char* StatusName(int status) {
    static constexpr const char* kNames[] = {"closed", "expired", "exercised", "long", "short"};
    return status >= 0 && status <= 4 ? kNames[status] : "unknown";
}

bool BeyondMaintenance(Currency margin, Currency gain) {
    return margin + gain < Currency::FromDouble(MAINTENANCE_RATIO * margin.ToDouble());
}

bool ValidCommodity(const Session& s) {
    return s.giCommodity >= CORN && s.giCommodity <= LIVE_HOGS;
}

void CheckIndexes(const Session& s, Problems& p) {
    if (s.giContracts < 1 || s.giContracts > MAX_CONTRACTS) {
        p.Add("giContracts is ", s.giContracts);
        return;
    }
    if (s.giContract < 0 || s.giContract >= s.giContracts) {
        p.Add("giContract ", s.giContract, " is outside 0..", s.giContracts - 1);
        return;
    }
    if (s.giPositions != static_cast<int>(s.gtPosition.size()) - 1)
        p.Add("giPositions is ", s.giPositions, " but the store holds ", s.gtPosition.size() - 1);
    for (int c = 0; c < s.giContracts; ++c) {
        const int days = s.giContractDays[static_cast<size_t>(c)];
        if (days < 1 || days > MAX_QUOTES) p.Add("contract ", c, " holds ", days, " quotes");
    }
    const auto c = static_cast<size_t>(s.giContract);
    const int days = s.giContractDays[c];
    auto checkDay = [&](const char* name, int index, Date date) {
        if (index < 0 || index > days) {
            p.Add(name, " ", index, " is outside 0..", days);
        } else if (index > 0 && s.gtPrice[c][static_cast<size_t>(index)].vDate != date) {
            p.Add(name, " ", index, " is the quote of ",
                  Day(s.gtPrice[c][static_cast<size_t>(index)].vDate), ", not of ", Day(date));
        }
    };
    checkDay("giDayLatest", s.giDayLatest, s.gvDateLatest);
    checkDay("giDayCurrent", s.giDayCurrent, s.gvDateCurrent);
    if (s.gvDateCurrent > s.gvDateLatest)
        p.Add("the day on display ", Day(s.gvDateCurrent), " is after the latest day ",
              Day(s.gvDateLatest));
    if (s.gvDateLatest < s.gvDateBegin)
        p.Add("the latest day ", Day(s.gvDateLatest), " is before the first day ",
              Day(s.gvDateBegin));
    if (!s.gvDateCurrent.IsWeekday() || !s.gvDateLatest.IsWeekday())
        p.Add("a weekend day is shown or reached: ", Day(s.gvDateCurrent), ", ",
              Day(s.gvDateLatest));
    if (s.giMarketed != 0 && s.giMarketed != 1)
        p.Add("giMarketed is ", s.giMarketed, " between actions");
}

// The settlement of a contract on a day, read from its quotes: the last positive close on or
// before the day (after its last quote, its final close); negative when there is none.
Currency SettlementOn(const Session& s, int contract, Date day) {
    const auto c = static_cast<size_t>(contract);
    Currency found = Currency(-1);
    for (int d = 1; d <= s.giContractDays[c]; ++d) {
        const tPrice& quote = s.gtPrice[c][static_cast<size_t>(d)];
        if (quote.vDate > day) break;
        if (quote.cClose > Currency()) found = quote.cClose;
    }
    return found;
}

// Whether a futures trade of the contract on the day went through at a price the market made:
// the day's settlement, or the strike of an option on it exercised or assigned that day.
bool FuturesPriceOfTheDay(const Session& s, int contract, Date day, Currency price) {
    if (price == SettlementOn(s, contract, day)) return true;
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition& o = s.gtPosition[static_cast<size_t>(i)];
        if (o.iStatus == STATUS_EXERCISED && o.iContract == contract && o.vDateOut == day &&
            o.cStrike == price)
            return true;
    }
    return false;
}

void CheckFuturesPrices(const Session& s, const tPosition& q, Problems& p, int i) {
    const bool bought = q.iSide == SIDE_BUY;
    const Currency entry = bought ? q.cBoughtAt : q.cSoldAt;
    if (!FuturesPriceOfTheDay(s, q.iContract, q.vDateIn, entry))
        p.Add("position ", i, ": opened at ", Money(entry), " on ", Day(q.vDateIn),
              ", which is no price of that day (settlement ",
              Money(SettlementOn(s, q.iContract, q.vDateIn)), ")");
    if (q.iStatus != STATUS_CLOSED) return;
    const Currency exit = bought ? q.cSoldAt : q.cBoughtAt;
    // A contract that never settled is closed at its own price, without a gain.
    const bool unsettled = SettlementOn(s, q.iContract, q.vDateOut) < Currency() && exit == entry;
    if (!unsettled && !FuturesPriceOfTheDay(s, q.iContract, q.vDateOut, exit))
        p.Add("position ", i, ": closed at ", Money(exit), " on ", Day(q.vDateOut),
              ", which is no price of that day (settlement ",
              Money(SettlementOn(s, q.iContract, q.vDateOut)), ")");
}

void CheckPosition(const Session& s, int i, const tPosition& q, Problems& p) {
    const bool option = q.iType == TYPE_PUT || q.iType == TYPE_CALL;
    const bool open = q.iStatus == STATUS_LONG || q.iStatus == STATUS_SHORT;
    const long size = s.Commodity().lContractSize;
    const Currency margin = Currency(s.Commodity().iMarginPerContract);
    auto bad = [&](const auto&... what) { p.Add("position ", i, ": ", what...); };

    if (q.iStatus < STATUS_CLOSED || q.iStatus > STATUS_SHORT) return bad("status ", q.iStatus);
    if (q.iType < TYPE_FUTURES || q.iType > TYPE_CALL) return bad("type ", q.iType);
    if (q.iSide != SIDE_BUY && q.iSide != SIDE_SELL) return bad("side ", q.iSide);
    if (q.iContract < 0 || q.iContract >= s.giContracts) return bad("contract ", q.iContract);
    if (q.cBoughtAt < Currency() || q.cSoldAt < Currency())
        bad("traded at a negative price: bought ", Money(q.cBoughtAt), ", sold ", Money(q.cSoldAt));
    if (q.vDateIn.IsEmpty() || q.vDateIn > s.gvDateLatest) bad("opened on ", Day(q.vDateIn));

    if (open) {
        if (q.iStatus != q.iSide)
            bad("open ", StatusName(q.iStatus), " from a ", StatusName(q.iSide), " trade");
        if (!q.vDateOut.IsEmpty()) bad("open with a close date ", Day(q.vDateOut));
        if (q.cGain != -kCommission) bad("open with a gain of ", Money(q.cGain));
        const bool commits = q.iType == TYPE_FUTURES || q.iStatus == STATUS_SHORT;
        if (q.cMargin != (commits ? margin : Currency()))
            bad("open with a margin of ", Money(q.cMargin));
        const Currency other = q.iStatus == STATUS_LONG ? q.cSoldAt : q.cBoughtAt;
        if (other != Currency()) bad("open but already traded on its other side at ", Money(other));
    } else {
        if (q.vDateOut.IsEmpty() || q.vDateOut < q.vDateIn || q.vDateOut > s.gvDateLatest)
            bad("ended on ", Day(q.vDateOut), " after opening on ", Day(q.vDateIn));
        if (q.cMargin != Currency())
            bad(StatusName(q.iStatus), " but still commits a margin of ", Money(q.cMargin));
    }
    if (!option) {
        if (q.iStatus == STATUS_EXPIRED || q.iStatus == STATUS_EXERCISED)
            bad("a future that is ", StatusName(q.iStatus));
        if (q.cStrike != Currency() || q.cPremium != Currency())
            bad("a future with strike ", Money(q.cStrike), " and premium ", Money(q.cPremium));
        CheckFuturesPrices(s, q, p, i);
    } else {
        if (q.cStrike <= Currency()) bad("an option with strike ", Money(q.cStrike));
        const Currency paid = q.iSide == SIDE_BUY ? q.cBoughtAt : q.cSoldAt;
        if (q.cPremium != size * paid)
            bad("premium per contract ", Money(q.cPremium), " for a premium of ", Money(paid),
                " per unit");
    }
    const Currency premium = q.iSide == SIDE_BUY ? -q.cPremium : q.cPremium;
    switch (q.iStatus) {
        case STATUS_CLOSED:
            if (q.cGain != size * (q.cSoldAt - q.cBoughtAt) - kCommission - kCommission)
                bad("closed with a gain of ", Money(q.cGain), " between ", Money(q.cBoughtAt),
                    " and ", Money(q.cSoldAt));
            break;
        case STATUS_EXPIRED:
        case STATUS_EXERCISED:
            if (q.cGain != premium - kCommission)
                bad(StatusName(q.iStatus), " with a gain of ", Money(q.cGain), " for a premium of ",
                    Money(q.cPremium));
            break;
        default:
            break;
    }
}

struct Sums {
    Currency realized, futuresOpen, optionsRealized, optionsOpen, optionsOffset, committed;
};

// The revaluation from the records and the recorded settlements, computed here on its own.
Sums Revalue(const Session& s) {
    Sums sum;
    const long size = s.Commodity().lContractSize;
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition& q = s.gtPosition[static_cast<size_t>(i)];
        const bool open = q.iStatus == STATUS_LONG || q.iStatus == STATUS_SHORT;
        const bool isLong = q.iStatus == STATUS_LONG;
        const Currency price = s.gcContractPrice[static_cast<size_t>(q.iContract)];
        const bool settled = price >= Currency();
        if (q.iType == TYPE_FUTURES) {
            sum.realized += q.cGain;
            if (!open) continue;
            Currency gain;
            if (settled) gain = isLong ? size * (price - q.cBoughtAt) : size * (q.cSoldAt - price);
            sum.futuresOpen += gain;
            sum.committed += CommittedMargin(q.cMargin, gain);
            continue;
        }
        if (!open) {
            sum.optionsRealized += q.cGain;
            continue;
        }
        sum.realized += q.cGain;
        const Currency worth =
            settled ? size * OptionPremium(s, q.iContract, price, q.iType, q.cStrike) : q.cPremium;
        const Currency value = isLong ? worth - q.cPremium : q.cPremium - worth;
        sum.optionsOpen += value;
        if (isLong) {
            sum.optionsOffset += value;
            continue;
        }
        sum.committed += CommittedMargin(q.cMargin, value);
        if (!BeyondMaintenance(q.cMargin, value)) sum.optionsOffset += value;
    }
    return sum;
}

void CheckFreshValuation(const Session& s, Problems& p) {
    for (int c = 0; c < s.giContracts; ++c) {
        const Currency recorded = s.gcContractPrice[static_cast<size_t>(c)];
        if (recorded != LastPrice(s, c))
            p.Add("the settlement recorded for contract ", c, " is ", Money(recorded), ", not ",
                  Money(LastPrice(s, c)));
    }
    const Sums e = Revalue(s);
    p.Equal("gcRealizedGain", s.gcRealizedGain, e.realized);
    p.Equal("gcFuturesOpenGain", s.gcFuturesOpenGain, e.futuresOpen);
    p.Equal("gcOptionsRealizedGain", s.gcOptionsRealizedGain, e.optionsRealized);
    p.Equal("gcOptionsOpenValue", s.gcOptionsOpenValue, e.optionsOpen);
    p.Equal("gcOptionsOffset", s.gcOptionsOffset, e.optionsOffset);
    p.Equal("gcMarginCommitted", s.gcMarginCommitted, e.committed);
}

void CheckMoney(const Session& s, const MoneyLedger& l, Problems& p) {
    p.Equal("the general account", s.gcGeneralAccount, l.general);
    p.Equal("the loan balance", s.gcLoanBalance, l.loan);
    p.Equal("the loan limit", s.gcLoanLimit, Currency(OPENING_LOAN_LIMIT));
    if (s.gcGeneralAccount < Currency())
        p.Add("the general account is overdrawn: ", Money(s.gcGeneralAccount));
    if (s.gcLoanBalance < Currency())
        p.Add("the loan balance is negative: ", Money(s.gcLoanBalance));

    Currency cash = l.deposits - l.withdrawals;
    for (int i = 1; i <= s.giPositions && i < static_cast<int>(s.gtPosition.size()); ++i)
        cash += MarginCashFlow(s, s.gtPosition[static_cast<size_t>(i)]);
    p.Equal("the margin cash", s.gcMarginCash, cash);

    // Between revaluations every movement of the margin cash moves the margin account alike, so
    // the account stays the cash plus the marked-to-market terms the last revaluation recorded.
    const Currency marked = s.gcFuturesOpenGain + s.gcOptionsOpenValue - s.gcOptionsOffset;
    const Currency extra = s.gcMarginAccount - s.gcMarginCash - marked;
    if (extra != Currency() && extra != l.provisionalPremium)
        p.Add("the margin account ", Money(s.gcMarginAccount), " is not the margin cash ",
              Money(s.gcMarginCash), " plus the marked-to-market terms ", Money(marked));

    const long sold = l.sold ? l.production : 0;
    if (s.glProduction != l.production - sold || s.glSold != sold)
        p.Add("inventory ", s.glProduction, " unsold and ", s.glSold, " sold of ", l.production);
    if (l.sold) {
        p.Equal("the sale", s.gcSales, l.sale);
        if (s.giMarketed != 1) p.Add("the inventory is sold but giMarketed is ", s.giMarketed);
    } else if (s.gcSales != Currency() || s.giMarketed == 1) {
        p.Add("nothing was sold, yet the sales are ", Money(s.gcSales), " and giMarketed is ",
              s.giMarketed);
    }
}

}  // namespace

Currency OneDayOfInterest(Currency balance, Currency annualRate) {
    return Currency::FromDouble(balance.ToDouble() * (1.0 + annualRate.ToDouble() / 365.0));
}

Currency CommittedMargin(Currency margin, Currency gain) {
    return BeyondMaintenance(margin, gain) ? margin - gain : margin;
}

Currency MarginCashFlow(const Session& s, const tPosition& p) {
    const long size = s.Commodity().lContractSize;
    const bool option = p.iType == TYPE_PUT || p.iType == TYPE_CALL;
    const bool bought = p.iSide == SIDE_BUY;
    Currency flow = -kCommission;
    if (option) flow += bought ? -p.cPremium : p.cPremium;
    if (p.iStatus != STATUS_CLOSED) return flow;
    flow -= kCommission;
    if (!option) return flow + size * (p.cSoldAt - p.cBoughtAt);
    // A bought option sold back brings its value; a sold one bought back costs it.
    return bought ? flow + size * p.cSoldAt : flow - size * p.cBoughtAt;
}

void MoneyLedger::StartSeason(const Session& s) {
    general = Currency(OPENING_GENERAL_ACCOUNT);
    loan = deposits = withdrawals = sale = provisionalPremium = Currency();
    generalRate = s.gcGeneralRate;
    loanRate = s.gcLoanRate;
    interestThrough = s.gvDateLatest;
    production = s.glProduction;
    sold = false;
}

void MoneyLedger::Observe(const Session& s) {
    for (Date d = interestThrough; d < s.gvDateLatest; d = d + 1) {
        general = OneDayOfInterest(general, generalRate);
        loan = OneDayOfInterest(loan, loanRate);
    }
    if (s.gvDateLatest > interestThrough) interestThrough = s.gvDateLatest;
    if (!sold && production > 0 && s.glProduction == 0 && s.giDayLatest > 0) {
        // The whole inventory at the cash price of the latest day on the contract on display.
        const Currency cash =
            s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(s.giDayLatest)].cCash;
        sold = true;
        sale = production * cash;
        general += sale;
    }
}

void MoneyLedger::Deposit(Currency a) {
    general -= a;
    deposits += a;
}
void MoneyLedger::Withdraw(Currency a) {
    general += a;
    withdrawals += a;
}
void MoneyLedger::Borrow(Currency a) {
    general += a;
    loan += a;
}
void MoneyLedger::PayBack(Currency a) {
    general -= a;
    loan -= a;
}

std::vector<std::string> CheckInvariants(const Session& s, const MoneyLedger& ledger,
                                         Valuation valuation) {
    Problems p;
    if (!ValidCommodity(s)) {
        p.Add("giCommodity is ", s.giCommodity);
        return p.list;
    }
    CheckIndexes(s, p);
    if (!p.list.empty()) return p.list;  // the rest reads through these indexes
    bool open = false;
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition& q = s.gtPosition[static_cast<size_t>(i)];
        CheckPosition(s, i, q, p);
        open = open || q.iStatus == STATUS_LONG || q.iStatus == STATUS_SHORT;
    }
    if (open && s.giMarketed == 1) p.Add("a position is still open after the sale");
    CheckMoney(s, ledger, p);
    if (valuation == Valuation::Fresh && p.list.empty()) CheckFreshValuation(s, p);
    return p.list;
}
