#include "lesson/review_print.h"

#include <algorithm>
#include <string>

#include "accounts/printouts.h"
#include "core/print_device.h"
#include "core/session_state.h"
#include "lesson/page_canvas.h"
#include "lesson/review.h"
#include "lesson/season_picture.h"

namespace {

constexpr const char* kTableFont = "Arial";
constexpr double kTablePoints = 8;
constexpr double kSmallestPoints = 5;
constexpr double kPicturePoints = 8;

// The table in columns measured from their widest cell, closed up to fit the page.
double PrintTable(PrintDevice& d, const ReviewTable& t, double y) {
    d.SetColour(palette::kBlack);
    std::vector<double> widths;
    double gap = 0, total = 0;
    auto measure = [&](double points) {
        d.SetFont({kTableFont, points, false});
        gap = d.AverageCharWidth() * 2;
        widths.assign(t.columns.size(), 0.0);
        auto widest = [&](const std::vector<std::string>& cells) {
            for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i)
                widths[i] = std::max(widths[i], d.TextWidth(cells[i]));
        };
        widest(t.columns);
        for (const auto& r : t.rows) widest(r);
        total = 0;
        for (double w : widths) total += w + gap;
    };
    measure(kTablePoints);
    // Paper too narrow for the nine columns takes a smaller type rather than overprinting them.
    if (total > d.PageWidth() && total > 0)
        measure(std::max(kSmallestPoints, kTablePoints * d.PageWidth() / total * 0.98));
    const double spare = d.PageWidth() - total;
    // Extra room is shared out between the columns.
    const double extra =
        widths.empty() ? 0 : std::max(0.0, spare) / static_cast<double>(widths.size());
    const double line = d.LineHeight();
    auto print = [&](const std::vector<std::string>& cells) {
        double x = 0;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const std::string cell = i < cells.size() ? cells[i] : std::string();
            const double room = widths[i] + gap + extra;
            // The strategy's name reads from the left; figures line up on the right.
            const double at = i == 0 ? x : x + room - gap / 2 - d.TextWidth(cell);
            d.Text(at, y, cell);
            x += room;
        }
        y += line;
    };
    print(t.columns);
    d.Line(0, y, d.PageWidth(), y);
    y += line / 4;
    for (const auto& r : t.rows) print(r);
    return y;
}

}  // namespace

void PrintReviewPage(const Session& s, const std::vector<SeasonResult>& rows, PrintDevice& d,
                     Date today) {
    PrintCursor c(d);
    SetupTextPage(c);
    c.SetPageBreaks(false);  // one page: the table and the picture are laid out to fit it
    PrintReportHeading(s, c, kReviewPrintTitle, today);
    double y = PrintTable(d, FormatReview(s, rows), c.Y());
    y += d.LineHeight() * 2;
    const double bottom = d.PageHeight() - kTwipsPerInch / 2.0;
    const int height = static_cast<int>(std::max(bottom - y, kTwipsPerInch * 2.0));
    PageCanvas picture(d, d.PageWidth(), height, 1, 1, 0, y, kTableFont);
    DrawSeasonPicture(BuildSeasonPicture(s), picture, kPicturePoints);
    d.EndJob();
}
