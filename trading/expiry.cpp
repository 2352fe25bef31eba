#include "trading/expiry.h"

#include <string>

#include "core/session_state.h"
#include "core/shell.h"
#include "core/trading_days.h"
#include "trading/ledger.h"
#include "trading/quotes.h"

namespace {

// Shows the notice unless it was given before for this contract; every notice is one per
// contract and kind, however many positions it concerns.
void NoticeOnce(Shell& shell, int& given, const std::string& text) {
    if (given != kFalse) return;
    shell.Message(text);
    given = kTrue;
}

// A notice due n working days before a contract's last day comes that day, or on the first
// trading day after it when the exchange is closed then.
bool NoticeDue(const Session& s, Date last, int n) {
    return s.gvDateLatest.WholeDay() == TradingDayOnOrAfter(s, WorkingDaysBefore(last, n));
}

tPosition& At(Session& s, int index) {
    return s.gtPosition[static_cast<std::size_t>(index)];
}

void LiquidateFutures(Session& s, Shell& shell, int index, bool missed) {
    const tPosition p = At(s, index);
    const auto c = static_cast<std::size_t>(p.iContract);
    NoticeOnce(shell, s.gtContract[c].bFuturesLiquidatedNotice,
               s.gtContract[c].sDescription + " futures will be liquidated automatically.");
    const bool isLong = p.iStatus == STATUS_LONG;
    // A contract whose last day went by unseen is settled at its final close, not at the "no
    // price" of a day it no longer trades.
    Currency price =
        missed ? LastPriceOn(s, p.iContract, s.gvContractLast[c]) : LastPrice(s, p.iContract);
    if (price < Currency()) price = isLong ? p.cBoughtAt : p.cSoldAt;  // never settled: no gain
    ExecuteOneContract(s, shell,
                       FuturesTicket(s, p.iContract, isLong ? SIDE_SELL : SIDE_BUY, price));
}

void ExpireFutures(Session& s, Shell& shell, int index) {
    const auto c = static_cast<std::size_t>(At(s, index).iContract);
    tContract& contract = s.gtContract[c];
    const Date last = s.gvContractLast[c];
    const bool missed = s.gvDateLatest > last;
    const int d = WorkingDaysBetween(s.gvDateLatest, last);
    if (!missed && NoticeDue(s, last, 15) && contract.bFutures15Notice == kFalse) {
        NoticeOnce(shell, contract.bFutures15Notice,
                   contract.sDescription + " futures will expire in 15 working days.");
    } else if (!missed && NoticeDue(s, last, 5) && contract.bFutures5Notice == kFalse) {
        NoticeOnce(shell, contract.bFutures5Notice,
                   contract.sDescription + " futures will expire in 5 working days.");
    } else if (missed || d == 0) {
        LiquidateFutures(s, shell, index, missed);
    }
}

void ExpireLongOption(Session& s, Shell& shell, int index) {
    tPosition& p = At(s, index);
    tContract& contract = s.gtContract[static_cast<std::size_t>(p.iContract)];
    NoticeOnce(shell, contract.bLongExpiredNotice,
               contract.sDescription + " long options expired worthless.");
    p.iStatus = STATUS_EXPIRED;
    p.vDateOut = s.gvDateLatest;
    p.cGain = -p.cPremium - Currency(COMMISSION_PER_CONTRACT);
}

void ExpireShortOption(Session& s, Shell& shell, int index, bool missed) {
    tPosition& p = At(s, index);
    const int c = p.iContract;
    tContract& contract = s.gtContract[static_cast<std::size_t>(c)];
    // The buyer decides on the options' last day, so a missed expiry uses that day's settlement.
    const Currency price = missed ? LastPriceOn(s, c, OptionsLastDay(s, c)) : LastPrice(s, c);
    const bool known = price >= Currency();
    const bool inTheMoney = known && ((p.iType == TYPE_CALL && price > p.cStrike) ||
                                      (p.iType == TYPE_PUT && price < p.cStrike));
    p.vDateOut = s.gvDateLatest;
    p.cGain = p.cPremium - Currency(COMMISSION_PER_CONTRACT);
    p.cMargin = Currency();  // an ended position commits nothing
    if (!inTheMoney) {
        NoticeOnce(shell, contract.bShortExpiredNotice,
                   contract.sDescription +
                       " short options expired worthless to buyer; you retain the premium as "
                       "profit.");
        p.iStatus = STATUS_EXPIRED;
        return;
    }
    NoticeOnce(shell, contract.bShortExercisedNotice,
               contract.sDescription +
                   " short options were exercised; you were forced to take the opposite position "
                   "in the futures market.");
    p.iStatus = STATUS_EXERCISED;
    const int side = p.iType == TYPE_CALL ? SIDE_SELL : SIDE_BUY;
    const Currency strike = p.cStrike;  // p may move when the trade appends a position
    ExecuteOneContract(s, shell, FuturesTicket(s, c, side, strike));
}

void ExpireOption(Session& s, Shell& shell, int index) {
    const tPosition& p = At(s, index);
    const auto c = static_cast<std::size_t>(p.iContract);
    tContract& contract = s.gtContract[c];
    const bool missed = s.gvDateLatest > OptionsLastDay(s, p.iContract);
    const Date last = s.gvContractLast[c];
    const int expire = OptionsExpireWorkingDays(s.giCommodity);
    const int d = WorkingDaysBetween(s.gvDateLatest, last) - expire;
    if (!missed && NoticeDue(s, last, expire + 15) && contract.bOptions15Notice == kFalse) {
        NoticeOnce(shell, contract.bOptions15Notice,
                   contract.sDescription + " options will expire in 15 working days.");
    } else if (!missed && NoticeDue(s, last, expire + 5) && contract.bOptions5Notice == kFalse) {
        NoticeOnce(shell, contract.bOptions5Notice,
                   contract.sDescription + " options will expire in 5 working days.");
    } else if (missed || d == 0) {
        if (p.iStatus == STATUS_LONG) {
            // Long options are never exercised automatically, even in the money.
            ExpireLongOption(s, shell, index);
        } else {
            ExpireShortOption(s, shell, index, missed);
        }
    }
}

}  // namespace

int OptionsStopCalendarDays(int commodity) {
    return commodity >= LIVE_CATTLE ? 10 : 20;
}

int OptionsExpireWorkingDays(int commodity) {
    return commodity >= LIVE_CATTLE ? 15 : 20;
}

Date OptionsLastDay(const Session& s, int contract) {
    return WorkingDaysBefore(s.gvContractLast[static_cast<std::size_t>(contract)],
                             OptionsExpireWorkingDays(s.giCommodity));
}

bool IsExpiryOverdue(const Session& s, int index) {
    const tPosition& p = s.gtPosition[static_cast<std::size_t>(index)];
    if (p.iStatus != STATUS_LONG && p.iStatus != STATUS_SHORT) return false;
    if (p.iType == TYPE_FUTURES)
        return s.gvDateLatest > s.gvContractLast[static_cast<std::size_t>(p.iContract)];
    return s.gvDateLatest > OptionsLastDay(s, p.iContract);
}

void HandlePositionExpiry(Session& s, Shell& shell, int index) {
    const tPosition& p = At(s, index);
    if (p.iStatus != STATUS_LONG && p.iStatus != STATUS_SHORT) return;
    if (p.iType == TYPE_FUTURES) {
        ExpireFutures(s, shell, index);
    } else if (p.iType == TYPE_PUT || p.iType == TYPE_CALL) {
        ExpireOption(s, shell, index);
    }
}
