/*
 * Turns integers and floating-point values into text under a format string: a letter with an
 * optional precision, or a custom digit pattern. The public functions deal with hex, NaN and
 * infinity themselves and otherwise go through Decimal, a digit string with a point position, so
 * that rounding and scaling work on decimal digits. FormatDecimal then chooses between the
 * standard forms and Custom. The sign stays apart from the digits until Signed adds it, which has
 * to come after rounding, because a value rounded to zero loses it.
 */
#include "engine/data/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/data/FormatException.h"

namespace engine {
namespace {

// A number as decimal digits: value = 0.d1d2d3... x 10^point. No leading or trailing zeros in
// `digits`; zero has none.
struct Decimal {
    bool negative = false;
    std::string digits;
    // May lie outside the digits: 12.5 is "125" with point 2, 500 is "5" with point 3, and 0.005
    // is "5" with point -2.
    int point = 0;

    bool IsZero() const { return digits.empty(); }

    // Restores the form the other methods count on after digits have changed. Each leading zero
    // dropped moves the point down by one, while trailing zeros go without touching it: "0050"
    // with point 4 becomes "5" with point 2, still 50.
    void Normalize() {
        std::size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos) {
            digits.clear();
            point = 0;
            return;
        }
        digits.erase(0, lead);
        point -= static_cast<int>(lead);
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    // Keeps `decimals` digits after the point, a dropped half going away from zero.
    void RoundTo(int decimals) {
        // The number of leading digits that survive. For 2.675 to two decimals it is 1 + 2 = 3, so
        // the fourth digit, a 5, decides and "267" becomes "268".
        long keep = static_cast<long>(point) + decimals;
        if (keep >= static_cast<long>(digits.size())) return;
        // The first digit lies more than one place beyond the last kept one, so the value is below
        // a tenth of that place and cannot round up. A keep of exactly 0 goes on, since 0.5 to no
        // decimals must still become 1.
        if (keep < 0) {
            digits.clear();
            return;
        }
        bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            // The carry ran through every kept digit, or none was kept. 9.99 to one decimal goes
            // from "99" to "00", then "100" with point 2, which Normalize cuts to "1": the value
            // 10.
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            } else {
                ++digits[i - 1];
            }
        }
        Normalize();
    }

    // Digits before the point, without leading zeros ("" for a value below 1).
    std::string IntegerDigits() const {
        if (point <= 0) return "";
        std::string s = digits.substr(0, std::min<std::size_t>(digits.size(), point));
        // Puts back the trailing zeros that Normalize dropped: "5" with point 3 gives "500".
        s.append(static_cast<std::size_t>(point) - s.size(), '0');
        return s;
    }

    // The first `count` digits after the point.
    std::string FractionDigits(int count) const {
        std::string s;
        for (int i = 0; i < count; ++i) {
            // Negative for the zeros between the point and the first digit, and past the end for
            // zeros after the last one; both print as '0'. 0.005 to three places reads positions
            // -2, -1 and 0, giving "005".
            long at = static_cast<long>(point) + i;
            s.push_back(at >= 0 && at < static_cast<long>(digits.size())
                            ? digits[static_cast<std::size_t>(at)]
                            : '0');
        }
        return s;
    }
};

Decimal FromUnsigned(uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    d.Normalize();
    return d;
}

// Takes the shortest digits that read back as the same value. A float has to be printed as a
// float: widened to double, 0.1f would bring digits that belong only to the wider type. The value
// must be finite, since the parsing below relies on an exponent being there.
Decimal FromFloating(double value, bool single) {
    char buf[64];
    auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value),
                                    std::chars_format::scientific)
                    : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    Decimal d;
    if (!text.empty() && text[0] == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // from_chars takes a minus sign but not a plus, so the plus has to go first.
    if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    // Scientific form has one digit before its point and Decimal has none, hence the one more:
    // 1234.5 prints as 1.2345e+03 and becomes "12345" with point 4.
    d.point = exponent + 1;
    d.Normalize();
    return d;
}

void Group(std::string& integerDigits) {
    // Works from the right, so the positions still to come are not shifted by the commas already
    // put in: 1234567 gets one at 4, then at 1, giving 1,234,567.
    for (long at = static_cast<long>(integerDigits.size()) - 3; at > 0; at -= 3)
        integerDigits.insert(static_cast<std::size_t>(at), 1, ',');
}

