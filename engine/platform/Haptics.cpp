/*
 * Checks and journals each pulse before handing it to the device, so counting works with none
 * installed.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/SimulationCore.h"

namespace engine {

Haptics::Haptics(Engine& /*engine*/) {}

void Haptics::Impact(HapticStrength strength) {
    if (strength != HapticStrength::Light && strength != HapticStrength::Medium &&
        strength != HapticStrength::Heavy)
        throw std::out_of_range("strength");
    SimulationCore::Current().Record("haptics", "Impact",
                                     {std::to_string(static_cast<int>(strength))});
    // The journal is written before the device runs, so a pulse still counts if the device throws.
    journal_.push_back(strength);
    if (device_) device_(strength);
}

int Haptics::Count(HapticStrength strength) const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), strength));
}

}  // namespace engine
