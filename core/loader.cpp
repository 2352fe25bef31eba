#include "core/loader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "core/field_reader.h"
#include "core/graph.h"
#include "core/session_state.h"
#include "core/shell.h"

namespace {

// A contract file is a few tens of kilobytes; anything far beyond that is not a contract file.
constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

constexpr std::int64_t kPowersOfTen[] = {
    1,        10,        100,        1000,        10000,        100000,       1000000,
    10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000};

// Each reading below stores its value and answers whether the field held one: a quote's eight
// fields are read in a tight loop where optionals would cost more than the reading.

// Volumes and open interest count contracts.
bool ReadCount(const Field& field, long& count) {
    if (field.plain && field.number.decimals == 0) {
        count = static_cast<long>(field.number.digits);
        return field.number.digits <= kMaxContractCount;
    }
    const auto value = ParseDecimal(field.text);
    if (!value || *value < 0) return false;
    const double rounded = std::nearbyint(*value);
    count = static_cast<long>(std::min(rounded, static_cast<double>(kMaxContractCount)));
    return rounded <= static_cast<double>(kMaxContractCount);
}

// yymmdd of the nineteen-hundreds.
bool ReadQuoteDate(const Field& field, Date& date) {
    int n = 0;
    if (field.plain && field.number.decimals == 0 && field.text.size() == 6) {
        n = static_cast<int>(field.number.digits);
    } else {
        const auto value = ParseDecimal(field.text);
        if (!value || *value != std::floor(*value) || *value < 0 || *value > 999999) return false;
        n = static_cast<int>(*value);
    }
    if (n < 100000) return false;
    const int yy = n / 10000, mm = (n / 100) % 100, dd = n % 100;
    const std::chrono::year_month_day ymd{std::chrono::year{1900 + yy},
                                          std::chrono::month{static_cast<unsigned>(mm)},
                                          std::chrono::day{static_cast<unsigned>(dd)}};
    if (!ymd.ok()) return false;
    date = Date::FromYmd(ymd);
    return true;
}

// Prices in the file's unit (cents for grain) become dollars: ten-thousandths are the price's
// digits shifted by the decimals, the divisor's power of ten and the currency's four places.
class PriceReader {
  public:
    explicit PriceReader(int divisor) : divisor_(divisor) {
        for (int p = 0; p <= 4; ++p) {
            if (kPowersOfTen[p] == divisor) divisorPower_ = p;
        }
    }

    bool operator()(const Field& field, Currency& price) const {
        const int shift =
            field.plain && divisorPower_ >= 0 ? 4 - field.number.decimals - divisorPower_ : -1;
        if (shift >= 0) {
            const std::int64_t ticks = field.number.digits * kPowersOfTen[shift];
            price = Currency::FromTicks(ticks);
            return ticks <= kMaxQuoteDollars * Currency::kScale;
        }
        // More places than the currency keeps: rounded as the general reading rounds.
        const auto value = ParseDecimal(field.text);
        if (!value || *value < 0 || *value / divisor_ > static_cast<double>(kMaxQuoteDollars))
            return false;
        const auto rounded = Currency::TryFromDouble(*value / divisor_);
        if (rounded) price = *rounded;
        return rounded.has_value();
    }

  private:
    int divisor_;
    int divisorPower_ = -1;  // the divisor as a power of ten, when it is one
};

// One record's eight fields, in the file's order, into q; false at the first field that is missing
// (the last record ends early) or unreadable.
bool ReadRecord(FieldReader& reader, const PriceReader& readPrice, tPrice& q) {
    Field f;
    if (!reader.Next(f) || !ReadQuoteDate(f, q.vDate)) return false;
    for (Currency* price : {&q.cOpen, &q.cHigh, &q.cLow, &q.cClose, &q.cCash}) {
        if (!reader.Next(f) || !readPrice(f, *price)) return false;
    }
    for (long* count : {&q.lVolume, &q.lOpenInterest}) {
        if (!reader.Next(f) || !ReadCount(f, *count)) return false;
    }
    return true;
}

// A contract trades from its listing, a few years ahead, to its last trading day inside the
// delivery month: a record dated after that month would keep the contract from ever expiring.
struct Listing {
    Date first, last;
    bool Holds(Date d) const { return first <= d && d <= last; }
};
Listing ListingOf(std::optional<std::chrono::year_month> delivery) {
    using namespace std::chrono;
    if (!delivery)
        return {Date::FromYmd(1900y / January / 1), Date::FromYmd(1999y / December / 31)};
    const year_month earliest = *delivery - years{kMaxYearsListedBeforeDelivery};
    return {Date::FromYmd(earliest / 1), Date::FromYmd(*delivery / last)};
}

// The file's bytes in one buffer: a regular file in one read of its size, anything else in
// growing chunks up to the limit.
bool ReadWholeFile(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    struct stat st {};
    const bool regular = ::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
    std::size_t capacity = regular ? static_cast<std::size_t>(st.st_size) : 64 * 1024;
    bool ok = capacity <= kMaxFileBytes;
    std::size_t total = 0;
    while (ok) {
        out.resize(capacity);
        total += std::fread(out.data() + total, 1, capacity - total, f);
        if (std::ferror(f)) {
            ok = false;
        } else if (total < capacity || regular) {
            break;
        } else if (capacity > kMaxFileBytes) {
            ok = false;
        } else {
            capacity = std::min(capacity * 2, kMaxFileBytes + 1);
        }
    }
    std::fclose(f);
    out.resize(total);
    return ok;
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
    return LoadContractText(s, shell, path, text);
}

LoadResult LoadContractText(Session& s, Shell& shell, const std::string& path,
                            std::string_view text) {
    FieldReader reader(text);
    const int c = s.giContract;
    const PriceReader readPrice(s.Commodity().iPriceDivisor);

    Field header[8];
    for (auto& field : header) {
        if (!reader.Next(field)) field = {};
    }
    if (header[0].text != "DATE" || header[7].text != "TOTOI") {
        shell.Message(path + ": Data file in wrong format.");
        return LoadResult::Skipped;
    }

    const Listing listing = ListingOf(DeliveryMonthOf(s, path));
    int n = 0;
    auto& quotes = s.gtPrice[static_cast<size_t>(c)];
    while (!reader.AtEnd()) {
        ++n;
        if (n > MAX_QUOTES) {
            shell.Message(path + ": Too much data in file.");
            return LoadResult::Skipped;
        }
        tPrice q;
        if (!ReadRecord(reader, readPrice, q)) {
            ReportFileError(shell, path);
            return LoadResult::ProgramEnds;
        }
        // One record per trading day in date order: a weekend date or a date out of order would
        // let a day step stop on a day that never comes, after charging its interest; and every
        // record within the contract's listing.
        if (!q.vDate.IsWeekday() ||
            (n > 1 && q.vDate <= quotes[static_cast<size_t>(n - 1)].vDate) ||
            !listing.Holds(q.vDate)) {
            ReportFileError(shell, path);
            return LoadResult::ProgramEnds;
        }
        quotes[static_cast<size_t>(n)] = q;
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
