#include "accounts/printouts.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "accounts/statement.h"
#include "core/format.h"
#include "core/print_device.h"
#include "core/session_state.h"
#include "core/shell.h"
#include "trading/ledger.h"
#include "trading/quotes.h"

namespace {

constexpr const char* kTextFont = "Times New Roman";
constexpr double kTextPoints = 12;
constexpr double kLogPoints = 10;

constexpr const char* kStatementTitle = "FarmRisk 3.0 Income Statement";
constexpr const char* kTradingLogTitle = "FarmRisk 3.0 Trading Log";

const tPosition& Position(const Session& s, int i) {
    return s.gtPosition[static_cast<std::size_t>(i)];
}

std::string LongDate(Date d) {
    return FormatDate(d, "mmmm d, yyyy");
}

// Type words of the printed log: the singular "Future" where the screen says "Futures".
const char* PrintedTypeWord(int type) {
    switch (type) {
        case TYPE_FUTURES:
            return "Future";
        case TYPE_PUT:
            return "Put";
        case TYPE_CALL:
            return "Call";
        default:
            return "";
    }
}

std::string PriceOrEmpty(const Session& s, Currency price) {
    return price == Currency() ? std::string() : FormatPrice(s, price, true);
}

void PrintLogColumnHeadings(PrintCursor& c) {
    c.SetFontSize(kLogPoints);
    c.SetUnderline(true);
    c.TabItem(10, "Position");
    c.TabItem(22, "Position");
    c.EndLine();
    static constexpr const char* kSecond[] = {"Initial", "Current",  "Month",    "Strike",
                                              "Type",    "Date In",  "Date Out", "Bought At",
                                              "Sold At", "Gain/Loss"};
    for (std::size_t i = 0; i < std::size(kSecond); ++i)
        c.TabItem(kTradingLogPrintColumns[i], kSecond[i]);
    c.EndLine();
    c.SetUnderline(false);
}

// In a face wider than the log was laid out for, the columns close up so that the last one,
// the gain or loss, still ends on the page.
void FitLogAcrossPage(const Session& s, PrintCursor& c) {
    PrintDevice& d = c.Device();
    c.SetFontSize(kLogPoints);
    double widest = d.TextWidth("Gain/Loss");
    for (int i = 1; i <= s.giPositions; ++i)
        widest = std::max(widest, d.TextWidth(TradingLogPrintCells(s, i).back()));
    constexpr int kLast = kTradingLogPrintColumns[std::size(kTradingLogPrintColumns) - 1];
    c.SetColumnUnit((d.PageWidth() - widest) / (kLast - 1));
    c.SetFontSize(kTextPoints);
}

}  // namespace

// ---- The print window
// ----------------------------------------------------------------------------

PrintWindowModel LoadPrintWindow(const Session& s) {
    PrintWindowModel w;
    std::vector<bool> listed(s.gtContract.size(), false);
    for (int i = 1; i <= s.giPositions; ++i) {
        const int c = Position(s, i).iContract;
        if (c < 0 || static_cast<std::size_t>(c) >= listed.size() || listed[c]) continue;
        w.lstContract.push_back({s.gtContract[static_cast<std::size_t>(c)].sDescription, c, false});
        listed[c] = true;
    }
    w.chkInfo = true;
    w.chkGraph = false;
    w.bReviewOffered = s.giMarketed == 1 && s.glSold > 0;
    w.chkReview = w.bReviewOffered;
    return w;
}

void ClickPrintGraphs(PrintWindowModel& w, bool checked) {
    w.chkGraph = checked;
    if (!checked) return;
    for (auto& e : w.lstContract) e.bSelected = true;
}

// ---- The print position
// --------------------------------------------------------------------------

PrintCursor::PrintCursor(PrintDevice& d) : d_(d) {
    d_.SetFont({fontName_, fontSize_, underline_});
}

void PrintCursor::SetFont(const std::string& name, double size, bool underline) {
    fontName_ = name;
    fontSize_ = size;
    underline_ = underline;
    d_.SetFont({fontName_, fontSize_, underline_});
}

void PrintCursor::SetFontSize(double size) {
    SetFont(fontName_, size, underline_);
}

void PrintCursor::SetUnderline(bool underline) {
    SetFont(fontName_, fontSize_, underline);
}

void PrintCursor::MoveTo(double x, double y) {
    x_ = x;
    y_ = y;
}