// Expects the Decimal as rounded, not as given: -0.004 to two decimals has no digits left and
// prints 0.00 without a sign.
std::string Signed(const Decimal& d, std::string body) {
    return d.negative && !d.IsZero() ? "-" + body : body;
}

struct Standard {
    char letter = 0;  // as written; 0 when the format is custom
    // Stays -1 when the format names no precision, so that each letter can apply its own default.
    int precision = -1;
};

// One letter and up to two digits is a standard format; anything else is custom.
Standard ParseStandard(std::string_view format) {
    Standard s;
    if (format.empty()) return s;
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return s;
    std::string_view rest = format.substr(1);
    for (char d : rest)
        if (d < '0' || d > '9') return s;
    // Reached only when everything after the letter is a digit, so F100 throws here while a letter
    // followed by other text has already gone back as custom.
    if (rest.size() > 2)
        throw FormatException("precision of format '" + std::string(format) + "' is above 99");
    s.letter = c;
    if (!rest.empty()) std::from_chars(rest.data(), rest.data() + rest.size(), s.precision);
    return s;
}

// Takes its own copy of the Decimal because rounding changes it. Under N2, 1234.5 becomes
// 1,234.50; a value below 1 has no integer digits and gets a single 0.
std::string FixedPoint(Decimal d, int decimals, bool grouped) {
    d.RoundTo(decimals);
    std::string integer = d.IntegerDigits();
    if (integer.empty()) integer = "0";
    if (grouped) Group(integer);
    if (decimals > 0) integer += "." + d.FractionDigits(decimals);
    return Signed(d, integer);
}

[[noreturn]] void Unsupported(std::string_view format, const char* why) {
    throw FormatException("format '" + std::string(format) + "' " + why);
}

// --- custom patterns ---------------------------------------------------------------------

struct Token {
    // Percent both scales the value and prints, so it carries its text as a literal does. A comma
    // never prints from its token; it only switches on grouping or scaling.
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
    std::string text;  // for literals
};

std::vector<Token> Tokenize(std::string_view format) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        switch (c) {
            case '0':
                tokens.push_back({Token::Zero, {}});
                break;
            case '#':
                tokens.push_back({Token::Hash, {}});
                break;
            case '.':
                tokens.push_back({Token::Point, {}});
                break;
            case ',':
                tokens.push_back({Token::Comma, {}});
                break;
            case '%':
                tokens.push_back({Token::Percent, "%"});
                break;
            case ';':
                // Does not return, so control cannot fall into the next case.
                Unsupported(format, "has sections (';'), which are not supported");
            case '\\':
                if (++i == format.size()) Unsupported(format, "ends with an escape");
                tokens.push_back({Token::Literal, std::string(1, format[i])});
                break;
            case '\'':
            case '"': {
                // Only the same kind of quote closes the text, so one kind may stand inside the
                // other. Everything between them is literal, digits and points included.
                std::size_t close = format.find(c, i + 1);
                if (close == std::string_view::npos) Unsupported(format, "has an open quote");
                tokens.push_back(
                    {Token::Literal, std::string(format.substr(i + 1, close - i - 1))});
                i = close;
                break;
            }
            default:
                tokens.push_back({Token::Literal, std::string(1, c)});
        }
    }
    return tokens;
}

bool IsPlaceholder(const Token& t) {
    return t.kind == Token::Zero || t.kind == Token::Hash;
}

