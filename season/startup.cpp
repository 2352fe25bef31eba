#include "season/startup.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/format.h"
#include "core/graph.h"
#include "core/loader.h"
#include "core/session_state.h"
#include "core/shell.h"
#include "core/trading_days.h"

const CommodityCodeWord kCommodityCodeWords[5] = {{"kernel", CORN},
                                                  {"legume", SOYBEANS},
                                                  {"durum", WHEAT},
                                                  {"steer", LIVE_CATTLE},
                                                  {"barrow", LIVE_HOGS}};

const YearCodeWord kYearCodeWords[17] = {
    {"7803", 1980}, {"7813", 1981}, {"7823", 1982}, {"7833", 1983}, {"7843", 1984}, {"7853", 1985},
    {"7863", 1986}, {"7873", 1987}, {"7883", 1988}, {"7893", 1989}, {"7903", 1990}, {"7913", 1991},
    {"7923", 1992}, {"7933", 1993}, {"7943", 1994}, {"7953", 1995}, {"7963", 1996}};

namespace {

struct GrainYear {
    long corn;
    double cornExpense;
    long soy;
    double soyExpense;
    long wheat;
    double wheatExpense;
};
// Yearly production and expected expenses per unit, 1980..1995.
constexpr GrainYear kGrain[16] = {
    {60160, 4.09, 25600, 7.04, 14180, 3.46},  {88320, 2.83, 26880, 7.33, 11650, 4.60},
    {92800, 2.62, 27520, 6.91, 12830, 4.04},  {55040, 4.35, 22400, 8.46, 9800, 4.62},
    {82560, 2.82, 23680, 7.81, 15340, 2.99},  {97920, 2.33, 31360, 5.63, 20990, 1.96},
    {95360, 2.29, 28800, 5.87, 13750, 3.15},  {92800, 2.27, 28160, 5.93, 13840, 3.04},
    {49920, 4.17, 17920, 9.32, 7720, 5.19},   {89600, 2.30, 29440, 5.59, 10540, 3.76},
    {87680, 2.43, 28160, 6.07, 12000, 3.19},  {72320, 2.83, 26240, 6.32, 9300, 4.24},
    {104320, 2.83, 29684, 6.32, 11050, 3.55}, {81812, 1.97, 35955, 5.43, 13180, 3.08},
    {124695, 2.51, 34638, 6.11, 12840, 3.24}, {103914, 2.11, 41950, 5.80, 11760, 3.36}};

struct LivestockYear {
    long cattle;
    double cattleExpense;
    long hogs;
    double hogExpense;
};
// Yearly tabled production (halved when stored for 1980..1991) and expenses, 1980..1996.
constexpr LivestockYear kLivestock[17] = {
    {4830, 69.90, 4180, 44.49}, {4800, 76.77, 4080, 47.66}, {4750, 70.21, 4160, 45.83},
    {4820, 76.51, 4270, 48.51}, {4900, 76.41, 4410, 46.68}, {5020, 67.29, 4490, 41.70},
    {4920, 59.31, 4460, 39.35}, {4970, 57.15, 4560, 37.87}, {5070, 62.89, 4640, 42.51},
    {5130, 65.00, 4740, 42.62}, {5100, 64.60, 4720, 42.80}, {5310, 64.87, 4700, 42.11},
    {2510, 42.11, 2350, 42.11}, {2640, 40.31, 2410, 40.31}, {2525, 41.62, 2390, 41.62},
    {2570, 40.74, 2425, 40.74}, {2530, 42.00, 2405, 42.00}};

struct Rates {
    double general, loan;
};
constexpr Rates kRates[17] = {
    {0.1151, 0.1451}, {0.1403, 0.1703}, {0.1060, 0.1360}, {0.0863, 0.1163}, {0.0935, 0.1235},
    {0.0747, 0.1047}, {0.0598, 0.0898}, {0.0582, 0.0882}, {0.0668, 0.0968}, {0.0812, 0.1112},
    {0.0751, 0.1051}, {0.0542, 0.0842}, {0.0537, 0.0837}, {0.0344, 0.0644}, {0.0300, 0.0600},
    {0.0425, 0.0725}, {0.0549, 0.0849}};

int RandomInt(Session& s, int n) {
    return static_cast<int>(std::floor(n * s.Rnd()));
}

Date ReadyDateBase(const Session& s, int seasonYear) {
    switch (s.giCommodity) {
        case CORN:
        case SOYBEANS:
            return Date::FromYmd(seasonYear, 10, 5);
        case WHEAT:
            return Date::FromYmd(seasonYear + 1, 7, 5);
        default:
            return Date::FromYmd(seasonYear, 7, 5);
    }
}

}  // namespace

