/*
 * Pins down how dates become text and how text becomes dates again. The invariant form is written
 * in one fixed shape but read leniently, while the round-trip form is exact to the tick and read
 * strictly. Readers return an optional that is empty for bad text, whereas a bad pattern given to
 * FormatDate throws FormatException. Dates finer than a millisecond are built by adding ticks to a
 * whole second.
 */
#include <gtest/gtest.h>

#include "engine/data/DateFormat.h"
#include "engine/data/FormatException.h"

namespace engine {
namespace {

TEST(DateFormat, InvariantFormRoundTrips) {
    DateTime date(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(FormatInvariant(date), "03/05/2024 07:08:09");
    EXPECT_EQ(TryParseInvariantDate("03/05/2024 07:08:09"), date);
    // The fraction of a second is not written, so it does not come back.
    DateTime withMs(2024, 12, 31, 23, 59, 58, 750);
    EXPECT_EQ(TryParseInvariantDate(FormatInvariant(withMs)), DateTime(2024, 12, 31, 23, 59, 58));
    EXPECT_EQ(FormatInvariant(DateTime(1, 1, 1)), "01/01/0001 00:00:00");
}

// The fraction is scaled by the number of its digits: ".5" is 500 milliseconds, while the seven
// digits of ".1234567" are 1234567 ticks. Outer spaces, one-digit months and days, and a missing
// time or missing seconds are accepted too.
TEST(DateFormat, InvariantReaderAcceptsLooserForms) {
    struct Case {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"3/5/2024 7:08:09", DateTime(2024, 3, 5, 7, 8, 9)},
        {"  03/05/2024 07:08  ", DateTime(2024, 3, 5, 7, 8)},
        {"03/05/2024", DateTime(2024, 3, 5)},
        {"02/29/2024 00:00:00.5", DateTime(2024, 2, 29, 0, 0, 0, 500)},
        {"2024-03-05 07:08:09", DateTime(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05T07:08:09.1234567",
         DateTime::FromTicks(DateTime(2024, 3, 5, 7, 8, 9).Ticks() + 1234567)},
    };
    // An empty optional never equals a date, so text that fails to parse shows up here as a
    // mismatch without being dereferenced.
    for (const auto& c : cases) EXPECT_EQ(TryParseInvariantDate(c.text), c.expected) << c.text;
}

// Each text breaks one rule: the date must exist (2023 has no 29 February), the year needs four
// digits, an hour needs its minutes, and nothing may follow the time. The dashed form also insists
// on year first and two-digit months and days.
TEST(DateFormat, UnreadableDatesGiveNothing) {
    const char* bad[] = {"",
                         "soon",
                         "13/01/2024 00:00:00",
                         "02/30/2024",
                         "02/29/2023",
                         "03/05/24",
                         "03/05/2024 24:00:00",
                         "03/05/2024 7",
                         "03/05/2024 07:60:00",
                         "03/05/2024x",
                         "2024-3-5",
                         "03-05-2024 07:08:09",
                         "03/05/2024 07:08:09 PM"};
    for (const char* text : bad) EXPECT_FALSE(TryParseInvariantDate(text)) << text;
}

TEST(DateFormat, RoundTripFormIsExactToTheTick) {
    // One tick is the seventh decimal of a second, the smallest step the round-trip form can show.
    DateTime date = DateTime::FromTicks(DateTime(2025, 1, 2, 20, 0, 0).Ticks() + 1);
    EXPECT_EQ(FormatRoundTrip(date), "2025-01-02T20:00:00.0000001");
    EXPECT_EQ(TryParseRoundTripDate(FormatRoundTrip(date)), date);
    EXPECT_EQ(TryParseRoundTripDate("2025-01-02T20:00:00"), DateTime(2025, 1, 2, 20, 0, 0));
    // The strict reader refuses a zone suffix, a space in place of the T, and an eighth decimal,
    // which would be finer than a tick.
    EXPECT_FALSE(TryParseRoundTripDate("2025-01-02T20:00:00Z"));
    EXPECT_FALSE(TryParseRoundTripDate("2025-01-02T20:00:00+02:00"));
    EXPECT_FALSE(TryParseRoundTripDate("2025-01-02 20:00:00"));
    EXPECT_FALSE(TryParseRoundTripDate("2025-01-02T20:00:00.12345678"));
}

TEST(DateFormat, Patterns) {
    // 1'230'000 ticks are 0.123 seconds. That separates the fraction letters: "FFFFFFF" drops the
    // trailing zeros and gives ".123", while "o" keeps all seven digits and gives ".1230000".
    DateTime date = DateTime::FromTicks(DateTime(2024, 3, 5, 19, 8, 9).Ticks() + 1'230'000);
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"yyyy-MM-dd HH:mm", "2024-03-05 19:08"},
        {"d/M/yy h:m:s tt", "5/3/24 7:8:9 PM"},
        {"HH:mm:ss.fff", "19:08:09.123"},
        {"ss.FFFFFFF", "09.123"},
        {"'at' HH\\h", "at 19h"},
        {"G", "03/05/2024 19:08:09"},
        {"", "03/05/2024 19:08:09"},
        {"d", "03/05/2024"},
        {"o", "2024-03-05T19:08:09.1230000"},
        {"s", "2024-03-05T19:08:09"},
        {"t", "19:08"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDate(date, c.format), c.expected) << c.format;
    // With no fraction left to show, the F letters take the dot before them away as well, so the
    // result is "00" and not "00.".
    EXPECT_EQ(FormatDate(DateTime(2024, 3, 5, 0, 0, 0), "ss.FFF"), "00");
    for (const char* bad : {"MMM", "dddd", "zz", "K", "X", "'open", "HH\\"})
        EXPECT_THROW(FormatDate(date, bad), FormatException) << bad;
}

TEST(DateFormat, DifferencesInDaysAndHours) {
    auto from = TryParseInvariantDate("03/05/2024 07:00:00");
    auto to = TryParseInvariantDate("03/06/2024 19:00:00");
    // Both must hold a date before they are dereferenced below. The gap is one day and twelve
    // hours: 36 hours, or 1.5 days.
    ASSERT_TRUE(from && to);
    EXPECT_DOUBLE_EQ((*to - *from).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ((*to - *from).TotalHours(), 36.0);
    EXPECT_DOUBLE_EQ((*from - *to).TotalHours(), -36.0);
}

}  // namespace
}  // namespace engine
