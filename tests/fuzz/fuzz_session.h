#pragma once
// A live corn season of 1985 for the fuzzers, built in memory: three contracts quoted every
// weekday with a wavy settlement (so the volatility is real), the latest day on display, open
// futures and options on both sides, margin cash and a loan. The money and the positions are
// kept so that each input starts from the same session.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/graph.h"
#include "core/loader.h"
#include "core/session_state.h"
#include "fuzz_shell.h"
#include "season/startup.h"
#include "support/invariants.h"
#include "trading/ledger.h"
#include "trading/positions.h"

namespace fuzz_session {

inline std::string ContractText(Date first, Date last, double level) {
    std::string text = "DATE,OPEN,HIGH,LOW,CLOSE,CASH,VOL,TOTOI\r\n";
    int k = 0;
    for (Date d = first; d <= last; d = d + 1) {
        if (!d.IsWeekday()) continue;
        const double close = level + 8.0 * std::sin(++k * 0.7);  // cents per bushel
        char line[128];
        std::snprintf(line, sizeof line, "%02d%02u%02u,%.2f,%.2f,%.2f,%.2f,%.2f,1000,20000\r\n",
                      d.Year() % 100, d.Month(), d.Day(), close - 1, close + 2, close - 2, close,
                      close - 10);
        text += line;
    }
    return text;
}

// What one input may change, put back before the next.
struct Saved {
    Currency general, marginAccount, marginCash, loan, committed, required, call;
    Currency realized, futuresOpen, optionsRealized, optionsOpen, optionsOffset;
    std::vector<tPosition> positions;
    int giPositions = 0, giBankingOperation = 0, giContract = 0, giDayLatest = 0, giDayCurrent = 0;
    Date current;
};

class LiveSeason {
  public:
    Session s;
    FuzzShell shell;
    MoneyLedger ledger;

    LiveSeason() {
        shell.Answers(0, 0);  // No to every question while the season is set up
        InitializeStructures(s);
        s.giCommodity = CORN;
        s.gvDateBegin = Date::FromYmd(1985, 3, 4);
        s.gvDateHarvest = Date::FromYmd(1985, 10, 20);
        s.gcGeneralRate = Currency::FromDouble(0.0747);
        s.gcLoanRate = Currency::FromDouble(0.1047);
        s.gvDateLatest = s.gvDateCurrent = Date::FromYmd(1985, 5, 1);
        s.gvDateLeft = s.gvDateCurrent - 70;
        InitializeGraph(s, shell);
        const struct {
            const char* description;
            Date last;
            double level;
        } contracts[] = {{"Jul 85", Date::FromYmd(1985, 7, 19), 262},
                         {"Sep 85", Date::FromYmd(1985, 9, 13), 255},
                         {"Dec 85", Date::FromYmd(1985, 12, 13), 268}};
        for (const auto& c : contracts) {
            s.giContract = s.giContracts;
            s.gtContract[static_cast<size_t>(s.giContracts)].sDescription = c.description;
            LoadContractText(s, shell, c.description,
                             ContractText(Date::FromYmd(1984, 9, 3), c.last, c.level));
            ++s.giContracts;
        }
        ChangeContract(s, shell, 1);
        ledger.StartSeason(s);
        // Money in the margin account and a loan, as the ledger knows them.
        Fund(Currency(6000), Currency(1500));
        const Currency margin = Currency(s.Commodity().iMarginPerContract);
        const auto close = [&](int c) {
            return s.gtPrice[static_cast<size_t>(c)][static_cast<size_t>(s.giDayLatest)].cClose;
        };
        ExecuteOneContract(s, shell, FuturesTicket(s, 0, SIDE_BUY, close(0)));
        ExecuteOneContract(s, shell, FuturesTicket(s, 1, SIDE_SELL, close(1)));
        ExecuteOneContract(s, shell,
                           {.side = SIDE_BUY,
                            .type = TYPE_PUT,
                            .contract = 1,
                            .price = Currency::FromDouble(0.06),
                            .strike = Currency::FromDouble(2.50),
                            .premium = Currency(300)});
        ExecuteOneContract(s, shell,
                           {.side = SIDE_SELL,
                            .type = TYPE_CALL,
                            .contract = 2,
                            .price = Currency::FromDouble(0.05),
                            .strike = Currency::FromDouble(2.80),
                            .premium = Currency(250),
                            .margin = margin});
        UpdatePositions(s, shell);
        saved_ = Save();
    }

    void Restore() {
        const Saved& v = saved_;
        s.gcGeneralAccount = v.general;
        s.gcMarginAccount = v.marginAccount;
        s.gcMarginCash = v.marginCash;
        s.gcLoanBalance = v.loan;
        s.gcMarginCommitted = v.committed;
        s.gcMarginRequired = v.required;
        s.gcMarginCall = v.call;
        s.gcRealizedGain = v.realized;
        s.gcFuturesOpenGain = v.futuresOpen;
        s.gcOptionsRealizedGain = v.optionsRealized;
        s.gcOptionsOpenValue = v.optionsOpen;
        s.gcOptionsOffset = v.optionsOffset;
        s.gtPosition = v.positions;
        s.giPositions = v.giPositions;
        s.giBankingOperation = v.giBankingOperation;
        if (s.giContract != v.giContract || s.gvDateCurrent != v.current) {
            s.gvDateCurrent = v.current;
            ChangeContract(s, shell, v.giContract);
        }
        s.giDayLatest = v.giDayLatest;
        s.giDayCurrent = v.giDayCurrent;
        ledger = savedLedger_;
        shell.shown = 0;
        shell.messages.clear();
    }

    // Sets the balances for a scenario (the ledger learns them as the opening position).
    void SetBalances(Currency general, Currency loan) {
        s.gcGeneralAccount = general;
        s.gcLoanBalance = loan;
        ledger.general = general;
        ledger.loan = loan;
    }

  private:
    void Fund(Currency deposit, Currency loan) {
        s.gcGeneralAccount += loan - deposit;
        s.gcLoanBalance += loan;
        s.gcMarginCash += deposit;
        s.gcMarginAccount += deposit;
        ledger.Borrow(loan);
        ledger.Deposit(deposit);
    }
    Saved Save() {
        savedLedger_ = ledger;
        return {
            s.gcGeneralAccount,  s.gcMarginAccount,       s.gcMarginCash,       s.gcLoanBalance,
            s.gcMarginCommitted, s.gcMarginRequired,      s.gcMarginCall,       s.gcRealizedGain,
            s.gcFuturesOpenGain, s.gcOptionsRealizedGain, s.gcOptionsOpenValue, s.gcOptionsOffset,
            s.gtPosition,        s.giPositions,           s.giBankingOperation, s.giContract,
            s.giDayLatest,       s.giDayCurrent,          s.gvDateCurrent};
    }

    Saved saved_;
    MoneyLedger savedLedger_;
};

}  // namespace fuzz_session
