/*
 * Exercises composite patterns such as "{0:D3}": the number formats, alignment, brace escapes, the
 * limit on the result's length and the rounding helpers. Format throws FormatException for a bad
 * pattern or a result that is too long. FormatSafe turns the same failures into a logged warning
 * and returns the pattern unchanged. LogCapture must exist before the calls whose warnings a test
 * counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Format.h"
#include "engine/data/NumberFormat.h"

namespace engine {
namespace {

enum class Fruit { Apple = 1, Pear = 2 };
// Named enums print their name and give their number only for "D". Unnamed has no such table, so
// it prints as its number, 4.
ENGINE_ENUM_NAMES(Fruit, Apple, Pear)
enum class Unnamed { A = 4 };

TEST(Format, GamePatterns) {
    EXPECT_EQ(Format("START_LEVEL_{0:D3}", 1), "START_LEVEL_001");
    EXPECT_EQ(Format("LOG_LEVEL_{0:D3}_{1}", 12, "tap"), "LOG_LEVEL_012_tap");
    EXPECT_EQ(Format("<color=#{0:X2}{1:X2}{2:X2}>{3}</color>", 255, 127, 0, "Hi"),
              "<color=#FF7F00>Hi</color>");
    // 12.5 is a tie and goes away from zero to 13; rounding to even would print 12.
    EXPECT_EQ(Format("Loading... {0:0}%", 12.5f), "Loading... 13%");
    EXPECT_EQ(Format("Loading... {0:0}%", 100.0f), "Loading... 100%");
    EXPECT_EQ(Format("{0}/{1}", 3, 10), "3/10");
    EXPECT_EQ(Format("{0}. {1}", 1, std::string("put_the_cup")), "1. put_the_cup");
    EXPECT_EQ(Format("until {0:yyyy-MM-dd HH:mm}", DateTime(2024, 3, 5, 7, 8, 9)),
              "until 2024-03-05 07:08");
}

struct Case {
    const char* pattern;
    FormatArg arg;
    const char* expected;
};

TEST(Format, NumberFormats) {
    // D counts digits without the sign, so -7 becomes "-007". X shows a negative at the width of
    // its type: eight F's for an int, sixteen for a long long. A value that rounds to zero loses
    // its minus, as -0.4 does. In custom patterns a trailing comma divides by 1000, so 12345 gives
    // "12", and % multiplies by 100, so 0.256 gives "26%". The double nearest 1.005 lies just
    // below it, yet "F2" gives "1.01".
    const Case cases[] = {
        {"{0:D3}", 7, "007"},
        {"{0:D3}", -7, "-007"},
        {"{0:D2}", 12345, "12345"},
        {"{0:d}", 0, "0"},
        {"{0:X2}", 10, "0A"},
        {"{0:x}", 255, "ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:X}", -1LL, "FFFFFFFFFFFFFFFF"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N}", 1234.5, "1,234.50"},
        {"{0:N0}", 2.5, "3"},
        {"{0:N0}", -2.5, "-3"},
        {"{0:N2}", 0.125, "0.13"},
        {"{0:N0}", -0.4, "0"},
        {"{0:F1}", 2.25, "2.3"},
        {"{0:F2}", 1, "1.00"},
        {"{0:F0}", 0.5f, "1"},
        {"{0:F3}", 0.1f, "0.100"},
        {"{0:F2}", 999.999, "1000.00"},
        {"{0:F2}", 1.005, "1.01"},  // rounds the text the value reads as
        {"{0:0}", 0.5f, "1"},
        {"{0:0}", 99.5f, "100"},
        {"{0:0}", 0.4f, "0"},
        {"{0:0}", -1.5, "-2"},
        {"{0:0.0}", 2.25f, "2.3"},
        {"{0:0.0}", 2.0, "2.0"},
        {"{0:00}", 5, "05"},
        {"{0:#}", 0, ""},
        {"{0:#.##}", 1.5, "1.5"},
        {"{0:0.##}", 3, "3"},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,##0.00}", -1234.567, "-1,234.57"},
        {"{0:0%}", 0.256, "26%"},
        {"{0:0,}", 12345, "12"},
        {"{0:'#'0}", 5, "#5"},
        {"{0:\\#0 pts}", 5, "#5 pts"},
        {"{0:000-0000}", 5551234, "555-1234"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 0.1, "0.1"},
        {"{0}", 1.0f, "1"},
        {"{0}", 1e20, "1E+20"},
        {"{0}", 1e-5, "1E-05"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", -2.5e-7f, "-2.5E-07"},
        {"{0}", std::nan(""), "NaN"},
        {"{0}", -std::numeric_limits<double>::infinity(), "-Infinity"},
        {"{0}", std::numeric_limits<int>::min(), "-2147483648"},
        {"{0}", std::size_t{42}, "42"},
        {"{0}", true, "True"},
        {"{0}", 'a', "a"},
        {"{0:D3}", "text ignores formats", "text ignores formats"},
        {"{0}", Fruit::Pear, "Pear"},
        {"{0:D}", Fruit::Pear, "2"},
        {"{0}", Unnamed::A, "4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatArgs(c.pattern, std::span<const FormatArg>(&c.arg, 1)), c.expected)
            << c.pattern;
}

TEST(Format, AlignmentAndEscapes) {
    // The width is a minimum: a positive one pads on the left, a negative one on the right, and
    // longer text is kept whole, as "long" is below.
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(Format("[{0,3}]", "é"), "[  é]");  // counted in code points, not bytes
    EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
    // Spaces around the index and the width are ignored. The number format runs first and gives
    // "07", which is then padded on the right to four characters.
    EXPECT_EQ(Format("[{0 , -4 :D2}]", 7), "[07  ]");
    EXPECT_EQ(Format("{{0}} is {0}", 1), "{0} is 1");
    EXPECT_EQ(Format("a}}b{{"), "a}b{");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
}

TEST(Format, MalformedPatternsThrow) {
    const char* bad[] = {"{0",      "{x}",    "{1}",      "}",        "{0:D3",  "{0,}",
                         "{0,x}",   "{}",     "{-1}",     "{0:E2}",   "{0:D3}", "{0:X2}",
                         "{0:0;0}", "{0:'0}", "{0:D100}", "{9999999}"};
    // The only argument is the double 1.5. So "{1}" fails for lack of a second argument, and
    // "{0:D3}" and "{0:X2}", valid for integers, fail because of the argument's type.
    for (const char* pattern : bad) EXPECT_THROW(Format(pattern, 1.5), FormatException) << pattern;
}

TEST(Format, TheResultOfOnePatternStopsAt64KB) {
    std::string wide;
    // Expanded in full this would be 400 times 999999 characters, about 400 million, from a
    // pattern of only 4000 bytes.
    for (int i = 0; i < 400; ++i) wide += "{0,999999}";
    const std::string long40k(40 * 1024, 'a');
    struct Case {
        std::string pattern;
        std::size_t length;  // 0: too long
    } cases[] = {
        {wide, 0},
        {"{0,65536}", 65536},
        {"{0,-65536}", 65536},
        {"{0,65537}", 0},
        {"x{0,65536}", 0},
        {"{1}", 40 * 1024},
        {"{1}{1}", 0},
        {std::string(65536, 'z'), 65536},
        {std::string(65537, 'z'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.substr(0, 40));
        if (c.length) {
            // Argument 0 is empty, so "{0,65536}" is pure padding that exactly reaches the limit,
            // and one "x" in front goes over it. Argument 1 has 40960 bytes: it fits once, but
            // twice makes 81920.
            EXPECT_EQ(Format(c.pattern, "", long40k).size(), c.length);
            continue;
        }
        try {
            Format(c.pattern, "", long40k);
            ADD_FAILURE() << "no error";
        } catch (const FormatException& e) {
            // The text is checked as well, because a pattern refused as malformed would throw the
            // same type.
            EXPECT_NE(std::string(e.what()).find("longer than 65536 bytes"), std::string::npos);
        }
    }
    LogCapture log;
    EXPECT_EQ(FormatSafe(wide, 1), wide);
    EXPECT_EQ(log.Count(LogLevel::Warning, "longer than"), 1);
}

TEST(Format, SafeFormatGivesThePatternAndWarns) {
    LogCapture log;
    EXPECT_EQ(FormatSafe("Level {0}", 3), "Level 3");
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(FormatSafe("Hi {1}", "x"), "Hi {1}");
    EXPECT_EQ(FormatSafe("Hi {0", "x"), "Hi {0");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Hi {1}"), 1);
    // One warning for each of the two failed patterns; the call that succeeded logged nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(Format, RoundingHelpers) {
    const double values[] = {2.5, 3.5, -2.5, -3.5, 2.4999, 0.5, -0.5, 1e300};
    // The three arrays are matched by index. Only ties tell the helpers apart: 2.5 gives 2 or 3,
    // while 3.5 gives 4 in both. 1e300 fits no integer type, so rounding by way of an integer
    // would fail here. Since -0.0 equals 0, the sign of a zero result is not checked.
    const double even[] = {2, 4, -2, -4, 2, 0, -0.0, 1e300};
    const double away[] = {3, 4, -3, -4, 2, 1, -1, 1e300};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(RoundHalfToEven(values[i]), even[i]) << values[i];
        EXPECT_EQ(RoundHalfAwayFromZero(values[i]), away[i]) << values[i];
    }
}

}  // namespace
}  // namespace engine