const char* CommodityWord(int commodity) {
    static constexpr const char* kWords[] = {"", "corn", "soybean", "wheat", "cattle", "hog"};
    return commodity >= 1 && commodity <= 5 ? kWords[commodity] : "";
}

void ResetSession(Session& s, Shell& shell) {
    s.gbReadyNotice = 0;
    s.gbWeekNotice = 0;
    s.gtPosition.assign(1, tPosition{});
    s.giPositions = 0;
    s.gtContract.fill(tContract{});
    s.giContracts = 0;
    s.giContractDays.fill(0);
    s.gvDateCurrent = Date();
    s.gvDateLatest = Date();
    s.gvDateHarvest = Date();
    s.giContract = 0;
    s.gcRealizedGain = s.gcFuturesOpenGain = s.gcOptionsRealizedGain = Currency();
    s.gcOptionsOpenValue = s.gcOptionsOffset = Currency();
    s.gcMarginCommitted = s.gcMarginCall = s.gcMarginAccount = s.gcMarginCash = Currency();
    s.gcSales = s.gcExpectedExpense = Currency();
    s.glSold = 0;
    s.glProduction = 0;
    s.gsReportText.clear();
    s.gsStocksAnnounced.clear();
    s.gsCropAnnounced.clear();
    s.gsLivestockAnnounced.clear();
    s.giStocksReportCount = 0;
    s.giProductionReportCount = 0;
    s.gsStocksReports.clear();
    s.gsProductionReports.clear();
    s.giDayCurrent = 0;
    s.giDayLatest = 0;
    s.giStuckCount = 0;
    s.giMarginCalls = 0;
    s.gtMarginCalls.clear();
    s.giSaleContract = -1;
    s.gbGraphReady = false;
    if (s.giMarketed == 1) shell.ContractSelectorClear();
    s.giMarketed = 0;
}

void ParseCommandLine(Session& s, const std::vector<std::string>& args,
                      const std::string& currentDirectory) {
    std::string path = args.empty() ? std::string() : args[0];
    if (path.empty()) {
        path = currentDirectory;
        if (!path.empty() && path.back() != '/') path += '/';
        path += "data/";
    }
    if (path.back() != '/') path += '/';
    s.gsDataPath = path;

    std::string word = args.size() > 1 ? args[1].substr(0, 5) : std::string();
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    s.gbDebug = word == kDebugSwitchWord ? kTrue : kFalse;
}

void CheckCodeWords(Session& s) {
    s.gbCodeLogin = kFalse;
    for (const auto& code : kCommodityCodeWords) {
        if (s.gsFirstName == code.word) {
            s.giCommodity = code.commodity;
            s.gbCodeLogin = kTrue;
        }
    }
}

void ApplyRandomCommodity(Session& s) {
    if (s.gbCodeLogin) return;
    if (s.giCommodityGroup == GROUP_LIVESTOCK) {
        s.giCommodity = RandomInt(s, 2) + LIVE_CATTLE;
        return;
    }
    s.giCommodity = GrainCommodityForDraw(RandomInt(s, 99) + 1);
}

