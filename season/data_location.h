#pragma once
// Where the market data set is when the command line names no data directory. A data directory in
// the current directory comes first (the teacher's own set, or the source tree); then the set
// installed with the program, found relative to the program itself so that an installation under
// any prefix, moved or unpacked anywhere, finds its own data; last the current directory's data/,
// which the data installation check then fills.

#include <string>
#include <vector>

#include "core/help_file.h"  // kHelpFileName

// The folder of the running program ("" when the system cannot tell).
std::string ProgramDirectory();

// The data directory installed with a program in programDirectory (share/farmrisk/data beside its
// bin/), with a trailing slash; whether it exists is not checked.
std::string InstalledDataDirectory(const std::string& programDirectory);

// Whether the directory holds (part of) a FarmRisk data set: the help file or a contract or report
// file. A folder of the same name with other things in it is no data directory.
bool HoldsDataSet(const std::string& directory);

// The command line with its first word, the data directory, filled in when it is missing or empty
// and the installed data set is the one to read. Other words are kept as they are.
std::vector<std::string> WithDefaultDataDirectory(std::vector<std::string> args,
                                                  const std::string& currentDirectory,
                                                  const std::string& programDirectory);
