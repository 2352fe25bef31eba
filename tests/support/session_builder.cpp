#include "support/session_builder.h"

#include "season/startup.h"

Date D(int year, unsigned month, unsigned day) {
    return Date::FromYmd(year, month, day);
}

Currency C(double dollars) {
    return Currency::FromDouble(dollars);
}

Session NewSession(int commodity) {
    Session s;
    InitializeStructures(s);
    s.giCommodity = commodity;
    return s;
}

int AddContract(Session& s, const std::string& description, Date first, Date last,
                const std::function<double(int)>& close, const QuoteShape& shape) {
    std::vector<double> closes;
    for (Date d = first; d <= last; d = d + 1)
        if (d.IsWeekday()) closes.push_back(close(static_cast<int>(closes.size()) + 1));
    return AddContract(s, description, first, closes, shape);
}

int AddContract(Session& s, const std::string& description, Date first,
                const std::vector<double>& closes, const QuoteShape& shape) {
    const int c = s.giContracts++;
    auto& quotes = s.gtPrice[static_cast<std::size_t>(c)];
    Date day = first;
    for (std::size_t k = 1; k <= closes.size(); ++k, day = day + 1) {
        while (!day.IsWeekday()) day = day + 1;
        const double close = closes[k - 1];
        tPrice& q = quotes[k];
        q.vDate = day;
        q.cClose = C(close);
        q.cOpen = C(close - shape.range / 2);
        q.cHigh = C(close + shape.range);
        q.cLow = C(close - shape.range);
        q.cCash = C(close + shape.cashBasis);
        q.lVolume = shape.volumePerDay * static_cast<long>(k);
        q.lOpenInterest = shape.openInterest;
    }
    const auto i = static_cast<std::size_t>(c);
    s.giContractDays[i] = static_cast<int>(closes.size());
    s.gvContractFirst[i] = MakeThisMonday(first);
    s.gvContractLast[i] = quotes[closes.size()].vDate;
    s.gtContract[i].sDescription = description;
    return c;
}

int DayIndex(const Session& s, int contract, Date day) {
    const auto c = static_cast<std::size_t>(contract);
    for (int d = 1; d <= s.giContractDays[c]; ++d)
        if (s.gtPrice[c][static_cast<std::size_t>(d)].vDate == day) return d;
    return 0;
}

void MoveTo(Session& s, Date day) {
    s.gvDateLatest = s.gvDateCurrent = day;
    s.giDayLatest = s.giDayCurrent = DayIndex(s, s.giContract, day);
}

void MoveToQuote(Session& s, int contract, int k) {
    s.giContract = contract;
    MoveTo(s, s.gtPrice[static_cast<std::size_t>(contract)][static_cast<std::size_t>(k)].vDate);
}

tPosition Position(int contract, int type, int status, double price, double strike) {
    tPosition p;
    p.iContract = contract;
    p.iType = type;
    p.iStatus = status;
    p.iSide = status == STATUS_SHORT ? SIDE_SELL : SIDE_BUY;
    (p.iSide == SIDE_BUY ? p.cBoughtAt : p.cSoldAt) = C(price);
    p.cStrike = C(strike);
    p.cMargin = type == TYPE_FUTURES || status == STATUS_SHORT ? Currency(800) : Currency();
    p.cGain = Currency(-COMMISSION_PER_CONTRACT);
    return p;
}

int AddPosition(Session& s, tPosition p, Date in) {
    if (p.vDateIn.IsEmpty()) p.vDateIn = in.IsEmpty() ? s.gvDateLatest : in;
    s.gtPosition.push_back(p);
    s.giPositions = static_cast<int>(s.gtPosition.size()) - 1;
    return s.giPositions;
}
