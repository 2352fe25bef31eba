#pragma once
// Sequential input of comma-separated fields over a file's text held in one buffer: fields end at
// a comma or a line end, blanks around a field are dropped, and a field may be enclosed in double
// quotes. A field is a view into the text, which must outlive the reader. Plain numbers, nearly
// every field of a contract file, are read as they are found.

#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

// The common shape of a quote's number, read without floating point: up to 13 characters of
// digits with at most one decimal point between digits.
struct PlainDecimal {
    std::int64_t digits;  // the number times ten to the power of decimals
    int decimals;
    bool operator==(const PlainDecimal&) const = default;
};

// Plain values, not optionals: the loader reads a few of these per field, and a flag stored beside
// a value and then loaded with it costs more than the rest of the reading.
struct Field {
    std::string_view text;
    bool plain = false;  // the text is a plain number, whose value is in number
    PlainDecimal number{};
};

// False when the text is not a plain number.
bool ParsePlainDecimal(std::string_view text, PlainDecimal& number);

// The general reading of a number: an optional sign, digits and at most one decimal point, up to
// 40 characters. For a plain number it gives the nearest double of the same value.
std::optional<double> ParseDecimal(std::string_view text);

class FieldReader {
  public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    // True when only blanks and line ends remain.
    bool AtEnd() {
        if (pos_ < text_.size() && !IsSpaceOrEol(text_[pos_])) return false;
        SkipBlanksAndLineEnds();
        return pos_ >= text_.size();
    }
    // False when the text ends before the field or inside an unclosed quote.
    bool Next(Field& field) {
        // Blanks, and line ends left over from the previous record, come before a field.
        if (pos_ < text_.size() && IsSpaceOrEol(text_[pos_])) SkipBlanksAndLineEnds();
        return NextPlainWord(field) || NextGeneral(field);
    }

    // A whole line of N plain numbers of up to seven characters each, separated by commas, that
    // take accepts: the common record of a contract file. The line's commas and end are found in
    // one pass, so its fields are read side by side instead of each waiting for the end of the one
    // before. The numbers are those that N calls of Next would give, and the position moves past
    // the line end, which the next call of Next would pass over. False, with the position where it
    // was, for any other line (blanks, quotes, more places, more fields...), for a line take
    // refuses, and for the first and last characters of the text: the field-by-field reading takes
    // those.
    template <int N, class Take>
    bool NextPlainLine(Take&& take) {
        static_assert(N >= 1 && N <= 8);
        if constexpr (std::endian::native != std::endian::little) return false;
        // The line's 64 characters and one after them, and the eight before each field's end.
        if (pos_ < 8 || text_.size() - pos_ < 65) return false;
        const char* line = text_.data() + pos_;
        // Each field's digits, the point taken out, as eight characters behind '0's; converted
        // together once the line's shape is known to be plain.
        std::uint64_t words[8];
        int decimals[8];
        int start = 0;
        std::uint64_t stops;
        // The fields before the two counts, volume and open interest, whose lengths change from
        // day to day, are those whose shape is remembered.
        constexpr int kShaped = N > 2 ? N - 2 : N;
        if (shape_.fields == N && shape_.Fits(line, stops)) {
            // The line's digits stand where the last plain line's stood, and its other characters
            // are that line's: its first fields are read at the places remembered, the others
            // found as ever.
#pragma GCC unroll 8
            for (int k = 0; k < kShaped; ++k) {
                words[k] = shape_.Word(line, k);
                decimals[k] = shape_.decimals[k];
            }
            start = shape_.end + 1;
            stops &= ~shape_.upToEnd;
#pragma GCC unroll 8
            for (int k = kShaped; k < N; ++k) {
                if (!FieldAtNextStop(line, k + 1 == N, stops, start, words[k], decimals[k]))
                    return false;
            }
        } else {
            stops = StopsOf(line);
            int ends[8];
            // Unrolled, each field's tests are branches of their own, which follow that field's
            // shape.
#pragma GCC unroll 8
            for (int k = 0; k < N; ++k) {
                if (!FieldAtNextStop(line, k + 1 == N, stops, start, words[k], decimals[k]))
                    return false;
                ends[k] = start - 1;
            }
            shape_.Remember<kShaped>(line, N, ends, decimals);
        }
        std::int64_t digits[8];
        EightDigitsOfEach<N>(words, digits);
        PlainDecimal numbers[N];
        for (int k = 0; k < N; ++k) numbers[k] = PlainDecimal{digits[k], decimals[k]};
        if (!take(static_cast<const PlainDecimal(&)[N]>(numbers))) return false;
        // Past the line end, which the next field's reading would pass over.
        pos_ += static_cast<std::size_t>(start) + (line[start - 1] == '\r' && line[start] == '\n');
        return true;
    }

