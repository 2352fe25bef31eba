#pragma once
// Starts the program the way a teacher's code-word login does, for tests of whole seasons.

#include <cstdint>
#include <string>

struct Session;
class ScriptedShell;

// Logs in with the commodity and year code words and runs the program start on the data
// directory; returns the program start's status (-1 while the session runs).
int StartCodeWordSeason(Session& s, ScriptedShell& shell, const std::string& dataDir,
                        const std::string& firstName, const std::string& yearWord,
                        std::uint64_t seed);
