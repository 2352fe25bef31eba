// Fuzzes the season script reader: any text gives lines or a fault with its line number. The same
// text read as a journal: its whole actions are a prefix of it ending at a line's end, and its
// figures lines are named by line, each after the command line it follows.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "season/journal.h"
#include "season/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<ScriptParseError> error;
    const auto lines = ParseScript(text, error);
    if (error && (!lines.empty() || error->line < 1)) __builtin_trap();
    int previous = 0;
    for (const auto& line : lines) {
        if (line.words.empty() || line.number <= previous) __builtin_trap();
        previous = line.number;
    }

    const std::string_view whole = WholeActions(text);
    if (whole != text.substr(0, whole.size())) __builtin_trap();
    if (!whole.empty() && whole.back() != '\n') __builtin_trap();
    previous = 0;
    for (const RecordedFigures& f : ReadRecordedFigures(text)) {
        if (f.after < 1 || f.after >= f.line || f.line <= previous) __builtin_trap();
        previous = f.line;
    }
    return 0;
}
