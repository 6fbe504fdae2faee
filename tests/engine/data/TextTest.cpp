/*
 * Checks the text helpers on UTF-8 input: case conversion and case-blind comparison, then the
 * parsers for integers, booleans and floating point, then splitting and trimming. The parsers hand
 * back an optional, so a rejected text is an empty result and a good one is compared directly with
 * its value. Most tests pair accepted forms with a list of near misses, so loosening a parser
 * shows up as a failure on the text printed beside it.
 */
#include <gtest/gtest.h>

#include "engine/data/TextCase.h"
#include "engine/data/TextParse.h"

namespace engine {
namespace {

TEST(TextCase, AnyScript) {
    // ß has no single capital code point in the simple mapping, so it stays as it is, while ǆ is
    // one code point and becomes Ǆ.
    EXPECT_EQ(ToUpper("straße ñandú истина ǆ"), "STRAßE ÑANDÚ ИСТИНА Ǆ");
    EXPECT_EQ(ToLower("ÇA VA? ИСТИНА"), "ça va? истина");
    // One code point to one: no final sigma.
    EXPECT_EQ(ToLower("ΟΔΥΣΣΕΥΣ"), "οδυσσευσ");
    EXPECT_EQ(ToUpper("日本語 abc"), "日本語 ABC");
    // Bytes that are not UTF-8 pass through untouched.
    EXPECT_EQ(ToUpper(std::string("a\xff"
                                  "b")),
              std::string("A\xff"
                          "B"));
}

TEST(TextCase, TitleCase) {
    // A word starts after a space, hyphen or underscore, but not after an apostrophe or a digit:
    // "o'neil's 3rd" keeps its inner letters small. The rest of a word is lowered, so CAR gives
    // Car. The digraph ǆ takes its title form ǅ here, not the capital Ǆ that ToUpper gives.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"the lost key", "The Lost Key"},
        {"o'neil's 3rd CAR", "O'neil's 3rd Car"},
        {"  two  spaces-and_dash", "  Two  Spaces-And_Dash"},
        {"ǆungla élan жизнь", "ǅungla Élan Жизнь"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ToTitleCase(c.text), c.expected) << c.text;
}

TEST(TextCase, CodePointsAndComparison) {
    EXPECT_EQ(ToUpperInvariant(U'a'), U'A');
    EXPECT_EQ(ToUpperInvariant(U'ж'), U'Ж');
    EXPECT_EQ(ToUpperInvariant(U'1'), U'1');
    EXPECT_EQ(ToLowerInvariant(U'Ω'), U'ω');
    EXPECT_TRUE(IsLowerCase(U'é'));
    EXPECT_FALSE(IsLowerCase(U'É'));
    // A character without case is not lower case, although lowering it changes nothing.
    EXPECT_FALSE(IsLowerCase(U'_'));
    EXPECT_TRUE(EqualsIgnoreCase("English", "eNGLISH"));
    EXPECT_TRUE(EqualsIgnoreCase("Meta Audience Network", "META audience network"));
    EXPECT_TRUE(EqualsIgnoreCase("Привет", "пРИВЕТ"));
    // A text that is a prefix of the other must not count as equal.
    EXPECT_FALSE(EqualsIgnoreCase("English", "Englis"));
    EXPECT_FALSE(EqualsIgnoreCase("a", "b"));
}

TEST(TextParse, Int32) {
    EXPECT_EQ(TryParseInt32("42"), 42);
    EXPECT_EQ(TryParseInt32("  -17\r\n"), -17);
    EXPECT_EQ(TryParseInt32("+8"), 8);
    EXPECT_EQ(TryParseInt32("2147483647"), 2147483647);
    // Written as a difference because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(TryParseInt32("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(TryParseInt32("007"), 7);
    // The values one past each limit must be refused, not wrapped. A sign needs digits directly
    // after it, and digits of other scripts do not count as digits.
    for (const char* bad : {"", " ", "2147483648", "-2147483649", "99999999999999999999", "1.0",
                            "1e3", "0x10", "- 1", "1 2", "+", "12a", "١٢"})
        EXPECT_FALSE(TryParseInt32(bad)) << bad;
}

TEST(TextParse, Bool) {
    EXPECT_EQ(TryParseBool("true"), true);
    EXPECT_EQ(TryParseBool(" FALSE\r"), false);
    EXPECT_EQ(TryParseBool("True"), true);
    // The whole trimmed text has to be the word: no numbers, short forms or trailing letters.
    for (const char* bad : {"", "1", "yes", "t", "truee", "tru e"})
        EXPECT_FALSE(TryParseBool(bad)) << bad;
}

TEST(TextParse, Float) {
    EXPECT_EQ(TryParseFloat("0.5"), 0.5f);
    EXPECT_EQ(TryParseFloat(" -1.25e2 "), -125.0f);
    EXPECT_EQ(TryParseFloat("+.5"), 0.5f);
    EXPECT_EQ(TryParseFloat("3."), 3.0f);
    EXPECT_EQ(TryParseFloat("0.1"), 0.1f);
    // Too small a value rounds to zero and is accepted, while 1e39 below is too large for a float
    // and is refused.
    EXPECT_EQ(TryParseFloat("1e-50"), 0.0f);
    // The largest finite float written out in full, so the range check must not cut off the limit
    // itself.
    EXPECT_EQ(TryParseFloat("340282346638528859811704183484516925440"), 3.40282347e38f);
    for (const char* bad : {"", ".", "1,5", "1 000", "1e", "1e+", "e5", "1e39", "-1e39", "NaN",
                            "inf", "0x1p3", "1.5f"})
        EXPECT_FALSE(TryParseFloat(bad)) << bad;
}

TEST(TextParse, SplitKeepsEmptyFieldsAndTrimIsUnicode) {
    // Three separators make four fields, including the empty one after the last comma.
    EXPECT_EQ(Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
    // Split does not trim, so the carriage return of a Windows line end stays on the last field.
    EXPECT_EQ(Split("L1,60,false,true\r", ','),
              (std::vector<std::string>{"L1", "60", "false", "true\r"}));
    EXPECT_EQ(Trim(" \t\r\n x y \u00a0\u3000"), "x y");
    EXPECT_EQ(Trim("   "), "");
    // The stray byte is not white space and is kept, while the space after it still goes.
    EXPECT_EQ(Trim("\xff "), "\xff");
}

}  // namespace
}  // namespace engine

TEST(InvariantParseTest, SixtyFourBitIntegersAndDoubles) {
    EXPECT_EQ(engine::TryParseInt64(" 45"), 45);
    EXPECT_EQ(engine::TryParseInt64("+7"), 7);
    // 2 to the power 32 needs more than 32 bits; TryParseInt32 must refuse the same text below.
    EXPECT_EQ(engine::TryParseInt64("4294967296"), 4294967296LL);
    EXPECT_EQ(engine::TryParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(engine::TryParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(engine::TryParseInt64("9223372036854775808"), std::nullopt) << "past 64 bits";
    EXPECT_EQ(engine::TryParseInt64(""), std::nullopt);
    EXPECT_EQ(engine::TryParseInt64("1.0"), std::nullopt);
    EXPECT_EQ(engine::TryParseInt32("4294967296"), std::nullopt);
    EXPECT_EQ(engine::TryParseInt32("-2147483648"), INT32_MIN);

    EXPECT_EQ(engine::TryParseDouble("1.0"), 1.0);
    EXPECT_EQ(engine::TryParseDouble(" 45"), 45.0);
    EXPECT_EQ(engine::TryParseDouble("+7"), 7.0);
    EXPECT_EQ(engine::TryParseDouble("0.1"), 0.1) << "read as a double, not through a float";
    // Far beyond the range of a float but within that of a double, whose limit is near 1.8e308;
    // 1e400 is past it.
    EXPECT_EQ(engine::TryParseDouble("1e300"), 1e300);
    EXPECT_EQ(engine::TryParseDouble("1e400"), std::nullopt);
    EXPECT_EQ(engine::TryParseDouble(""), std::nullopt);
    EXPECT_EQ(engine::TryParseDouble("1,5"), std::nullopt);
}