double PrintCursor::ColumnX(int column) const {
    const double average = d_.AverageCharWidth();
    const double unit = unit_ > 0 ? std::min(unit_, average) : average;
    return (std::max(column, 1) - 1) * unit;
}

void PrintCursor::Tab(int column) {
    const double x = ColumnX(column);
    if (x_ > x) EndLine();
    x_ = x;
}

void PrintCursor::Item(const std::string& text) {
    if (text.empty()) return;
    d_.Text(x_, y_, text);
    x_ += d_.TextWidth(text);
}

void PrintCursor::EndLine() {
    x_ = 0;
    y_ += d_.LineHeight();
    // The next line would not fit: it goes on a new page.
    if (breaks_ && !inNewPage_ && y_ + d_.LineHeight() > d_.PageHeight()) {
        NewPage();
        if (onNewPage) {
            inNewPage_ = true;
            onNewPage(*this);
            inNewPage_ = false;
        }
    }
}

void PrintCursor::EmptyLines(int count) {
    for (int i = 0; i < count; ++i) EndLine();
}

void PrintCursor::NewPage() {
    d_.NewPage();
    x_ = 0;
    y_ = top_;
}

// ---- Text pages
// ----------------------------------------------------------------------------------

void SetupTextPage(PrintCursor& c) {
    // Letter page units: 8.5 wide, 11 high; the first line half a unit from the top.
    const double unitY = c.Device().PageHeight() / 11.0;
    c.SetFont(kTextFont, kTextPoints, false);
    c.SetTopOfPage(0.5 * unitY);
    c.SetPageBreaks(true);
    c.MoveTo(0, 0.5 * unitY);
}

std::string PrintedPlayerName(const Session& s) {
    std::string name = s.gsFirstName;
    if (!s.gsMiddleInitial.empty()) name += " " + s.gsMiddleInitial;
    return name + " " + s.gsLastName;
}

const char* PrintedCommodityWord(int commodity) {
    switch (commodity) {
        case CORN:
            return "corn";
        case SOYBEANS:
            return "soybean";
        case WHEAT:
            return "wheat";
        case LIVE_CATTLE:
            return "cattle";
        case LIVE_HOGS:
            return "hog";
        default:
            return "";
    }
}

void PrintReportHeading(const Session& s, PrintCursor& c, const std::string& title, Date today) {
    c.SetFontSize(kTextPoints);
    c.TabItem(10, title);
    c.TabItem(60, PrintedPlayerName(s));
    c.EndLine();
    c.TabItem(60, "Date: " + LongDate(today));
    c.EndLine();
    c.TabItem(10, std::string("Commodity: ") + PrintedCommodityWord(s.giCommodity));
    c.EndLine();
    c.TabItem(10, "Production Amount: " + std::to_string(s.glProductionStart));
    c.EndLine();
    c.TabItem(10, "Marketing Date: " + LongDate(s.gvDateLatest));
    c.EndLine();
    c.EmptyLines(2);
}

void PrintIncomeStatement(const Session& s, PrintCursor& c, const Statement& v, Date today) {
    const long q = StatementProduction(s);
    c.SetFontSize(kTextPoints);
    PrintReportHeading(s, c, kStatementTitle, today);
    c.SetUnderline(true);
    c.TabItem(40, "Per " + s.Commodity().sUnit);
    c.TabItem(55, "Total");
    c.SetUnderline(false);
    for (int line = 1; line <= STATEMENT_LINES; ++line) {
        c.TabItem(10, StatementPrintedLabel(line));
        if (StatementShowsPerUnit(line)) c.TabItem(40, StatementPerUnitText(v, line, q));
        if (StatementShowsTotal(line)) c.TabItem(55, StatementTotalText(v, line));
        c.EndLine();
    }
    c.EmptyLines(4);
}

std::vector<std::string> TradingLogPrintCells(const Session& s, int i) {
    const tPosition& p = Position(s, i);
    const auto contract = static_cast<std::size_t>(p.iContract);
    return {
        StatusWord(p.iSide),
        StatusWord(p.iStatus),
        contract < s.gtContract.size() ? s.gtContract[contract].sDescription : std::string(),
        p.cStrike == Currency() ? std::string() : FormatNumber(p.cStrike, "0.00"),
        PrintedTypeWord(p.iType),
        FormatDate(p.vDateIn, "m/d/yyyy"),
        p.vDateOut.IsEmpty() ? std::string() : FormatDate(p.vDateOut, "m/d/yyyy"),
        PriceOrEmpty(s, p.cBoughtAt),
        PriceOrEmpty(s, p.cSoldAt),
        p.cGain == Currency() ? std::string() : FormatNumber(p.cGain, "$#,##0.00"),
    };
}

