#include "trading/trading_log.h"

#include <string_view>

#include "core/format.h"
#include "core/session_state.h"
#include "core/shell.h"
#include "trading/ledger.h"
#include "trading/positions.h"
#include "trading/quotes.h"

namespace {

constexpr std::array<TradingLogColumn, kTradingLogColumns> kColumns = {{
    {"Initial", 800, false},
    {"Current", 1050, false},
    {"Contract", 900, false},
    {"Strike", 650, false},
    {"Type", 850, false},
    {"Date In", 1000, false},
    {"Date Out", 1000, false},
    {"Bought At", 950, true},
    {"Sold At", 800, true},
    {"Gain/Loss", 1000, true},
}};

bool Listed(const TradingLog& log, const tPosition& p) {
    const bool option = IsOption(p);
    if (!log.showOptions && option) return false;
    if (!log.showFutures && !option) return false;
    if (!log.showClosed && !IsOpen(p)) return false;
    if (!log.showOpen && IsOpen(p)) return false;
    return true;
}

// The left-aligned cells start with a blank.
std::string Indented(std::string_view text) {
    std::string cell;
    cell.reserve(text.size() + 1);
    cell.push_back(' ');
    cell.append(text);
    return cell;
}

std::string PriceCell(const Session& s, Currency price) {
    return price == Currency() ? "" : FormatPrice(s, price, true);
}

// The position behind the selected row, or nullptr when nothing is selected.
tPosition* Selected(Session& s, const TradingLog& log) {
    if (log.selectedRow < 1 || log.selectedRow > log.listedRows) return nullptr;
    const int index = log.rowPosition[static_cast<std::size_t>(log.selectedRow - 1)];
    if (index < 1 || index > s.giPositions) return nullptr;
    return &s.gtPosition[static_cast<std::size_t>(index)];
}

const char* TypeWordOf(int type) {
    return type == TYPE_CALL ? "call" : type == TYPE_PUT ? "put" : "futures";
}

std::string Dollars(Currency amount) {
    return FormatNumber(amount, "$#,##0.00");
}

// The open position the ticket will close: the first in the log of the same contract, kind and
// strike on the other side, as the trade itself looks for it.
const tPosition* PositionClosedBy(const Session& s, const TradeTicket& ticket) {
    const int opposite = ticket.side == SIDE_BUY ? STATUS_SHORT : STATUS_LONG;
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition& p = s.gtPosition[static_cast<std::size_t>(i)];
        if (p.iContract == ticket.contract && p.iType == ticket.type &&
            p.cStrike == ticket.strike && p.iStatus == opposite)
            return &p;
    }
    return nullptr;
}

void AfterTrade(Session& s, Shell& shell, TradingLog& log) {
    UpdatePositions(s, shell);
    FillTradingLog(s, log);
    log.selectedRow = 0;
    log.highlight = false;
}

}  // namespace

const std::array<TradingLogColumn, kTradingLogColumns>& TradingLogColumnLayout() {
    return kColumns;
}

TradingLogRow TradingLogCells(const Session& s, const tPosition& p) {
    TradingLogRow cells;
    const auto c = static_cast<std::size_t>(p.iContract);
    cells[0] = Indented(StatusWord(p.iSide));
    cells[1] = Indented(StatusWord(p.iStatus));
    cells[2] = Indented(c < s.gtContract.size() ? s.gtContract[c].sDescription : std::string());
    cells[3] = Indented(p.cStrike == Currency() ? std::string() : FormatNumber(p.cStrike, "0.00"));
    cells[4] = Indented(TypeWord(p.iType));
    cells[5] = Indented(FormatDate(p.vDateIn, "mm/dd/yy"));
    cells[6] = Indented(p.vDateOut.IsEmpty() ? std::string() : FormatDate(p.vDateOut, "mm/dd/yy"));
    cells[7] = PriceCell(s, p.cBoughtAt);
    cells[8] = PriceCell(s, p.cSoldAt);
    cells[9] = p.cGain == Currency() ? "" : FormatNumber(p.cGain, "$#,##0.00");
    return cells;
}

TradingLog LoadTradingLog(const Session& s) {
    TradingLog log;
    FillTradingLog(s, log);
    return log;
}

void FillTradingLog(const Session& s, TradingLog& log) {
    log.rows.clear();
    log.rowPosition.clear();
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition& p = s.gtPosition[static_cast<std::size_t>(i)];
        if (!Listed(log, p)) continue;
        log.rows.push_back(TradingLogCells(s, p));
        log.rowPosition.push_back(i);
    }
    log.listedRows = static_cast<int>(log.rows.size());
    if (log.rows.size() < kTradingLogMinimumRows) log.rows.resize(kTradingLogMinimumRows);
    log.highlight = false;
    log.liquidateEnabled = false;
    log.exerciseEnabled = false;
}

void ClickTradingLogRow(const Session& s, TradingLog& log, int row) {
    log.liquidateEnabled = false;
    log.exerciseEnabled = false;
    log.highlight = false;
    if (row < 1 || row > log.listedRows) return;
    const int index = log.rowPosition[static_cast<std::size_t>(row - 1)];
    const tPosition& p = s.gtPosition[static_cast<std::size_t>(index)];
    if (!IsOpen(p)) return;
    log.highlight = true;
    log.selectedRow = row;
    log.liquidateEnabled = true;
    log.exerciseEnabled = IsOption(p) && p.iStatus == STATUS_LONG;
}

