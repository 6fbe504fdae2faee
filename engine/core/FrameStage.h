#pragma once

namespace engine {

// The fixed order of one frame. Modules hook their work into the stage they belong to.
enum class FrameStage {
    Time = 0,         // 1. frame count and deltas
    MainThreadQueue,  // 2. posted callbacks (answers of the platform stand-ins)
    UpdatePolls,      // 3. WaitUntil at Update, Delay counting, tween waits
    Input,            // 4. finger down, update, up, tap, swipe
    FixedUpdate,      // 5. fixed steps: FixedUpdate as often as the scaled time holds
    Update,           // 6. Start, then Update
    Routines,         // 7. routines resume
    Tweens,           // 8. tweens advance
    LastUpdatePolls,  // 9. LastUpdate-stage polls
    Animation,        // 10. animators, skeletons, particles
    LateUpdate,       // 11. LateUpdate
    EndOfFramePolls,  // 12. EndOfFrame-stage polls
    Destroy,          // 13. deferred destruction
    Render,           // 14. the backend renders
    Count
};

constexpr int kFrameStageCount = static_cast<int>(FrameStage::Count);

}  // namespace engine
