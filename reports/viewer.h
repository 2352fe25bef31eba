#pragma once
// The Reports menu: each command picks the commodity's file for the latest day and opens it in the
// modeless report window with the family's previous-reports history. Opening a report never
// changes what has been announced.

#include <string>

struct Session;
class Shell;

// Shows the file name + ".prn" of the data directory in the report window. kind "stock" pairs it
// with the grain stocks history, "product" with the production history, "history" with nothing.
void ShowReport(Session& s, Shell& shell, const std::string& name, const std::string& kind);

// Reports > Grain > Historical, Stocks, Production.
void ShowGrainHistorical(Session& s, Shell& shell);
void ShowGrainStocks(Session& s, Shell& shell);
void ShowGrainProduction(Session& s, Shell& shell);
// Reports > Livestock > Historical, Production.
void ShowLivestockHistorical(Session& s, Shell& shell);
void ShowLivestockProduction(Session& s, Shell& shell);

// Captions of the report window (form Report) and the previous reports window (form Form2); both
// show their text in a fixed-pitch font with both scroll bars and are hidden, not destroyed, when
// closed.
inline constexpr const char* kReportWindowCaption = "Report";
inline constexpr const char* kReportPreviousButton = "Previous Reports";
inline constexpr const char* kReportCloseButton = "&Close";
inline constexpr const char* kPreviousReportsCaption = "Previous Reports";
inline constexpr const char* kPreviousReportsCloseButton = "Close";
