#pragma once
// The whole state of one hedging exercise. Names follow the domain's Hungarian convention
// (g = session-wide, then i integer, l long, c currency, d double, s string, v date, b flag,
// t record array) so a reader can match every rule to the data it touches.

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/date.h"
#include "core/zeroed_allocator.h"

constexpr int MIN_YEAR = 1981;
constexpr int MAX_YEAR = 1995;
constexpr int MAX_GRAPH_WEEKS = 14;
constexpr int MAX_QUOTES = 900;
constexpr int OPENING_GENERAL_ACCOUNT = 20000;
constexpr int OPENING_LOAN_LIMIT = 25000;
constexpr double MAINTENANCE_RATIO = 0.75;
// One contract per calendar month over three years (wheat) is the most a season catalogues.
constexpr int MAX_CONTRACTS = 36;
constexpr int COMMISSION_PER_CONTRACT = 30;

// Flags hold 0 (false) or -1 (true); a few markers hold 1.
constexpr int kTrue = -1;
constexpr int kFalse = 0;

enum CommodityCode { CORN = 1, SOYBEANS = 2, WHEAT = 3, LIVE_CATTLE = 4, LIVE_HOGS = 5 };
// The kind of farm chosen in the commodity dialog, from which the commodity is drawn.
enum CommodityGroup { GROUP_GRAIN = 1, GROUP_LIVESTOCK = 2 };

struct tCommodity {
    std::string sName;
    std::string sSymbol;
    std::string sUnit;
    int iStartMonth = 0;
    int iPriceDivisor = 1;
    long lContractSize = 0;
    int iMarginPerContract = 0;
    Currency cStrikeInterval;
    int iPremiumTick = 1;
    int iPriceStyle = 1;
};

struct tMonth {
    std::string sName;
    std::string sCode;
};

struct tContract {
    std::string sSymbol;
    std::string sDescription;
    std::string sFile;
    int bFutures15Notice = kFalse;
    int bFutures5Notice = kFalse;
    int bFuturesLiquidatedNotice = kFalse;
    int bOptions15Notice = kFalse;
    int bOptions5Notice = kFalse;
    int bLongExpiredNotice = kFalse;
    int bShortExercisedNotice = kFalse;
    int bShortExpiredNotice = kFalse;
};

struct tPrice {
    Date vDate;
    Currency cOpen;
    Currency cHigh;
    Currency cLow;
    Currency cClose;
    Currency cCash;
    long lOpenInterest = 0;
    long lVolume = 0;
};

// A contract's quotes by day. The rows start as zeros that are never written (see
// ZeroedAllocator), which is only right while a value-initialised tPrice is all zero bits.
using QuoteRow = std::vector<tPrice, ZeroedAllocator<tPrice>>;
static_assert([] {
    const auto bytes = std::bit_cast<std::array<unsigned char, sizeof(tPrice)>>(tPrice{});
    for (unsigned char b : bytes) {
        if (b != 0) return false;
    }
    return true;
}());
inline std::vector<QuoteRow> EmptyQuoteRows(std::size_t contracts, std::size_t days) {
    std::vector<QuoteRow> rows;
    rows.reserve(contracts);
    for (std::size_t c = 0; c < contracts; ++c) rows.emplace_back(days);
    return rows;
}

// Position status codes and type codes.
enum PositionStatus {
    STATUS_CLOSED = 0,
    STATUS_EXPIRED = 1,
    STATUS_EXERCISED = 2,
    STATUS_LONG = 3,
    STATUS_SHORT = 4
};
enum ContractType { TYPE_NONE = 0, TYPE_FUTURES = 1, TYPE_PUT = 2, TYPE_CALL = 3 };
enum TradeSide { SIDE_NONE = 0, SIDE_BUY = 3, SIDE_SELL = 4 };

struct tPosition {
    int iContract = 0;
    Currency cStrike;
    int iStatus = STATUS_CLOSED;
    int iType = TYPE_NONE;
    int iSide = SIDE_NONE;
    Date vDateIn;
    Date vDateOut;  // empty (0) while open
    Currency cBoughtAt;
    Currency cSoldAt;
    Currency cMargin;
    Currency cPremium;
    Currency cGain;
};

// A margin call as it was made: the day and the amount called for.
struct tMarginCall {
    Date vDay;
    Currency cAmount;
};

// Uniform generator in [0, 1), seeded from the clock by the program and from a fixed seed by tests.
class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    double Rnd() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

  private:
    std::mt19937_64 engine_;
};

struct Session {
    // Commodity and month tables (filled by InitializeStructures).
    std::array<tCommodity, 6> gtCommodity{};  // 1..5
    std::array<tMonth, 13> gtMonth{};         // 1..12

