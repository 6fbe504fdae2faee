/*
 * Checks the one-based day of the year across leap years: 1 March 2024 is 31 + 29 + 1 = 61.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"

TEST(DateTimeTest, DayOfYear) {
    EXPECT_EQ(engine::DateTime(2023, 1, 1).DayOfYear(), 1);
    EXPECT_EQ(engine::DateTime(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(engine::DateTime(2024, 12, 31, 23, 59, 59).DayOfYear(), 366);
    EXPECT_EQ(engine::DateTime(2024, 3, 1).DayOfYear(), 61);
}
