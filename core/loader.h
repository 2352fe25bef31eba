#pragma once
// The contract data files: one per commodity, year and contract month, holding the contract's daily
// quotes with the cash price. CatalogAvailableContracts finds and loads every file of the season.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Session;
class Shell;

enum class LoadResult {
    Loaded,       // the contract is ready
    Skipped,      // a format or size fault was reported; cataloguing goes on
    ProgramEnds,  // a file error was reported; the program must end
};

// Bounds no real contract comes near: a file beyond them is damaged, and a quote inside them keeps
// every money figure built from it (a price times a contract size times the largest order) far from
// the currency's limits.
inline constexpr long kMaxQuoteDollars = 1000;         // per bushel or hundredweight
inline constexpr long kMaxContractCount = 10'000'000;  // one day's volume, or the open interest
// Contracts are listed at most a few years before their delivery month.
inline constexpr int kMaxYearsListedBeforeDelivery = 5;

// "C____85N.PRN": symbol padded with '_' to five characters, two-digit year, month letter.
std::string ContractFileName(const Session& s, int yy, int month);

// The delivery month a contract file's name carries in its last characters ("85N.PRN" is July
// 1985), or nothing for a name that is not a contract file's.
std::optional<std::chrono::year_month> DeliveryMonthOf(const Session& s, std::string_view path);

// The file names the catalogue looks for, with their two-digit year and month, in calendar order:
// every month from the season's start month to December of the next year (two years for wheat).
struct CatalogEntryName {
    std::string name;
    int yy;
    int month;
};
std::vector<CatalogEntryName> CatalogFileNames(const Session& s);

// Loads one file into the quotes and per-contract arrays of contract s.giContract.
LoadResult LoadContractData(Session& s, Shell& shell, const std::string& path);

// The same from the file's text already read; path names the file in messages and, by its last
// characters, the contract's delivery month.
LoadResult LoadContractText(Session& s, Shell& shell, const std::string& path,
                            std::string_view text);

// Builds the catalogue for the drawn season, fills the contract selector and displays its third
// entry. Returns false after the message of a fatal fault: the program must end.
bool CatalogAvailableContracts(Session& s, Shell& shell);
