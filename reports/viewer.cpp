#include "reports/viewer.h"

#include "core/session_state.h"
#include "core/shell.h"
#include "reports/report_files.h"
#include "reports/schedules.h"

namespace {

constexpr const char* kNotGrain = "You are not producing grain.";
constexpr const char* kNotLivestock = "You are not raising livestock.";

bool IsLivestock(const Session& s) {
    return s.giCommodity == LIVE_CATTLE || s.giCommodity == LIVE_HOGS;
}

}  // namespace

void ShowReport(Session& s, Shell& shell, const std::string& name, const std::string& kind) {
    s.gsReportText.clear();
    const std::string path = ReportFilePath(s, name);
    // The file's path is for whoever checks the data set (Trace mode), not for the student.
    if (s.gbDebug) shell.Message(path);
    if (const auto text = ReadReportText(path, s.gsCrLf)) {
        s.gsReportText = *text;
    } else {
        shell.Message("The report file " + path + " is missing or cannot be read." + s.gsCrLf2 +
                      "An empty report is shown and the season goes on.");
    }
    std::string previous;
    if (kind == "stock") previous = s.gsStocksReports;
    if (kind == "product") previous = s.gsProductionReports;
    shell.ShowReportWindow(s.gsReportText, previous);
}

void ShowGrainHistorical(Session& s, Shell& shell) {
    if (!s.IsGrain()) {
        shell.Message(kNotGrain);
        return;
    }
    ShowReport(s, shell, HistoricalPrefix(s.giCommodity) + HistoricalCode(s.gvDateLatest),
               "history");
}

void ShowGrainStocks(Session& s, Shell& shell) {
    if (!s.IsGrain()) {
        shell.Message(kNotGrain);
        return;
    }
    ShowReport(s, shell,
               GrainStocksPrefix(s.giCommodity) + ReportCode(kGrainStocksSchedule, s.gvDateLatest),
               "stock");
}

void ShowGrainProduction(Session& s, Shell& shell) {
    if (s.giCommodity == WHEAT) {
        shell.Message("No production reports exist for wheat.");
        return;
    }
    if (!s.IsGrain()) {
        shell.Message(kNotGrain);
        return;
    }
    ShowReport(
        s, shell,
        CropProductionPrefix(s.giCommodity) + ReportCode(kCropProductionSchedule, s.gvDateLatest),
        "product");
}

void ShowLivestockHistorical(Session& s, Shell& shell) {
    if (!IsLivestock(s)) {
        shell.Message(kNotLivestock);
        return;
    }
    ShowReport(s, shell, HistoricalPrefix(s.giCommodity) + HistoricalCode(s.gvDateLatest),
               "history");
}

void ShowLivestockProduction(Session& s, Shell& shell) {
    if (!IsLivestock(s)) {
        shell.Message(kNotLivestock);
        return;
    }
    ShowReport(s, shell,
               LivestockProductionPrefix(s.giCommodity) +
                   ReportCode(LivestockSchedule(s.giCommodity), s.gvDateLatest),
               "product");
}
