/*
 * Runs coroutines in numbered slots, stepping them in the order they were started. A start puts
 * the frame in a free or new slot and steps it at once; afterwards a stage hook walks the order
 * list each frame and resumes the routines whose wait is over. Routines may start and stop others
 * while they run, so entries of ended ones become holes, and the list is closed up only when no
 * walk is under way. Each slot owns its coroutine frame until Finish takes it out and destroys it.
 */
#include "engine/routine/RoutineScheduler.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Serials never repeat, so a handle cannot match a slot reused by another routine.
uint64_t g_nextSerial = 1;

// Sums of float frame times: a wait short of its end by less than this counts as over.
constexpr double kTimeEpsilon = 1e-6;

// Rethrowing is the way to get at the type of a stored exception. The pointer must not be null, as
// rethrowing a null one is undefined.
void LogFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine failed: ") + e.what());
    } catch (...) {
        Log::Error("A routine failed");
    }
}

}  // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {
    hook_ = engine.AddStageHook(FrameStage::Routines, [this] { ResumeAll(); });
}

RoutineScheduler::~RoutineScheduler() {
    // The hook goes first, as it holds this object's address. Slots already freed have an empty
    // frame and are passed over below.
    engine_.RemoveStageHook(hook_);
    for (Slot& s : slots_)
        if (s.frame) s.frame.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& component, Routine routine) {
    GameObject* go = component.gameObject();
    // The object may be missing altogether, which is why the warning has a substitute for its
    // name. The refused routine is destroyed without having run, and the caller gets an empty
    // handle.
    if (component.IsDestroyed() || !go || !go->activeInHierarchy()) {
        Log::Warning("A routine cannot start on " + (go ? go->name : std::string("an object")) +
                     ": it is not active");
        return {};
    }
    return Launch(std::move(routine), true, &component, &component);
}

// Not tied to an active object. With a null owner the routine runs until it ends or is stopped.
RoutineHandle RoutineScheduler::StartGlobal(Routine routine, const Object* owner) {
    return Launch(std::move(routine), false, owner, nullptr);
}

RoutineHandle RoutineScheduler::Launch(Routine routine, bool perObject, const Object* owner,
                                       Component* component) {
    // From here the slot, not the Routine object, is responsible for destroying the frame.
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    uint32_t i;
    if (free_.empty()) {
        i = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        i = free_.back();
        free_.pop_back();
    }
    Slot& s = slots_[i];
    // Clears what the previous user of a reused slot left behind, such as its stopped mark.
    s = Slot{};
    s.frame = frame;
    s.serial = g_nextSerial++;
    s.perObject = perObject;
    s.owner.Reset(owner);
    s.component = component;
    s.orderPos = static_cast<uint32_t>(order_.size());
    order_.push_back(i);
    // Made before the first step, because the routine may finish during it and clear the slot's
    // serial. The handle then reads as stopped.
    RoutineHandle handle(this, i, s.serial);
    Step(i);  // up to the first yield, inside this call
    return handle;
}

// A per-object routine whose object is inactive counts as ownerless and is ended, not paused. The
// owner is tested before the component pointer is followed, since a destroyed component must not
// be touched.
bool RoutineScheduler::OwnerAlive(const Slot& s) const {
    if (s.perObject) {
        if (!s.owner.alive()) return false;
        GameObject* go = s.component->gameObject();
        return go && go->activeInHierarchy();
    }
    return !s.owner.assigned() || s.owner.alive();
}

bool RoutineScheduler::Ready(Slot& s, float deltaTime, float unscaledDeltaTime) {
    switch (s.wait.kind) {
        case Resume::Kind::NextFrame:
            return true;
        case Resume::Kind::Seconds:
            s.waited += deltaTime;
            return s.waited + kTimeEpsilon >= s.wait.seconds;
        case Resume::Kind::UnscaledSeconds:
            s.waited += unscaledDeltaTime;
            return s.waited + kTimeEpsilon >= s.wait.seconds;
        case Resume::Kind::When:
            return !s.wait.predicate || s.wait.predicate();
    }
    return true;
}

