// Loading a season's contract files against reading the same bytes: the start of a corn, a wheat
// and a hog season (Initialize, which catalogues and loads every contract file of the season)
// beside an fread of each of those files into one buffer. Then the loader's parts: the reading of
// the text alone, and the trying of the names that are not there beside a listing of the data
// directory.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/loader.h"
#include "core/recording_shell.h"
#include "core/session_state.h"
#include "season/startup.h"

namespace {

struct SeasonChoice {
    int commodity;
    const char* yearWord;
};
// Corn 1985, wheat 1990 (three years of contracts) and hogs 1992.
const SeasonChoice kSeasons[] = {{CORN, "7853"}, {WHEAT, "7903"}, {LIVE_HOGS, "7923"}};

void ChooseSeason(Session& s, const SeasonChoice& season) {
    s.gsDataPath = FARMRISK_DATA_DIR;
    s.giCommodity = season.commodity;
    s.gbCodeLogin = kTrue;
    s.gsLastName = season.yearWord;
}

// The contract files Initialize loads for the season.
std::vector<std::string> SeasonFiles(const SeasonChoice& season) {
    Session s;
    ChooseSeason(s, season);
    InitializeStructures(s);
    SelectYear(s);
    std::vector<std::string> paths;
    for (const auto& entry : CatalogFileNames(s)) {
        const std::string path = s.gsDataPath + entry.name;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) paths.push_back(path);
    }
    return paths;
}

void BM_LoadSeason(benchmark::State& state) {
    const SeasonChoice& season = kSeasons[state.range(0)];
    auto s = std::make_unique<Session>();
    RecordingShell shell;
    std::int64_t bytes = 0;
    for (const auto& path : SeasonFiles(season)) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        bytes += st.st_size;
    }
    for (auto _ : state) {
        ChooseSeason(*s, season);
        if (!Initialize(*s, shell)) {
            state.SkipWithError("the season did not load");
            break;
        }
        benchmark::DoNotOptimize(s->giContracts);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_LoadSeason)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_ReadSeasonBytes(benchmark::State& state) {
    const auto paths = SeasonFiles(kSeasons[state.range(0)]);
    std::vector<char> buffer;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& path : paths) {
            std::FILE* f = std::fopen(path.c_str(), "rb");
            if (!f) {
                state.SkipWithError("a season file cannot be opened");
                return;
            }
            struct stat st {};
            ::fstat(fileno(f), &st);
            buffer.resize(static_cast<std::size_t>(st.st_size));
            bytes += static_cast<std::int64_t>(std::fread(buffer.data(), 1, buffer.size(), f));
            std::fclose(f);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadSeasonBytes)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The reading of the same files' text alone, already in memory: what the loader adds to the
// reading of the bytes, without the file system's share.
void BM_ParseSeasonText(benchmark::State& state) {
    const SeasonChoice& season = kSeasons[state.range(0)];
    const auto paths = SeasonFiles(season);
    std::vector<std::string> texts;
    std::int64_t bytes = 0;
    for (const auto& path : paths) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::string text;
        char chunk[4096];
        for (std::size_t got; f && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
            text.append(chunk, got);
        if (f) std::fclose(f);
        bytes += static_cast<std::int64_t>(text.size());
        texts.push_back(std::move(text));
    }
    auto s = std::make_unique<Session>();
    ChooseSeason(*s, season);
    InitializeStructures(*s);
    RecordingShell shell;
    for (auto _ : state) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            s->giContract = static_cast<int>(i);
            if (LoadContractText(*s, shell, paths[i], texts[i]) != LoadResult::Loaded) {
                state.SkipWithError("a season file did not load");
                return;
            }
        }
        benchmark::DoNotOptimize(s->giContractDays[0]);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ParseSeasonText)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The names the catalogue tries for the season that are not in the data directory (months with
// no contract), each tried as the catalogue tries it, with an open in the opened directory; beside
// one listing of the directory, which would tell the names present without trying them.
void BM_OpenMissingContracts(benchmark::State& state) {
    Session s;
    ChooseSeason(s, kSeasons[state.range(0)]);
    InitializeStructures(s);
    SelectYear(s);
    std::vector<std::string> missing;
    for (const auto& entry : CatalogFileNames(s)) {
        struct stat st {};
        if (::stat((s.gsDataPath + entry.name).c_str(), &st) != 0) missing.push_back(entry.name);
    }
    const int directory = ::open(FARMRISK_DATA_DIR, O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (auto _ : state) {
        for (const auto& name : missing) {
            const int fd =
                ::openat(directory, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                state.SkipWithError("a missing contract file is there");
                break;
            }
        }
    }
    ::close(directory);
    state.counters["names"] = static_cast<double>(missing.size());
}
BENCHMARK(BM_OpenMissingContracts)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_ListDataDirectory(benchmark::State& state) {
    for (auto _ : state) {
        DIR* directory = ::opendir(FARMRISK_DATA_DIR);
        if (!directory) {
            state.SkipWithError("the data directory cannot be opened");
            break;
        }
        int names = 0;
        while (::readdir(directory)) ++names;
        ::closedir(directory);
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_ListDataDirectory)->Unit(benchmark::kMicrosecond);

}  // namespace
