#pragma once
// How the transcript writes what the engine shows: message texts, echoed script lines and the
// lines of a report.

#include <iosfwd>
#include <string>

#include "core/shell.h"

namespace runner {

// "critical", "question", ...; empty for a message without an icon.
const char* IconName(MsgIcon icon);

// A message's lines, the later ones indented under the first; no trailing blanks.
std::string Indented(const std::string& text);

// Each line of the text as "  | line".
void WriteBarred(const std::string& text, std::ostream& out);

}  // namespace runner
