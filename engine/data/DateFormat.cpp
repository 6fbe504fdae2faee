/*
 * Turns dates into text and back. On the way out, FormatDate maps a single letter or an empty
 * format to a fixed pattern, and Custom, where the writers end up, walks the pattern one run of
 * equal characters at a time. On the way in, small readers share a position that moves along the
 * text and fill a Fields record, which Build turns into a DateTime. A bad pattern throws
 * FormatException, while bad text gives an empty result.
 */
#include "engine/data/DateFormat.h"

#include "engine/data/FormatException.h"
#include "engine/data/TextParse.h"

namespace engine {
namespace {

constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;

// Pads but never cuts: 7 at width 2 gives "07", 2024 at width 2 stays "2024".
void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// Sub-second ticks, 7 digits.
int64_t Fraction(const DateTime& date) {
    return date.Ticks() % kTicksPerSecond;
}

std::string Custom(const DateTime& date, std::string_view format) {
    std::string out;
    int year = date.Year(), month = date.Month(), day = date.Day(), hour = date.Hour();
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        auto tooLong = [&](std::size_t max) {
            if (run > max)
                throw FormatException("date format '" + std::string(format) + "': '" +
                                      std::string(run, c) + "' is not supported");
        };
        switch (c) {
            // The year 2005 gives "5" for y, "05" for yy, "2005" for yyyy and "02005" for yyyyy;
            // only the two short forms drop the century.
            case 'y':
                if (run == 1)
                    AppendPadded(out, year % 100, 1);
                else if (run == 2)
                    AppendPadded(out, year % 100, 2);
                else
                    AppendPadded(out, year, static_cast<int>(run));
                break;
            case 'M':
                tooLong(2);
                AppendPadded(out, month, static_cast<int>(run));
                break;
            case 'd':
                tooLong(2);
                AppendPadded(out, day, static_cast<int>(run));
                break;
            case 'H':
                tooLong(2);
                AppendPadded(out, hour, static_cast<int>(run));
                break;
            case 'h':
                tooLong(2);
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, static_cast<int>(run));
                break;
            case 'm':
                tooLong(2);
                AppendPadded(out, date.Minute(), static_cast<int>(run));
                break;
            case 's':
                tooLong(2);
                AppendPadded(out, date.Second(), static_cast<int>(run));
                break;
            case 'f':
            case 'F': {
                tooLong(7);
                std::string digits;
                AppendPadded(digits, Fraction(date), 7);
                // Cut, not rounded: a fraction of 1290000 ticks gives "129" for fff and "12" for
                // ff.
                digits.resize(run);
                // FFF of 1200000 ticks leaves "12". When the kept digits are all 0 nothing is
                // found, npos + 1 wraps to 0 and the whole text is erased.
                if (c == 'F') digits.erase(digits.find_last_not_of('0') + 1);
                // A point right before an empty F run goes too.
                if (digits.empty() && c == 'F' && !out.empty() && out.back() == '.') out.pop_back();
                out += digits;
                break;
            }
            case 't':
                tooLong(2);
                out += hour < 12 ? (run == 1 ? "A" : "AM") : (run == 1 ? "P" : "PM");
                break;
            case 'z':
            // A lone g never gets here through FormatDate, which takes it as the short date and
            // time.
            case 'K':
            case 'g':
                throw FormatException("date format '" + std::string(format) + "': '" +
                                      std::string(1, c) + "' (time zone or era) is not supported");
            case '\'':
            case '"': {
                std::size_t close = format.find(c, i + 1);
                if (close == std::string_view::npos)
                    throw FormatException("date format '" + std::string(format) +
                                          "' has an open quote");
                out.append(format.substr(i + 1, close - i - 1));
                // Moves past the closing quote instead of by the run, which counted repeated
                // quotes; an empty pair therefore adds nothing.
                i = close + 1;
                continue;
            }
            case '\\':
                if (i + 1 == format.size())
                    throw FormatException("date format '" + std::string(format) +
                                          "' ends with an escape");
                // The escaped character is copied as it is, so an escaped d gives the letter and
                // not the day.
                out.push_back(format[i + 1]);
                i += 2;
                continue;
            case '%':  // marks a one-letter custom pattern ("%d")
                i += 1;
                continue;
            default:
                // Other characters stand for themselves, ':' and '/' included, whatever the
                // locale.
                out.append(run, c);
        }
        i += run;
    }
    return out;
}

// Reads 1..max digits (at least min) at text[pos].
std::optional<int> Digits(std::string_view text, std::size_t& pos, int min, int max) {
    int value = 0, count = 0;
    while (pos < text.size() && count < max && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos++] - '0');
        ++count;
    }
    // On failure pos stays where the digits ended, so callers give up rather than try another
    // form.
    if (count < min) return std::nullopt;
    return value;
}

bool Take(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;  // ticks
};

