/*
 * Advances the tweens of one engine from a frame hook. Each tween is a Record, with less common
 * data in a pooled Extra; those outside sequences also have a Hot entry in active_, which Update()
 * walks. Plain Vector3 transform tweens are stepped on that entry by StepFast(). Others take
 * Goto(), which starts the tween once, finds its place among the plays, writes the value through
 * Apply() and fires callbacks. A sequence drives its children through Goto() as well. Callbacks
 * may kill or create tweens, so serials are checked again after them and BusyScope delays release.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/async/ObjectLifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Serials never repeat, across managers too, so a stale handle cannot match a reused record.
uint64_t g_nextSerial = 1;

// Managers alive, so that a handle outliving its engine reads as gone instead of touching freed
// memory.
std::vector<const TweenManager*>& LiveManagers() {
    // Built on first use, so the list exists before the first manager enters itself.
    static std::vector<const TweenManager*> managers;
    return managers;
}

// Frame times are sums of float deltas; an end missed by less than this counts as reached.
constexpr double kTimeEpsilon = 1e-6;

// The Put() overloads flatten each value type into at most four floats, so that Start() and
// Apply() need only one loop for all of them. The component order must match Take(), V3() and Q(),
// which read the floats back.
void Put(float* out, float v) {
    out[0] = v;
}
void Put(float* out, const Vector2& v) {
    out[0] = v.x;
    out[1] = v.y;
}
void Put(float* out, const Vector3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
void Put(float* out, const Color& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}
void Put(float* out, const Quaternion& q) {
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}
Vector3 V3(const float* v) {
    return {v[0], v[1], v[2]};
}
Quaternion Q(const float* v) {
    return {v[0], v[1], v[2], v[3]};
}

// Where a clock of `playTime` seconds (delay taken off) stands among `plays` plays of
// `duration` (-1 plays: for ever); `toEnd` asks for the end of the last play, or of the current
// one when it loops for ever.
struct PlayPlace {
    int play = 0;
    // The default of 1 serves the finished case in Locate(), which returns without setting it.
    float frac = 1;
    bool finished = false;
};
// With a duration of 2 and 3 plays, a clock of 4.5 gives play 2 (counted from 0) at fraction 0.25,
// and a clock of 6 gives play 2 at fraction 1, finished. A zero duration needs a positive `plays`,
// or the play index would be negative; Goto() sees to that.
PlayPlace Locate(double playTime, double duration, int plays, bool toEnd) {
    PlayPlace at;
    if (duration <= 0 || (plays > 0 && (toEnd || playTime >= plays * duration - kTimeEpsilon))) {
        at.finished = true;
        at.play = plays - 1;
        return at;
    }
    double p = playTime / duration;
    double whole = std::floor(p);
    // A clock just short of a play's end belongs to the next play: with a duration of 1, 2.9999995
    // counts as play 3. The fraction then comes out slightly negative and is raised to 0 below.
    if ((p - whole) * duration > duration - kTimeEpsilon) whole += 1;
    at.play = static_cast<int>(whole);
    at.frac = static_cast<float>(std::max(0.0, p - whole));
    if (toEnd) {  // for ever: to the end of the current play
        at.frac = 1;
        at.finished = true;
    }
    return at;
}

// The value at progress u between a start and a change, as both paths write it.
float Blend(float a, float b, float u) {
    return a + b * u;
}

template <class T>
T Take(const float* v);
template <>
float Take<float>(const float* v) {
    return v[0];
}
template <>
Vector2 Take<Vector2>(const float* v) {
    return {v[0], v[1]};
}
template <>
Vector3 Take<Vector3>(const float* v) {
    return {v[0], v[1], v[2]};
}
template <>
Color Take<Color>(const float* v) {
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace

TweenManager::BusyScope::BusyScope(TweenManager* manager, uint32_t index)
    : manager_(manager), index_(index) {
    // Scopes nest, as when Goto() fires a callback. While the count is above zero, Release() only
    // marks the record, so references to it stay usable in the code that is running.
    ++manager_->rec(index_).busy;
}

TweenManager::BusyScope::~BusyScope() {
    Record& r = manager_->rec(index_);
    // The outermost scope carries out a release that was asked for meanwhile, also when an
    // exception is passing through.
    if (--r.busy == 0 && r.releasePending) manager_->Release(index_);
}

bool TweenManager::IsLive(const TweenManager* manager) {
    // Only addresses are compared, so the argument may point to a manager that no longer exists.
    for (const TweenManager* m : LiveManagers())
        if (m == manager) return true;
    return false;
}

TweenManager::TweenManager(Engine& engine)
    : engine_(engine), watches_(2), gone_{0, 1} {  // the fixed watches: nobody, and gone
    LiveManagers().push_back(this);
    hook_ = engine.AddStageHook(FrameStage::Tweens, [this] {
        const TimeState& t = engine_.time();
        Update(t.deltaTime, t.unscaledDeltaTime);
    });
}

TweenManager::~TweenManager() {
    // An object freed below with a callback that held it must not tell a manager half gone.
    for (Watch& w : watches_) w.registration.Dispose();
    // The hook captured `this`, so it must not outlive the manager.
    engine_.RemoveStageHook(hook_);
    auto& live = LiveManagers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// ---- records ----

TweenManager::Record* TweenManager::Find(uint32_t index, uint64_t serial) {
    // Serial 0 marks a free record, so a default handle finds nothing. The index is checked by its
    // chunk before the record is read.
    if (serial == 0 || (index >> kChunkBits) >= records_.size()) return nullptr;
    Record& r = rec(index);
    return r.serial == serial ? &r : nullptr;
}

TweenManager::Extra& TweenManager::extra(uint32_t i) {
    Record& r = rec(i);
    // The Extra is assigned on first use, so a plain tween goes without one. Each sits behind its
    // own pointer, which keeps references valid while the pool grows.
    if (r.extra == kNone) {
        if (freeExtras_.empty()) {
            freeExtras_.push_back(static_cast<uint32_t>(extras_.size()));
            extras_.push_back(std::make_unique<Extra>());
        }
        r.extra = freeExtras_.back();
        freeExtras_.pop_back();
    }
    return *extras_[r.extra];
}

uint32_t TweenManager::Create(Kind kind, Property property, const Object* target, void* subject,
                              float duration) {
    if (free_.empty()) {
        // Records live in chunks that do not move, so a Record& held across a callback survives
        // the creation of more tweens. Indices are pushed from high to low, so the lowest is
        // handed out first.
        uint32_t base = static_cast<uint32_t>(records_.size()) * kChunk;
        records_.push_back(std::make_unique<Record[]>(kChunk));
        free_.reserve(free_.size() + kChunk);
        for (uint32_t k = kChunk; k-- > 0;) free_.push_back(base + k);
    }
    uint32_t i = free_.back();
    free_.pop_back();
    Record& r = rec(i);
    // Wipes what the last user left. The new serial then cuts off handles to the earlier tween in
    // this record.
    r = Record{};
    r.serial = g_nextSerial++;
    r.state = State::Alive;
    r.kind = kind;
    r.property = property;
    r.duration = duration;
    r.subject = subject;
    r.target.Reset(target);
    // A sequence's ease bends its whole timeline, so any other ease would distort the timing of
    // the children.
    if (kind == Kind::Sequence) r.ease = Ease::Linear;
    r.activePos = static_cast<uint32_t>(active_.size());
    Hot& hot = active_.emplace_back();
    hot.index = i;
    // Last: an object already destroyed marks its watch gone at once.
    hot.targetWatch = r.targetWatch = WatchOf(target);
    return i;
}

// Null for a tween in a sequence or one already detached. activePos is not cleared on detaching
// and may name another tween's entry by now, hence the comparison of the index. The pointer holds
// only until active_ grows or is compacted.
TweenManager::Hot* TweenManager::HotOf(uint32_t i) {
    Record& r = rec(i);
    if (r.inSequence || r.activePos >= active_.size() || active_[r.activePos].index != i)
        return nullptr;
    return &active_[r.activePos];
}

void TweenManager::Detach(uint32_t i) {
    Record& r = rec(i);
    if (r.inSequence || r.activePos >= active_.size() || active_[r.activePos].index != i) return;
    // The entry becomes a gap instead of being erased, because Update() and KillTweensOf() walk
    // the list by position and may be in the middle of it.
    active_[r.activePos].index = kHole;
    ++holes_;
    // Kills outside the frame (a start-kill loop) compact now and then, so the list stays small.
    if (walking_ == 0 && holes_ > 32 && holes_ * 2 > active_.size()) Compact();
}

// Closes the gaps, keeping the order, and tells each record its new position. It must not run
// while walking_ is above zero: entries would slide past the position of the walk.
void TweenManager::Compact() {
    size_t w = 0;
    for (const Hot& hot : active_) {
        if (hot.index == kHole) continue;
        rec(hot.index).activePos = static_cast<uint32_t>(w);
        active_[w++] = hot;
    }
    active_.resize(w);
    holes_ = 0;
}

// Returns the record and what it holds to their pools. A record in use is only marked, and the
// last BusyScope comes back here. Calling it on a free record does nothing.
void TweenManager::Release(uint32_t i) {
    Record& r = rec(i);
    if (r.state == State::Free) return;
    if (r.busy > 0) {
        r.releasePending = true;
        return;
    }
    if (Extra* cold = extraIf(i)) {
        Extra& x = *cold;
        if (r.kind == Kind::Sequence) {
            for (Entry& e : x.entries) {
                if (e.type != Entry::Child || rec(e.child).serial != e.childSerial) continue;
                // Kill() does not release members of a sequence, so both calls are needed. A child
                // that is already dead is passed over by Kill() and still released. Children
                // killed this way run no OnKill.
                Kill(e.child, false);
                Release(e.child);
            }
        }
        ClearExtra(x);
        freeExtras_.push_back(r.extra);
        r.extra = kNone;
    }
    r.target.Reset();
    Unwatch(r.targetWatch);
    Unwatch(r.ownerWatch);
    r.targetWatch = r.ownerWatch = kNoWatch;
    // From here on no handle matches this record.
    r.serial = 0;
    r.state = State::Free;
    r.releasePending = false;
    free_.push_back(i);
}

// Emptied in place, so the pool keeps what the slots had reserved.
void TweenManager::ClearExtra(Extra& x) {
    x.onStart = nullptr;
    x.onUpdate = nullptr;
    x.onStepComplete = nullptr;
    x.onComplete = nullptr;
    x.onKill = nullptr;
    x.completeHandlers.clear();
    x.accessor = std::monostate{};
    if (!x.curve.empty()) x.curve = EaseCurve();
    if (!x.path.points().empty()) x.path = engine::Path();
    x.polyline.clear();
    x.lengths.clear();
    x.entries.clear();
}

// ---- watched objects ----

uint32_t TweenManager::WatchOf(const Object* object) {
    // Gives the index of the object's watch, shared by all tweens that follow the same object, and
    // counts one more user. Each result must be given back through Unwatch() once. Without an
    // object the answer is the fixed watch that is never gone.
    if (!object) return kNoWatch;
    // A bare object (no shared pointer ever held it) cannot be followed: it counts as gone.
    if (object->IsDestroyed() || object->weak_from_this().expired()) return kGoneWatch;
    auto [it, fresh] = watchOf_.try_emplace(object, kNone);
    if (!fresh) {
        ++watches_[it->second].users;
        return it->second;
    }
    uint32_t w;
    if (!freeWatches_.empty()) {
        w = freeWatches_.back();
        freeWatches_.pop_back();
    } else {
        // Both vectors grow together, since one index serves for both.
        w = static_cast<uint32_t>(watches_.size());
        watches_.emplace_back();
        gone_.push_back(0);
    }
    // OnWatchedGone() reads the map entry, the object and the user count, so all of them are
    // filled in before the registration can call it.
    it->second = w;
    watches_[w].object = object;
    watches_[w].users = 1;
    gone_[w] = 0;
    // Kept while the object lives, whether or not a tween still follows it: the next tween of
    // the same object then registers nothing.
    watches_[w].registration =
        detail::DestroyTokenOf(*object).Register([this, w] { OnWatchedGone(w); });
    return w;
}

void TweenManager::Unwatch(uint32_t w) {
    // The two fixed watches are not counted and are not freed.
    if (w <= kGoneWatch) return;
    // A watch of a living object stays registered even without users. It is freed once the object
    // is gone and the last user has left, whichever comes second.
    if (--watches_[w].users == 0 && gone_[w]) FreeWatch(w);
}

void TweenManager::OnWatchedGone(uint32_t w) {
    Watch& watch = watches_[w];
    // Only the flag is set here; the tweens themselves are killed when the next update finds it.
    // The watch keeps its index while records still refer to it.
    gone_[w] = 1;
    // The address may come back as another object.
    auto it = watchOf_.find(watch.object);
    if (it != watchOf_.end() && it->second == w) watchOf_.erase(it);
    watch.object = nullptr;
    if (watch.users == 0) FreeWatch(w);
}

void TweenManager::FreeWatch(uint32_t w) {
    watches_[w].registration = CancellationTokenRegistration();
    watches_[w].object = nullptr;
    watches_[w].users = 0;
    // Clearing the flag prepares the index for another object, so no record may still hold it: a
    // dead target would appear alive again.
    gone_[w] = 0;
    freeWatches_.push_back(w);
}

void TweenManager::SetOwner(uint32_t i, const Object* owner) {
    Record& r = rec(i);
    const uint32_t w = WatchOf(owner);  // before the old one goes: it may be the same
    Unwatch(r.ownerWatch);
    r.ownerWatch = w;
    // Update() reads the watches from the active entry without looking at the record, so the entry
    // needs the new one too.
    if (Hot* hot = HotOf(i)) hot->ownerWatch = w;
}

// ---- callbacks ----

std::function<void()>& TweenManager::CallbackSlot(uint32_t i, CallbackBit which) {
    Extra& x = extra(i);
    switch (which) {
        case kOnStart:
            return x.onStart;
        case kOnUpdate:
            return x.onUpdate;
        case kOnStepComplete:
            return x.onStepComplete;
        case kOnComplete:
            return x.onComplete;
        case kOnKill:
        case kCompleteHandlers:  // a list of its own, not a slot
            break;
    }
    return x.onKill;
}

void TweenManager::SetCallback(uint32_t i, CallbackBit which, std::function<void()> fn) {
    std::function<void()>* slot = &CallbackSlot(i, which);
    Record& r = rec(i);
    // The bits mirror which slots are filled. Fire() can then skip an empty one without touching
    // the Extra, and Promote() can see an OnUpdate.
    if (fn)
        r.callbacks |= which;
    else
        r.callbacks &= static_cast<unsigned char>(~which);
    *slot = std::move(fn);
}

bool TweenManager::Fire(uint32_t i, uint64_t serial, CallbackBit which) {
    Record& r = rec(i);
    if (!(r.callbacks & which)) return AliveAs(i, serial);
    std::function<void()>* slot = &CallbackSlot(i, which);
    {
        // Declared first and so destroyed last: the callback is put back into its slot before a
        // pending release can empty that slot.
        BusyScope busy(this, i);
        // Called from a local: the callback may set a new one in its own place.
        std::function<void()> fn = std::move(*slot);
        *slot = nullptr;
        // Puts the callback back, also after an exception, unless it has set a successor. One that
        // cleared itself is put back too, but its bit stays off, so it does not run again.
        struct Restore {
            std::function<void()>& slot;
            std::function<void()>& fn;
            ~Restore() {
                if (!slot) slot = std::move(fn);
            }
        } restore{*slot, fn};
        fn();
    }
    return AliveAs(i, serial);
}

uint64_t TweenManager::AddCompleteHandler(uint32_t i, std::function<void()> fn) {
    if (!fn) return 0;
    const uint64_t id = ++nextHandlerId_;
    extra(i).completeHandlers.emplace_back(id, std::move(fn));
    rec(i).callbacks |= kCompleteHandlers;
    return id;
}

bool TweenManager::RemoveCompleteHandler(uint32_t i, uint64_t id) {
    Extra* x = extraIf(i);
    if (!x) return false;
    auto& list = x->completeHandlers;
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& h) { return h.first == id; });
    if (it == list.end()) return false;
    list.erase(it);
    // The bit goes with the last handler.
    if (list.empty()) rec(i).callbacks &= static_cast<unsigned char>(~kCompleteHandlers);
    return true;
}

bool TweenManager::FireCompleteHandlers(uint32_t i, uint64_t serial) {
    BusyScope busy(this, i);
    // A handler may add or remove others: the ids are taken first, and each is looked up again
    // before it runs, so a removed one is skipped and one added meanwhile waits for next time.
    std::vector<uint64_t> ids;
    for (const auto& h : extra(i).completeHandlers) ids.push_back(h.first);
    for (uint64_t id : ids) {
        auto& list = extra(i).completeHandlers;
        auto it =
            std::find_if(list.begin(), list.end(), [id](const auto& h) { return h.first == id; });
        if (it == list.end()) continue;
        // A copy, because a handler that removes itself would otherwise destroy the function being
        // run.
        std::function<void()> fn = it->second;
        fn();
        // A handler that kills the tween ends the round; the ones after it do not run.
        if (!AliveAs(i, serial)) return false;
    }
    return AliveAs(i, serial);
}

// ---- making tweens ----

template <class T>
Tween TweenManager::To(const Object* target, std::function<T()> get, std::function<void(T)> set,
                       const T& to, float duration) {
    // Start() reads through the getter and Apply() writes through the setter. The check comes
    // before Create(), so a refused call leaves no record behind.
    if (!get || !set) throw std::invalid_argument("A tween needs a getter and a setter");
    Kind kind = std::is_same_v<T, float>     ? Kind::Float
                : std::is_same_v<T, Vector2> ? Kind::Vector2
                : std::is_same_v<T, Vector3> ? Kind::Vector3
                                             : Kind::Color;
    uint32_t i = Create(kind, Property::Setter, target, nullptr, duration);
    extra(i).accessor.template emplace<Accessor<T>>(Accessor<T>{std::move(get), std::move(set)});
    // The value is stored as given. Whether it is an end, a start or an offset is settled in
    // Start(), so those options can still follow this call.
    Put(rec(i).given, to);
    return HandleOf(i);
}

// The template is defined in this file, so other files can use it only for the four types
// instantiated here.
template Tween TweenManager::To<float>(const Object*, std::function<float()>,
                                       std::function<void(float)>, const float&, float);
template Tween TweenManager::To<Vector2>(const Object*, std::function<Vector2()>,
                                         std::function<void(Vector2)>, const Vector2&, float);
template Tween TweenManager::To<Vector3>(const Object*, std::function<Vector3()>,
                                         std::function<void(Vector3)>, const Vector3&, float);
template Tween TweenManager::To<Color>(const Object*, std::function<Color()>,
                                       std::function<void(Color)>, const Color&, float);

Tween TweenManager::Move(Transform& transform, TransformValue value, const Vector3& to,
                         float duration) {
    Property p = value == TransformValue::Position        ? Property::Position
                 : value == TransformValue::LocalPosition ? Property::LocalPosition
                                                          : Property::LocalScale;
    // The transform is passed twice: once as the object that is watched, once as the raw pointer
    // that values are written through. The watch stops the tween before that pointer is used after
    // the object's destruction.
    uint32_t i = Create(Kind::Vector3, p, &transform, &transform, duration);
    Put(rec(i).given, to);
    return HandleOf(i);
}

Tween TweenManager::Rotate(Transform& transform, bool local, const Vector3& eulerAngles,
                           float duration, RotateMode mode) {
    uint32_t i = Create(Kind::Rotation, local ? Property::LocalRotation : Property::Rotation,
                        &transform, &transform, duration);
    Put(rec(i).given, eulerAngles);
    rec(i).rotateMode = mode;
    return HandleOf(i);
}

Tween TweenManager::MovePath(Transform& transform, bool local, const Path& path, float duration,
                             PathMode mode) {
    uint32_t i = Create(Kind::Path, local ? Property::LocalPosition : Property::Position,
                        &transform, &transform, duration);
    rec(i).pathMode = mode;
    extra(i).path = path;
    return HandleOf(i);
}

Sequence TweenManager::NewSequence() {
    uint32_t i = Create(Kind::Sequence, Property::Setter, nullptr, nullptr, 0);
    return Sequence(this, i, rec(i).serial);
}

void TweenManager::AddToSequence(uint32_t seq, Entry entry, const Tween& tween) {
    Record& s = rec(seq);
    if (s.state != State::Alive || s.kind != Kind::Sequence) return;
    // Entries get their places when the sequence starts, so a later one would have none.
    if (s.started) {
        Log::Warning("A sequence takes no more tweens once it has started");
        return;
    }
    if (entry.type == Entry::Child) {
        Record* c = tween.manager_ == this ? Find(tween.index_, tween.serial_) : nullptr;
        bool loops = false;  // the sequence would end up inside itself
        // Climbs from this sequence through its parents, looking for the tween to be added. If A
        // is inside B, adding B to A meets B on the second step and is refused.
        for (uint32_t up = seq; c && !loops;) {
            loops = up == tween.index_;
            if (!rec(up).inSequence) break;
            up = rec(up).parent;
        }
        if (!c || c->state != State::Alive || c->inSequence || c->started || loops) {
            Log::Warning("Only a tween that has not started and is in no sequence can join one");
            return;
        }
        // From now on the sequence drives the tween, so Update() must no longer see it. This has
        // to come before inSequence is set, since Detach() ignores members of a sequence.
        Detach(tween.index_);
        c->inSequence = true;
        c->parent = seq;
        entry.child = tween.index_;
        entry.childSerial = tween.serial_;
    }
    extra(seq).entries.push_back(std::move(entry));
}

// ---- running ----

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    ++walking_;
    // Fixed before the walk: tweens made by callbacks are appended behind it and get their first
    // update in the next frame.
    const size_t n = active_.size();
    for (size_t k = 0; k < n; ++k) {
        // Not held across calls: a callback may make tweens and so move the list.
        Hot& hot = active_[k];
        const uint32_t i = hot.index;
        if (i == kHole) continue;
        // A tween whose target or owner is gone dies before any of its code runs, and without
        // callbacks.
        if (gone_[hot.targetWatch] | gone_[hot.ownerWatch]) {
            Kill(i, false);
            continue;
        }
        try {
            // A false result means the play is ending: the entry has left the fast path with its
            // clock unchanged, and the lines below take the same delta the full way.
            if (hot.fast && StepFast(hot, hot.unscaled ? unscaledDeltaTime : deltaTime)) continue;
            Record& r = rec(i);
            if (r.paused) continue;
            const uint64_t serial = r.serial;
            Goto(i, r.time + (r.unscaled ? unscaledDeltaTime : deltaTime));
            // The callbacks may have killed the tween, and its record may already serve another.
            if (AliveAs(i, serial)) Promote(i);
        } catch (const std::exception& e) {
            Log::Error(std::string("A tween failed and was killed: ") + e.what());
            // An exception from a getter, setter or callback costs only this tween; the walk goes
            // on with the next.
            Kill(i, false);
        }
    }
    --walking_;
    if (walking_ == 0 && holes_ > 0) Compact();
}

// The full path's arithmetic for the one case it covers: one play under way, no delay.
bool TweenManager::StepFast(Hot& hot, float delta) {
    const double time = hot.time + delta;
    const double duration = hot.duration;
    // Locate() for one play under way: the play's end, and the rare quotient that rounds up to
    // it, go the full way.
    const double playTime = std::max(0.0, time);
    const double p = playTime / duration;
    if (playTime >= duration - kTimeEpsilon || p >= 1.0 || p * duration > duration - kTimeEpsilon) {
        Demote(hot.index);
        return false;
    }
    hot.time = time;
    // No shape is passed, because Promote() admits only tweens with the default one.
    const float u = EvaluateEase(hot.ease, static_cast<float>(p));
    const Vector3 v{Blend(hot.a[0], hot.b[0], u), Blend(hot.a[1], hot.b[1], u),
                    Blend(hot.a[2], hot.b[2], u)};
    Transform* transform = hot.subject;
    switch (hot.property) {
        case Property::Position:
            transform->SetPosition(v);
            break;
        case Property::LocalPosition:
            transform->SetLocalPosition(v);
            break;
        // Promote() admits three properties, so this is the local scale.
        default:
            transform->SetLocalScale(v);
            break;
    }
    return true;
}

void TweenManager::Promote(uint32_t i) {
    Record& r = rec(i);
    Hot* hot = HotOf(i);
    const bool transformValue = r.property == Property::Position ||
                                r.property == Property::LocalPosition ||
                                r.property == Property::LocalScale;
    // Each condition rules out something StepFast() does not handle, such as a delay, rounding, a
    // curve or an OnUpdate. Callbacks at the end do not matter, as the end goes the full way. Yoyo
    // may pass, since a single play does not turn back.
    const bool plain = r.started && !r.complete && !r.paused && r.kind == Kind::Vector3 &&
                       transformValue && (r.loops == 0 || r.loops == 1) &&
                       r.loopType != LoopType::Incremental && r.delay == 0 && !r.snapping &&
                       r.ease != Ease::Curve && r.shape.overshootOrAmplitude == 0 &&
                       r.shape.period == 0 && !(r.callbacks & kOnUpdate) && r.duration > 0;
    if (!hot || !plain || r.state != State::Alive || r.busy > 0) return;
    // From here the entry's clock is the true one, and the record's stands still until Demote()
    // copies it back.
    hot->time = r.time;
    hot->subject = static_cast<Transform*>(r.subject);
    for (int k = 0; k < 3; ++k) {
        hot->a[k] = r.a[k];
        hot->b[k] = r.b[k];
    }
    hot->duration = r.duration;
    hot->unscaled = r.unscaled;
    hot->property = r.property;
    hot->ease = r.ease;
    hot->fast = true;
}

void TweenManager::Demote(uint32_t i) {
    Hot* hot = HotOf(i);
    if (!hot || !hot->fast) return;
    // Only the clock has changed on the fast path, so it is all that needs copying back. Code that
    // reads or moves the record's time has to call this first.
    rec(i).time = hot->time;
    hot->fast = false;
}

// Moves a tween to an absolute clock time, delay included: starts it if necessary, writes its
// value and fires the callbacks that are due. With `toEnd`, it goes to the end of the last play,
// or of the current one when looping for ever. Any callback may kill the tween, so each is
// followed by a check before going on.
void TweenManager::Goto(uint32_t i, double time, bool toEnd) {
    Record& r = rec(i);
    const uint64_t serial = r.serial;
    BusyScope busy(this, i);
    const bool backward = time < r.time;
    r.time = time;
    if (!r.started) {
        // Still waiting: the clock has been stored, but the start values are not read until the
        // delay is over.
        if (!toEnd && time + kTimeEpsilon < r.delay) return;
        Start(i);
        if (!AliveAs(i, serial)) return;
    }

    // Where in which play the tween is.
    int plays = r.loops < 0 ? -1 : std::max(1, r.loops);
    // Zero-length plays for ever would never end; and in a sequence for ever fills one slot.
    if (plays < 0 && (r.duration <= 0 || r.inSequence)) plays = 1;
    const double duration = std::max(0.0f, r.duration);
    const PlayPlace at = Locate(std::max(0.0, time - r.delay), duration, plays, toEnd);
    const int play = at.play;
    const float frac = at.frac;
    const bool finished = at.finished;
    // The clock is moved along to the end. With a delay of 1 and a duration of 2, ending in play 2
    // sets it to 7.
    if (toEnd) r.time = r.delay + duration * (play + 1);

    // A sequence finishes the play it leaves before the next one begins.
    if (r.kind == Kind::Sequence && play != r.lastPlay && !backward) {
        bool leftBackward = r.loopType == LoopType::Yoyo && (r.lastPlay & 1);
        // Without this, entries near the end would be missed: with a duration of 2, going from 1.9
        // to 2.1 first applies 2, then rewinds to 0, and later applies 0.1. The rewind runs
        // backwards and so fires no callbacks. Yoyo needs no rewind, because its next play begins
        // where this one ended.
        ApplySequence(i, leftBackward ? 0.0 : r.duration);
        if (!AliveAs(i, serial)) return;
        if (r.loopType != LoopType::Yoyo) {
            ApplySequence(i, 0.0);
            if (!AliveAs(i, serial)) return;
            r.seqPos = -1;  // the callbacks at the start fire again
        }
    }
    r.lastPlay = play;

    const bool forward = !(r.loopType == LoopType::Yoyo && (play & 1));
    // On the way back time is mirrored before easing, so the tween retraces the same curve in
    // reverse.
    const float t = forward ? frac : 1.0f - frac;
    const float eased =
        r.ease == Ease::Curve ? extra(i).curve.Evaluate(t) : EvaluateEase(r.ease, t, r.shape);
    Apply(i, play, eased);
    if (!AliveAs(i, serial)) return;
    if ((r.callbacks & kOnUpdate) && !Fire(i, serial, kOnUpdate)) return;

    // The number of plays behind the tween. In the third play the index is 2 and two are done; at
    // the end the current play counts too.
    const int done = !finished ? play : plays > 0 ? plays : play + 1;
    if (backward) {  // a sequence going back: no callbacks on the way
        // The count may go down here, so the step and completion callbacks fire again when the
        // sequence next passes forwards.
        r.playsDone = done;
        r.complete = finished;
        return;
    }
    if (!(r.callbacks & kOnStepComplete)) r.playsDone = std::max(r.playsDone, done);
    // A long frame may pass several ends, and each gets its own call. Without a callback the line
    // above simply jumps to the count.
    while (r.playsDone < done) {
        ++r.playsDone;
        if (!Fire(i, serial, kOnStepComplete)) return;
    }
    if (finished && !r.complete) {
        // Set before the callbacks, so that IsComplete() reads true in them and completing again
        // from inside does not run them twice.
        r.complete = true;
        if ((r.callbacks & kOnComplete) && !Fire(i, serial, kOnComplete)) return;
        if ((r.callbacks & kCompleteHandlers) && !FireCompleteHandlers(i, serial)) return;
        // A member of a sequence stays alive, since the sequence may run back over it or loop.
        if (!r.inSequence) Kill(i, true);
    }
}

// Reads the current value once and stores the start in `a` and what Apply() needs to move from it
// in `b`, then settles a speed-based duration. OnStart comes last, when the duration is known.
void TweenManager::Start(uint32_t i) {
    Record& r = rec(i);
    const uint64_t serial = r.serial;
    // Set before the getter and OnStart run, so the options that count only before the start are
    // ignored from inside them.
    r.started = true;
    auto* transform = static_cast<Transform*>(r.subject);
    float distance = 0;
    switch (r.kind) {
        case Kind::Float:
        case Kind::Vector2:
        case Kind::Vector3:
        case Kind::Color: {
            float current[4] = {};
            switch (r.property) {
                case Property::Position:
                    Put(current, transform->position());
                    break;
                case Property::LocalPosition:
                    Put(current, transform->localPosition());
                    break;
                case Property::LocalScale:
                    Put(current, transform->localScale());
                    break;
                default:
                    std::visit(
                        [&](auto& acc) {
                            if constexpr (!std::is_same_v<std::decay_t<decltype(acc)>,
                                                          std::monostate>)
                                Put(current, acc.get());
                        },
                        extra(i).accessor);
            }
            if (!AliveAs(i, serial)) return;  // the getter may have killed it
            const int n = r.kind == Kind::Float     ? 1
                          : r.kind == Kind::Vector2 ? 2
                          : r.kind == Kind::Vector3 ? 3
                                                    : 4;
            float sum = 0;
            for (int k = 0; k < n; ++k) {
                // With a current value of 2 and 5 given, `a` is 2 and `b` is 3. Relative makes the
                // end 7 and `b` 5. From swaps the ends: `a` is 5 and `b` is -3.
                float given = r.relative ? current[k] + r.given[k] : r.given[k];
                float from = r.from ? given : current[k];
                float to = r.from ? current[k] : given;
                r.a[k] = from;
                r.b[k] = to - from;
                sum += r.b[k] * r.b[k];
            }
            distance = std::sqrt(sum);
            break;
        }
        case Kind::Rotation: {
            const bool local = r.property == Property::LocalRotation;
            Quaternion current = local ? transform->localRotation() : transform->rotation();
            Vector3 given = V3(r.given);
            switch (r.rotateMode) {
                case RotateMode::Fast: {
                    Quaternion other =
                        Quaternion::Euler(r.relative ? current.eulerAngles() + given : given);
                    Quaternion from = r.from ? other : current;
                    Quaternion to = r.from ? current : other;
                    Put(r.a, from);
                    // Here `b` is the end rotation itself, not a change, because Apply()
                    // interpolates between two quaternions.
                    Put(r.b, to);
                    distance = Quaternion::Angle(from, to);
                    break;
                }
                case RotateMode::FastBeyond360: {
                    // Works on Euler angles, as a quaternion cannot tell 720 degrees from 0 and
                    // would lose the whole turns.
                    Vector3 now = current.eulerAngles();
                    Vector3 other = r.relative ? now + given : given;
                    Vector3 from = r.from ? other : now;
                    Put(r.a, from);
                    Put(r.b, (r.from ? now : other) - from);
                    distance = V3(r.b).magnitude();
                    break;
                }
                case RotateMode::WorldAxisAdd:
                case RotateMode::LocalAxisAdd: {
                    Quaternion turn = Quaternion::Euler(given);
                    // The turn goes on the left for world axes and on the right for the object's
                    // own, in the same order as in Apply().
                    Quaternion from = !r.from                                    ? current
                                      : r.rotateMode == RotateMode::WorldAxisAdd ? turn * current
                                                                                 : current * turn;
                    Put(r.a, from);
                    Put(r.b, r.from ? -given : given);
                    distance = given.magnitude();
                    break;
                }
            }
            break;
        }
        case Kind::Path: {
            Extra& x = extra(i);
            const bool local = r.property == Property::LocalPosition;
            Vector3 current = local ? transform->localPosition() : transform->position();
            if (r.relative) {
                // The points of a relative path are offsets, so the path is drawn from the origin
                // and then moved: the point (1, 0, 0) seen from (5, 0, 0) becomes (6, 0, 0).
                x.path.Sample(Vector3::zero(), x.polyline);
                for (Vector3& p : x.polyline) p += current;
            } else {
                x.path.Sample(current, x.polyline);
            }
            // Done before measuring, so that the lengths, and a speed based on them, count only
            // the coordinates that move.
            for (Vector3& p : x.polyline) {
                if (r.pathMode == PathMode::Sidescroller2D) p.z = current.z;
                if (r.pathMode == PathMode::TopDown2D) p.y = current.y;
            }
            x.lengths.resize(x.polyline.size());
            float total = 0;
            // lengths[k] is the way from the start to point k. It does not decrease, which the
            // search in Apply() depends on. The polyline holds at least the start, so this element
            // exists.
            x.lengths[0] = 0;
            for (size_t k = 1; k < x.polyline.size(); ++k) {
                total += Vector3::Distance(x.polyline[k - 1], x.polyline[k]);
                x.lengths[k] = total;
            }
            Put(r.a, x.polyline.back() - x.polyline.front());  // the step of one incremental play
            distance = total;
            break;
        }
        case Kind::Sequence:
            LayOut(i);
            break;
    }
    // A distance of 10 at a speed of 4 lasts 2.5 seconds. Members of a sequence are left out,
    // because their places were laid out with the duration as it stood.
    if (r.speedBased && !r.inSequence && r.kind != Kind::Sequence) {
        float speed = r.duration;
        // Nothing to cover, or no speed to cover it with: the tween ends at its first update.
        r.duration = distance > 0 && speed > 0 ? distance / speed : 0;
    }
    Fire(i, serial, kOnStart);
}

void TweenManager::Apply(uint32_t i, int play, float eased) {
    Record& r = rec(i);
    // An incremental play adds whole changes: with `a` 0 and `b` 10, play 2 at 0.5 gives u = 2.5
    // and the value 25.
    const float u = r.loopType == LoopType::Incremental ? static_cast<float>(play) + eased : eased;
    auto* transform = static_cast<Transform*>(r.subject);
    switch (r.kind) {
        case Kind::Float:
        case Kind::Vector2:
        case Kind::Vector3:
        case Kind::Color: {
            float v[4];
            // All four are computed whatever the kind; the writers below take only as many as they
            // need.
            for (int k = 0; k < 4; ++k) {
                v[k] = Blend(r.a[k], r.b[k], u);
                if (r.snapping) v[k] = std::round(v[k]);
            }
            switch (r.property) {
                case Property::Position:
                    transform->SetPosition(V3(v));
                    return;
                case Property::LocalPosition:
                    transform->SetLocalPosition(V3(v));
                    return;
                case Property::LocalScale:
                    transform->SetLocalScale(V3(v));
                    return;
                default:
                    break;
            }
            std::visit(
                [&](auto& acc) {
                    using A = std::decay_t<decltype(acc)>;
                    if constexpr (!std::is_same_v<A, std::monostate>)
                        acc.set(Take<std::decay_t<decltype(acc.get())>>(v));
                },
                extra(i).accessor);
            return;
        }
        case Kind::Rotation: {
            Quaternion q;
            switch (r.rotateMode) {
                case RotateMode::Fast:
                    // Unclamped, so that overshooting eases and incremental plays can turn past
                    // the end rotation.
                    q = Quaternion::SlerpUnclamped(Q(r.a), Q(r.b), u);
                    break;
                case RotateMode::FastBeyond360:
                    q = Quaternion::Euler(V3(r.a) + V3(r.b) * u);
                    break;
                case RotateMode::WorldAxisAdd:
                    q = Quaternion::Euler(V3(r.b) * u) * Q(r.a);
                    break;
                case RotateMode::LocalAxisAdd:
                    q = Q(r.a) * Quaternion::Euler(V3(r.b) * u);
                    break;
            }
            if (r.property == Property::LocalRotation)
                transform->SetLocalRotation(q);
            else
                transform->SetRotation(q);
            return;
        }
        case Kind::Path: {
            const Extra& x = extra(i);
            Vector3 p = x.polyline.back();
            const float total = x.lengths.back();
            if (total > 0) {
                // The path has no way beyond its ends, so an overshooting ease is held there.
                float d = Mathf::Clamp01(eased) * total;
                // With lengths 0, 3, 5 and d = 4 this finds j = 2, and f is (4 - 3) / 2 = 0.5. At
                // d = 5 the search runs off the end, and the clamp brings it back to the last
                // piece.
                size_t j =
                    std::upper_bound(x.lengths.begin(), x.lengths.end(), d) - x.lengths.begin();
                j = std::clamp<size_t>(j, 1, x.polyline.size() - 1);
                float piece = x.lengths[j] - x.lengths[j - 1];
                float f = piece > 0 ? (d - x.lengths[j - 1]) / piece : 1.0f;
                p = Vector3::LerpUnclamped(x.polyline[j - 1], x.polyline[j], f);
            }
            // Each finished play shifts the path by the step from its first point to its last.
            if (r.loopType == LoopType::Incremental) p += V3(r.a) * static_cast<float>(play);
            if (r.snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
            if (r.property == Property::LocalPosition)
                transform->SetLocalPosition(p);
            else
                transform->SetPosition(p);
            return;
        }
        case Kind::Sequence:
            ApplySequence(i, static_cast<double>(eased) * r.duration);
            return;
    }
}

// ---- sequences ----

double TweenManager::SpanOf(uint32_t i) {
    Record& r = rec(i);
    if (r.kind == Kind::Sequence) LayOut(i);
    int plays = r.loops < 0 ? 1 : std::max(1, r.loops);
    return std::max(0.0f, r.delay) + static_cast<double>(std::max(0.0f, r.duration)) * plays;
}

// Gives each entry its start and span; `end` is the furthest end so far and `last` the start of
// the latest tween or interval. Appending A (2 s), joining B (3 s) and appending C (1 s) puts A
// and B at 0 and C at 3, for a duration of 4.
void TweenManager::LayOut(uint32_t i) {
    double end = 0, last = 0;
    for (Entry& e : extra(i).entries) {
        switch (e.type) {
            case Entry::Interval:
                last = e.start = end;
                e.span = std::max(0.0f, e.time);
                end += e.span;
                break;
            case Entry::Callback:
                // A callback moves neither `end` nor `last`, so a tween joined after it still goes
                // with the tween or interval before.
                e.start = e.place == Entry::Insert ? std::max(0.0f, e.time) : end;
                e.span = 0;
                break;
            case Entry::Child:
                e.span = SpanOf(e.child);
                e.start = e.place == Entry::Append ? end
                          : e.place == Entry::Join ? last
                                                   : std::max(0.0f, e.time);
                last = e.start;
                end = std::max(end, e.start + e.span);
                break;
        }
    }
    rec(i).duration = static_cast<float>(end);
}

void TweenManager::ApplySequence(uint32_t i, double pos) {
    Record& r = rec(i);
    const uint64_t serial = r.serial;
    std::vector<Entry>& entries = extra(i).entries;
    const double prev = r.seqPos;
    // Stored before any entry runs; `prev` keeps the old position for the comparisons below.
    r.seqPos = pos;
    const bool forward = pos >= prev;
    const size_t n = entries.size();
    for (size_t k = 0; k < n; ++k) {
        // Going back, the entries run in reverse, so where several write the same value the
        // earliest has the last word.
        Entry& e = entries[forward ? k : n - 1 - k];
        if (e.type == Entry::Child) {
            if (!AliveAs(e.child, e.childSerial)) continue;
            Record& c = rec(e.child);
            if (!TargetsAlive(c)) {
                // Only this child ends; the sequence goes on with the others.
                Kill(e.child, false);
                continue;
            }
            const double local = pos - e.start;
            if (!c.started && local < 0) continue;                   // not reached yet
            if (forward && c.complete && local >= e.span) continue;  // already at its end
            // The clamp brings a child that was jumped over to its end: with a child from 1 to 2,
            // a step from 0.5 to 3 still starts and completes it.
            Goto(e.child, std::clamp(local, 0.0, e.span));
        } else if (e.type == Entry::Callback && forward && prev < e.start && e.start <= pos &&
                   e.callback) {
            // Due when its start lies after the old position and not after the new one, so a
            // forward pass runs it once. One at 0 needs an old position below 0, which is why
            // Goto() sets -1 for a new play.
            e.callback();
        }
        if (!AliveAs(i, serial)) return;
    }
}

// ---- ending ----

void TweenManager::Kill(uint32_t i, bool runCallbacks) {
    Record& r = rec(i);
    if (r.state != State::Alive) return;
    const uint64_t serial = r.serial;
    // Marked dead before OnKill runs, so that a kill from inside it returns at once. The serial is
    // kept until release, so the handle can still be queried there.
    r.state = State::Dead;
    Detach(i);
    if (runCallbacks) Fire(i, serial, kOnKill);
    // A tween inside a sequence is released with its sequence.
    if (!r.inSequence && r.serial == serial) Release(i);
}

void TweenManager::CompleteTween(uint32_t i) {
    Record& r = rec(i);
    if (r.state != State::Alive || r.inSequence) return;
    // The clock must be back in the record before Goto() reads it. A tween that has not started is
    // started first, even during its delay, so its OnStart runs too.
    Demote(i);
    Goto(i, r.time, true);
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    ++walking_;
    // Tweens that callbacks make during the walk are not included. Members of sequences are not in
    // this list, so they are not found by their target.
    const size_t n = active_.size();
    for (size_t k = 0; k < n; ++k) {
        uint32_t i = active_[k].index;
        if (i == kHole) continue;
        Record& r = rec(i);
        if (r.state != State::Alive || r.target.object() != target) continue;
        ++count;
        if (complete)
            CompleteTween(i);
        else
            Kill(i, true);
    }
    --walking_;
    // Cleans up only when gaps are many and make up more than half: 40 of 70 entries qualify, 30
    // of 40 do not.
    if (walking_ == 0 && holes_ > 32 && holes_ * 2 > active_.size()) Compact();
    return count;
}

int TweenManager::ActiveCount() const {
    // Counts tweens outside sequences, including paused ones and those waiting for their delay; a
    // sequence counts as one.
    return static_cast<int>(active_.size() - holes_);
}

int TweenManager::FastCount() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), [](const Hot& hot) {
        return hot.index != kHole && hot.fast;
    }));
}

}  // namespace engine