void PrintTradingLog(Session& s, PrintCursor& c, Date today) {
    if (s.glProduction != 0) s.glProductionStart = s.glProduction;
    c.SetFontSize(kTextPoints);
    c.NewPage();
    PrintReportHeading(s, c, kTradingLogTitle, today);
    FitLogAcrossPage(s, c);
    PrintLogColumnHeadings(c);
    // A log longer than the page goes on with the column headings at the top of the next page.
    c.onNewPage = [](PrintCursor& next) {
        PrintLogColumnHeadings(next);
        next.SetFontSize(kLogPoints);
    };
    for (int i = 1; i <= s.giPositions; ++i) {
        const auto cells = TradingLogPrintCells(s, i);
        for (std::size_t k = 0; k < cells.size(); ++k)
            c.TabItem(kTradingLogPrintColumns[k], cells[k]);
        c.EndLine();
    }
    c.onNewPage = nullptr;
    c.SetColumnUnit(0);
    c.SetFontSize(kTextPoints);
}

// ---- The Print button
// ------------------------------------------------------------------------------

PrintSummary PrintChosen(Session& s, Shell& shell, PrintDevice& d, const PrintWindowModel& w,
                         Date today, const ReviewPage& review) {
    // The paper a teacher grades from shows what the screen showed: graphing a contract below
    // puts it on display, which would value the crop at that contract's price.
    const Statement shown = ComputeStatement(s);
    PrintSummary done;
    const int n = static_cast<int>(w.lstContract.size());
    if (w.chkGraph) {
        const bool seasonStarted = WorkingDaysBetween(s.gvDateBegin, s.gvDateLatest) > 0;
        auto printed = [&](int k) {
            return seasonStarted && k >= 0 && k < n &&
                   w.lstContract[static_cast<std::size_t>(k)].bSelected;
        };
        int openPage = 0;  // the page whose job is still open, 1 for entries 1 and 2, ...
        for (int k = 0; k < n; ++k) {
            const PrintListEntry& e = w.lstContract[static_cast<std::size_t>(k)];
            if (!e.bSelected) continue;
            s.giContract = e.iItemData;
            if (!seasonStarted) continue;
            // A graph's half of the page follows its place in the list, not the selection.
            const int p = k + 1;
            const bool upper = p % 2 == 1;
            // An upper graph whose lower neighbour is not printed leaves its page open; the next
            // graph belongs on a page of its own, not over it.
            if (openPage != 0 && openPage != (p + 1) / 2) d.EndJob();
            GraphHeading heading = GraphHeading::None;
            if (upper)
                heading = printed(k + 1) ? GraphHeading::TopLine : GraphHeading::Block;
            else if (!printed(k - 1))
                heading = GraphHeading::TopLine;
            PrintGraphPage(s, shell, d, p, n, heading, today);
            ++done.iGraphs;
            openPage = upper && p != n ? (p + 1) / 2 : 0;
        }
        // A page holding only an upper graph is finished before anything else is printed, so the
        // income statement never lands on the graph's lower half.
        if (openPage != 0) d.EndJob();
    }
    if (w.chkInfo) {
        PrintCursor c(d);
        SetupTextPage(c);
        PrintIncomeStatement(s, c, shown, today);
        c.EmptyLines(3);
        PrintTradingLog(s, c, today);
        d.EndJob();
        done.bFinancial = true;
    }
    if (w.bReviewOffered && w.chkReview && review) {
        review(d);
        done.bReview = true;
    }
    return done;
}

void EndPrintSession(Session& s, int displayedContract) {
    s.gbSessionPrinted = true;
    if (s.gbPrintFromMenu != 0) {
        s.gbPrintFromMenu = 0;
        // The session goes on: the main window still shows the contract it showed before, and its
        // graph, market panel and next day go on with that contract.
        s.giContract = displayedContract;
    }
}

PrintSummary PrintSession(Session& s, Shell& shell, PrintDevice& d, const PrintWindowModel& w,
                          Date today, const ReviewPage& review) {
    const int displayed = s.giContract;
    const PrintSummary done = PrintChosen(s, shell, d, w, today, review);
    EndPrintSession(s, displayed);
    return done;
}

std::string PrintFailedMessage(const std::string& path, const std::string& reason) {
    return "The printout could not be saved as " + path + ": " + reason + ".";
}

Date LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date::FromYmd(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday));
}
