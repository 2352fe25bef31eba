#pragma once
// The printed record of a session: price graphs of the contracts traded (two to a page), the
// income statement and the trading log, laid out on a PrintDevice; and the print window's model
// (frmPrint "Print Contracts"). The printer, the print preview and a PDF file all get their pages
// from PrintChosen, so they show the same layout.

#include <functional>
#include <string>
#include <vector>

#include "accounts/statement.h"
#include "core/currency.h"
#include "core/date.h"

struct Session;
class Shell;
class PrintDevice;

// ---- The print window --------------------------------------------------------------------------

inline constexpr const char* kPrintWindowTitle = "Print Contracts";
inline constexpr const char* kPrintInfoCaption = "Print financial information";
inline constexpr const char* kPrintGraphCaption = "Print graphs";
inline constexpr const char* kPrintSelectCaption = "To print graphs, select one or more contracts.";
inline constexpr const char* kPrintListCaption = "&Contracts:";
inline constexpr const char* kPrintReviewCaption = "Print the season &review";
inline constexpr const char* kPrintButtonCaption = "&Print";
inline constexpr const char* kDontPrintButtonCaption = "&Don't Print";

struct PrintListEntry {
    std::string sText;  // the contract's description
    int iItemData = 0;  // its catalogue index
    bool bSelected = false;
};

struct PrintWindowModel {
    std::vector<PrintListEntry> lstContract;
    bool chkInfo = true;    // "Print financial information"
    bool chkGraph = false;  // "Print graphs"
    // The season review is offered once the crop is sold, and then checked.
    bool bReviewOffered = false;
    bool chkReview = false;
};

// Loading: every traded contract once, in the order of its first trade; the financial
// information checked, the graphs unchecked, nothing selected.
PrintWindowModel LoadPrintWindow(const Session& s);
// "Print graphs" clicked: checking it selects every entry; unchecking changes nothing.
void ClickPrintGraphs(PrintWindowModel& w, bool checked);

// ---- Graph pages -------------------------------------------------------------------------------

// Where a graph sits on its page, in twips: left, right, top, bottom of the price panel and the
// volume base. The price panel spans T..D, the volume panel D..B.
struct PrintGraphGeometry {
    int L = 0, R = 0, T = 0, D = 0, B = 0;
};
PrintGraphGeometry GraphGeometry(int pageWidth, int pageHeight, bool lowerHalf);

// Highs, lows and the largest volume or open interest of the displayed contract over the season
// so far (gvDateBegin .. gvDateLatest). No day in range gives 100 and 0.
struct PrintRange {
    Currency cHigh;
    Currency cLow;
    long lVolume = 0;
};
PrintRange ComputePrintRange(const Session& s);

// The price grid's major and minor steps for a price range; every bound is inclusive.
struct PrintPriceSteps {
    Currency cMajor;
    Currency cMinor;
};
PrintPriceSteps PriceStepsForRange(Currency range);
// The volume grid's step for the largest volume; every bound is inclusive.
long VolumeStepForMaximum(long volume);

// The scales a graph's frame fixes and its bars use.
struct PrintGraphScale {
    PrintGraphGeometry g;
    int iDays = 0;           // working days spanned: the season so far, at least 14 weeks
    float fDayWidth = 0;     // X, twips per working day
    Currency cHigh, cLow;    // the price panel's top and bottom price, whole major steps
    float fPriceScale = 0;   // Y, twips per dollar
    long lVolumeMax = 0;     // the volume panel's top, a whole number of steps
    float fVolumeScale = 0;  // Z, twips per unit of volume
    double PriceY(Currency p) const;
    double PriceY(double p) const;
};

// The identification a graph page carries. A page whose lower half stays empty has room for the
// whole heading block there; a page with a graph in its lower half has room only for one line in
// the top margin, above the upper graph.
enum class GraphHeading { None, Block, TopLine };

// One graph of giContract in the upper (odd position) or lower (even position) half of a page;
// the job ends after an even position and after the last list entry.
void PrintGraphPage(Session& s, Shell& shell, PrintDevice& d, int position, int listCount,
                    GraphHeading heading, Date today);
PrintGraphScale PrintGraphFrame(Session& s, PrintDevice& d, const PrintGraphGeometry& g,
                                GraphHeading heading, Date today);
void PrintGraphBars(const Session& s, PrintDevice& d, const PrintGraphScale& scale);

// ---- Text pages
// ----------------------------------------------------------------------------------

