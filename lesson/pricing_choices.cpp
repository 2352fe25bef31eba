#include "lesson/pricing_choices.h"

#include <cmath>

#include "accounts/statement.h"
#include "core/format.h"
#include "core/session_state.h"
#include "trading/ledger.h"
#include "trading/order_form.h"
#include "trading/quotes.h"

namespace {

// The displayed month's quote of the latest day (or the last one before it, on a day the
// contract did not trade); nullptr before its first quote.
const tPrice* LatestQuote(const Session& s, int contract) {
    const auto& prices = s.gtPrice[static_cast<size_t>(contract)];
    const tPrice* found = nullptr;
    for (int d = 1; d <= s.giContractDays[static_cast<size_t>(contract)]; ++d) {
        const tPrice& q = prices[static_cast<size_t>(d)];
        if (q.vDate > s.gvDateLatest) break;
        found = &q;
    }
    return found;
}

// Per-unit prices keep four decimals: grain trades in quarter cents, premiums in eighths.
std::string Price(Currency c) {
    if (c < Currency()) return "-$" + FormatNumber(-c, "0.0000");
    return "$" + FormatNumber(c, "0.0000");
}

std::string Money(Currency c) {
    return FormatNumber(c, "$#,##0.00");
}

}  // namespace

PricingChoices ComputePricingChoices(const Session& s) {
    PricingChoices c;
    c.vDay = s.gvDateLatest;
    c.iContract = s.giContract;
    c.sDescription = s.gtContract[static_cast<size_t>(s.giContract)].sDescription;
    c.lProduction = StatementProduction(s);
    c.cBreakeven = s.gcExpectedExpense;
    if (const tPrice* q = LatestQuote(s, s.giContract)) {
        c.cCash = q->cCash;
        c.cFutures = q->cClose;
        c.cBasis = q->cCash - q->cClose;
    }
    const long size = s.Commodity().lContractSize;
    if (size <= 0) return c;
    c.cCommissionPerUnit =
        Currency::FromDouble(static_cast<double>(kRoundTripCommission) / static_cast<double>(size));
    c.iContracts = std::max(1, static_cast<int>(std::lround(static_cast<double>(c.lProduction) /
                                                            static_cast<double>(size))));

    for (const OrderContractEntry& e : BuildOrderContractList(s).entries) {
        const Currency f = LastPrice(s, e.contract);
        if (f <= Currency()) continue;  // no settlement to hedge at
        c.futures.push_back({e.contract, e.text, f, f + c.cBasis - c.cCommissionPerUnit});
    }
    if (OptionsAvailable(s)) {
        for (const StrikeLine& l : FillStrikeList(s, TYPE_PUT)) {
            const Currency perContract = size * l.premium + Currency(COMMISSION_PER_CONTRACT);
            c.puts.push_back({l.strike, l.premium,
                              l.strike - l.premium - c.cCommissionPerUnit + c.cBasis,
                              static_cast<long>(c.iContracts) * perContract});
        }
    }

    // Short futures and bought puts protect the crop; bought futures, calls and sold puts are
    // bets on a rise and lock nothing in.
    double lockedSum = 0.0;
    int hedges = 0;
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition& p = s.gtPosition[static_cast<size_t>(i)];
        Currency locked;
        if (p.iType == TYPE_FUTURES && p.iStatus == STATUS_SHORT)
            locked = p.cSoldAt + c.cBasis - c.cCommissionPerUnit;
        else if (p.iType == TYPE_PUT && p.iStatus == STATUS_LONG)
            locked = p.cStrike - p.cBoughtAt - c.cCommissionPerUnit + c.cBasis;
        else
            continue;
        lockedSum += locked.ToDouble();
        ++hedges;
    }
    c.lHedgedUnits = hedges * size;
    if (c.lProduction > 0)
        c.dHedgedShare = static_cast<double>(c.lHedgedUnits) / static_cast<double>(c.lProduction);
    if (hedges > 0) c.cLockedSoFar = Currency::FromDouble(lockedSum / hedges);
    return c;
}

std::vector<ChoiceLine> PricingChoiceLines(const Session& s, const PricingChoices& c) {
    const std::string unit = s.Commodity().sUnit;
    const long size = s.Commodity().lContractSize;
    const std::string perUnit = " per " + unit;
    std::vector<ChoiceLine> lines;
    lines.push_back({"Day", FormatDate(c.vDay, "ddd m/d/yy"), "the latest day reached"});
    lines.push_back({"Expected production", std::to_string(c.lProduction) + " " + unit,
                     "unsold plus sold inventory"});
    lines.push_back({"Breakeven price", Price(c.cBreakeven) + perUnit,
                     "expected expenses " + Money(c.lProduction * c.cBreakeven) + " / " +
                         std::to_string(c.lProduction) + " " + unit});
    lines.push_back({"Basis today (" + c.sDescription + ")", Price(c.cBasis) + perUnit,
                     "cash " + Price(c.cCash) + " - futures " + Price(c.cFutures)});
    lines.push_back({"Commission", Price(c.cCommissionPerUnit) + perUnit,
                     "$30 to open + $30 to offset = $60 / " + std::to_string(size) + " " + unit +
                         " a contract"});
    lines.push_back({"Contracts for the crop", std::to_string(c.iContracts),
                     std::to_string(c.lProduction) + " / " + std::to_string(size) +
                         ", to the nearest contract"});
    for (const HedgeChoice& h : c.futures) {
        lines.push_back({"Short hedge " + h.sDescription, Price(h.cLocked) + perUnit,
                         "futures " + Price(h.cFutures) + " + basis " + Price(c.cBasis) +
                             " - commission " + Price(c.cCommissionPerUnit)});
    }
    if (c.puts.empty())
        lines.push_back({"Put floors", "none", "no puts on " + c.sDescription + " today"});
    for (const PutChoice& p : c.puts) {
        lines.push_back(
            {"Put " + FormatNumber(p.cStrike, "0.00") + " floor", Price(p.cFloor) + perUnit,
             "strike " + Price(p.cStrike) + " - premium " + Price(p.cPremium) + " - commission " +
                 Price(c.cCommissionPerUnit) + " + basis " + Price(c.cBasis)});
        lines.push_back({"Put " + FormatNumber(p.cStrike, "0.00") + " cost", Money(p.cCropCost),
                         std::to_string(c.iContracts) + " x (" + Price(p.cPremium) + " x " +
                             std::to_string(size) + " + $30 commission)"});
    }
    lines.push_back({"Hedged so far",
                     std::to_string(c.lHedgedUnits) + " " + unit + " (" +
                         FormatNumber(c.dHedgedShare, "0.0%") + ")",
                     "open short futures and bought puts x " + std::to_string(size) + " " + unit +
                         " / production"});
    lines.push_back({"Locked in so far",
                     c.lHedgedUnits > 0 ? Price(c.cLockedSoFar) + perUnit : std::string("nothing"),
                     "average over the open hedges of sold at (or strike - premium) + basis - "
                     "commission"});
    return lines;
}
