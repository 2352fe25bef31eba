#pragma once
// The plain-text season scripts of farmrisk-script: one command per line, words separated by
// blanks, a word with blanks in double quotes ("Dec 85"), '#' starts a comment.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptLine {
    int number = 0;  // 1-based line number in the script file
    std::vector<std::string> words;
};

struct ScriptParseError {
    int line = 0;
    std::string message;
};

// Splits the text into command lines; blank and comment lines are dropped. Returns the first
// fault (an unclosed quote, a control character) instead when there is one.
std::vector<ScriptLine> ParseScript(std::string_view text, std::optional<ScriptParseError>& error);

// The script line for these words, a word with blanks or a comment mark in double quotes: the
// line ParseScript reads back as the same words.
std::string ScriptLineText(const std::vector<std::string>& words);
