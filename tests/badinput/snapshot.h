#pragma once
// What a refused input must leave as it was: the balances, every position record, the dates and
// day indexes, the contract catalogue and the report history. Two snapshots are compared field by
// field and the differences named.

#include <sstream>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/session_state.h"

namespace badinput {

struct ContractState {
    int days = 0, weeks = 0;
    Date first, last;
    std::string description;
    bool operator==(const ContractState&) const = default;
};

struct Snapshot {
    Currency general, marginAccount, marginCash, committed, loan, limit, sales;
    long production = 0, sold = 0;
    int marketed = 0, positions = 0, contract = 0, contracts = 0, dayLatest = 0, dayCurrent = 0;
    Date latest, current;
    std::vector<tPosition> records;
    std::vector<ContractState> catalogue;
    int stocksCount = 0, productionCount = 0;
};

inline Snapshot Take(const Session& s) {
    Snapshot v{s.gcGeneralAccount,
               s.gcMarginAccount,
               s.gcMarginCash,
               s.gcMarginCommitted,
               s.gcLoanBalance,
               s.gcLoanLimit,
               s.gcSales,
               s.glProduction,
               s.glSold,
               s.giMarketed,
               s.giPositions,
               s.giContract,
               s.giContracts,
               s.giDayLatest,
               s.giDayCurrent,
               s.gvDateLatest,
               s.gvDateCurrent,
               s.gtPosition,
               {},
               s.giStocksReportCount,
               s.giProductionReportCount};
    for (int c = 0; c < MAX_CONTRACTS; ++c) {
        const auto i = static_cast<size_t>(c);
        v.catalogue.push_back({s.giContractDays[i], s.giContractWeeks[i], s.gvContractFirst[i],
                               s.gvContractLast[i], s.gtContract[i].sDescription});
    }
    return v;
}

inline bool SameRecord(const tPosition& a, const tPosition& b) {
    return a.iContract == b.iContract && a.cStrike == b.cStrike && a.iStatus == b.iStatus &&
           a.iType == b.iType && a.iSide == b.iSide && a.vDateIn == b.vDateIn &&
           a.vDateOut == b.vDateOut && a.cBoughtAt == b.cBoughtAt && a.cSoldAt == b.cSoldAt &&
           a.cMargin == b.cMargin && a.cPremium == b.cPremium && a.cGain == b.cGain;
}

// "" when nothing differs, else the names of what changed.
inline std::string Differences(const Snapshot& a, const Snapshot& b) {
    std::ostringstream out;
    auto money = [&](const char* name, Currency x, Currency y) {
        if (x != y)
            out << name << " " << FormatNumber(x, "0.0000") << " -> " << FormatNumber(y, "0.0000")
                << "; ";
    };
    auto count = [&](const char* name, long x, long y) {
        if (x != y) out << name << " " << x << " -> " << y << "; ";
    };
    money("general account", a.general, b.general);
    money("margin account", a.marginAccount, b.marginAccount);
    money("margin cash", a.marginCash, b.marginCash);
    money("margin committed", a.committed, b.committed);
    money("loan", a.loan, b.loan);
    money("loan limit", a.limit, b.limit);
    money("sales", a.sales, b.sales);
    count("production", a.production, b.production);
    count("sold", a.sold, b.sold);
    count("marketed", a.marketed, b.marketed);
    count("positions", a.positions, b.positions);
    count("displayed contract", a.contract, b.contract);
    count("contracts", a.contracts, b.contracts);
    count("latest day index", a.dayLatest, b.dayLatest);
    count("displayed day index", a.dayCurrent, b.dayCurrent);
    count("stocks reports", a.stocksCount, b.stocksCount);
    count("production reports", a.productionCount, b.productionCount);
    if (a.latest != b.latest) out << "latest day; ";
    if (a.current != b.current) out << "displayed day; ";
    if (a.records.size() != b.records.size()) {
        out << "position store size; ";
    } else {
        for (size_t i = 1; i < a.records.size(); ++i)
            if (!SameRecord(a.records[i], b.records[i])) out << "position " << i << "; ";
    }
    for (size_t c = 0; c < a.catalogue.size(); ++c)
        if (!(a.catalogue[c] == b.catalogue[c])) out << "contract " << c << "; ";
    return out.str();
}

}  // namespace badinput
