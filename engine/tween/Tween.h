#pragma once
// Handles to running tweens and sequences. A handle is a small value: copy it, keep it, test it.
// It never owns the tween; once the tween is gone (completed, killed, or its target or owner
// destroyed) every query reads false and every command does nothing.

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class EaseCurve;
class Object;
class TweenManager;

enum class LoopType : unsigned char {
    Restart,      // every play runs from the start value again
    Yoyo,         // every second play runs backwards
    Incremental,  // every play goes on from where the last one ended
};

// How a rotation tween reads its angles.
enum class RotateMode : unsigned char {
    Fast,           // to the end rotation the shortest way (never more than half a turn)
    FastBeyond360,  // through the given Euler angles, whole turns included
    WorldAxisAdd,   // adds the angles to the start rotation about the world (parent) axes
    LocalAxisAdd,   // adds the angles about the object's own axes
};

class Tween {
public:
    Tween() = default;

    // Alive: not yet completed, killed or released.
    bool IsActive() const;
    // Alive, not paused and not at its end.
    bool IsPlaying() const;
    // Reached its end. A completed tween is released right after its callbacks, so this is
    // true only inside its OnComplete and OnKill.
    bool IsComplete() const;

    // Stops the tween where it is (its value keeps what it reached) and runs OnKill; with
    // `complete`, brings it to its end first as Complete() does.
    void Kill(bool complete = false);
    // Brings the tween to its end value (the end of its last play; the end of the current play
    // when it loops for ever), runs OnComplete and OnKill and releases it.
    void Complete();
    // A paused tween does not advance; one paused before its first update reads its start
    // values only when it plays.
    void Pause();
    void Play();

    // Seconds of one play: for a speed-based tween, known once it has started.
    float Duration() const;

    // ---- options; those read at the start (all but ease and callbacks) must be set before
    // the tween's first update ----
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    Tween& SetEase(const EaseCurve& curve);
    // `loops` plays in all: -1 (any negative count) for ever, 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // The duration is read as a speed: units (degrees for rotations) per second.
    Tween& SetSpeedBased(bool speedBased = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // The given value becomes the start and the current value the end.
    Tween& SetFrom(bool from = true);
    // Values are rounded to whole numbers.
    Tween& SetSnapping(bool snapping = true);
    // Advance by unscaled time, so the tween runs while the time scale is 0.
    Tween& SetUnscaledTime(bool unscaled = true);
    // The tween dies, without callbacks, when this object is destroyed.
    Tween& SetOwner(const Object* owner);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Completion handlers beside OnComplete, whose one slot a second call replaces: each added
    // handler runs after OnComplete, in the order added, until removed by its handle. Several
    // parties (a node and a level script) can so share one tween. Adding to a tween that is gone
    // gives 0 and keeps nothing.
    using HandlerId = uint64_t;
    HandlerId AddCompleteHandler(std::function<void()> handler);
    // False when the handler is not there (already removed, or the tween gone).
    bool RemoveCompleteHandler(HandlerId id);

    bool operator==(const Tween& o) const { return serial_ == o.serial_; }

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, uint32_t index, uint64_t serial)
        : manager_(manager), index_(index), serial_(serial) {}
    // The live manager that holds this tween, or null.
    TweenManager* Manager() const;
    template <class F>
    Tween& Edit(F&& change);
    Tween& SetCallback(unsigned char which, std::function<void()> callback);

    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint64_t serial_ = 0;
};

// Tweens and callbacks laid out on one timeline. A tween put into a sequence is driven by it:
// it must not have started yet, and its own loops play inside its slot (for ever counts as
// once; speed-based durations are read as seconds there). Sequences ease linearly unless told.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(Tween tween);
    // Together with the tween added last.
    Sequence& Join(Tween tween);
    // At `time` seconds from the sequence's start.
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    friend class TweenManager;
    using Tween::Tween;
    // What, and where: the manager's entry kinds and placements.
    Sequence& Add(int type, int place, float time, std::function<void()> callback,
                  const Tween& tween);
};

}  // namespace engine
