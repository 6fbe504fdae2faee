#pragma once

#include "engine/input/Finger.h"
#include "game/core/LeanFingerExtension.h"

// Which fingers one gesture handler listens to: the first finger only or any finger, and what it
// asks of the interface. A handler that refuses a finger ignores the event without a trace.
struct FingerRule {
    enum class Gui {
        Ignored,         // the interface does not matter
        NotOverNow,      // refused while the finger is over an interface element
        NotStartedOver,  // refused when the finger went down over an interface element
    };

    bool firstFingerOnly = true;
    Gui gui = Gui::Ignored;

    bool Accepts(const engine::Finger& finger) const {
        if (firstFingerOnly && !LeanFingerExtension::IsFirstFinger(finger)) return false;
        switch (gui) {
            case Gui::Ignored:
                return true;
            case Gui::NotOverNow:
                return !finger.isOverGui();
            case Gui::NotStartedOver:
                return !finger.startedOverGui();
        }
        return true;
    }
};

// The rules the gesture handlers are built from; each handler names its own.
namespace FingerRules {
inline constexpr FingerRule FirstFinger{true, FingerRule::Gui::Ignored};
inline constexpr FingerRule FirstFingerNotOverGui{true, FingerRule::Gui::NotOverNow};
inline constexpr FingerRule FirstFingerNotStartedOverGui{true, FingerRule::Gui::NotStartedOver};
inline constexpr FingerRule AnyFinger{false, FingerRule::Gui::Ignored};
inline constexpr FingerRule AnyFingerNotOverGui{false, FingerRule::Gui::NotOverNow};
inline constexpr FingerRule AnyFingerNotStartedOverGui{false, FingerRule::Gui::NotStartedOver};
}  // namespace FingerRules
