#include "season/script.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::vector<ScriptLine> ParseScript(std::string_view text, std::optional<ScriptParseError>& error) {
    std::vector<ScriptLine> lines;
    error.reset();
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        for (const char c : line) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                error = ScriptParseError{number, "a control character is not allowed"};
                return {};
            }
        }
        ScriptLine parsed{number, {}};
        std::size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (IsBlank(c)) {
                ++i;
                continue;
            }
            if (c == '#') break;
            std::string word;
            if (c == '"') {
                const std::size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos) {
                    error = ScriptParseError{number, "a quoted word is not closed"};
                    return {};
                }
                word = std::string(line.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                const std::size_t start = i;
                while (i < line.size() && !IsBlank(line[i]) && line[i] != '"') ++i;
                word = std::string(line.substr(start, i - start));
            }
            parsed.words.push_back(std::move(word));
        }
        if (!parsed.words.empty()) lines.push_back(std::move(parsed));
        if (end == text.size()) break;
    }
    return lines;
}

std::string ScriptLineText(const std::vector<std::string>& words) {
    std::string line;
    for (const auto& word : words) {
        if (!line.empty()) line += ' ';
        const bool quote = word.empty() || word.find_first_of(" \t#") != std::string::npos;
        if (quote) line += '"';
        line.append(word);
        if (quote) line += '"';
    }
    return line;
}