void RoutineScheduler::ResumeAll() {
    const TimeState& time = engine_.time();
    ++walking_;
    // Fixed before the walk, so routines started during it, which are appended to the end, are not
    // visited until the next frame.
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        uint32_t i = order_[k];
        if (i == kHole) continue;
        Slot& s = slots_[i];
        if (!OwnerAlive(s)) {
            Stop(i, s.serial);
            continue;
        }
        // A routine started or stepped earlier in this frame has to wait for the next one, so this
        // frame's time does not count towards its wait.
        if (s.yieldFrame >= time.frameCount) continue;  // yielded in this frame
        bool ready;
        try {
            ready = Ready(s, time.deltaTime, time.unscaledDeltaTime);
        } catch (...) {
            LogFailure(std::current_exception());
            // Looks the slot up again because the predicate is free to start routines, which can
            // add slots.
            Stop(i, slots_[i].serial);
            continue;
        }
        if (ready) Step(i);
    }
    --walking_;
    if (walking_ == 0 && holes_ > 0) Compact();
}

// Moves the live entries forward in their old order and updates each slot's position, which Finish
// relies on: with slots 4, hole, 7 the list becomes 4, 7 and slot 7 goes from position 2 to 1. It
// must not run during a walk, whose index would then skip entries.
void RoutineScheduler::Compact() {
    size_t w = 0;
    for (uint32_t i : order_) {
        if (i == kHole) continue;
        slots_[i].orderPos = static_cast<uint32_t>(w);
        order_[w++] = i;
    }
    order_.resize(w);
    holes_ = 0;
}

void RoutineScheduler::Step(uint32_t i) {
    Routine::Handle frame = slots_[i].frame;
    // While this is set, a Stop from inside the routine only leaves a mark, as a coroutine must
    // not be destroyed while it is executing.
    slots_[i].running = true;
    frame.resume();
    // The routine may have started others meanwhile: the slot is looked up again.
    Slot& s = slots_[i];
    s.running = false;
    // An uncaught exception also brings the coroutine to its end, so the stored error is looked at
    // only then. A stopped routine is destroyed at the yield it has just reached.
    if (frame.done() || s.stopped) {
        if (frame.done() && frame.promise().error) LogFailure(frame.promise().error);
        Finish(i);
        return;
    }
    s.wait = std::move(frame.promise().next);
    s.waited = 0;
    s.yieldFrame = engine_.time().frameCount;
}

void RoutineScheduler::Stop(uint32_t i, uint64_t serial) {
    // Free slots carry serial 0, so refusing 0 keeps an empty handle from matching one. An old
    // serial fails the comparison once its slot is freed or reused.
    if (i >= slots_.size() || slots_[i].serial != serial || serial == 0) return;
    Slot& s = slots_[i];
    if (s.running) {
        s.stopped = true;  // it ends when it next yields
        return;
    }
    Finish(i);
}

void RoutineScheduler::Finish(uint32_t i) {
    // Kept in a local because the slot is cleared and offered for reuse before the frame is
    // destroyed, and a destructor may start a new routine in it.
    Routine::Handle frame = slots_[i].frame;
    Slot& s = slots_[i];
    if (s.orderPos < order_.size() && order_[s.orderPos] == i) {
        // Marked instead of erased, so the positions of the other slots and the index of a running
        // walk stay right.
        order_[s.orderPos] = kHole;
        ++holes_;
    }
    s.serial = 0;
    s.frame = {};
    s.owner.Reset();
    s.wait = Resume{};
    free_.push_back(i);
    // Last: destroying the frame runs the routine's destructors, which may start or stop others.
    if (frame) frame.destroy();
    // Outside a walk the list is closed up only when it is worth the cost: of 100 entries, 40
    // holes are left alone and 51 are removed.
    if (walking_ == 0 && holes_ > 32 && holes_ * 2 > order_.size()) Compact();
}

}  // namespace engine