  private:
    static bool IsEol(char c) {
        return c == '\r' || c == '\n';
    }
    static bool IsSpaceOrEol(char c) {
        return c == ' ' || c == '\t' || IsEol(c);
    }

    // The field from start to the next of the stops, which must be a comma, or the line end for
    // the last: its word and decimals, and start moved past its stop. False when it is not plain.
    static bool FieldAtNextStop(const char* line, bool last, std::uint64_t& stops, int& start,
                                std::uint64_t& word, int& decimals) {
        const int stop = std::countr_zero(stops);
        stops &= stops - 1;
        if (stop == 64 || !(last ? IsEol(line[stop]) : line[stop] == ',') ||
            !PlainWordEndingAt(line + stop, stop - start, word, decimals))
            return false;
        start = stop + 1;
        return true;
    }

    // Eight characters at a time, the first in the lowest byte: a plain number of up to seven
    // characters ending at a comma or a line end is found and converted without a branch per
    // character. False leaves the position where it was.
    bool NextPlainWord(Field& field) {
        if constexpr (std::endian::native != std::endian::little) return false;
        if (text_.size() - pos_ < 8) return false;
        std::uint64_t w;
        std::memcpy(&w, text_.data() + pos_, sizeof w);
        int end = FirstNonDigit(w);
        int point = 8;
        if (end < 8 && ((w >> (8 * end)) & 0xFF) == '.') {
            point = end;
            end = FirstNonDigit((w & ~(0xFFull << (8 * point))) | (0x30ull << (8 * point)));
        }
        if (end == 0 || end == 8 || point == 0 || point + 1 == end) return false;
        const char stop = text_[pos_ + static_cast<std::size_t>(end)];
        if (stop != ',' && !IsEol(stop)) return false;
        if (point == 8) {
            field.number = PlainDecimal{DigitsOf(w, 0, end), 0};
        } else {
            const int decimals = end - point - 1;
            field.number = PlainDecimal{
                DigitsOf(w, 0, point) * kPowersOfTen[decimals] + DigitsOf(w, point + 1, decimals),
                decimals};
        }
        field.plain = true;
        field.text = text_.substr(pos_, static_cast<std::size_t>(end));
        pos_ += static_cast<std::size_t>(end) + (stop == ',' ? 1 : 0);
        return true;
    }

    static constexpr std::uint64_t kEachByte = 0x0101010101010101;
    static constexpr std::int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

    // The position of the first byte that is not a digit, or 8. The bytes before it are digits,
    // which carry nothing into it, so its test is exact.
    static int FirstNonDigit(std::uint64_t w) {
        const std::uint64_t flags =
            ((w + 0x46 * kEachByte) | (w - 0x30 * kEachByte)) & (0x80 * kEachByte);
        return flags == 0 ? 8 : std::countr_zero(flags) / 8;
    }

    // The value of the k digits (1 to 7) from byte a on: they are moved to the top of the word
    // behind '0's and the eight digits are combined pairwise.
    static std::int64_t DigitsOf(std::uint64_t w, int a, int k) {
        return EightDigits(((w >> (8 * a)) << (8 * (8 - k))) | ((0x30 * kEachByte) >> (8 * k)));
    }
    // The eight digits of v, the first in the lowest byte, combined pairwise.
    static std::int64_t EightDigits(std::uint64_t v) {
        v = ((v & 0x0F0F0F0F0F0F0F0F) * 2561) >> 8;
        v = ((v & 0x00FF00FF00FF00FF) * 6553601) >> 16;
        return static_cast<std::int64_t>(((v & 0x0000FFFF0000FFFF) * 42949672960001) >> 32);
    }

    static constexpr std::uint64_t kHighBits = 0x80 * kEachByte;
    static constexpr std::uint64_t kZeros = 0x30 * kEachByte;
    // The top n bytes of a word.
    static constexpr std::uint64_t kTopBytes[9] = {0,
                                                   0xFF00000000000000,
                                                   0xFFFF000000000000,
                                                   0xFFFFFF0000000000,
                                                   0xFFFFFFFF00000000,
                                                   0xFFFFFFFFFF000000,
                                                   0xFFFFFFFFFFFF0000,
                                                   0xFFFFFFFFFFFFFF00,
                                                   0xFFFFFFFFFFFFFFFF};

