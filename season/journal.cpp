#include "season/journal.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "accounts/printouts.h"
#include "accounts/statement.h"
#include "core/format.h"
#include "core/session_state.h"
#include "season/script.h"
#include "season/startup.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTitleLine = "# FarmRisk season journal";

}  // namespace

std::string JournalStartTime() {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss time{now - day};
    char text[128];  // room for any value the compiler cannot rule out
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld UTC", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()));
    return text;
}

const char* BankingActionWord(int operation) {
    static const char* const kWords[] = {"", "deposit", "withdraw", "borrow", "payback"};
    return operation >= 1 && operation <= 4 ? kWords[operation] : "";
}

std::string SeasonFileName(const Session& s) {
    std::string name;
    for (const std::string& part :
         {s.gsFirstName, s.gsLastName, std::string(CommodityWord(s.giCommodity)),
          std::to_string(s.gvDateBegin.Year())}) {
        if (part.empty()) continue;
        if (!name.empty()) name += '-';
        for (const char c : part) {
            const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
            name += plain ? c : '-';
        }
    }
    return name + kJournalExtension;
}

std::string IsoDay(Date day) {
    const std::chrono::year_month_day ymd = day.Ymd();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()));
    return text;
}

bool IsJournal(std::string_view text) {
    return text.substr(0, kTitleLine.size()) == kTitleLine;
}

std::string_view WholeActions(std::string_view text) {
    std::size_t end = text.rfind('\n');
    while (end != std::string_view::npos) {
        const std::size_t start = end == 0 ? 0 : text.rfind('\n', end - 1) + 1;
        const std::string_view line = text.substr(start, end - start);
        const std::size_t first = line.find_first_not_of(" \t");
        const std::string_view word = first == std::string_view::npos
                                          ? ""
                                          : line.substr(first, line.find(' ', first) - first);
        const bool before =
            word == "answer" || word == "when" || word == "login" || word == "choose";
        if (!word.empty() && word[0] != '#' && !before) {
            // The action's figures line comes with it when it was written whole.
            const std::size_t next = text.find('\n', end + 1);
            if (next != std::string_view::npos &&
                text.substr(end + 1, kFiguresMark.size()) == kFiguresMark)
                return text.substr(0, next + 1);
            return text.substr(0, end + 1);
        }
        if (start == 0) break;
        end = start - 1;
    }
    return text.substr(0, 0);
}

std::optional<JournalFault> CheckJournalHeader(std::string_view text,
                                               const std::string& dataFingerprint) {
    int number = 0;
    bool format = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (line.empty() || line[0] != '#') break;  // the header ends with the first command
        if (line.substr(0, 9) == "# format ") {
            format = true;
            const std::string value(line.substr(9));
            char* rest = nullptr;
            const long n = std::strtol(value.c_str(), &rest, 10);
            if (rest == value.c_str() || *rest != '\0' || n < 1)
                return JournalFault{number, "the journal's format '" + value + "' is not a number"};
            if (n > kJournalFormat)
                return JournalFault{number, "the journal is of format " + value +
                                                ", newer than this program reads (" +
                                                std::to_string(kJournalFormat) + ")"};
        } else if (line.substr(0, 7) == "# data ") {
            const std::string recorded(line.substr(7));
            if (recorded != dataFingerprint)
                return JournalFault{number, "the journal was played on another data set (" +
                                                recorded + "), not on this one (" +
                                                dataFingerprint + ")"};
        }
    }
    if (!format) return JournalFault{1, "the journal's header names no format"};
    return std::nullopt;
}

namespace {

using Figures = std::vector<std::pair<std::string, std::string>>;

Figures FiguresOf(const Session& s) {
    const auto money = [](Currency c) { return FormatNumber(c, "$#,##0.00"); };
    return {{"general", money(s.gcGeneralAccount)},
            {"margin", money(s.gcMarginAccount)},
            {"loan", money(s.gcLoanBalance)},
            {"net profit", StatementTotalText(ComputeStatement(s), 13)}};
}

// What a figure is called in a message.
std::string FigureName(const std::string& name) {
    if (name == "general" || name == "margin") return name + " account";
    return name;
}

// "general $1.00; net profit $2.00" -> {{"general", "$1.00"}, {"net profit", "$2.00"}}; nothing
// when a field is not a name and an amount in dollars, as an edit by hand may leave it.
std::optional<Figures> ParseFigures(std::string_view text) {
    Figures figures;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("; ", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view field = text.substr(pos, end - pos);
        const std::size_t blank = field.rfind(' ');
        if (blank == std::string_view::npos || blank == 0) return std::nullopt;
        const std::string_view amount = field.substr(blank + 1);
        if (amount.substr(0, 1) != "$" && amount.substr(0, 2) != "-$") return std::nullopt;
        figures.emplace_back(std::string(field.substr(0, blank)), std::string(amount));
        pos = end + 2;
    }
    return figures;
}

}  // namespace

