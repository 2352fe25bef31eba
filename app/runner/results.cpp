#include "app/runner/results.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "accounts/statement.h"
#include "app/runner/csv.h"
#include "core/format.h"
#include "core/session_state.h"
#include "season/journal.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMissing = "-";

std::string Money(Currency value) {
    return FormatNumber(value, "$#,##0.00");
}

std::string Player(const Session& s) {
    std::string name = s.gsFirstName;
    if (!s.gsMiddleInitial.empty()) name += " " + s.gsMiddleInitial;
    if (!s.gsLastName.empty()) name += " " + s.gsLastName;
    return name;
}

// The fault as the runner told it, on one line.
std::string FirstLine(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    return line;
}

}  // namespace

std::vector<std::string> ResultJournals(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        std::error_code error;
        if (!fs::is_directory(argument, error)) {
            files.push_back(argument);
            continue;
        }
        std::vector<std::string> inside;
        for (const auto& entry : fs::directory_iterator(argument, error)) {
            if (entry.path().extension() == kJournalExtension && entry.is_regular_file(error))
                inside.push_back(entry.path().string());
        }
        if (error) {
            files.push_back(argument);
            continue;
        }
        std::sort(inside.begin(), inside.end());
        files.insert(files.end(), inside.begin(), inside.end());
    }
    return files;
}

ReplayedSeason ReplaySeason(const std::string& path, const RunnerOptions& base) {
    ReplayedSeason r;
    r.file = path;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || fs::is_directory(path)) {
        r.fault = path + ": cannot be read";
        return r;
    }
    if (!IsJournal(text.str())) {
        r.fault = path + " line 1: not a season journal";
        return r;
    }
    Session s;
    ReplayTally tally;
    FiguresCheck check;
    RunnerOptions options = base;
    options.journal = nullptr;
    options.finalSession = &s;
    options.tally = &tally;
    options.figures = &check;
    std::ostringstream transcript, errors;
    const int status = RunScriptText(text.str(), options, transcript, errors, path);
    if (status != 0) {
        r.fault = errors.str().empty()
                      ? path + ": the replay ended with status " + std::to_string(status)
                      : FirstLine(errors.str());
        return r;
    }
    r.replayed = true;
    if (check.mismatchLine > 0) {
        r.figures = "not matched (line " + std::to_string(check.mismatchLine) + ")";
        r.mismatch = path + " line " + std::to_string(check.mismatchLine) + ": " + check.mismatch;
    } else {
        r.figures = check.compared > 0 ? "matched" : "no figures recorded";
    }
    r.player = Player(s);
    r.commodity = s.giCommodity >= 1 && s.giCommodity <= 5 ? s.Commodity().sName : "";
    r.year = s.gvDateBegin.Year();
    r.days = tally.days;
    r.lastDay = FormatDate(s.gvDateLatest, "m/d/yyyy");
    r.finished = s.glSold > 0 && s.glProduction == 0;
    const Statement v = ComputeStatement(s);
    r.cashPrice = StatementPerUnitText(v, 4, StatementProduction(s));
    r.futures = Money(v[6] + v[7]);
    r.options = Money(v[9] + v[10]);
    r.netProfit = StatementTotalText(v, 13);
    r.rateOfReturn = StatementTotalText(v, 14);
    r.hasRate = v[12] != Currency();
    r.rate = v[14];
    r.orders = tally.orders;
    r.marginCalls = tally.marginCalls;
    return r;
}

void SortByRateOfReturn(std::vector<ReplayedSeason>& rows) {
    auto rank = [](const ReplayedSeason& r) { return r.replayed ? (r.hasRate ? 0 : 1) : 2; };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const ReplayedSeason& a, const ReplayedSeason& b) {
                         if (rank(a) != rank(b)) return rank(a) < rank(b);
                         return rank(a) == 0 && a.rate > b.rate;
                     });
}

std::vector<std::string> ResultColumns() {
    return {"Player",
            "Commodity",
            "Season",
            "Days",
            "Last Day",
            "Finished",
            "Cash Price",
            "Futures Gain/Loss",
            "Options Gain/Loss",
            "Net Profit",
            "Rate of Return",
            "Orders",
            "Margin Calls",
            "Replay",
            "Journal"};
}

std::vector<std::string> ResultCells(const ReplayedSeason& r) {
    const std::string file = fs::path(r.file).filename().string();
    if (!r.replayed) {
        std::vector<std::string> cells(ResultColumns().size(), kMissing);
        cells[cells.size() - 2] = "failed: " + r.fault;
        cells.back() = file;
        return cells;
    }
    return {r.player,
            r.commodity,
            std::to_string(r.year),
            std::to_string(r.days),
            r.lastDay,
            r.finished ? "yes" : "no",
            r.cashPrice,
            r.futures,
            r.options,
            r.netProfit,
            r.rateOfReturn,
            std::to_string(r.orders),
            std::to_string(r.marginCalls),
            r.figures,
            file};
}

