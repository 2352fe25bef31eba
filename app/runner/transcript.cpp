#include "app/runner/transcript.h"

#include <ostream>
#include <sstream>

namespace runner {

const char* IconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return "critical";
        case MsgIcon::Question:
            return "question";
        case MsgIcon::Exclamation:
            return "exclamation";
        case MsgIcon::Information:
            return "information";
        case MsgIcon::None:
            break;
    }
    return "";
}

std::string Indented(const std::string& text) {
    std::string out, line;
    bool first = true;
    auto flush = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!first) out += line.empty() ? "\n" : "\n      ";
        out += line;
        line.clear();
        first = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') {
            flush();
            continue;
        }
        line += text[i];
    }
    flush();
    return out;
}

void WriteBarred(const std::string& text, std::ostream& out) {
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out << "  | " << l << "\n";
    }
}

}  // namespace runner
