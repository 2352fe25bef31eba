/*
 * Sweeps the strategies over the chosen seasons and reports net profit per unit as a text table, a
 * summary by commodity and, when paths are given, a CSV file and a plot. RunStrategies checks its
 * arguments first, runs the sweep once and hands the same rows to the writers, so the outputs
 * agree. The list of names keeps the order of the strategies, and the same index picks a
 * strategy's result in a row; reordering one without the other would put figures under the wrong
 * name. A season that did not start stays in the rows, and the table and the CSV show a note in
 * place of its numbers.
 */
#include "app/runner/strategies.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/runner/csv.h"
#include "core/format.h"
#include "lesson/strategy_plot.h"

#ifndef FARMRISK_DEFAULT_DATA_DIR
#define FARMRISK_DEFAULT_DATA_DIR "data/"
#endif

namespace {

constexpr const char* kNotSold = "not sold";
// A printed page is this many of the picture's pixels wide.
constexpr int kPagePixels = 768;

std::string Lower(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Only the path is lowered, so the tail has to be given in lower case: "Chart.PNG" ends with
// ".png". The path must be longer than the tail, so a bare ".png" with no name before it does not
// match.
bool EndsWith(const std::string& path, const char* tail) {
    const std::string t = tail;
    return path.size() > t.size() && Lower(path.substr(path.size() - t.size())) == t;
}

std::vector<std::string> Names(const std::vector<SweepStrategy>& strategies) {
    std::vector<std::string> names;
    for (const SweepStrategy& s : strategies) names.push_back(s.sName);
    return names;
}

std::string SeasonName(const SweepSeason& s) {
    return s.sCommodity + " " + std::to_string(s.iYear);
}

// Lines of text set in columns: the first `leftColumns` left, the rest right, two blanks between.
// A shorter line (a season that did not start) ends in a note as long as it is, which sets no
// column's width.
void WriteColumns(const std::vector<std::vector<std::string>>& lines, std::size_t leftColumns,
                  std::ostream& out) {
    // The longest line sets the number of columns; a line with fewer cells is taken as one that
    // ends in a note.
    std::size_t columns = 0;
    for (const auto& line : lines) columns = std::max(columns, line.size());
    std::vector<std::size_t> width(columns, 0);
    // A full line counts with all its cells, a shorter one with all but its last. A long "not
    // started" note in the third cell therefore leaves the third column as narrow as its numbers.
    for (const auto& line : lines)
        for (std::size_t c = 0; c < line.size(); ++c)
            if (line.size() == columns || c + 1 < line.size())
                width[c] = std::max(width[c], line[c].size());
    for (const auto& line : lines) {
        std::string text;
        for (std::size_t c = 0; c < line.size(); ++c) {
            if (c > 0) text += "  ";
            if (line.size() < columns && c + 1 == line.size()) {
                text += line[c];
                break;
            }
            // Cannot wrap below zero: the cells that reach this line were all measured above, and
            // a note has already left the loop.
            const std::string pad(width[c] - line[c].size(), ' ');
            // In a column 6 wide, "0.250" becomes "0.250 " on the left side and " 0.250" on the
            // right, which lines up the decimal points of numbers with equally many decimals.
            text += c < leftColumns ? line[c] + pad : pad + line[c];
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out << text << "\n";
    }
}

// A strategy's name over its column, in lines of at most a dozen or so characters.
std::vector<std::string> HeaderLines(const std::string& name) {
    constexpr std::size_t kWidest = 13;
    std::vector<std::string> lines;
    std::istringstream words(name);
    std::string line;
    for (std::string word; words >> word;) {
        // The 1 is the blank between words. "Sell at harvest" breaks after "Sell at", as 7 + 1 + 7
        // = 15 is over 13. A single word longer than the limit gets a line of its own and is not
        // cut.
        if (!line.empty() && line.size() + 1 + word.size() > kWidest) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// The whole text in the file, or why not.
std::optional<std::string> WriteFile(const std::string& path, const std::string& text) {
    // A stream need not set errno when it fails, so an old value is cleared here; otherwise the
    // reason could come from an earlier, unrelated call. If it is still 0 after a failure, a
    // general code stands in.
    errno = 0;
    // Binary mode keeps the CSV's line ends as written; text mode on Windows would turn each \r\n
    // into \r\r\n.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Reason(errno ? errno : EACCES);
    file << text;
    // Closing writes out what is still buffered, so a full disk may show only now. That is why the
    // stream is tested after the close and not just after the write.
    file.close();
    if (!file) return Reason(errno ? errno : EIO);
    return std::nullopt;
}

std::string PlotFailed(const std::string& path, const std::string& reason) {
    return "The plot could not be saved as " + path + ": " + reason + ".";
}

std::optional<std::string> WritePlot(const StrategiesRun& run, const RunnerOptions& options,
                                     const StrategyPlot& plot) {
    const auto draw = [&plot](Canvas& c) { DrawStrategyPlot(c, plot); };
    if (EndsWith(run.plotPath, ".png"))
        return run.pngWriter(run.plotPath, PlotWidth(plot), PlotHeight(plot), draw);
    std::string error;
    std::unique_ptr<PrintDevice> device = options.pdfPrinter(run.plotPath, error);
    // The printer factory has put its reason in error when it returns no device.
    if (!device) return error;
    // One panel keeps the picture's shape at the top of the page; several fill the page.
    const double twips = static_cast<double>(device->PageWidth()) / kPagePixels;
    // The page height in picture pixels, at the scale that makes the width 768. A page 11520 wide
    // and 15120 high gives 15 units to a pixel and a height of 1008.
    const int pageHeight = static_cast<int>(device->PageHeight() / twips);
    // A single panel of 800 by 600 becomes 768 * 600 / 800 = 576 high. Multiplying first keeps
    // whole-number division from losing the ratio, and the min below stops a tall picture at the
    // foot of the page.
    const int height =
        plot.panels.size() <= 1 ? kPagePixels * PlotHeight(plot) / PlotWidth(plot) : pageHeight;
    PageCanvas page(*device, kPagePixels, std::min(height, pageHeight));
    DrawStrategyPlot(page, plot);
    // The job is ended before Finish, whose result becomes this function's: a fault text, or
    // nothing when the file was written.
    device->EndJob();
    return device->Finish();
}

}  // namespace

std::string PerUnitText(double value) {
    // Rounds to thousandths, so 1.2346 gives 1235 and prints as 1.235. A small loss such as
    // -0.0004 rounds to negative zero, which the test for 0 below replaces, so that it prints as
    // 0.000 and not -0.000.
    const double tenths = std::round(value * 1000.0);
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", tenths == 0 ? 0.0 : tenths / 1000.0);
    return text;
}

void WriteStrategyTable(const std::vector<SweepRow>& rows, const std::vector<std::string>& names,
                        std::ostream& out) {
    out << "Net profit per unit of expected production, dollars per bu. or cwt.\n\n";
    std::vector<std::vector<std::string>> lines;
    std::vector<std::vector<std::string>> headers;
    // Starts at 1 so that the line with Season and Unit is written even when there are no names.
    std::size_t headerLines = 1;
    for (const std::string& name : names) {
        headers.push_back(HeaderLines(name));
        headerLines = std::max(headerLines, headers.back().size());
    }
    for (std::size_t l = 0; l < headerLines; ++l) {
        std::vector<std::string> line{l == 0 ? "Season" : "", l == 0 ? "Unit" : ""};
        // Names are aligned at the top: one with fewer lines than the tallest gets empty cells
        // below it, which keeps each header line at the full number of columns.
        for (const auto& h : headers) line.push_back(l < h.size() ? h[l] : "");
        lines.push_back(line);
    }
    for (const SweepRow& row : rows) {
        std::vector<std::string> line{SeasonName(row.season), row.season.sUnit};
        if (!row.bStarted) {
            // One note takes the place of the strategy cells, and the row's results are not looked
            // at. WriteColumns recognises the line by its fewer cells.
            line.push_back("not started: " + row.sFault);
            lines.push_back(line);
            continue;
        }
        for (std::size_t k = 0; k < names.size(); ++k) {
            const auto v = NetPerUnit(row, k);
            line.push_back(v ? PerUnitText(*v) : kNotSold);
        }
        lines.push_back(line);
    }
    WriteColumns(lines, 2, out);
}

void WriteStrategySummary(const std::vector<SweepRow>& rows, const std::vector<std::string>& names,
                          std::ostream& out) {
    // Collected in order of first appearance, so the summaries follow the order of the rows.
    std::vector<int> commodities;
    for (const SweepRow& r : rows)
        if (std::find(commodities.begin(), commodities.end(), r.season.iCommodity) ==
            commodities.end())
            commodities.push_back(r.season.iCommodity);
    for (const int commodity : commodities) {
        std::vector<SweepRow> mine;
        for (const SweepRow& r : rows)
            if (r.season.iCommodity == commodity) mine.push_back(r);
        // There is a first row, because the commodity number was taken from one of these rows. Its
        // name and unit head the whole block, so the seasons of a commodity are expected to share
        // a unit.
        const SweepSeason& season = mine.front().season;
        out << "\n"
            << season.sCommodity << ", " << mine.size() << " seasons, dollars per " << season.sUnit
            << "\n";
        std::vector<std::vector<std::string>> lines{
            {"Strategy", "Seasons", "Mean", "Std dev", "Worst", "in", "Beat no pricing"}};
        for (const StrategySummary& s : SummarizeStrategies(mine, names)) {
            const Spread& d = s.spread;
            // The dash stays when there was nothing to compare with, which also avoids dividing by
            // zero. Beating it in 7 of 9 seasons gives 77.8, shown as "7 of 9 (78%)".
            std::string beat = "-";
            if (s.compared > 0) {
                const int percent = static_cast<int>(std::lround(100.0 * s.beat / s.compared));
                beat = std::to_string(s.beat) + " of " + std::to_string(s.compared) + " (" +
                       std::to_string(percent) + "%)";
            }
            // With no values there is no mean or worst season to show; with just one, the line
            // below still leaves out the standard deviation.
            if (d.n == 0) {
                lines.push_back({s.sName, "0", "-", "-", "-", "-", beat});
                continue;
            }
            lines.push_back({s.sName, std::to_string(d.n), PerUnitText(d.mean),
                             d.n > 1 ? PerUnitText(d.sd) : "-", PerUnitText(d.min), s.sWorstSeason,
                             beat});
        }
        WriteColumns(lines, 1, out);
    }
}

void WriteStrategyCsv(const std::vector<SweepRow>& rows, const std::vector<std::string>& names,
                      std::ostream& out) {
    auto write = [&out](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) out << (c ? "," : "") << CsvField(cells[c]);
        out << "\r\n";
    };
    write({"Commodity", "Year", "Strategy", "Sold on", "Net profit", "Net profit per unit", "Unit",
           "Note"});
    for (const SweepRow& row : rows) {
        const std::string year = std::to_string(row.season.iYear);
        for (std::size_t k = 0; k < names.size(); ++k) {
            std::vector<std::string> cells{row.season.sCommodity, year, names[k]};
            const auto v = NetPerUnit(row, k);
            if (!v) {
                // Whether the season started is tested first, so the results of one that did not
                // are never indexed here.
                const std::string note =
                    !row.bStarted
                        ? "not started: " + row.sFault
                        : std::string(kNotSold) +
                              (row.results[k].sNote.empty() ? "" : ": " + row.results[k].sNote);
                // The three empty cells stand for the sale day and both profits. Each branch adds
                // five cells to the three above, matching the eight headings.
                cells.insert(cells.end(), {"", "", "", row.season.sUnit, note});
            } else {
                const SeasonResult& r = row.results[k];
                cells.insert(cells.end(), {FormatDate(r.vSaleDay, "m/d/yyyy"),
                                           FormatNumber(r.cNetProfit, "0.00"), PerUnitText(*v),
                                           row.season.sUnit, ""});
            }
            write(cells);
        }
    }
}

int RunStrategies(const StrategiesRun& run, const RunnerOptions& options, std::ostream& out,
                  std::ostream& errors) {
    // Stays 0 when no commodity is named, and is passed on like that to CodeWordSeasons.
    int commodity = 0;
    if (!run.commodity.empty()) {
        const auto named = CommodityNamed(run.commodity);
        if (!named) {
            errors << "farmrisk-script: no commodity '" << run.commodity
                   << "'; name corn, soybeans, wheat, cattle or hogs\n";
            return 2;
        }
        commodity = *named;
    }
    if (!run.plotPath.empty()) {
        // The ending and the matching writer are checked before the sweep, so a plot that cannot
        // be drawn is refused with status 2 before any season is played.
        const bool png = EndsWith(run.plotPath, ".png");
        if (!png && !EndsWith(run.plotPath, ".pdf")) {
            errors << "farmrisk-script: --plot " << run.plotPath
                   << ": the plot is drawn as FILE.pdf or FILE.png\n";
            return 2;
        }
        if (png ? !run.pngWriter : !options.pdfPrinter) {
            errors << "farmrisk-script: this farmrisk-script does not draw plots\n";
            return 2;
        }
    }
    // hardware_concurrency may return 0 when the number is unknown; the sweep then gets one job. A
    // positive run.jobs takes precedence over this figure.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::string data =
        options.dataPath.empty() ? FARMRISK_DEFAULT_DATA_DIR : options.dataPath;
    const std::vector<SweepStrategy> strategies = SweepStrategies();
    const std::vector<std::string> names = Names(strategies);
    const std::vector<SweepRow> rows =
        SweepSeasons(data, CodeWordSeasons(commodity), strategies, run.jobs > 0 ? run.jobs : cores);
    WriteStrategyTable(rows, names, out);
    WriteStrategySummary(rows, names, out);

    // From here on a fault sets the status to 1 but does not stop the run: the tables are already
    // written, and the plot is still tried after a failed CSV.
    int status = 0;
    const auto unstarted =
        std::count_if(rows.begin(), rows.end(), [](const SweepRow& r) { return !r.bStarted; });
    if (unstarted > 0) {
        errors << "farmrisk-script: " << unstarted << " of " << rows.size()
               << " seasons could not be started\n";
        status = 1;
    }
    if (!run.csvPath.empty()) {
        // Built in memory first, so WriteFile gets the whole text at once and can report any fault
        // in opening, writing or closing.
        std::ostringstream csv;
        WriteStrategyCsv(rows, names, csv);
        if (const auto fault = WriteFile(run.csvPath, csv.str())) {
            errors << "The table could not be saved as " << run.csvPath << ": " << *fault << ".\n";
            status = 1;
        }
    }
    if (!run.plotPath.empty()) {
        if (const auto fault = WritePlot(run, options, MakeStrategyPlot(rows, names))) {
            errors << PlotFailed(run.plotPath, *fault) << "\n";
            status = 1;
        }
    }
    return status;
}