int GrainCommodityForDraw(int r) {
    // Three overlapping tests, each overriding the one before.
    int commodity = 0;
    if (r > 0 && r < 34) commodity = CORN;
    if (r > 32 && r < 67) commodity = SOYBEANS;
    if (r > 66) commodity = WHEAT;
    return commodity;
}

void InitializeStructures(Session& s) {
    s.gtCommodity[CORN] = {"Corn", "C", "bu.", 3, 100, 5000, 800, Currency::FromDouble(0.10), 1, 1};
    s.gtCommodity[SOYBEANS] = {
        "Soybeans", "S", "bu.", 3, 100, 5000, 2000, Currency::FromDouble(0.25), 1, 1};
    s.gtCommodity[WHEAT] = {"Wheat", "W", "bu.", 9, 100, 5000, 800, Currency::FromDouble(0.10),
                            1,       1};
    s.gtCommodity[LIVE_CATTLE] = {"Live Cattle", "LC", "cwt.", 2, 1, 400, 1000, Currency(2), 20, 2};
    s.gtCommodity[LIVE_HOGS] = {"Live Hogs", "LH", "cwt.", 2, 1, 400, 1000, Currency(2), 20, 2};
    static constexpr const char* kCodes = "FGHJKMNQUVXZ";
    for (unsigned m = 1; m <= 12; ++m) {
        s.gtMonth[m].sName = MonthName(m);
        s.gtMonth[m].sCode = std::string(1, kCodes[m - 1]);
    }
}

void SelectYear(Session& s) {
    const int n = RandomInt(s, MAX_YEAR - MIN_YEAR) + 1;
    for (int i = 0; i < n; ++i) s.iYear = MIN_YEAR + RandomInt(s, MAX_YEAR - MIN_YEAR) + 1;
    if (s.IsGrain()) {
        s.iYear = MIN_YEAR + RandomInt(s, MAX_YEAR - MIN_YEAR) + 1;
    } else {
        s.iYear = MIN_YEAR + RandomInt(s, MAX_YEAR + 1 - MIN_YEAR) + 1;
    }
    if (s.gbCodeLogin) {
        for (const auto& code : kYearCodeWords) {
            if (s.gsLastName == code.word && (code.year != 1996 || !s.IsGrain()))
                s.iYear = code.year;
        }
    }
    s.gvDateBegin =
        MakeNextMonday(Date::FromYmd(s.iYear, static_cast<unsigned>(s.Commodity().iStartMonth), 1));
    s.gvDateCurrent = s.gvDateBegin;
    s.gvDateLatest = s.gvDateCurrent;
    s.gvDateLeft = s.gvDateCurrent - (MAX_GRAPH_WEEKS - 4) * 7;
}

void InitializeData(Session& s) {
    s.gcGeneralAccount = Currency(OPENING_GENERAL_ACCOUNT);
    s.gcMarginAccount = Currency();
    s.gcLoanBalance = Currency();
    s.gcLoanLimit = Currency(OPENING_LOAN_LIMIT);
    const int seasonYear = s.gvDateBegin.Year();
    s.iYear = seasonYear - 1979;
    const auto row = static_cast<size_t>(s.iYear - 1);
    switch (s.giCommodity) {
        case CORN:
            s.glProduction = kGrain[row].corn;
            s.gcExpectedExpense = Currency::FromDouble(kGrain[row].cornExpense);
            break;
        case SOYBEANS:
            s.glProduction = kGrain[row].soy;
            s.gcExpectedExpense = Currency::FromDouble(kGrain[row].soyExpense);
            break;
        case WHEAT:
            s.glProduction = kGrain[row].wheat;
            s.gcExpectedExpense = Currency::FromDouble(kGrain[row].wheatExpense);
            break;
        case LIVE_CATTLE:
            s.glProduction = kLivestock[row].cattle;
            s.gcExpectedExpense = Currency::FromDouble(kLivestock[row].cattleExpense);
            break;
        default:
            s.glProduction = kLivestock[row].hogs;
            s.gcExpectedExpense = Currency::FromDouble(kLivestock[row].hogExpense);
            break;
    }
    if (!s.IsGrain() && seasonYear <= 1991) s.glProduction /= 2;
    const Date base = ReadyDateBase(s, seasonYear);
    s.gvDateHarvest = base + 20 * s.Rnd();
    s.glProductionStart = s.glProduction;
    if (s.gbCodeLogin) s.gvDateHarvest = base + 15;
    s.gcGeneralRate = Currency::FromDouble(kRates[row].general);
    s.gcLoanRate = Currency::FromDouble(kRates[row].loan);
}