std::vector<std::string> JournalPrintedWords(const PrintWindowModel& w) {
    std::vector<std::string> words{"printed"};
    if (w.chkInfo) words.push_back("info");
    if (w.bReviewOffered && w.chkReview) words.push_back("review");
    // A graph is printed for each selected contract while "Print graphs" is checked; with none
    // selected, none is.
    std::vector<std::string> graphs;
    if (w.chkGraph)
        for (const PrintListEntry& e : w.lstContract)
            if (e.bSelected) graphs.push_back(e.sText);
    if (!graphs.empty()) {
        words.push_back("graphs");
        words.insert(words.end(), graphs.begin(), graphs.end());
    }
    return words;
}

std::string JournalFiguresLine(const Session& s) {
    std::string line(kFiguresMark);
    const Figures figures = FiguresOf(s);
    for (std::size_t i = 0; i < figures.size(); ++i)
        line += (i ? "; " : "") + figures[i].first + " " + figures[i].second;
    return line;
}

std::vector<RecordedFigures> ReadRecordedFigures(std::string_view text) {
    std::vector<RecordedFigures> recorded;
    int number = 0, command = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.substr(0, kFiguresMark.size()) == kFiguresMark) {
            if (command > 0)
                recorded.push_back(
                    {number, command, std::string(line.substr(kFiguresMark.size()))});
            continue;
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] != '#') command = number;
    }
    return recorded;
}

std::optional<std::string> FiguresDiffer(const std::string& recorded, const Session& s) {
    const std::optional<Figures> figures = ParseFigures(recorded);
    const Figures engine = FiguresOf(s);
    bool compared = false;
    for (const auto& [name, value] : figures.value_or(Figures{})) {
        for (const auto& [known, shown] : engine) {
            if (known != name) continue;
            compared = true;
            if (shown != value)
                return FigureName(name) + " " + shown + " replayed, " + value + " recorded";
        }
    }
    // A line that no longer reads, or names none of the figures, would otherwise pass as matched.
    if (!compared) return "the figures line cannot be read: " + recorded;
    return std::nullopt;
}

std::string DataSetFingerprint(const std::string& dataPath) {
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dataPath, error))
        if (entry.is_regular_file(error)) files.push_back(entry.path());
    if (error) return "";
    std::sort(files.begin(), files.end());
    // FNV-1a, 64 bits: enough to tell data sets apart, not meant to stand against forgery.
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](const char* bytes, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            hash ^= static_cast<unsigned char>(bytes[i]);
            hash *= 1099511628211ull;
        }
    };
    std::vector<char> buffer(1 << 16);
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        add(name.c_str(), name.size() + 1);
        std::ifstream in(file, std::ios::binary);
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            add(buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
    }
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(hash >> shift) & 0xf];
    return text + " (" + std::to_string(files.size()) + " files)";
}

void SeasonJournal::Begin(const JournalHeader& header, std::uint64_t seed) {
    sink_.Write("# FarmRisk season journal\n# format " + std::to_string(kJournalFormat) +
                "\n# program FarmRisk " + header.programVersion + "\n# data " +
                header.dataFingerprint + "\n# started " + header.started + "\nseed " +
                std::to_string(seed) + "\n");
}

void SeasonJournal::Action(std::vector<std::string> words, std::string day) {
    Complete();
    inAction_ = true;
    words_ = std::move(words);
    day_ = std::move(day);
}

void SeasonJournal::Complete() {
    if (!inAction_) return;
    inAction_ = false;
    std::string lines = settings_;
    if (!answers_.empty()) {
        std::vector<std::string> answer{"answer"};
        answer.insert(answer.end(), answers_.begin(), answers_.end());
        lines += ScriptLineText(answer) + "\n";
    }
    lines += windows_;
    lines += ScriptLineText(words_);
    if (!day_.empty()) lines += "  # " + day_;
    lines += "\n";
    // The action and its figures go in one synced write; a figures line a crash cut short is left
    // out with the rest of what follows the last whole action.
    if (season_ && season_->giCommodity != 0) lines += JournalFiguresLine(*season_) + "\n";
    settings_.clear();
    answers_.clear();
    windows_.clear();
    sink_.Write(lines);
}

void SeasonJournal::Close() {
    Complete();
    sink_.Write(std::string(kJournalClosedLine) + "\n");
}

bool JournalClosed(std::string_view text) {
    const std::string closed = "\n" + std::string(kJournalClosedLine) + "\n";
    return text.size() >= closed.size() && text.substr(text.size() - closed.size()) == closed;
}

void SeasonJournal::Login(const std::string& first, const std::string& last,
                          const std::string& middle) {
    std::vector<std::string> words{"login", first, last};
    if (!middle.empty()) words.push_back(middle);
    settings_ += ScriptLineText(words) + "\n";
}

void SeasonJournal::Choose(int group) {
    settings_ += group == GROUP_LIVESTOCK ? "choose livestock\n" : "choose grain\n";
}

void SeasonJournal::Answer(MsgAnswer answer) {
    answers_.push_back(answer == MsgAnswer::Yes ? "yes" : "no");
}

void SeasonJournal::Window(const std::string& window,
                           const std::vector<std::vector<std::string>>& actions) {
    std::vector<std::string> words{"when", window};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        words.insert(words.end(), actions[i].begin(), actions[i].end());
        if (i + 1 < actions.size()) words.back() += ';';
    }
    // An empty window (opened and closed at once) still needs its line: "when account close".
    if (actions.empty()) words.push_back("close");
    windows_ += ScriptLineText(words) + "\n";
}
