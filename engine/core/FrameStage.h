#pragma once

namespace engine {

// The fixed order of one frame. Modules hook their work into the stage they belong to.
enum class FrameStage {
    Time = 0,         // 1. frame count and deltas
    MainThreadQueue,  // 2. posted callbacks (answers of the platform stand-ins)
    UpdatePolls,      // 3. WaitUntil at Update, Delay counting, tween waits
    Input,            // 4. finger down, update, up, tap, swipe
    Update,           // 5. Start, then Update
    Routines,         // 6. routines resume
    Tweens,           // 7. tweens advance
    LastUpdatePolls,  // 8. LastUpdate-stage polls
    Animation,        // 9. animators, skeletons, particles
    LateUpdate,       // 10. LateUpdate
    EndOfFramePolls,  // 11. EndOfFrame-stage polls
    Destroy,          // 12. deferred destruction
    Render,           // 13. the backend renders
    Count
};

constexpr int kFrameStageCount = static_cast<int>(FrameStage::Count);

}  // namespace engine
