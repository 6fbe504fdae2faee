/*
 * Implements the handles as thin front ends to TweenManager, which holds all the state. A Tween
 * method first finds its manager among the live ones, then checks its index and serial against the
 * record there, and otherwise returns an empty answer or does nothing. Options go through Edit(),
 * which takes the record off the fast path before changing it. Sequence methods pack what they are
 * given into an entry and pass it to AddToSequence(), so the order of calls is the order of the
 * timeline.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager* Tween::Manager() const {
    // The pointer may be stale, so it is looked up by address before it is followed.
    return manager_ && TweenManager::IsLive(manager_) ? manager_ : nullptr;
}

bool Tween::IsActive() const {
    TweenManager* m = Manager();
    return m && m->AliveAs(index_, serial_);
}

bool Tween::IsPlaying() const {
    TweenManager* m = Manager();
    auto* r = m ? m->Find(index_, serial_) : nullptr;
    // A tween inside a sequence stays alive after reaching its end, hence the separate test for
    // complete.
    return r && r->state == TweenManager::State::Alive && !r->paused && !r->complete;
}

bool Tween::IsComplete() const {
    TweenManager* m = Manager();
    // Find() goes by serial alone, so this still answers inside OnKill, when the record is already
    // marked dead.
    auto* r = m ? m->Find(index_, serial_) : nullptr;
    return r && r->complete;
}

void Tween::Kill(bool complete) {
    TweenManager* m = Manager();
    if (!m || !m->AliveAs(index_, serial_)) return;
    // CompleteTween() refuses members of a sequence, so for them the request to complete is
    // dropped and they are just killed.
    if (complete && !m->rec(index_).inSequence)
        m->CompleteTween(index_);
    else
        m->Kill(index_, true);
}

void Tween::Complete() {
    TweenManager* m = Manager();
    if (m && m->AliveAs(index_, serial_)) m->CompleteTween(index_);
}

void Tween::Pause() {
    Edit([](TweenManager&, auto& r) { r.paused = true; });
}

void Tween::Play() {
    Edit([](TweenManager&, auto& r) { r.paused = false; });
}

float Tween::Duration() const {
    TweenManager* m = Manager();
    auto* r = m ? m->Find(index_, serial_) : nullptr;
    // A sequence reads 0 until its entries have been laid out.
    return r ? r->duration : 0.0f;
}

// Every option changes a live record; on a dead handle it does nothing. The record leaves the
// fast path first, and takes it again at its next update if it still qualifies.
template <class F>
Tween& Tween::Edit(F&& change) {
    TweenManager* m = Manager();
    if (m && m->AliveAs(index_, serial_)) {
        // On the fast path the clock and the ease live in a copy. Without this step the change
        // would miss that copy, and the record's clock would be out of date.
        m->Demote(index_);
        change(*m, m->rec(index_));
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    return SetEase(ease, 0, 0);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    return Edit([&](TweenManager&, auto& r) {
        r.ease = ease;
        r.shape = EaseShape{overshootOrAmplitude, period};
    });
}

Tween& Tween::SetEase(const EaseCurve& curve) {
    return Edit([&](TweenManager& m, auto& r) {
        r.ease = Ease::Curve;
        // The curve is copied, so the caller's own may go away.
        m.extra(index_).curve = curve;
    });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    return Edit([&](TweenManager&, auto& r) {
        r.loops = loops;
        r.loopType = type;
    });
}

Tween& Tween::SetDelay(float seconds) {
    // The delay is taken off the clock at each update, so changing it under way shifts the tween:
    // at 1.5 seconds, a new delay of 1 puts it back to 0.5.
    return Edit([&](TweenManager&, auto& r) { r.delay = seconds > 0 ? seconds : 0.0f; });
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    return Edit([&](TweenManager&, auto& r) {
        // Start() has already turned this into a duration by then; relative and from are likewise
        // used up there.
        if (!r.started) r.speedBased = speedBased;
    });
}

Tween& Tween::SetRelative(bool relative) {
    return Edit([&](TweenManager&, auto& r) {
        if (!r.started) r.relative = relative;
    });
}

Tween& Tween::SetFrom(bool from) {
    return Edit([&](TweenManager&, auto& r) {
        if (!r.started) r.from = from;
    });
}

Tween& Tween::SetSnapping(bool snapping) {
    return Edit([&](TweenManager&, auto& r) { r.snapping = snapping; });
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    return Edit([&](TweenManager&, auto& r) { r.unscaled = unscaled; });
}

Tween& Tween::SetOwner(const Object* owner) {
    return Edit([&](TweenManager& m, auto&) { m.SetOwner(index_, owner); });
}

Tween& Tween::SetCallback(unsigned char which, std::function<void()> callback) {
    return Edit([&](TweenManager& m, auto&) {
        // An empty function clears the slot.
        m.SetCallback(index_, static_cast<TweenManager::CallbackBit>(which), std::move(callback));
    });
}

Tween& Tween::OnStart(std::function<void()> callback) {
    return SetCallback(TweenManager::kOnStart, std::move(callback));
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    return SetCallback(TweenManager::kOnUpdate, std::move(callback));
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    return SetCallback(TweenManager::kOnStepComplete, std::move(callback));
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    return SetCallback(TweenManager::kOnComplete, std::move(callback));
}

Tween& Tween::OnKill(std::function<void()> callback) {
    return SetCallback(TweenManager::kOnKill, std::move(callback));
}

Tween::HandlerId Tween::AddCompleteHandler(std::function<void()> handler) {
    TweenManager* m = Manager();
    if (!m || !m->AliveAs(index_, serial_)) return 0;
    // No Demote() is needed here: the fast path leaves the end of a play to the full path, which
    // runs these handlers.
    return m->AddCompleteHandler(index_, std::move(handler));
}

bool Tween::RemoveCompleteHandler(HandlerId id) {
    TweenManager* m = Manager();
    if (!m || !m->AliveAs(index_, serial_)) return false;
    return m->RemoveCompleteHandler(index_, id);
}

// ---- sequences ----

Sequence& Sequence::Add(int type, int place, float time, std::function<void()> callback,
                        const Tween& tween) {
    if (TweenManager* m = Manager()) {
        TweenManager::Entry e;
        e.type = static_cast<TweenManager::Entry::Type>(type);
        e.place = static_cast<TweenManager::Entry::Place>(place);
        e.time = time;
        e.callback = std::move(callback);
        m->AddToSequence(index_, std::move(e), tween);
    }
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    using E = TweenManager::Entry;
    return Add(E::Child, E::Append, 0, {}, tween);
}

Sequence& Sequence::Join(Tween tween) {
    using E = TweenManager::Entry;
    return Add(E::Child, E::Join, 0, {}, tween);
}

Sequence& Sequence::Insert(float time, Tween tween) {
    using E = TweenManager::Entry;
    return Add(E::Child, E::Insert, time, {}, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    using E = TweenManager::Entry;
    // A tween joined right after an interval starts together with that interval.
    return Add(E::Interval, E::Append, seconds, {}, {});
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    using E = TweenManager::Entry;
    return Add(E::Callback, E::Append, 0, std::move(callback), {});
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    using E = TweenManager::Entry;
    // The callback does not lengthen the sequence, even when its time lies past the end.
    return Add(E::Callback, E::Insert, time, std::move(callback), {});
}

}  // namespace engine
