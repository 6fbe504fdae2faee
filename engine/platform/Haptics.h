#pragma once
// The phone's vibration: one short impact pulse of three strengths. Every pulse is written to a
// journal; a device, when one is installed, makes it felt. Headless there is none.

#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

enum class HapticStrength { Light = 0, Medium = 1, Heavy = 2 };

class Haptics : public EngineService {
public:
    using Device = std::function<void(HapticStrength)>;

    explicit Haptics(Engine& engine);
    static Haptics& Current() { return Engine::Current().Get<Haptics>(); }

    // One pulse, returning at once. A value outside the three throws std::out_of_range.
    void Impact(HapticStrength strength);

    void SetDevice(Device device) { device_ = std::move(device); }

    const std::vector<HapticStrength>& journal() const { return journal_; }
    int Count(HapticStrength strength) const;
    void ClearJournal() { journal_.clear(); }

private:
    Device device_;
    std::vector<HapticStrength> journal_;
};

}  // namespace engine
