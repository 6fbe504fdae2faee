/*
 * Checks small helpers that convert dates to and from a fixed text form, wrap text in a colour tag
 * and set the alpha of an image.
 */
#include <gtest/gtest.h>

#include "game/core/DateTimeExtension.h"
#include "game/core/StringExtension.h"

using engine::DateTime;

TEST(ExtensionsTest, InvariantDatesRoundTrip) {
    struct Case {
        DateTime date;
        const char* text;
    };
    for (const Case& c : {Case{DateTime(2024, 3, 5, 7, 8, 9), "03/05/2024 07:08:09"},
                          Case{DateTime(2026, 12, 27, 0, 0, 0), "12/27/2026 00:00:00"},
                          Case{DateTime(1999, 11, 30, 23, 59, 59), "11/30/1999 23:59:59"}}) {
        EXPECT_EQ(DateTimeExtension::ToStringInvariantCulture(c.date), c.text);
        EXPECT_EQ(StringExtension::ToDateTimeInvariantCulture(c.text), c.date);
    }
    // Unreadable text throws in the plain form, while the Try form returns an empty optional.
    EXPECT_THROW(StringExtension::ToDateTimeInvariantCulture("yesterday"), DateFormatException);
    EXPECT_FALSE(StringExtension::TryToDateTimeInvariantCulture("").has_value());
}

// Channels are cut, not rounded: 0.5 * 255 = 127.5 gives 7F, and 0.0039 * 255 = 0.99 gives 00.
// Values of 2 and -1 clamp to FF and 00, and alpha does not appear in the tag.
TEST(ExtensionsTest, RichTextColourCutsTowardZeroAndClamps) {
    EXPECT_EQ(StringExtension::ToRickTextColor("Hi", {1, 0.5f, 0, 1}), "<color=#FF7F00>Hi</color>");
    EXPECT_EQ(StringExtension::ToRickTextColor("x", {2, -1, 0.0039f, 0}),
              "<color=#FF0000>x</color>");
}

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/ImageExtenstion.h"

TEST(ExtensionsTest, SetAlphaKeepsTheColour) {
    engine::Engine engine;
    auto* image = engine::GameObject::Create("img")->AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    ImageExtenstion::SetAlpha(image, 0);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.g, 0.4f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
}