namespace {

// Once the catalogue is loaded: only it knows the exchange's holidays, and every wheat season's
// Monday is Labor Day. The season then opens on the first trading day after the Monday.
void OpenOnTheFirstTradingDay(Session& s, Shell& shell) {
    const Date first = TradingDayOnOrAfter(s, s.gvDateBegin);
    if (first == s.gvDateBegin) return;
    s.gvDateBegin = first;
    s.gvDateCurrent = first;
    s.gvDateLatest = first;
    s.gvDateLeft = first - (MAX_GRAPH_WEEKS - 4) * 7;
    ChangeContract(s, shell, s.giContract);  // the day indexes of the day that opens
}

}  // namespace

void Trace(Session& s, Shell& shell, const std::string& text) {
    if (s.gbDebug) shell.Message(text);
}

bool Initialize(Session& s, Shell& shell) {
    Trace(s, shell, "InitializeStructures");
    InitializeStructures(s);
    Trace(s, shell, "SelectYear");
    SelectYear(s);
    Trace(s, shell, "InitializeData");
    InitializeData(s);
    Trace(s, shell, "InitializeGraph");
    InitializeGraph(s, shell);
    Trace(s, shell, "CatalogAvailableContracts");
    if (!CatalogAvailableContracts(s, shell)) return false;
    OpenOnTheFirstTradingDay(s, shell);
    return true;
}

void Mission(Session& s, Shell& shell) {
    const bool autumn = s.giCommodity == CORN || s.giCommodity == SOYBEANS;
    shell.Message("In this simulation you will be asked to play the role of a " +
                  std::string(CommodityWord(s.giCommodity)) + " producer.  " + s.gsCrLf2 +
                  "The simulation starts on " + FormatDate(s.gvDateBegin, "mmmm d, yyyy") + ".  " +
                  "If everything goes as expected, you will be able to market your inventory on "
                  "or about " +
                  (autumn ? "October 15." : "July 15."));
}

bool ConfirmQuitAtLogin(Shell& shell) {
    return shell.Message(kExitQuestion, MsgIcon::None, MsgButtons::YesNo, MsgAnswer::No, "Exit") ==
           MsgAnswer::Yes;
}

int RunStartDialogsAndInitialize(Session& s, Shell& shell) {
    shell.ShowIntroduction();
    s.giCommodity = 0;
    if (!shell.ShowLogin()) return 0;  // the player left before a season began
    CheckCodeWords(s);
    if (s.giCommodity == 0) {
        s.giCommodityGroup = GROUP_GRAIN;  // grain is preselected
        shell.ShowCommodityChoice();
        ApplyRandomCommodity(s);
    }
    shell.EnableRevealTimer();
    if (!Initialize(s, shell)) return 1;
    Mission(s, shell);
    return -1;
}

int ProgramStart(Session& s, Shell& shell, const std::vector<std::string>& args,
                 const std::string& currentDirectory, std::uint64_t seed) {
    ResetSession(s, shell);
    s.gRandom.Seed(seed);
    s.gsCrLf = "\r\n";
    s.gsCrLf2 = s.gsCrLf + s.gsCrLf;
    ParseCommandLine(s, args, currentDirectory);
    if (!shell.CheckDataInstallation(s.gsDataPath)) return 1;
    shell.SetMainControlsVisible(false);
    return RunStartDialogsAndInitialize(s, shell);
}
