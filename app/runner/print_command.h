#pragma once
// The print window as a season script works it. A print action is "dontprint", or a PDF file name
// followed by what to print: "info" for the income statement and trading log, "graphs" for the
// graphs of every listed contract or "graphs" and the contracts to graph ("Dec 85" "Mar 86").
// "printed" in place of the file name is a printout the player made in the desktop program, as
// its journal names it: printed again to nothing, so no file is written.

#include <optional>
#include <string>
#include <vector>

struct PrintWindowModel;
struct PrintSummary;

struct PrintAction {
    bool bDontPrint = false;
    bool bPrinted = false;  // made in the desktop program: printed to nothing
    std::string sPath;
    bool bInfo = false;
    bool bGraphs = false;
    bool bReview = false;                // the season review's page, offered after the sale
    std::vector<std::string> contracts;  // empty with graphs: every listed contract
};

inline constexpr const char* kPrintActionForm =
    "dontprint, or FILE.pdf or printed, then [info] [review] [graphs [CONTRACT ...]]";

// The action the words make, or nullopt with error set.
std::optional<PrintAction> ReadPrintAction(const std::vector<std::string>& words,
                                           std::string& error);
// Checks the boxes and selects the entries as the action says; an error text when it names a
// contract the window does not list.
std::string ApplyPrintAction(const PrintAction& action, PrintWindowModel& w);
// "Print Contracts: Dec 85, Mar 86" or "Print Contracts: no contracts".
std::string DescribePrintWindow(const PrintWindowModel& w);
// "2 graphs and the financial information", "the financial information", "the season review",
// "nothing".
std::string DescribePrinted(const PrintSummary& done);
