#include "core/loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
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
bool CountOf(const PlainDecimal& number, long& count) {
    count = static_cast<long>(number.digits);
    return number.decimals == 0 && number.digits <= kMaxContractCount;
}
bool ReadCount(const Field& field, long& count) {
    if (field.plain && field.number.decimals == 0) return CountOf(field.number, count);
    const auto value = ParseDecimal(field.text);
    if (!value || *value < 0) return false;
    const double rounded = std::nearbyint(*value);
    count = static_cast<long>(std::min(rounded, static_cast<double>(kMaxContractCount)));
    return rounded <= static_cast<double>(kMaxContractCount);
}

// The dates are of one century, in which every fourth year is a leap year but 1900: its day
// numbers are counted here directly rather than through the calendar's general conversion, which
// cost as much as reading the rest of the record. 1 January 1900 was a Monday.
constexpr unsigned kDaysBeforeMonth[13] = {0,   0,   31,  59,  90,  120, 151,
                                           181, 212, 243, 273, 304, 334};
constexpr unsigned kDaysInMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr long kDays1900To1970 = 70 * 365 + 17;

// yymmdd of the nineteen-hundreds, six digits with no leading zero.
inline bool QuoteDateOf(std::int64_t n, Date& date) {
    if (n < 100000 || n > 999999) return false;
    const auto u = static_cast<unsigned>(n);
    const unsigned yy = u / 10000, mm = u / 100 % 100, dd = u % 100;
    if (mm < 1 || mm > 12) return false;
    const bool leap = yy % 4 == 0;  // yy is at least 10: 1900 never comes here
    if (dd < 1 || dd > kDaysInMonth[mm] + (leap && mm == 2 ? 1u : 0u)) return false;
    const unsigned days1900 =
        365 * yy + (yy - 1) / 4 + kDaysBeforeMonth[mm] + (leap && mm > 2 ? 1 : 0) + dd - 1;
    date = Date(static_cast<double>(static_cast<long>(days1900) - kDays1900To1970));
    return true;
}
inline bool QuoteDateOf(const PlainDecimal& number, Date& date) {
    return number.decimals == 0 && QuoteDateOf(number.digits, date);
}

// Each month of the century, by year and month: the day number of its first day and, bit by day
// of the month, its weekdays. A quote's date is then one look-up for both its tests, that the day
// is in the month and is a trading weekday, where the day's own counting took a division by seven
// and the month's lengths.
struct MonthOfCentury {
    unsigned days1900 = 0;  // the day before the first, counted from 1 January 1900
    std::uint32_t weekdays = 0;
};
constexpr auto kMonthsOfCentury = [] {
    std::array<std::array<MonthOfCentury, 13>, 100> months{};
    for (unsigned yy = 10; yy < 100; ++yy) {
        const bool leap = yy % 4 == 0;
        for (unsigned mm = 1; mm <= 12; ++mm) {
            MonthOfCentury& month = months[yy][mm];
            month.days1900 =
                365 * yy + (yy - 1) / 4 + kDaysBeforeMonth[mm] + (leap && mm > 2 ? 1 : 0) - 1;
            const unsigned length = kDaysInMonth[mm] + (leap && mm == 2 ? 1u : 0u);
            for (unsigned dd = 1; dd <= length; ++dd) {
                if ((month.days1900 + dd) % 7 < 5) month.weekdays |= std::uint32_t{1} << dd;
            }
        }
    }
    return months;
}();

// The month of the last quote's date that was looked up: a file's next quote is mostly of the same
// month, and its day is then the difference of the two dates, with no division.
struct QuoteMonth {
    std::int64_t first = -100;  // the month's yymm00; at first none, so far below every date
    const MonthOfCentury* month = nullptr;
};

// A quote's date that QuoteDateOf reads, when it is a weekday; false for any other date, which
// QuoteDateOf and IsWeekday then judge.
inline bool QuoteWeekdayOf(const PlainDecimal& number, QuoteMonth& last, Date& date) {
    if (number.decimals != 0) return false;
    // The day of the month last looked up, from 0 to 31, for a date of that month.
    auto dd = static_cast<std::uint64_t>(number.digits - last.first);
    if (dd > 31) {
        if (number.digits < 100000 || number.digits > 999999) return false;
        const auto u = static_cast<unsigned>(number.digits);
        const unsigned yy = u / 10000, mmdd = u - yy * 10000, mm = mmdd / 100;
        if (mm > 12) return false;
        dd = mmdd - mm * 100;
        last = {number.digits - static_cast<std::int64_t>(dd), &kMonthsOfCentury[yy][mm]};
        if (dd > 31) return false;
    }
    const MonthOfCentury& month = *last.month;
    if ((month.weekdays >> dd & 1) == 0) return false;  // month 0 has no days
    date = Date(static_cast<double>(static_cast<long>(month.days1900 + dd) - kDays1900To1970));
    return true;
}