// Reads the pattern twice: first to count what it asks for, then to lay the digits into it. For
// 1234.5 under #,##0.00 the counts are one integer digit at least, grouping on and exactly two
// decimals, and the result is 1,234.50.
std::string Custom(Decimal d, std::string_view format) {
    std::vector<Token> tokens = Tokenize(format);
    // Without a point this stays at the token count, so the whole pattern belongs to the integer
    // part and the fraction loop at the end does not run.
    std::size_t pointAt = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Token::Point) {
            pointAt = i;
            break;
        }

    // The integer part: grouping commas stand between placeholders; commas right before the
    // point (after the last placeholder) divide by a thousand each.
    int minInteger = 0, integerPlaceholders = 0, scale = 0;
    bool grouped = false, seenZero = false;
    std::size_t firstPlaceholder = pointAt, lastPlaceholder = pointAt;
    for (std::size_t i = 0; i < pointAt; ++i) {
        if (!IsPlaceholder(tokens[i])) continue;
        ++integerPlaceholders;
        seenZero = seenZero || tokens[i].kind == Token::Zero;
        // From the first 0 on, a # counts as well, so 0## asks for three digits and prints 5 as
        // 005.
        if (seenZero) ++minInteger;
        if (firstPlaceholder == pointAt) firstPlaceholder = i;
        lastPlaceholder = i;
    }
    for (std::size_t i = 0; i < pointAt; ++i) {
        if (tokens[i].kind != Token::Comma || integerPlaceholders == 0) continue;
        // Under #,##0,K the first comma groups and the second scales: 1234567 becomes 1234.567,
        // rounds to 1235 and prints as 1,235K.
        if (i > lastPlaceholder)
            ++scale;
        else if (i > firstPlaceholder)
            grouped = true;
    }
    int maxDecimals = 0, minDecimals = 0, percents = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Percent) ++percents;
        if (i > pointAt && IsPlaceholder(tokens[i])) {
            ++maxDecimals;
            // The last 0 after the point sets the least number of decimals, and a # beyond it is
            // optional: 1.5 under 0.0## keeps one decimal and prints 1.5.
            if (tokens[i].kind == Token::Zero) minDecimals = maxDecimals;
        }
    }

    // Scaling moves the point and leaves the digits exact: 0.256 under 0.0% goes from point 0 to 2
    // and prints 25.6%. It must come before rounding, which counts decimals of the scaled value.
    // Zero keeps point 0, as a positive point would make IntegerDigits write extra zeros.
    if (!d.IsZero()) d.point += 2 * percents - 3 * scale;
    d.RoundTo(maxDecimals);
    std::string integer = d.IntegerDigits();
    if (static_cast<int>(integer.size()) < minInteger)
        integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
    std::string fraction = d.FractionDigits(maxDecimals);
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0')
        fraction.pop_back();
    bool anyPlaceholder = false;
    for (auto& t : tokens) anyPlaceholder = anyPlaceholder || IsPlaceholder(t);

    // Integer digits fill the placeholders from the right; the leftmost placeholder takes all
    // the digits left over.
    std::string reversed;
    long next = static_cast<long>(integer.size()) - 1;  // next digit to place
    int position = 0;                                   // of that digit, from the units
    auto placeDigit = [&] {
        // The output is built from right to left, so a comma goes in before every digit that
        // starts a new group of three, counted from the units.
        if (grouped && position > 0 && position % 3 == 0) reversed.push_back(',');
        reversed.push_back(integer[static_cast<std::size_t>(next--)]);
        ++position;
    };
    int placeholdersLeft = integerPlaceholders;
    // A pattern such as .00 has no place for integer digits, so they are put directly before the
    // point: 12.5 gives 12.50. A pattern of literals alone shows no digits.
    if (integerPlaceholders == 0 && anyPlaceholder)
        while (next >= 0) placeDigit();
    for (std::size_t i = pointAt; i-- > 0;) {
        const Token& t = tokens[i];
        if (IsPlaceholder(t)) {
            if (--placeholdersLeft == 0)
                while (next >= 0) placeDigit();
            else if (next >= 0)
                placeDigit();
        } else if (t.kind == Token::Literal || t.kind == Token::Percent) {
            // Added backwards because the whole string is turned around at the end, which puts the
            // literal's bytes in order again.
            reversed.append(t.text.rbegin(), t.text.rend());
        }
    }
    std::string out(reversed.rbegin(), reversed.rend());

    std::size_t fractionUsed = 0;
    for (std::size_t i = pointAt; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i == pointAt) {
            // The point depends on the decimals left after trimming, so 3 under 0.## prints as 3
            // with no point.
            if (!fraction.empty()) out.push_back('.');
        } else if (IsPlaceholder(t)) {
            if (fractionUsed < fraction.size()) out.push_back(fraction[fractionUsed++]);
        } else if (t.kind == Token::Literal || t.kind == Token::Percent) {
            out += t.text;
        }
    }
    return Signed(d, out);
}

