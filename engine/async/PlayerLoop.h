#pragma once
// The engine's waits, polled once per frame at one of three stages of the frame:
//   PollStage::Update      -> FrameStage::UpdatePolls      (before input and Update)
//   PollStage::LastUpdate  -> FrameStage::LastUpdatePolls  (after routines and tweens)
//   PollStage::EndOfFrame  -> FrameStage::EndOfFramePolls  (after LateUpdate)
// Waits end inside the poll, so the flows waiting on them resume right there, in frame order.

#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/PollFunction.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameStage.h"

namespace engine {

enum class PollStage { Update, LastUpdate, EndOfFrame };

constexpr FrameStage ToFrameStage(PollStage stage) {
    switch (stage) {
        case PollStage::Update:
            return FrameStage::UpdatePolls;
        case PollStage::LastUpdate:
            return FrameStage::LastUpdatePolls;
        case PollStage::EndOfFrame:
            return FrameStage::EndOfFramePolls;
    }
    return FrameStage::UpdatePolls;
}

class PlayerLoop : public EngineService {
public:
    explicit PlayerLoop(Engine& engine);
    // Waits still pending are abandoned, and the flows waiting on them with them (Task.h).
    ~PlayerLoop() override;

    // A task that ends at the first poll, made once per frame at the stage, where the token is
    // cancelled (cancelled), or else poll() returns true (succeeded) or throws (fails with it).
    // A token cancelled at the call cancels the task at once; poll is never called inside this
    // call. The first poll comes at the next run of the stage that starts after the call: later
    // in this frame if the stage is still ahead, else in the next frame (a wait added while its
    // stage is being polled is first polled next frame). The waits of a stage are polled, and
    // so end, in the order they were added.
    // A wait added while an object's code runs (a flow it owns, one of its callbacks) also ends
    // as cancelled once that object is destroyed, and its poll is not called after that.
    Task<void> Add(PollStage stage, PollFunction poll, CancellationToken token = {});

    // Waits not yet ended at the stage.
    size_t pendingCount(PollStage stage) const;
    Engine& engine() const { return engine_; }

private:
    struct Wait {
        PollFunction poll;
        CancellationToken token;
        detail::Producer<void> task;  // empty once the wait has ended
    };
    // A lane keeps its waits in two lists side by side: what every poll reads (each predicate's
    // call and its 8 bytes, packed), and what only an ending or a look at the tokens touches (and
    // a predicate too big for its 8 bytes, on the heap). A walk in which nothing is cancelled
    // reads nothing but the calls. The tokens are looked at only from a cancellation on: one
    // since the last walk began (detail::cancellationCount), or one in a poll or a resumption
    // during the walk, which the lane hears of as it watches (detail::cancellationWatcher). Then
    // every entry's call is swapped for `Recheck` (the call kept in the cold half), which puts
    // the call back, looks at the token and calls the predicate; the walk puts back the rest.
    struct Cold {
        PollFunction::Owner predicate;  // first: it outlives the task
        CancellationToken token;
        detail::Producer<void> task;      // empty once the wait has ended
        bool (*invoke)(void*) = nullptr;  // the entry's own call, while it is marked
    };
    struct Lane : detail::CancellationWatcher {
        std::vector<PollFunction::Call> polls;
        std::vector<Cold> cold;
        std::vector<Wait> added;  // while the lane is being polled
        bool polling = false;
        bool marked = false;  // every entry's call is Recheck
        // Set by Recheck for the entry whose token it found cancelled: the walk ends it so.
        PollFunction::Call* cancelling = nullptr;
        size_t ended = 0;  // during a poll
        int hook = 0;
        // The count of cancellations at the start of the last walk that went to its end: every
        // token cancelled before it has ended its wait.
        uint64_t checkedAt = 0;
        // The watcher this lane's walk took the place of.
        detail::CancellationWatcher* outer = nullptr;
        void Append(Wait&& w);
        void Mark();
        void Unmark();
    };
    // What a marked entry calls, from its lane's walk.
    static bool Recheck(void* data);
    void Poll(Lane& lane);
    // Calls one wait's predicate and ends the wait when it holds or throws.
    [[gnu::always_inline]] inline static void PollOne(Lane& lane, PollFunction::Call* w);
    // Ends the wait with the status, or with the error when there is one (cancelled for an
    // OperationCanceledException, else faulted). Out of line: the polling loop stays small for
    // the many waits that go on.
    // The wait is the one whose predicate `poll` points at; its cold half is found only here.
    [[gnu::noinline]] static void End(Lane& lane, PollFunction::Call* poll, TaskStatus status,
                                      std::exception_ptr error = nullptr);

    Engine& engine_;
    Lane lanes_[3];
};

}  // namespace engine