    // Bit i set where the line's character i is below '.': the commas and line ends, and any
    // other character (a blank, a quote, a sign) that stops the line's reading as a field would.
    // Characters from 0x80 up count as below with SSE2, as letters without: neither is in a field
    // the line's reading takes.
    static std::uint64_t StopsOf(const char* line) {
        std::uint64_t stops = 0;
#if defined(__SSE2__)
        const __m128i point = _mm_set1_epi8('.');
        for (int i = 0; i < 4; ++i) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16 * i));
            const auto bits =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(chunk, point)));
            stops |= std::uint64_t{bits} << (16 * i);
        }
#else
        for (int i = 0; i < 8; ++i) {
            std::uint64_t w;
            std::memcpy(&w, line + 8 * i, sizeof w);
            // With the high bits cleared first, no sum carries into the next byte.
            const std::uint64_t below = ~(w | ((w & ~kHighBits) + (0x80 - '.') * kEachByte));
            stops |= ((((below & kHighBits) >> 7) * 0x0102040810204080) >> 56) << (8 * i);
        }
#endif
        return stops;
    }

    // 0x80 in each byte that is not a digit, each byte tested on its own.
    static std::uint64_t NonDigits(std::uint64_t w) {
        const std::uint64_t low = w & ~kHighBits;
        const std::uint64_t atLeastZero = low + (0x80 - '0') * kEachByte;
        const std::uint64_t pastNine = low + (0x80 - '9' - 1) * kEachByte;
        return (w | pastNine | ~atLeastZero) & kHighBits;
    }

    // The length characters before end, of which eight can be read: a plain number of one to
    // seven characters, with at most one decimal point and a digit on either side of it. The
    // characters are read as the top bytes of a word behind '0's, the last digit in the top byte;
    // the word given back has the point taken out, its digits ready for EightDigits.
    static bool PlainWordEndingAt(const char* end, int length, std::uint64_t& word, int& decimals) {
        if (length < 1 || length > 7) return false;
        std::uint64_t w;
        std::memcpy(&w, end - 8, sizeof w);
        const std::uint64_t field = kTopBytes[length];
        w = (w & field) | (kZeros & ~field);
        const std::uint64_t others = NonDigits(w);
        if (others == 0) {
            word = w;
            decimals = 0;
            return true;
        }
        const int point = std::countr_zero(others) / 8;
        if ((others & (others - 1)) != 0 || ((w >> (8 * point)) & 0xFF) != '.' ||
            point <= 8 - length || point == 7)
            return false;
        // The digits before the point moved up over it, behind one more '0'.
        const std::uint64_t below = ~kTopBytes[8 - point];
        word = (w & ~below & ~(0xFFull << (8 * point))) | ((w & below) << 8) | '0';
        decimals = 7 - point;
        return true;
    }
    // The values of the first N words of eight digits each. With SSE2 two words go through each
    // step side by side: digit pairs, then fours, then eights, every value exact in its lane.
    template <int N>
    static void EightDigitsOfEach(const std::uint64_t (&words)[8], std::int64_t (&digits)[8]) {
#if defined(__SSE2__)
        constexpr int kPairs = (N + 1) / 2;
        const __m128i nibbles = _mm_set1_epi16(0x0F0F);
        const __m128i lowBytes = _mm_set1_epi16(0x00FF);
        const __m128i ten = _mm_set1_epi16(10);
        const __m128i hundred = _mm_set1_epi32(0x00010064);  // 100 for the first of each two
        const __m128i tenThousand = _mm_set1_epi32(0x00012710);
        __m128i fours[4];
#pragma GCC unroll 4
        for (int i = 0; i < kPairs; ++i) {
            const std::uint64_t second = 2 * i + 1 < N ? words[2 * i + 1] : kZeros;
            const __m128i x = _mm_and_si128(_mm_set_epi64x(static_cast<long long>(second),
                                                           static_cast<long long>(words[2 * i])),
                                            nibbles);
            // In each 16-bit lane the first digit times ten plus the second: below 100, so the
            // second digit's share of the product, in the upper byte, is masked away.
            const __m128i pairs = _mm_and_si128(
                _mm_add_epi16(_mm_mullo_epi16(x, ten), _mm_srli_epi16(x, 8)), lowBytes);
            fours[i] = _mm_madd_epi16(pairs, hundred);
        }
        std::int32_t values[8];
#pragma GCC unroll 2
        for (int i = 0; i < (kPairs + 1) / 2; ++i) {
            const __m128i second = 2 * i + 1 < kPairs ? fours[2 * i + 1] : _mm_setzero_si128();
            const __m128i eights =
                _mm_madd_epi16(_mm_packs_epi32(fours[2 * i], second), tenThousand);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(values + 4 * i), eights);
        }
        for (int k = 0; k < N; ++k) digits[k] = values[k];
