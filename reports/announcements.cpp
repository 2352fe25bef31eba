#include "reports/announcements.h"

#include <set>
#include <string>

#include "core/session_state.h"
#include "core/shell.h"
#include "reports/report_files.h"
#include "reports/schedules.h"

namespace {

struct Announcement {
    std::set<std::string>& announced;
    int& count;
    std::string& history;
    const char* notice;
};

// Announces the issue of the family in effect on the latest day unless already announced.
void AnnounceIfNew(Session& s, Shell& shell, const Announcement& a, const char* prefix,
                   std::span<const ReportIssue> schedule) {
    const std::string code = ReportCode(schedule, s.gvDateLatest);
    if (a.announced.contains(code)) return;
    shell.Message(a.notice);
    a.announced.insert(code);

    const std::string path = ReportFilePath(s, prefix + code);
    const auto text = ReadReportText(path, s.gsCrLf);
    if (!text) {
        // The issue still counts as received so the numbering of later issues stays true.
        shell.Message("The report file " + path + " is missing or cannot be read." + s.gsCrLf2 +
                      "The report is filed without its text and the season goes on.");
    }
    ++a.count;
    FileReportInHistory(a.history, a.count, text.value_or(""), s.gsCrLf);
}

}  // namespace

void CheckGrainReports(Session& s, Shell& shell) {
    if (!s.IsGrain()) return;
    AnnounceIfNew(s, shell,
                  {s.gsStocksAnnounced, s.giStocksReportCount, s.gsStocksReports,
                   "A new grain stocks report has been issued.  You may view the report in the "
                   "menu:  Reports > Grain > Stocks."},
                  GrainStocksPrefix(s.giCommodity), kGrainStocksSchedule);
    if (s.giCommodity == WHEAT) return;  // no crop production family for wheat
    AnnounceIfNew(s, shell,
                  {s.gsCropAnnounced, s.giProductionReportCount, s.gsProductionReports,
                   "A new crop production report has been issued.  You may view the report in "
                   "the menu:  Reports > Grain > Production."},
                  CropProductionPrefix(s.giCommodity), kCropProductionSchedule);
}

void CheckLivestockReports(Session& s, Shell& shell) {
    const char* prefix = LivestockProductionPrefix(s.giCommodity);
    if (prefix == nullptr) return;
    AnnounceIfNew(s, shell,
                  {s.gsLivestockAnnounced, s.giProductionReportCount, s.gsProductionReports,
                   "A new livestock production report has been issued.  You may view the report "
                   "in the menu:  Reports > Livestock > Production."},
                  prefix, LivestockSchedule(s.giCommodity));
}
