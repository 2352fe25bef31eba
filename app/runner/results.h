#pragma once
// A class's results: every handed-in season journal replayed on the engine, one row per season
// with the figures of its Financial Position, in a table for the screen, as CSV for a spreadsheet
// and as a printed table for a notice board.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "core/currency.h"
#include "core/print_device.h"

// A handed-in season as its replay left it. (The lesson's SeasonResult is another thing: what one
// way of marketing made of a season.)
struct ReplayedSeason {
    std::string file;  // the journal as it was named
    bool replayed = false;
    std::string fault;  // when it did not replay: "FILE line N: what went wrong"
    // How the replay agreed with the figures the journal recorded as it was played: "matched",
    // "not matched (line N)" or, for a journal from before the figures were recorded, "no
    // figures recorded"; with the first difference in full, "FILE line N: what differed".
    std::string figures;
    std::string mismatch;
    std::string player, commodity;
    int year = 0;
    int days = 0;  // trading days the player moved on
    std::string lastDay;
    bool finished = false;  // the inventory has been sold: the exercise is over
    // As the Financial Position shows them.
    std::string cashPrice;  // effective cash price per unit
    std::string futures, options, netProfit, rateOfReturn;
    Currency rate;         // the rate of return as a fraction, for the order of the rows
    bool hasRate = false;  // without expected expenses the rate has no meaning
    int orders = 0, marginCalls = 0;
};

// The journals the arguments name: a file as it is, a folder's *.farmrisk files in name order.
// A folder that cannot be read is named as it is, so its row tells the fault.
std::vector<std::string> ResultJournals(const std::vector<std::string>& arguments);

// Replays one journal on the options' data set.
ReplayedSeason ReplaySeason(const std::string& path, const RunnerOptions& options);

// Highest rate of return first; seasons without a rate after them, journals that failed last.
void SortByRateOfReturn(std::vector<ReplayedSeason>& rows);

// The column titles and one row's cells, as the table, the CSV and the printout show them.
std::vector<std::string> ResultColumns();
std::vector<std::string> ResultCells(const ReplayedSeason& r);

void WriteResultsTable(const std::vector<ReplayedSeason>& rows, std::ostream& out);
void WriteResultsCsv(const std::vector<ReplayedSeason>& rows, std::ostream& out);
// The table for a notice board, on as many pages as it takes, the header on each; the faults of
// the journals that did not replay are listed in full after it. Does not end the job.
void PrintResultsTable(const std::vector<ReplayedSeason>& rows, PrintDevice& device);

struct ResultsRun {
    std::vector<std::string> arguments;  // files and folders
    std::string csvPath;                 // empty: no CSV
    std::string pdfPath;                 // empty: no printout
    bool progress = false;               // tell each journal on the error stream as it goes
};

// Replays, prints the table and writes the files (the PDF with the options' printer); returns 0
// when every journal replayed and matched its figures, 1 when one did not, 2 when a file could
// not be written or nothing was given.
int RunResults(const ResultsRun& run, const RunnerOptions& options, std::ostream& out,
               std::ostream& errors);