#else
        for (int k = 0; k < N; ++k) digits[k] = EightDigits(words[k]);
#endif
    }

    // The shape of the last line read in one piece: its characters with every digit made '0',
    // and where each field ends and its point stands. The lines of a contract file mostly repeat
    // their shape (prices with the same places, counts of the same length), and a line of the
    // same shape is read as that one was, the shape tested for the whole line at once instead of
    // each field on its own.
    struct LineShape {
        int fields = 0;  // the line's fields; none remembered
        int end = 0;     // the place of the stop after the last field remembered
        std::uint64_t upToEnd = 0;
        int ends[8] = {};
        int decimals[8] = {};
        // Each field's eight characters before its end become its word: the digits after the
        // point stay (high), those before it move up over it (low), '0's fill the rest.
        std::uint64_t high[8] = {}, low[8] = {}, fill[8] = {};
#if defined(__SSE2__)
        __m128i pattern[4] = {};

        // The 64 characters from line, each digit made '0' and every other character kept.
        static void PatternOf(const char* line, __m128i (&pattern)[4]) {
            const __m128i zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9);
            const __m128i nibble = _mm_set1_epi8(0x0F);
            for (int i = 0; i < 4; ++i) {
                const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16 * i));
                const __m128i d = _mm_sub_epi8(c, zero);
                const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(d, nine), d);
                pattern[i] = _mm_andnot_si128(_mm_and_si128(digit, nibble), c);
            }
        }

        // Whether the line's characters up to the remembered fields' end are of the shape
        // remembered; with the line's stops, as StopsOf finds them.
        bool Fits(const char* line, std::uint64_t& stops) const {
            const __m128i zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9);
            const __m128i nibble = _mm_set1_epi8(0x0F), point = _mm_set1_epi8('.');
            std::uint64_t same = 0;
            stops = 0;
            for (int i = 0; i < 4; ++i) {
                const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16 * i));
                const __m128i d = _mm_sub_epi8(c, zero);
                const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(d, nine), d);
                const __m128i mine = _mm_andnot_si128(_mm_and_si128(digit, nibble), c);
                const auto bits =
                    static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(mine, pattern[i])));
                same |= std::uint64_t{bits} << (16 * i);
                const auto below =
                    static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(c, point)));
                stops |= std::uint64_t{below} << (16 * i);
            }
            return (~same & upToEnd) == 0;
        }
#else
        bool Fits(const char*, std::uint64_t&) const {
            return false;
        }
#endif

        std::uint64_t Word(const char* line, int k) const {
            std::uint64_t w;
            std::memcpy(&w, line + ends[k] - 8, sizeof w);
            return (w & high[k]) | ((w & low[k]) << 8) | fill[k];
        }

        // A plain line of lineFields fields, read field by field: the first N fields' ends and
        // decimals as found.
        template <int N>
        void Remember(const char* line, int lineFields, const int (&fieldEnds)[8],
                      const int (&places)[8]) {
#if defined(__SSE2__)
            PatternOf(line, pattern);
            fields = lineFields;
            end = fieldEnds[N - 1];
            upToEnd = end == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (end + 1)) - 1;
            for (int k = 0; k < N; ++k) {
                const int length = fieldEnds[k] - (k == 0 ? -1 : fieldEnds[k - 1]) - 1;
                const std::uint64_t field = kTopBytes[length];
                ends[k] = fieldEnds[k];
                decimals[k] = places[k];
                if (places[k] == 0) {
                    high[k] = field;
                    low[k] = 0;
                    fill[k] = kZeros & ~field;
                } else {
                    const int point = 7 - places[k];
                    const std::uint64_t below = ~kTopBytes[8 - point];
                    high[k] = field & ~below & ~(0xFFull << (8 * point));
                    low[k] = field & below;
                    fill[k] = ((kZeros & ~field) << 8) | '0';
                }
            }
#else
            (void)line, (void)lineFields, (void)fieldEnds, (void)places;
#endif
        }
    };

    bool NextGeneral(Field& field);
    void SkipBlanksAndLineEnds();

    std::string_view text_;
    std::size_t pos_ = 0;
    LineShape shape_;
};
