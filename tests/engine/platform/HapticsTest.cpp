/*
 * Checks that each pulse goes both into the journal and to the device callback, in the same order,
 * and that a strength out of range throws and leaves the journal as it was.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/Haptics.h"

using namespace engine;

TEST(HapticsTest, EveryPulseIsRecordedAndReachesTheDeviceAndABadStrengthGivesNone) {
    Engine engine;
    Haptics& haptics = Haptics::Current();
    std::vector<HapticStrength> felt;
    haptics.SetDevice([&](HapticStrength s) { felt.push_back(s); });
    haptics.Impact(HapticStrength::Heavy);
    haptics.Impact(HapticStrength::Heavy);
    haptics.Impact(HapticStrength::Light);
    EXPECT_EQ(haptics.Count(HapticStrength::Heavy), 2);
    EXPECT_EQ(haptics.Count(HapticStrength::Medium), 0);
    EXPECT_EQ(felt, haptics.journal());

    // The cast makes a value past the named strengths; the three earlier pulses stay recorded.
    EXPECT_THROW(haptics.Impact(static_cast<HapticStrength>(3)), std::out_of_range);
    EXPECT_EQ(haptics.journal().size(), 3u);
}
