#pragma once
// Where the text of a report issue lives: the family prefixes of each commodity, the file name
// (prefix, code, ".prn" in the data directory), reading an issue's text and filing it in a family's
// previous-reports history.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/date.h"
#include "reports/schedules.h"

struct Session;

// File-name prefix of each family for a commodity, or nullptr when the family does not apply.
const char* GrainStocksPrefix(int commodity);          // "CSTK", "SBSTK", "WSTK"
const char* CropProductionPrefix(int commodity);       // "CPE", "SBCR"
const char* LivestockProductionPrefix(int commodity);  // "COF", "H&P"
const char* HistoricalPrefix(int commodity);           // "CPP", "SBPP", "WPP", "CPCI", "HCPI"

// Cattle on feed for live cattle, hogs and pigs for live hogs, empty for the grains.
std::span<const ReportIssue> LivestockSchedule(int commodity);

// The historical summary is kept by year: the two-digit year of the day, at most 96 (the last
// summary in the data set).
std::string HistoricalCode(Date day);

// gsDataPath + name + ".prn".
std::string ReportFilePath(const Session& s, const std::string& name);

// The issue's text with every line followed by lineEnd (a line's own CR LF or LF is replaced), or
// nothing when the file is missing or cannot be read.
std::optional<std::string> ReadReportText(const std::string& path, const std::string& lineEnd);

// Puts an announced issue at the top of a family's history: a blank line, "Report # n", then a
// rule that the first line of the text continues.
void FileReportInHistory(std::string& history, int count, const std::string& text,
                         const std::string& lineEnd);

// Every report file (name with ".prn") a season of the commodity can open, from the issue in
// effect on the first day to the last issue on or before the last day, and the historical
// summaries of the years in between. Each name appears once.
std::vector<std::string> ReportFileNames(int commodity, Date first, Date last);
// Every report file any season of the commodity can open: the "801" stand-in, every scheduled
// issue of its families and the historical summaries 80 to 96.
std::vector<std::string> AllReportFileNames(int commodity);
