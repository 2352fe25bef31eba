#include "reports/report_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <utility>

#include "core/session_state.h"

namespace {

// Far beyond any report issue; a larger file is not a report and is refused rather than loaded.
constexpr std::size_t kMaxReportBytes = 4u << 20;

const char* Pick(int commodity, const char* corn, const char* soybeans, const char* wheat,
                 const char* cattle, const char* hogs) {
    switch (commodity) {
        case CORN:
            return corn;
        case SOYBEANS:
            return soybeans;
        case WHEAT:
            return wheat;
        case LIVE_CATTLE:
            return cattle;
        case LIVE_HOGS:
            return hogs;
        default:
            return nullptr;
    }
}

struct Family {
    const char* prefix;
    std::span<const ReportIssue> schedule;
};

// The scheduled families of a commodity (the historical summary is not scheduled).
std::vector<Family> ScheduledFamilies(int commodity) {
    std::vector<Family> families;
    if (const char* p = GrainStocksPrefix(commodity)) families.push_back({p, kGrainStocksSchedule});
    if (const char* p = CropProductionPrefix(commodity))
        families.push_back({p, kCropProductionSchedule});
    if (const char* p = LivestockProductionPrefix(commodity))
        families.push_back({p, LivestockSchedule(commodity)});
    return families;
}

void AddOnce(std::vector<std::string>& names, std::string name) {
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

const char* GrainStocksPrefix(int commodity) {
    return Pick(commodity, "CSTK", "SBSTK", "WSTK", nullptr, nullptr);
}
const char* CropProductionPrefix(int commodity) {
    return Pick(commodity, "CPE", "SBCR", nullptr, nullptr, nullptr);
}
const char* LivestockProductionPrefix(int commodity) {
    return Pick(commodity, nullptr, nullptr, nullptr, "COF", "H&P");
}
const char* HistoricalPrefix(int commodity) {
    return Pick(commodity, "CPP", "SBPP", "WPP", "CPCI", "HCPI");
}

std::span<const ReportIssue> LivestockSchedule(int commodity) {
    if (commodity == LIVE_CATTLE) return kCattleOnFeedSchedule;
    if (commodity == LIVE_HOGS) return kHogsAndPigsSchedule;
    return {};
}

std::string HistoricalCode(Date day) {
    return std::to_string(std::min(day.Year() % 100, 96));
}

std::string ReportFilePath(const Session& s, const std::string& name) {
    return s.gsDataPath + name + ".prn";
}

std::optional<std::string> ReadReportText(const std::string& path, const std::string& lineEnd) {
    if (!IsRegularFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string raw;
    char chunk[16384];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        raw.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (raw.size() > kMaxReportBytes) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;

    std::string text;
    std::size_t start = 0;
    while (start < raw.size()) {
        std::size_t end = raw.find('\n', start);
        if (end == std::string::npos) end = raw.size();  // a last line without its line break
        std::size_t lineEndAt = end;
        if (lineEndAt > start && raw[lineEndAt - 1] == '\r') --lineEndAt;
        text.append(raw, start, lineEndAt - start);
        text += lineEnd;
        start = end + 1;
    }
    return text;
}

void FileReportInHistory(std::string& history, int count, const std::string& text,
                         const std::string& lineEnd) {
    history = lineEnd + "Report # " + std::to_string(count) + lineEnd +
              "      -----------------------------------------" + text + history;
}

std::vector<std::string> ReportFileNames(int commodity, Date first, Date last) {
    std::vector<std::string> names;
    for (const Family& f : ScheduledFamilies(commodity)) {
        AddOnce(names, f.prefix + ReportCode(f.schedule, first) + ".prn");
        for (const ReportIssue& issue : f.schedule) {
            const Date issued = IssueDate(issue);
            if (issued > first.WholeDay() && issued <= last.WholeDay())
                AddOnce(names, f.prefix + std::string(issue.sCode) + ".prn");
        }
    }
    if (const char* p = HistoricalPrefix(commodity)) {
        for (int year = first.Year(); year <= last.Year(); ++year)
            AddOnce(names, p + HistoricalCode(Date::FromYmd(year, 1, 1)) + ".prn");
    }
    return names;
}

std::vector<std::string> AllReportFileNames(int commodity) {
    std::vector<std::string> names;
    for (const Family& f : ScheduledFamilies(commodity)) {
        AddOnce(names, f.prefix + std::string(kDefaultReportCode) + ".prn");
        for (const ReportIssue& issue : f.schedule)
            AddOnce(names, f.prefix + std::string(issue.sCode) + ".prn");
    }
    if (const char* p = HistoricalPrefix(commodity)) {
        for (int yy = 80; yy <= 96; ++yy) AddOnce(names, p + std::to_string(yy) + ".prn");
    }
    return names;
}
