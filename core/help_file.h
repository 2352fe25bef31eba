#pragma once
// The help text of Help, Contents: the file frhelp5.ans of the data directory, plain text lines.
// It is read whole at every opening, up to a size no help text comes near (the program's own is
// some 24 KB), so a damaged or misplaced file (a link to /dev/zero, a disk image under the name)
// gives a message instead of filling the memory.

#include <cstddef>
#include <optional>
#include <string>

inline constexpr const char* kHelpFileName = "frhelp5.ans";
inline constexpr std::size_t kHelpFileLimit = 1024 * 1024;

struct HelpFile {
    std::optional<std::string> text;  // its lines, each followed by a line break
    std::string message;              // without a text: why, to show the player
};

HelpFile ReadHelpFile(const std::string& dataPath);