// H:mm[:ss[.fffffff]] with `lenient` allowing one-digit fields; false when malformed.
bool ReadTime(std::string_view text, std::size_t& pos, Fields& f, bool lenient, bool needSeconds) {
    int min = lenient ? 1 : 2;
    auto h = Digits(text, pos, min, 2);
    if (!h || !Take(text, pos, ':')) return false;
    auto m = Digits(text, pos, min, 2);
    if (!m) return false;
    f.hour = *h;
    f.minute = *m;
    // Without a second colon the time ends at the minutes, which only the round-trip reader
    // refuses.
    if (!Take(text, pos, ':')) return !needSeconds;
    auto s = Digits(text, pos, min, 2);
    if (!s) return false;
    f.second = *s;
    if (Take(text, pos, '.')) {
        std::size_t start = pos;
        auto frac = Digits(text, pos, 1, 7);
        if (!frac) return false;
        int64_t ticks = *frac;
        // Scales the digits up to ticks: ".25" reads 25 from two digits and multiplies five times,
        // giving 2500000. An eighth digit stays unread and then fails the caller's check for the
        // end of the text.
        for (std::size_t n = pos - start; n < 7; ++n) ticks *= 10;
        f.fraction = ticks;
    }
    return true;
}

// The readers check digit counts, not ranges, so a month of 13 gets this far; a std::out_of_range
// from DateTime becomes an empty result.
std::optional<DateTime> Build(const Fields& f) {
    try {
        DateTime d(f.year, f.month, f.day, f.hour, f.minute, f.second);
        return DateTime::FromTicks(d.Ticks() + f.fraction);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// yyyy-MM-dd at pos.
bool ReadIsoDate(std::string_view text, std::size_t& pos, Fields& f) {
    auto y = Digits(text, pos, 4, 4);
    if (!y || !Take(text, pos, '-')) return false;
    auto m = Digits(text, pos, 2, 2);
    if (!m || !Take(text, pos, '-')) return false;
    auto d = Digits(text, pos, 2, 2);
    if (!d) return false;
    f.year = *y;
    f.month = *m;
    f.day = *d;
    return true;
}

}  // namespace

std::string FormatInvariant(const DateTime& date) {
    return Custom(date, "MM/dd/yyyy HH:mm:ss");
}

std::string FormatRoundTrip(const DateTime& date) {
    return Custom(date, "yyyy-MM-dd'T'HH:mm:ss.fffffff");
}

std::optional<DateTime> TryParseInvariantDate(std::string_view text) {
    text = Trim(text);
    Fields f;
    std::size_t pos = 0;
    // A dash after four characters picks the year-first form; a month-first date has a digit or a
    // slash there.
    bool iso = text.size() > 4 && text[4] == '-';
    if (iso) {
        if (!ReadIsoDate(text, pos, f)) return std::nullopt;
    } else {
        auto m = Digits(text, pos, 1, 2);
        if (!m || !Take(text, pos, '/')) return std::nullopt;
        auto d = Digits(text, pos, 1, 2);
        if (!d || !Take(text, pos, '/')) return std::nullopt;
        auto y = Digits(text, pos, 4, 4);
        if (!y) return std::nullopt;
        f.month = *m;
        f.day = *d;
        f.year = *y;
    }
    // A date alone is complete and means midnight, as the time fields stay 0.
    if (pos < text.size()) {
        // T is accepted only after the year-first form; after either separator a time must follow.
        if (!Take(text, pos, ' ') && !(iso && Take(text, pos, 'T'))) return std::nullopt;
        if (!ReadTime(text, pos, f, true, false)) return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    return Build(f);
}

std::optional<DateTime> TryParseRoundTripDate(std::string_view text) {
    text = Trim(text);
    Fields f;
    std::size_t pos = 0;
    if (!ReadIsoDate(text, pos, f) || !Take(text, pos, 'T')) return std::nullopt;
    // Two-digit fields and seconds are required, and anything left over, such as a Z suffix, fails
    // the text.
    if (!ReadTime(text, pos, f, false, true) || pos != text.size()) return std::nullopt;
    return Build(f);
}

std::string FormatDate(const DateTime& date, std::string_view format) {
    // One character is a standard letter, so "d" gives the whole date while "%d" gives the day
    // alone, and a lone "H" throws though "%H" works.
    if (format.size() == 1) {
        switch (format[0]) {
            case 'd':
                return Custom(date, "MM/dd/yyyy");
            case 'g':
                return Custom(date, "MM/dd/yyyy HH:mm");
            case 'G':
                return FormatInvariant(date);
            case 'o':
            case 'O':
                return FormatRoundTrip(date);
            case 's':
                return Custom(date, "yyyy-MM-dd'T'HH:mm:ss");
            case 't':
                return Custom(date, "HH:mm");
            case 'T':
                return Custom(date, "HH:mm:ss");
            default:
                throw FormatException("date format '" + std::string(format) + "' is not supported");
        }
    }
    if (format.empty()) return FormatInvariant(date);
    return Custom(date, format);
}

}  // namespace engine
