#pragma once
// The contract data files: one per commodity, year and contract month, holding the contract's daily
// quotes with the cash price. CatalogAvailableContracts finds and loads every file of the season.

#include <string>
#include <vector>

struct Session;
class Shell;

enum class LoadResult {
    Loaded,       // the contract is ready
    Skipped,      // a format or size fault was reported; cataloguing goes on
    ProgramEnds,  // a file error was reported; the program must end
};

// "C____85N.PRN": symbol padded with '_' to five characters, two-digit year, month letter.
std::string ContractFileName(const Session& s, int yy, int month);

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

// The same from the file's text already read (path only names the file in messages).
LoadResult LoadContractText(Session& s, Shell& shell, const std::string& path, std::string text);

// Builds the catalogue for the drawn season, fills the contract selector and displays its third
// entry. Returns false after the message of a fatal fault: the program must end.
bool CatalogAvailableContracts(Session& s, Shell& shell);