// Every quote's date is a whole day of the century.
bool IsWeekday(Date date) {
    const long days1900 = static_cast<long>(date.Serial()) + kDays1900To1970;
    return days1900 >= 0 && static_cast<unsigned long>(days1900) % 7 < 5;
}

bool ReadQuoteDate(const Field& field, Date& date) {
    if (field.plain && field.number.decimals == 0) return QuoteDateOf(field.number, date);
    const auto value = ParseDecimal(field.text);
    if (!value || *value != std::floor(*value) || *value < 0 || *value > 999999) return false;
    return QuoteDateOf(static_cast<std::int64_t>(*value), date);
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

    // False for a price beyond the bound, and for one with more places than the currency keeps.
    bool operator()(const PlainDecimal& number, Currency& price) const {
        const int shift = divisorPower_ >= 0 ? 4 - number.decimals - divisorPower_ : -1;
        if (shift < 0) return false;
        const std::int64_t ticks = number.digits * kPowersOfTen[shift];
        price = Currency::FromTicks(ticks);
        return ticks <= kMaxQuoteDollars * Currency::kScale;
    }

    bool operator()(const Field& field, Currency& price) const {
        if (field.plain && divisorPower_ >= 0 && field.number.decimals <= 4 - divisorPower_)
            return (*this)(field.number, price);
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

constexpr int kRecordFields = 8;

// The common record, a line of eight plain numbers each within its field's bounds and dated on
// a weekday, read in one piece. False, with nothing read, for any other: the field-by-field reading
// below takes it, and gives it the same values or finds its fault.
bool ReadCommonRecord(FieldReader& reader, const PriceReader& readPrice, QuoteMonth& month,
                      tPrice& q) {
    return reader.NextPlainLine<kRecordFields>([&](const PlainDecimal(&f)[kRecordFields]) {
        return QuoteWeekdayOf(f[0], month, q.vDate) && readPrice(f[1], q.cOpen) &&
               readPrice(f[2], q.cHigh) && readPrice(f[3], q.cLow) && readPrice(f[4], q.cClose) &&
               readPrice(f[5], q.cCash) && CountOf(f[6], q.lVolume) &&
               CountOf(f[7], q.lOpenInterest);
    });
}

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

// An open file, closed when it goes; -1 for none.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

// A buffer for the files of a catalogue, grown to the largest and never cleared: each file's bytes
// are read over whatever the last one left.
class FileBuffer {
  public:
    // Room for size bytes, the first kept of them kept.
    char* Reserve(std::size_t size, std::size_t kept = 0) {
        if (size > capacity_) {
            auto larger = std::make_unique_for_overwrite<char[]>(size);
            if (kept > 0) std::memcpy(larger.get(), data_.get(), kept);
            data_ = std::move(larger);
            capacity_ = size;
        }
        return data_.get();
    }

  private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
};

// The file's bytes in the buffer: a regular file up to the size it has, anything else in growing
// chunks up to the limit.
std::optional<std::string_view> ReadWholeFile(const FileHandle& file, FileBuffer& buffer,
                                              const struct stat* known = nullptr) {
    struct stat st {};
    if (known) {
        st = *known;
    } else if (file.fd() < 0 || ::fstat(file.fd(), &st) != 0) {
        return std::nullopt;
    }
    const bool regular = S_ISREG(st.st_mode);
    std::size_t capacity = regular ? static_cast<std::size_t>(st.st_size) : 64 * 1024;
    if (capacity > kMaxFileBytes) return std::nullopt;
    char* data = buffer.Reserve(capacity);
    std::size_t total = 0;
    for (;;) {
        if (total == capacity) {
            if (regular) break;
            if (capacity > kMaxFileBytes) return std::nullopt;
            capacity = std::min(capacity * 2, kMaxFileBytes + 1);
            data = buffer.Reserve(capacity, total);
        }
        const ssize_t got = ::read(file.fd(), data + total, capacity - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    return std::string_view(data, total);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The catalogue's directory, opened once: each name is then looked up in it, one step, where its
// whole path would be walked directory by directory. -1 when it cannot be opened; the names are
// then looked up by their paths.
class CatalogueDirectory {
  public:
    // The directory of the paths gsDataPath + name.
    explicit CatalogueDirectory(const std::string& dataPath) {
        const std::string path = dataPath + "x";
        const std::size_t slash = path.rfind('/');
        const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
        fd_.Reset(::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }

    // Whether the catalogue's file of that name is there, opened when it is, with its status:
    // one open instead of a look before it. A file there that cannot be opened is left without a
    // descriptor, a file error when it is read. Anything but a regular file is not there, and its
    // opening waits for no writer.
    // absent tells a name the opened directory does not hold at all.
    bool OpenIfThere(const std::string& path, FileHandle& file, struct stat& st,
                     bool& absent) const {
        constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        const std::size_t slash = path.rfind('/');
        const char* name = path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
        file.Reset(fd_.fd() >= 0 ? ::openat(fd_.fd(), name, kFlags) : ::open(path.c_str(), kFlags));
        absent = file.fd() < 0 && errno == ENOENT && fd_.fd() >= 0;
        if (file.fd() < 0) return errno != ENOENT && errno != ENOTDIR && FileExists(path);
        if (::fstat(file.fd(), &st) != 0) {
            file.Reset(-1);  // there, and unreadable
            return true;
        }
        return S_ISREG(st.st_mode);
    }

    int fd() const { return fd_.fd(); }

  private:
    FileHandle fd_;
};

// The names a thread's catalogues found missing from their data directory (the months with no
// contract), while the directory stays as it was then: adding, removing or renaming a name in a
// directory moves its modification and change times, so while they are as they were the names
// missing then are missing still and need not be tried. Only a directory last modified well before
// the look is trusted, so that no later change can fall in the same tick of the file system's
// clock and leave its modification time as it was; the change time, which no one sets, catches a
// modification time set back. Each thread keeps its own, for the seasons the strategy
// sweep loads side by side.
class MissingNames {
  public:
    // Begins a catalogue in the opened directory, forgetting the names when it has changed.
    void Begin(int directory) {
        struct stat now {};
        if (directory < 0 || ::fstat(directory, &now) != 0) {
            trusted_ = false;
            names_.clear();
            return;
        }
        if (!SameDirectory(now, stamp_)) names_.clear();
        stamp_ = now;
        timespec clock{};
        ::clock_gettime(CLOCK_REALTIME, &clock);
        trusted_ = now.st_mtim.tv_sec < clock.tv_sec - kSettledSeconds;
        if (!trusted_) names_.clear();
    }
    // name is a name in the directory, as the catalogue's path ends.
    bool KnownMissing(std::string_view name) const {
        return trusted_ && names_.find(name) != names_.end();
    }
    // A name the directory's opening did not find: kept when the directory holds no entry of that
    // name at all, not even a link to a file that may yet come.
    void Missing(int directory, std::string_view name) {
        struct stat st {};
        const std::string entry(name);
        if (trusted_ && ::fstatat(directory, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
            errno == ENOENT)
            names_.insert(entry);
    }

  private:
    // Longer than the coarsest file time (two seconds on FAT) and any tick of the clock.
    static constexpr long kSettledSeconds = 10;

    static bool SameDirectory(const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino &&
               a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
               a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
    }

    struct stat stamp_ {};
    bool trusted_ = false;
    std::set<std::string, std::less<>> names_;
};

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

namespace {

LoadResult LoadOpenedFile(Session& s, Shell& shell, const std::string& path, const FileHandle& file,
                          FileBuffer& buffer, const struct stat* known = nullptr) {
    const auto text = ReadWholeFile(file, buffer, known);
    if (!text) {
        ReportFileError(shell, path);
        return LoadResult::ProgramEnds;
    }
    return LoadContractText(s, shell, path, *text);
}

}  // namespace

LoadResult LoadContractData(Session& s, Shell& shell, const std::string& path) {
    FileBuffer buffer;
    return LoadOpenedFile(s, shell, path, FileHandle(::open(path.c_str(), O_RDONLY | O_CLOEXEC)),
                          buffer);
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
    QuoteMonth month;
    while (!reader.AtEnd()) {
        ++n;
        if (n > MAX_QUOTES) {
            shell.Message(path + ": Too much data in file.");
            return LoadResult::Skipped;
        }
        tPrice q;
        const bool common = ReadCommonRecord(reader, readPrice, month, q);
        if (!common && !ReadRecord(reader, readPrice, q)) {
            ReportFileError(shell, path);
            return LoadResult::ProgramEnds;
        }
        // One record per trading day in date order: a weekend date or a date out of order would
        // let a day step stop on a day that never comes, after charging its interest; and every
        // record within the contract's listing.
        if ((!common && !IsWeekday(q.vDate)) ||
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
    FileBuffer buffer;
    FileHandle file;
    struct stat st {};
    const CatalogueDirectory directory(s.gsDataPath);
    thread_local MissingNames missing;
    missing.Begin(directory.fd());
    for (const auto& [name, yy, m] : CatalogFileNames(s)) {
        lastName = name;
        const std::string path = s.gsDataPath + name;
        const std::string_view entryName = std::string_view(path).substr(path.rfind('/') + 1);
        if (missing.KnownMissing(entryName)) continue;
        bool absent = false;
        if (!directory.OpenIfThere(path, file, st, absent)) {
            if (absent) missing.Missing(directory.fd(), entryName);
            continue;
        }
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
        const LoadResult result =
            LoadOpenedFile(s, shell, path, file, buffer, file.fd() >= 0 ? &st : nullptr);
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
