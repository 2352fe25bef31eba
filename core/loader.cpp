#include "core/loader.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "core/graph.h"
#include "core/session_state.h"
#include "core/shell.h"

namespace {

// A contract file is a few tens of kilobytes; anything far beyond that is not a contract file.
constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

// Sequential input of comma-separated fields: fields end at a comma or a line end, blanks around a
// field are dropped, and a field may be enclosed in double quotes.
class FieldReader {
  public:
    explicit FieldReader(std::string text) : text_(std::move(text)) {}

    // True when only blanks and line ends remain.
    bool AtEnd() {
        std::size_t p = pos_;
        while (p < text_.size() && IsSpaceOrEol(text_[p])) ++p;
        return p >= text_.size();
    }

    std::optional<std::string> Next() {
        // Skip blanks, and line ends left over from the previous record.
        while (pos_ < text_.size() && IsSpaceOrEol(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) return std::nullopt;
        std::string field;
        if (text_[pos_] == '"') {
            const std::size_t close = text_.find('"', pos_ + 1);
            if (close == std::string::npos) return std::nullopt;
            field = text_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        } else {
            const std::size_t start = pos_;
            while (pos_ < text_.size() && text_[pos_] != ',' && !IsEol(text_[pos_])) ++pos_;
            field = text_.substr(start, pos_ - start);
            while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
                field.pop_back();
        }
        if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
        return field;
    }

  private:
    static bool IsEol(char c) { return c == '\r' || c == '\n'; }
    static bool IsSpaceOrEol(char c) { return c == ' ' || c == '\t' || IsEol(c); }

    std::string text_;
    std::size_t pos_ = 0;
};

std::optional<double> ParseDecimal(const std::string& field) {
    if (field.empty() || field.size() > 40) return std::nullopt;
    std::size_t i = 0;
    if (field[i] == '+' || field[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    double value = 0;
    const char* first = field.data() + (field[0] == '+' ? 1 : 0);
    auto [ptr, ec] = std::from_chars(first, field.data() + field.size(), value);
    if (ec != std::errc() || ptr != field.data() + field.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Volumes and open interest count contracts; prices are never below zero.
std::optional<long> ParseLong(const std::string& field) {
    const auto value = ParseDecimal(field);
    if (!value || *value < 0) return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (rounded > static_cast<double>(kMaxContractCount)) return std::nullopt;
    return static_cast<long>(rounded);
}

// yymmdd of the nineteen-hundreds.
std::optional<Date> ParseQuoteDate(const std::string& field) {
    const auto value = ParseDecimal(field);
    if (!value || *value != std::floor(*value) || *value < 100000 || *value > 999999)
        return std::nullopt;
    const int n = static_cast<int>(*value);
    const int yy = n / 10000, mm = (n / 100) % 100, dd = n % 100;
    const std::chrono::year_month_day ymd{std::chrono::year{1900 + yy},
                                          std::chrono::month{static_cast<unsigned>(mm)},
                                          std::chrono::day{static_cast<unsigned>(dd)}};
    if (!ymd.ok()) return std::nullopt;
    return Date::FromYmd(ymd);
}

std::optional<Currency> ParsePrice(const std::string& field, int divisor) {
    const auto value = ParseDecimal(field);
    if (!value || *value < 0 || *value / divisor > static_cast<double>(kMaxQuoteDollars))
        return std::nullopt;
    return Currency::TryFromDouble(*value / divisor);
}

// A contract trades from its listing, a few years ahead, to its last trading day inside the
// delivery month: a record dated after that month would keep the contract from ever expiring.
bool WithinListing(Date date, std::optional<std::chrono::year_month> delivery) {
    if (!delivery) return true;
    const auto ymd = date.Ymd();
    const std::chrono::year_month month = ymd.year() / ymd.month();
    return month <= *delivery &&
           month >= *delivery - std::chrono::years{kMaxYearsListedBeforeDelivery};
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    char chunk[65536];
    std::size_t total = 0;
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        total += static_cast<std::size_t>(in.gcount());
        if (total > kMaxFileBytes) return false;
        buffer.write(chunk, in.gcount());
    }
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void ReportFileError(Shell& shell, const std::string& path) {
    shell.Message("A file error has occurred.  Please try again." + path);
}

}  // namespace

std::optional<std::chrono::year_month> DeliveryMonthOf(const Session& s, std::string_view path) {
    constexpr std::string_view kExtension = ".PRN";
    if (path.size() < kExtension.size() + 3 || !path.ends_with(kExtension)) return std::nullopt;
    const std::string_view code = path.substr(path.size() - kExtension.size() - 3, 3);
    const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    if (!digit(code[0]) || !digit(code[1])) return std::nullopt;
    const int year = 1900 + (code[0] - '0') * 10 + (code[1] - '0');
    for (unsigned m = 1; m <= 12; ++m) {
        if (s.gtMonth[m].sCode == code.substr(2))
            return std::chrono::year{year} / std::chrono::month{m};
    }
    return std::nullopt;
}

std::string ContractFileName(const Session& s, int yy, int month) {
    std::string prefix = s.Commodity().sSymbol;
    while (prefix.size() < 5) prefix += '_';
    char year[8];
    std::snprintf(year, sizeof year, "%02d", ((yy % 100) + 100) % 100);
    return prefix + year + s.gtMonth[static_cast<size_t>(month)].sCode + ".PRN";
}

LoadResult LoadContractData(Session& s, Shell& shell, const std::string& path) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        ReportFileError(shell, path);
        return LoadResult::ProgramEnds;
    }
    return LoadContractText(s, shell, path, std::move(text));
}

LoadResult LoadContractText(Session& s, Shell& shell, const std::string& path, std::string text) {
    FieldReader reader(std::move(text));
    const int c = s.giContract;
    const int divisor = s.Commodity().iPriceDivisor;

    std::string header[8];
    for (auto& field : header) field = reader.Next().value_or("");
    if (header[0] != "DATE" || header[7] != "TOTOI") {
        shell.Message(path + ": Data file in wrong format.");
        return LoadResult::Skipped;
    }

    const auto delivery = DeliveryMonthOf(s, path);
    int n = 0;
    auto& quotes = s.gtPrice[static_cast<size_t>(c)];
    while (!reader.AtEnd()) {
        ++n;
        if (n > MAX_QUOTES) {
            shell.Message(path + ": Too much data in file.");
            return LoadResult::Skipped;
        }
        std::optional<std::string> f[8];
        for (auto& field : f) field = reader.Next();
        for (const auto& field : f) {
            if (!field) {  // the last record ends early
                ReportFileError(shell, path);
                return LoadResult::ProgramEnds;
            }
        }
        const auto date = ParseQuoteDate(*f[0]);
        const auto open = ParsePrice(*f[1], divisor), high = ParsePrice(*f[2], divisor);
        const auto low = ParsePrice(*f[3], divisor), close = ParsePrice(*f[4], divisor);
        const auto cash = ParsePrice(*f[5], divisor);
        const auto volume = ParseLong(*f[6]), interest = ParseLong(*f[7]);
        if (!date || !open || !high || !low || !close || !cash || !volume || !interest) {
            ReportFileError(shell, path);
            return LoadResult::ProgramEnds;
        }
        // One record per trading day in date order: a weekend date or a date out of order would
        // let a day step stop on a day that never comes, after charging its interest; and every
        // record within the contract's listing.
        if (!date->IsWeekday() || (n > 1 && *date <= quotes[static_cast<size_t>(n - 1)].vDate) ||
            !WithinListing(*date, delivery)) {
            ReportFileError(shell, path);
            return LoadResult::ProgramEnds;
        }
        quotes[static_cast<size_t>(n)] =
            tPrice{*date, *open, *high, *low, *close, *cash, *interest, *volume};
    }
    if (n == 0) {
        // A header without quotes leaves nothing to trade or show.
        shell.Message(path + ": Data file holds no quotes.");
        return LoadResult::Skipped;
    }
    s.gvContractFirst[static_cast<size_t>(c)] = MakeThisMonday(quotes[1].vDate);
    s.gvContractLast[static_cast<size_t>(c)] = quotes[static_cast<size_t>(n)].vDate;
    s.giContractDays[static_cast<size_t>(c)] = n;
    const double span =
        s.gvContractLast[static_cast<size_t>(c)] - s.gvContractFirst[static_cast<size_t>(c)];
    s.giContractWeeks[static_cast<size_t>(c)] = static_cast<int>(std::floor(span / 7.0)) + 1;
    SetContractScrollRange(s, shell);
    return LoadResult::Loaded;
}

std::vector<CatalogEntryName> CatalogFileNames(const Session& s) {
    std::vector<CatalogEntryName> names;
    int yy = s.gvDateBegin.Year() - 1900;
    const int last = yy + (s.giCommodity == WHEAT ? 2 : 1);
    int m = s.Commodity().iStartMonth;
    while (yy <= last) {
        names.push_back({ContractFileName(s, yy, m), yy, m});
        if (++m > 12) {
            m = 1;
            ++yy;
        }
    }
    return names;
}

bool CatalogAvailableContracts(Session& s, Shell& shell) {
    shell.SetBusy(true);
    shell.ShowLoadingMessage("Please wait...loading contract data.");
    auto finish = [&] {
        shell.HideLoadingMessage();
        shell.SetBusy(false);
    };
    s.giContracts = 0;
    std::string lastName;
    for (const auto& [name, yy, m] : CatalogFileNames(s)) {
        lastName = name;
        const std::string path = s.gsDataPath + name;
        if (!FileExists(path)) continue;
        if (s.giContracts >= MAX_CONTRACTS) {
            finish();
            shell.Message("A file error has occurred." + lastName);
            return false;
        }
        const int index = s.giContracts;
        tContract& entry = s.gtContract[static_cast<size_t>(index)];
        entry = tContract{};
        entry.sFile = path;
        const tMonth& month = s.gtMonth[static_cast<size_t>(m)];
        entry.sSymbol = s.Commodity().sSymbol + month.sCode + std::to_string(yy % 10);
        char two[8];
        std::snprintf(two, sizeof two, "%02d", yy % 100);
        entry.sDescription = month.sName.substr(0, 3) + " " + two;
        s.giContract = index;
        const LoadResult result = LoadContractData(s, shell, path);
        if (result == LoadResult::ProgramEnds) {
            finish();
            return false;
        }
        // A contract whose file was faulty has no dates to trade or show: leave it out.
        if (result == LoadResult::Loaded) {
            shell.ContractSelectorAdd(entry.sDescription, index);
            s.giContracts = index + 1;
        } else {
            entry = tContract{};
            s.giContractDays[static_cast<size_t>(index)] = 0;
        }
    }
    if (s.giContracts == 0) {
        finish();
        shell.Message(
            "FarmRisk has encountered a problem while loading contract data.  Please Try Again.");
        return false;
    }
    if (s.giContracts < 3) {  // the third entry is the one displayed first
        finish();
        shell.Message("A file error has occurred." + lastName);
        return false;
    }
    shell.ContractSelectorSelect(2);
    ChangeContract(s, shell, 2);
    finish();
    return true;
}
