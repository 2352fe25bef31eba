/*
 * Plays a list of seasons under a list of strategies on several threads and reduces the outcomes
 * to profit per unit. SweepSeasons hands out season numbers, and PlaySeason has StartSweepSeason
 * open the season afresh before each strategy, so no strategy sees another's trades. Every thread
 * keeps one Session of its own and fills separate rows, which leaves the counter as the one thing
 * they all change. NetPerUnit then decides which results count, and SummarizeStrategies takes its
 * figures through it.
 */
#include "lesson/strategy_sweep.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <exception>
#include <thread>

#include "core/recording_shell.h"
#include "core/session_state.h"
#include "season/startup.h"

namespace {

// Code-word seasons are fixed by their words; the seed only has to be the same every run.
constexpr std::uint64_t kSweepSeed = 1;
constexpr int kFirstCodeYear = 1980;
constexpr int kLastGrainYear = 1995;
constexpr int kLastLivestockYear = 1996;

struct CommodityName {
    int commodity;
    const char* name;  // as the commodity table has it
    const char* unit;
};
constexpr CommodityName kCommodities[] = {{CORN, "Corn", "bu."},
                                          {SOYBEANS, "Soybeans", "bu."},
                                          {WHEAT, "Wheat", "bu."},
                                          {LIVE_CATTLE, "Live Cattle", "cwt."},
                                          {LIVE_HOGS, "Live Hogs", "cwt."}};

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The season's sessions are the thread's one session, opened again for each strategy as a
// restart opens it: a session of its own for every play, or a copy, would map and write out its
// quote tables afresh, and threads mapping memory at once wait on one another.
SweepRow PlaySeason(const std::string& dataPath, const SweepSeason& season,
                    const std::vector<SweepStrategy>& strategies, Session& session) {
    SweepRow row;
    row.season = season;
    try {
        for (const SweepStrategy& strategy : strategies) {
            // A failed start discards the results already gathered, so a row holds either one
            // result for each strategy or none.
            if (!StartSweepSeason(session, dataPath, season, row.sFault)) {
                row.results.clear();
                return row;
            }
            // Read while the session is still here; the next line moves it into the play.
            row.lProduction = session.glProductionStart;
            RoutinePlay play(std::move(session));
            row.results.push_back(strategy.play(play));
            // The session has to come back before the next turn, which opens the season in it
            // again.
            session = std::move(play.s);
        }
        row.bStarted = true;
    } catch (const std::exception& e) {
        // A season that breaks the engine is told in its row; the other seasons still count.
        session = Session();
        row.bStarted = false;
        row.results.clear();
        row.sFault = std::string("the season stopped: ") + e.what();
    }
    return row;
}

// Interpolates between the two nearest values, which must be sorted and not empty. For 1, 2, 4, 8
// and p = 0.25 the position is 0.75, which gives 1.75. The cap on above matters at the last value,
// which has no neighbour.
double Quantile(const std::vector<double>& sorted, double p) {
    const double at = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

}  // namespace

SweepStrategy OnFirstSaleDay(RoutineStrategy routine) {
    // Copied out first, because the closure takes the routine over. The harvest date is read only
    // when the strategy is played, since it belongs to the season opened at that time.
    std::string name = routine.sName;
    return {std::move(name), [routine = std::move(routine)](RoutinePlay& p) {
                return PlayRoutine(p, routine, p.s.gvDateHarvest);
            }};
}

SweepStrategy AtForcedSale(RoutineStrategy routine) {
    std::string name = routine.sName;
    return {std::move(name), [routine = std::move(routine)](RoutinePlay& p) {
                // A sale day no season reaches: the season's own forced sale sells the crop.
                return PlayRoutine(p, routine, Date::FromYmd(9999, 12, 31));
            }};
}

// The baseline has to stay first: SummarizeStrategies measures the others against index 0.
std::vector<SweepStrategy> SweepStrategies() {
    return {OnFirstSaleDay(NoPricing(kBaselineStrategy)),
            AtForcedSale(NoPricing("No pricing, forced sale")), OnFirstSaleDay(RoutineShortHedge()),
            OnFirstSaleDay(RoutinePutFloor())};
}

// A commodity of 0 selects all of them. Seasons come out grouped by commodity, in the order of
// kCommodities.
std::vector<SweepSeason> CodeWordSeasons(int commodity) {
    std::vector<SweepSeason> seasons;
    for (const CommodityName& c : kCommodities) {
        if (commodity != 0 && c.commodity != commodity) continue;
        const char* word = "";
        for (const CommodityCodeWord& w : kCommodityCodeWords)
            if (w.commodity == c.commodity) word = w.word;
        const int last = c.commodity >= LIVE_CATTLE ? kLastLivestockYear : kLastGrainYear;
        for (const YearCodeWord& y : kYearCodeWords) {
            if (y.year < kFirstCodeYear || y.year > last) continue;
            seasons.push_back({c.commodity, y.year, c.name, c.unit, word, y.word});
        }
    }
    return seasons;
}

std::optional<int> CommodityNamed(const std::string& name) {
    const std::string wanted = Lower(name);
    for (const CommodityName& c : kCommodities) {
        const std::string full = Lower(c.name);
        const std::string shortName = full.rfind("live ", 0) == 0 ? full.substr(5) : full;
        // The singular too, as the mission text says it: "a soybean producer", "a hog producer".
        const std::string singular = shortName.substr(0, shortName.size() - 1);
        if (wanted == full || wanted == shortName ||
            (shortName.back() == 's' && wanted == singular) || wanted == CommodityWord(c.commodity))
            return c.commodity;
    }
    return std::nullopt;
}

bool StartSweepSeason(Session& s, const std::string& dataPath, const SweepSeason& season,
                      std::string& fault) {
    RecordingShell shell;
    shell.keep = 0;
    std::string lastMessage;
    shell.onMessage = [&lastMessage](const RecordedMessage& m) { lastMessage = m.text; };
    // The names are filled in when the start asks for a login, which is how the season's code
    // words reach the session.
    shell.onLogin = [&] {
        s.gsFirstName = season.sFirstName;
        s.gsLastName = season.sLastName;
    };
    const int status = ProgramStart(s, shell, {dataPath}, "/", kSweepSeed);
    // A negative status is the successful one here. The fault text is written only on failure.
    if (status < 0) return true;
    fault = lastMessage.empty() ? "the season could not be started" : lastMessage;
    return false;
}

std::vector<SweepRow> SweepSeasons(const std::string& dataPath,
                                   const std::vector<SweepSeason>& seasons,
                                   const std::vector<SweepStrategy>& strategies, int jobs) {
    // Sized in full before any thread starts, so the vector never moves and each thread can write
    // its own element without a lock. Results keep the order of the seasons, whichever finishes
    // first.
    std::vector<SweepRow> rows(seasons.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        Session session;
        // Taking and raising the counter is one atomic step, so no season is played twice. A slow
        // season holds up just its own thread.
        for (std::size_t i = next++; i < seasons.size(); i = next++)
            rows[i] = PlaySeason(dataPath, seasons[i], strategies, session);
    };
    const auto threads = static_cast<std::size_t>(std::max(1, jobs));
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too. Eight jobs for three seasons start two
    // extra threads.
    for (std::size_t t = 1; t < std::min(threads, seasons.size()); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return rows;
}

// No value means that the season did not start, the strategy has no played result, or there was no
// production to divide by. Callers leave such a season out.
std::optional<double> NetPerUnit(const SweepRow& row, std::size_t strategy) {
    if (!row.bStarted || strategy >= row.results.size() || row.lProduction <= 0)
        return std::nullopt;
    const SeasonResult& r = row.results[strategy];
    if (!r.bPlayed) return std::nullopt;
    return r.cNetProfit.ToDouble() / static_cast<double>(row.lProduction);
}

Spread SpreadOf(std::vector<double> values) {
    Spread d;
    d.n = static_cast<int>(values.size());
    if (values.empty()) return d;
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (const double v : values) sum += v;
    d.mean = sum / d.n;
    // Divides by n - 1, so a single value has no deviation to compute and keeps the default. For 1
    // and 3 the squares add up to 2 and the result is about 1.41.
    if (d.n > 1) {
        double squares = 0;
        for (const double v : values) squares += (v - d.mean) * (v - d.mean);
        d.sd = std::sqrt(squares / (d.n - 1));
    }
    d.min = values.front();
    d.max = values.back();
    d.q1 = Quantile(values, 0.25);
    d.median = Quantile(values, 0.5);
    d.q3 = Quantile(values, 0.75);
    return d;
}

std::vector<StrategySummary> SummarizeStrategies(const std::vector<SweepRow>& rows,
                                                 const std::vector<std::string>& strategyNames) {
    std::vector<StrategySummary> summaries;
    for (std::size_t k = 0; k < strategyNames.size(); ++k) {
        StrategySummary sum;
        sum.sName = strategyNames[k];
        std::vector<double> values;
        std::optional<double> worst;
        for (const SweepRow& row : rows) {
            const std::optional<double> v = NetPerUnit(row, k);
            if (!v) continue;
            values.push_back(*v);
            // The strict comparison keeps the earliest row when two seasons are equally bad.
            if (!worst || *v < *worst) {
                worst = v;
                sum.sWorstSeason = std::to_string(row.season.iYear);
            }
            // The exact net profits compared: both are over the same production.
            if (k == 0 || !NetPerUnit(row, 0)) continue;
            ++sum.compared;
            // The comparison adds 1 when true; an equal profit does not count as a win.
            sum.beat += row.results[k].cNetProfit > row.results[0].cNetProfit;
        }
        sum.spread = SpreadOf(std::move(values));
        summaries.push_back(std::move(sum));
    }
    return summaries;
}