void WriteResultsTable(const std::vector<ReplayedSeason>& rows, std::ostream& out) {
    std::vector<std::vector<std::string>> lines{ResultColumns()};
    for (const ReplayedSeason& r : rows) lines.push_back(ResultCells(r));
    const std::size_t columns = lines[0].size();
    std::vector<std::size_t> width(columns, 0);
    // The replay's fault and the file name close the line and can be as long as they are.
    for (const auto& line : lines)
        for (std::size_t c = 0; c + 2 < columns; ++c) width[c] = std::max(width[c], line[c].size());
    for (const auto& line : lines) {
        std::string text;
        for (std::size_t c = 0; c < columns; ++c) {
            if (c > 0) text += "  ";
            // Names left, figures right, as a spreadsheet would set them.
            const bool left = c <= 1 || c == 5 || c + 2 >= columns;
            const std::string pad(c + 2 < columns ? width[c] - line[c].size() : 0, ' ');
            text += left ? line[c] + pad : pad + line[c];
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out << text << "\n";
    }
}

void WriteResultsCsv(const std::vector<ReplayedSeason>& rows, std::ostream& out) {
    auto write = [&out](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) out << (c ? "," : "") << CsvField(cells[c]);
        out << "\r\n";
    };
    write(ResultColumns());
    for (const ReplayedSeason& r : rows) write(ResultCells(r));
}

void PrintResultsTable(const std::vector<ReplayedSeason>& rows, PrintDevice& device) {
    const std::vector<std::string> columns = ResultColumns();
    std::vector<std::vector<std::string>> lines;
    for (const ReplayedSeason& r : rows) {
        std::vector<std::string> cells = ResultCells(r);
        // The fault is told in full under the table; in its row, only that it failed.
        if (!r.replayed) cells[cells.size() - 2] = "failed";
        lines.push_back(std::move(cells));
    }
    const double gap = kTwipsPerInch / 8.0;
    PrintFont font{"", 8.0};
    std::vector<double> width;
    // The widest table that fits the page: a smaller font for a class with long names.
    for (; font.dSize >= 5.0; font.dSize -= 0.5) {
        device.SetFont(font);
        width.assign(columns.size(), 0.0);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            width[c] = device.TextWidth(columns[c]);
            for (const auto& line : lines) width[c] = std::max(width[c], device.TextWidth(line[c]));
        }
        double total = gap * static_cast<double>(columns.size() - 1);
        for (const double w : width) total += w;
        if (total <= device.PageWidth()) break;
    }
    double y = 0;
    auto title = [&] {
        device.SetFont({"", 12.0});
        device.Text(0, 0, "FarmRisk: a class's seasons, best rate of return first");
        y = device.LineHeight() * 1.5;
        device.SetFont(font);
    };
    auto row = [&](const std::vector<std::string>& cells) {
        double x = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const bool left = c <= 1 || c == 5 || c + 2 >= cells.size();
            device.Text(left ? x : x + width[c] - device.TextWidth(cells[c]), y, cells[c]);
            x += width[c] + gap;
        }
        y += device.LineHeight();
    };
    auto room = [&](bool header) {
        if (y + device.LineHeight() <= device.PageHeight()) return;
        device.NewPage();
        title();
        if (header) row(columns);
    };
    title();
    row(columns);
    device.Line(0, y, device.PageWidth(), y);
    for (const auto& line : lines) {
        room(true);
        row(line);
    }
    bool first = true;
    for (const ReplayedSeason& r : rows) {
        if (r.replayed && r.mismatch.empty()) continue;
        if (first) y += device.LineHeight();
        first = false;
        room(false);
        device.Text(0, y,
                    r.replayed ? "did not match: " + r.mismatch : "did not replay: " + r.fault);
        y += device.LineHeight();
    }
}

int RunResults(const ResultsRun& run, const RunnerOptions& options, std::ostream& out,
               std::ostream& errors) {
    const std::vector<std::string> files = ResultJournals(run.arguments);
    if (files.empty()) {
        errors << "farmrisk-script: no season journals (*" << kJournalExtension << ") to replay\n";
        return 2;
    }
    std::vector<ReplayedSeason> rows;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (run.progress)
            errors << "replaying " << i + 1 << " of " << files.size() << ": " << files[i] << "\n";
        rows.push_back(ReplaySeason(files[i], options));
    }
    SortByRateOfReturn(rows);
    WriteResultsTable(rows, out);
    // Under the table, where each season that did not match its journal's figures parted from it.
    bool first = true;
    for (const ReplayedSeason& r : rows) {
        if (r.mismatch.empty()) continue;
        out << (first ? "\n" : "") << "did not match: " << r.mismatch << "\n";
        first = false;
    }
    int status =
        std::any_of(rows.begin(), rows.end(),
                    [](const ReplayedSeason& r) { return !r.replayed || !r.mismatch.empty(); })
            ? 1
            : 0;
    if (!run.csvPath.empty()) {
        std::ostringstream csv;
        WriteResultsCsv(rows, csv);
        std::ofstream file(run.csvPath, std::ios::binary | std::ios::trunc);
        file << csv.str();
        file.close();
        if (!file) {
            errors << "farmrisk-script: cannot write " << run.csvPath << "\n";
            status = 2;
        }
    }
    if (!run.pdfPath.empty()) {
        std::string error = "this farmrisk-script does not print";
        std::unique_ptr<PrintDevice> device =
            options.pdfPrinter ? options.pdfPrinter(run.pdfPath, error) : nullptr;
        bool printed = false;
        if (device) {
            PrintResultsTable(rows, *device);
            device->EndJob();
            const auto fault = device->Finish();
            printed = !fault;
            if (fault) error = *fault;
        }
        if (!printed) {
            errors << "farmrisk-script: cannot write " << run.pdfPath << ": " << error << "\n";
            status = 2;
        }
    }
    return status;
}