// The print position of a text page and its items at tab columns. Column n (1-based) lies n - 1
// average character widths of the current font from the left edge; a tab to a column the
// position has already passed goes to that column of the next line. A text page that runs past
// its bottom continues on a new page, whose first lines the onNewPage hook may print.
class PrintCursor {
  public:
    explicit PrintCursor(PrintDevice& d);
    PrintDevice& Device() { return d_; }

    void SetFont(const std::string& name, double size, bool underline = false);
    void SetFontSize(double size);
    void SetUnderline(bool underline);
    double X() const { return x_; }
    double Y() const { return y_; }
    void MoveTo(double x, double y);
    // Where a new page's first line goes; 0 unless set.
    void SetTopOfPage(double y) { top_ = y; }
    // Text pages break onto a new page at the bottom; graph pages do not.
    void SetPageBreaks(bool on) { breaks_ = on; }

    // Columns are average character widths of the current font unless a narrower unit is set
    // (0: none), so a wide table still fits across the page.
    void SetColumnUnit(double twips) { unit_ = twips; }
    double ColumnX(int column) const;
    void Tab(int column);
    // Prints the text at the position and moves past it (the line continues).
    void Item(const std::string& text);
    void TabItem(int column, const std::string& text) {
        Tab(column);
        Item(text);
    }
    // Ends the line: back to the left edge, one line height down.
    void EndLine();
    void EmptyLines(int count);
    void NewPage();

    // Printed at the top of every page the cursor starts by itself (a text page running over).
    std::function<void(PrintCursor&)> onNewPage;

  private:
    PrintDevice& d_;
    std::string fontName_;
    double fontSize_ = 12;
    bool underline_ = false;
    double x_ = 0, y_ = 0, top_ = 0, unit_ = 0;
    bool breaks_ = false;
    bool inNewPage_ = false;
};

// The text pages: letter page scale (8.5 by 11 units), Times New Roman 12, the print position half
// a unit from the top.
void SetupTextPage(PrintCursor& c);
// The heading both text reports start with: title and name, date, commodity, production amount,
// marketing date (the latest day reached, whichever day is browsed), two empty lines.
void PrintReportHeading(const Session& s, PrintCursor& c, const std::string& title, Date today);
// The statement v as the Financial Position window showed it when the print was chosen.
void PrintIncomeStatement(const Session& s, PrintCursor& c, const Statement& v, Date today);
// Starts a new page; the print job stays open.
void PrintTradingLog(Session& s, PrintCursor& c, Date today);

// The cells of one printed trading-log line, at the columns of kTradingLogPrintColumns.
inline constexpr int kTradingLogPrintColumns[] = {10, 22, 34, 45, 53, 62, 75, 87, 100, 110};
std::vector<std::string> TradingLogPrintCells(const Session& s, int position);

// The player's name as the printouts show it: first name, middle initial when given, last name.
std::string PrintedPlayerName(const Session& s);
// "corn", "soybean", "wheat", "cattle" or "hog".
const char* PrintedCommodityWord(int commodity);

// ---- The Print button
// ------------------------------------------------------------------------------

struct PrintSummary {
    int iGraphs = 0;          // graphs printed
    bool bFinancial = false;  // the income statement and trading log printed
    bool bReview = false;     // the season review printed
};

// The season review's page, laid out by the lesson that works the review out.
using ReviewPage = std::function<void(PrintDevice&)>;

// The chosen printouts on the device: the selected contracts' graphs, then the financial
// information, then the season review (when chosen and a page for it is given). The statement is
// the one of the moment the print was chosen, valued at the contract then on display, though
// graphing leaves giContract at the last graphed contract.
PrintSummary PrintChosen(Session& s, Shell& shell, PrintDevice& d, const PrintWindowModel& w,
                         Date today, const ReviewPage& review = nullptr);
// After a completed print the window closes. Printed from the menu, the session goes on with the
// contract on display before the print; printed from the exit dialogue, the program ends.
void EndPrintSession(Session& s, int displayedContract);
// The Print button on a device that needs no dialog: PrintChosen, then EndPrintSession.
PrintSummary PrintSession(Session& s, Shell& shell, PrintDevice& d, const PrintWindowModel& w,
                          Date today, const ReviewPage& review = nullptr);

// The message of a printout that did not reach its file: the file and the reason.
std::string PrintFailedMessage(const std::string& path, const std::string& reason);

// The computer's date today, for the "Date: " line.
Date LocalToday();