TradeTicket LiquidationTicket(const Session& s, const tPosition& p) {
    TradeTicket ticket;
    ticket.side = p.iStatus == STATUS_LONG ? SIDE_SELL : SIDE_BUY;
    ticket.type = p.iType;
    ticket.contract = p.iContract;
    ticket.strike = p.cStrike;
    const Currency settlement = LastPrice(s, p.iContract);
    ticket.price = p.iType == TYPE_FUTURES
                       ? settlement
                       : OptionPremium(s, p.iContract, settlement, p.iType, p.cStrike);
    ticket.premium = s.Commodity().lContractSize * ticket.price;
    const bool buyingOption = ticket.type != TYPE_FUTURES && ticket.side == SIDE_BUY;
    ticket.margin = buyingOption ? Currency() : Currency(s.Commodity().iMarginPerContract);
    return ticket;
}

std::string LiquidationQuestion(const Session& s, const tPosition& p) {
    const TradeTicket ticket = LiquidationTicket(s, p);
    const tPosition* closed = PositionClosedBy(s, ticket);
    if (closed == nullptr) closed = &p;
    const bool selling = ticket.side == SIDE_SELL;
    const Currency bought = selling ? closed->cBoughtAt : ticket.price;
    const Currency sold = selling ? ticket.price : closed->cSoldAt;
    // As the trading log will show it: the price difference on the contract less the commission
    // of the opening trade and of this one.
    const Currency gain =
        s.Commodity().lContractSize * (sold - bought) - Currency(2 * COMMISSION_PER_CONTRACT);
    const auto c = static_cast<std::size_t>(p.iContract);
    std::string what = c < s.gtContract.size() ? s.gtContract[c].sDescription : std::string();
    if (p.iType != TYPE_FUTURES) what += " " + FormatPrice(s, p.cStrike, false);
    what += std::string(" ") + TypeWordOf(p.iType);
    return std::string(kLiquidateQuestion) + "\r\n\r\nThis " +
           (selling ? "sells your long " : "buys back your short ") + what + " at " +
           (p.iType == TYPE_FUTURES ? "" : "a premium of ") + FormatPrice(s, ticket.price, false) +
           ", which realizes a " + (gain < Currency() ? "loss of " : "gain of ") +
           Dollars(gain < Currency() ? -gain : gain) +
           " on the position, both commissions included.";
}

Currency ExerciseLossAgainstLapsing(const Session& s, const tPosition& p) {
    const Currency futures = LastPrice(s, p.iContract);
    if (futures <= Currency()) return Currency();  // no settlement to judge it by
    const Currency below = p.iType == TYPE_CALL ? p.cStrike - futures : futures - p.cStrike;
    if (below <= Currency()) return Currency();  // in or at the money
    return s.Commodity().lContractSize * below + Currency(COMMISSION_PER_CONTRACT);
}

std::string ExerciseOutOfTheMoneyWarning(const Session& s, const tPosition& p) {
    const Currency loss = ExerciseLossAgainstLapsing(s, p);
    if (loss == Currency()) return "";
    const bool call = p.iType == TYPE_CALL;
    const auto c = static_cast<std::size_t>(p.iContract);
    const std::string month = c < s.gtContract.size() ? s.gtContract[c].sDescription : "";
    const std::string strike = FormatPrice(s, p.cStrike, false);
    const Currency commission(COMMISSION_PER_CONTRACT);
    return std::string("This ") + TypeWordOf(p.iType) + " is out of the money: its strike of " +
           strike + " is " + (call ? "above" : "below") + " the " + month + " futures price of " +
           FormatPrice(s, LastPrice(s, p.iContract), false) + ".  Exercising it " +
           (call ? "buys" : "sells") + " futures at " + strike + " and loses " + Dollars(loss) +
           " against letting it lapse: " + Dollars(loss - commission) + " on the price and the " +
           Dollars(commission) + " commission.\r\n\r\n" + kExerciseAgainQuestion;
}

void LiquidateSelectedPosition(Session& s, Shell& shell, TradingLog& log) {
    if (IsExerciseOver(s)) {
        shell.Message(kExerciseOverMessage);
        return;
    }
    const tPosition* p = Selected(s, log);
    if (p == nullptr || !IsOpen(*p)) return;
    if (shell.Message(LiquidationQuestion(s, *p), MsgIcon::Question, MsgButtons::YesNo) !=
        MsgAnswer::Yes) {
        return;
    }
    ExecuteOneContract(s, shell, LiquidationTicket(s, *p));
    s.gcMarginRequired = TotalMarginRequired(s);
    AfterTrade(s, shell, log);
    s.gcMarginRequired = TotalMarginRequired(s);
}

void ExerciseSelectedOption(Session& s, Shell& shell, TradingLog& log) {
    if (IsExerciseOver(s)) {
        shell.Message(kExerciseOverMessage);
        return;
    }
    tPosition* p = Selected(s, log);
    if (p == nullptr || !IsOption(*p) || p->iStatus != STATUS_LONG) return;
    if (shell.Message(kExerciseQuestion, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
        return;
    }
    // An option out of the money is worth more left to lapse: asked again, No unless the player
    // insists.
    const std::string warning = ExerciseOutOfTheMoneyWarning(s, *p);
    if (!warning.empty() && shell.Message(warning, MsgIcon::Exclamation, MsgButtons::YesNo,
                                          MsgAnswer::No, kAppTitle) != MsgAnswer::Yes) {
        return;
    }
    // The futures trade below would be refused after marketing; the option must not be marked
    // exercised without the futures position it turns into.
    if (s.giMarketed == 1) {
        shell.Message(kAlreadyMarketedMessage);
        return;
    }
    p->iStatus = STATUS_EXERCISED;
    p->vDateOut = s.gvDateLatest;
    p->cGain = -p->cPremium - Currency(COMMISSION_PER_CONTRACT);
    const int side = p->iType == TYPE_CALL ? SIDE_BUY : SIDE_SELL;
    ExecuteOneContract(s, shell, FuturesTicket(s, p->iContract, side, p->cStrike));
    AfterTrade(s, shell, log);
}