std::string FormatDecimal(const Decimal& d, std::string_view format, bool isInteger) {
    Standard s = ParseStandard(format);
    if (s.letter == 0) return Custom(d, format);
    switch (s.letter) {
        case 'D':
        case 'd': {
            if (!isInteger) Unsupported(format, "needs an integer");
            std::string digits = d.IntegerDigits();
            if (digits.empty()) digits = "0";
            // The precision counts digits, not the sign: -42 under D5 gives -00042.
            if (static_cast<int>(digits.size()) < s.precision)
                digits.insert(0, static_cast<std::size_t>(s.precision) - digits.size(), '0');
            return Signed(d, digits);
        }
        case 'N':
        case 'n':
            return FixedPoint(d, s.precision < 0 ? 2 : s.precision, true);
        case 'F':
        case 'f':
            return FixedPoint(d, s.precision < 0 ? 2 : s.precision, false);
        case 'X':
        case 'x':
            // Integers with this letter are sent to Hex before FormatDecimal is called, so only
            // floating-point values arrive here.
            Unsupported(format, "needs an integer");
        default:
            Unsupported(format, "is not a known number format");
    }
}

std::string Hex(uint64_t bits, char letter, int precision) {
    const char* set = letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    // Runs at least once, so zero gives one digit. A precision of -1 adds no padding, while 255
    // under X4 gives 00FF.
    do {
        out.insert(out.begin(), set[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    if (static_cast<int>(out.size()) < precision)
        out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
    return out;
}

}  // namespace

std::string FormatInteger(int64_t value, int bits, std::string_view format) {
    Standard s = ParseStandard(format);
    if (s.letter == 'X' || s.letter == 'x') {
        uint64_t raw = static_cast<uint64_t>(value);
        // The value was sign-extended to 64 bits; without the mask a 32-bit -1 would print sixteen
        // F digits instead of eight.
        if (bits == 32) raw &= 0xFFFFFFFFull;
        return Hex(raw, s.letter, s.precision);
    }
    // Negated as unsigned, because the lowest int64_t has no positive counterpart in its own type
    // and negating it there would overflow.
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    Decimal d = FromUnsigned(magnitude, value < 0);
    if (format.empty()) return Signed(d, d.IsZero() ? "0" : d.IntegerDigits());
    return FormatDecimal(d, format, true);
}

std::string FormatUnsigned(uint64_t value, std::string_view format) {
    Standard s = ParseStandard(format);
    if (s.letter == 'X' || s.letter == 'x') return Hex(value, s.letter, s.precision);
    if (format.empty()) return std::to_string(value);
    return FormatDecimal(FromUnsigned(value, false), format, true);
}

std::string FormatFloating(double value, bool single, std::string_view format) {
    // NaN and the infinities have no digits to convert, so they leave here whatever the format is.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    Decimal d = FromFloating(value, single);
    if (!format.empty()) return FormatDecimal(d, format, false);
    if (d.IsZero()) return "0";
    // The shortest text; scientific below 1e-4 and from 1e15 on.
    int exponent = d.point - 1;
    if (exponent > -5 && exponent < 15) {
        // Exactly as many decimals as there are digits after the point, so FixedPoint has nothing
        // to round: 0.0001 is "1" with point -3 and gets four.
        int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
        return FixedPoint(d, decimals, false);
    }
    std::string body(1, d.digits[0]);
    if (d.digits.size() > 1) body += "." + d.digits.substr(1);
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    // The exponent has at least two digits: 0.00001 prints as 1E-05.
    if (e.size() < 2) e.insert(0, "0");
    return Signed(d, body + (exponent < 0 ? "E-" : "E+") + e);
}

double RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff > 0.5) return floor + 1.0;
    if (diff < 0.5) return floor;
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. It holds below zero
    // too: -2.5 has the floor -3, which is odd, so the result is -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

double RoundHalfAwayFromZero(double value) {
    // Differs from RoundHalfToEven only on exact halves: 2.5 gives 3 and -2.5 gives -3.
    return std::round(value);
}

}  // namespace engine
