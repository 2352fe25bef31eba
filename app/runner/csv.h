#pragma once
// A field of a CSV table as a spreadsheet reads it back: quoted when it holds a comma, a quote or a
// line end, its quotes doubled.

#include <string>

inline std::string CsvField(const std::string& field) {
    if (field.find_first_of(",\"\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}
