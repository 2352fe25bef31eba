// Fuzzes the season script reader: any text gives lines or a fault with its line number.

#include <cstddef>
#include <cstdint>
#include <string_view>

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
    return 0;
}