    // Contract catalogue and quotes. gtPrice[c][d] with d = 1 .. giContractDays[c].
    std::array<tContract, MAX_CONTRACTS> gtContract{};
    // Rows of zeros until a contract file fills them: the rows a season does not use take no
    // memory.
    std::vector<QuoteRow> gtPrice = EmptyQuoteRows(MAX_CONTRACTS, MAX_QUOTES + 1);
    std::array<Date, MAX_CONTRACTS> gvContractFirst{};
    std::array<Date, MAX_CONTRACTS> gvContractLast{};
    std::array<int, MAX_CONTRACTS> giContractDays{};
    std::array<int, MAX_CONTRACTS> giContractWeeks{};
    std::array<Currency, MAX_CONTRACTS> gcContractPrice{};
    int giContracts = 0;
    int giContract = 0;

    // Season and calendar.
    int giCommodity = 0;
    int giCommodityGroup = 0;  // the commodity dialog's choice (GROUP_...); 0 before it opens
    int iYear = 0;
    Date gvDateBegin;
    Date gvDateCurrent;
    Date gvDateLatest;
    Date gvDateLeft;
    Date gvDateHarvest;
    int giDayCurrent = 0;
    int giDayLatest = 0;

    // Farm.
    long glProduction = 0;
    long glProductionStart = 0;
    long glSold = 0;
    Currency gcSales;
    Currency gcExpectedExpense;
    Currency gcGeneralRate;
    Currency gcLoanRate;

    // Accounts.
    Currency gcGeneralAccount = Currency(OPENING_GENERAL_ACCOUNT);
    Currency gcMarginAccount;
    Currency gcMarginCommitted;
    Currency gcMarginCash;
    Currency gcLoanBalance;
    Currency gcLoanLimit = Currency(OPENING_LOAN_LIMIT);
    Currency gcMarginRequired;
    Currency gcMarginCall;
    int giStuckCount = 0;
    int giBankingOperation = 0;              // the operation whose amount prompt is open (BANK_...)
    int giMarginCalls = 0;                   // margin calls met this season, for the season review
    std::vector<tMarginCall> gtMarginCalls;  // each call's day, for the season's picture

    // Marketing.
    int giMarketed = 0;       // 0 not marketed, 3 closing out, 1 marketed
    int giSaleContract = -1;  // the month whose cash price the crop was sold at; -1 before
    int gbReadyNotice = 0;
    int gbWeekNotice = 0;

    // Player and program.
    std::string gsFirstName;
    std::string gsMiddleInitial;
    std::string gsLastName;
    int gbCodeLogin = kFalse;
    int gbDebug = kFalse;
    std::string gsDataPath;  // always ends in '/'
    std::string gsCrLf = "\r\n";
    std::string gsCrLf2 = "\r\n\r\n";

    // Positions: gtPosition[1 .. giPositions]; entry 0 is unused.
    std::vector<tPosition> gtPosition = std::vector<tPosition>(1);
    int giPositions = 0;

    // Position sums, recomputed by every revaluation pass.
    Currency gcRealizedGain;
    Currency gcFuturesOpenGain;
    Currency gcOptionsRealizedGain;
    Currency gcOptionsOpenValue;
    Currency gcOptionsOffset;

    // Market reports.
    std::string gsReportText;
    // Codes of the issues already announced, per family; only the exact code counts.
    std::set<std::string> gsStocksAnnounced;
    std::set<std::string> gsCropAnnounced;
    std::set<std::string> gsLivestockAnnounced;
    int giStocksReportCount = 0;
    int giProductionReportCount = 0;
    std::string gsStocksReports;
    std::string gsProductionReports;

    // Price graph geometry and scale (pixels of the drawing surface).
    int giGraphLeft = 30;
    int giGraphRight = 0;
    int giGraphTop = 8;
    int giGraphBottom = 0;
    int giVolumeBase = 0;
    double gdDayWidth = 0.0;
    Currency gcGraphHigh;
    Currency gcGraphLow;
    double gdPriceScale = 0.0;
    long glVolumeMax = 0;
    double gdVolumeScale = 0.0;
    bool gbGraphReady = false;
    Currency gcLastCash;
    long glLastOpenInterest = 0;
    int giScrollPosition = 0;  // graph scroll bar, in weeks from the contract's first Monday
    int giScrollMax = 0;

    // Printing.
    int gbPrintFromMenu = 0;
    // Set when a print job was completed; a print from the exit dialogue then ends the program.
    bool gbSessionPrinted = false;

    RandomSource gRandom;
    double Rnd() { return gRandom.Rnd(); }

    bool IsGrain() const { return giCommodity >= CORN && giCommodity <= WHEAT; }
    const tCommodity& Commodity() const { return gtCommodity[static_cast<size_t>(giCommodity)]; }
};
