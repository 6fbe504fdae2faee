#pragma once
// Runs every tween of one engine. Tweens advance once per frame at FrameStage::Tweens, in the
// order they were made; one made during that stage first advances in the next frame. A tween
// made before the stage in a frame starts there: it reads its start values, then advances by
// that frame's delta (scaled, or unscaled when asked).
//
// Tweens live in a pool of records reused without allocation; the part only some tweens need
// (callbacks, getters and setters, curves, paths, sequences) comes from a pool of its own, taken
// only by a tween that needs it. When a tween's target or owner is destroyed the tween dies at
// its next update without running any callback, because the callbacks may belong to the object
// that went. The objects' destruction tells the manager (through their destruction tokens), so a
// frame reads one flag per object, never the object itself.
//
// The frame walks a packed list of the top-level tweens. A plain running transform tween (one
// play, no delay, no per-frame callback, a standard ease) is stepped from that list alone; every
// other tween, and every frame that ends a play, takes the full path through the tween's record,
// which gives the same values.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class TweenManager : public EngineService {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the current engine.
    static TweenManager& Current() { return Engine::Current().Get<TweenManager>(); }

    // A value reached through a getter and a setter. `target` (may be null) is the object the
    // value belongs to: the tween dies with it, and KillTweensOf finds it by it.
    template <class T>
    Tween To(const Object* target, std::function<T()> get, std::function<void(T)> set, const T& to,
             float duration);

    enum class TransformValue : unsigned char { Position, LocalPosition, LocalScale };
    Tween Move(Transform& transform, TransformValue value, const Vector3& to, float duration);
    Tween Rotate(Transform& transform, bool local, const Vector3& eulerAngles, float duration,
                 RotateMode mode);
    Tween MovePath(Transform& transform, bool local, const Path& path, float duration,
                   PathMode mode);
    Sequence NewSequence();

    // Kills (or completes, then kills) the tweens whose target is `target`; tweens inside
    // sequences are left to their sequence. Returns how many.
    int KillTweensOf(const Object* target, bool complete = false);
    // Tweens and sequences alive, not counting those inside sequences.
    int ActiveCount() const;
    // Of those, the ones stepped on the fast path (for tests and diagnostics).
    int FastCount() const;

    // The frame's work; the engine calls it at FrameStage::Tweens.
    void Update(float deltaTime, float unscaledDeltaTime);

private:
    friend class Tween;
    friend class Sequence;

    enum class Kind : unsigned char { Float, Vector2, Vector3, Color, Rotation, Path, Sequence };
    enum class Property : unsigned char {
        Setter,
        Position,
        LocalPosition,
        LocalScale,
        Rotation,
        LocalRotation
    };
    enum class State : unsigned char { Free, Alive, Dead };
    enum CallbackBit : unsigned char {
        kOnStart = 1,
        kOnUpdate = 2,
        kOnStepComplete = 4,
        kOnComplete = 8,
        kOnKill = 16,
        kCompleteHandlers = 32
    };

    static constexpr uint32_t kNone = 0xffffffffu;
    // Watches 0 and 1 stand for no object (never gone) and for an object already gone when the
    // tween was made (one never held by a shared pointer cannot be watched).
    static constexpr uint32_t kNoWatch = 0, kGoneWatch = 1;

    // Everything about a tween but its rarely used part.
    struct Record {
        uint64_t serial = 0;
        State state = State::Free;
        Kind kind = Kind::Float;
        Property property = Property::Setter;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        RotateMode rotateMode = RotateMode::Fast;
        PathMode pathMode = PathMode::Full3D;
        unsigned char callbacks = 0;
        bool started = false, complete = false, paused = false, unscaled = false;
        bool speedBased = false, relative = false, from = false, snapping = false;
        bool inSequence = false, releasePending = false;
        uint16_t busy = 0;
        EaseShape shape;
        int loops = 1;
        int playsDone = 0;
        int lastPlay = 0;
        float duration = 0;
        float delay = 0;
        double time = 0;     // since the first update, delay included
        double seqPos = -1;  // sequences: the timeline position last applied
        float a[4] = {}, b[4] = {}, given[4] = {};
        void* subject = nullptr;  // the Transform the shortcuts drive
        RefBase target;
        uint32_t targetWatch = kNoWatch, ownerWatch = kNoWatch;
        uint32_t extra = kNone;  // its Extra, when it has one
        uint32_t activePos = 0;
        uint32_t parent = 0;
    };
    // A top-level tween as the frame loop sees it. While `fast`, the tween runs from these
    // fields alone and `time` is its clock (the record's is stale until Demote()).
    struct Hot {
        double time = 0;
        Transform* subject = nullptr;
        float a[3] = {}, b[3] = {};
        float duration = 0;
        uint32_t index = kHole;
        uint32_t targetWatch = kNoWatch, ownerWatch = kNoWatch;
        bool fast = false, unscaled = false;
        Property property = Property::Setter;
        Ease ease = Ease::Linear;
    };
    // An object some tweens follow, told of its destruction once.
    struct Watch {
        const Object* object = nullptr;
        CancellationTokenRegistration registration;
        uint32_t users = 0;  // records naming it as target or owner
    };
    template <class T>
    struct Accessor {
        std::function<T()> get;
        std::function<void(T)> set;
    };
    struct Entry {
        enum Type : unsigned char { Child, Callback, Interval } type = Child;
        enum Place : unsigned char { Append, Join, Insert } place = Append;
        float time = 0;
        uint32_t child = 0;
        uint64_t childSerial = 0;
        std::function<void()> callback;
        double start = 0, span = 0;
    };
    // What is read only now and then.
    struct Extra {
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
        std::variant<std::monostate, Accessor<float>, Accessor<engine::Vector2>,
                     Accessor<engine::Vector3>, Accessor<engine::Color>>
            accessor;
        EaseCurve curve;
        engine::Path path;
        std::vector<engine::Vector3> polyline;
        std::vector<float> lengths;  // along the polyline, from its start
        std::vector<Entry> entries;  // sequences
        std::vector<std::pair<uint64_t, std::function<void()>>> completeHandlers;
    };

    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunk = 1u << kChunkBits;
    static constexpr uint32_t kHole = kNone;

    // Keeps a record from being released while its code runs: a callback may kill its own
    // tween, and the release then waits until the record's last scope ends.
    class BusyScope {
    public:
        BusyScope(TweenManager* manager, uint32_t index);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TweenManager* manager_;
        uint32_t index_;
    };

    Record& rec(uint32_t i) { return records_[i >> kChunkBits][i & (kChunk - 1)]; }
    // The record's Extra, taken from the pool on first use.
    Extra& extra(uint32_t i);
    // The record's Extra, or null when it has none.
    Extra* extraIf(uint32_t i) {
        const uint32_t x = rec(i).extra;
        return x == kNone ? nullptr : extras_[x].get();
    }
    Record* Find(uint32_t index, uint64_t serial);
    bool AliveAs(uint32_t index, uint64_t serial) {
        Record& r = rec(index);
        return r.serial == serial && r.state == State::Alive;
    }
    uint32_t Create(Kind kind, Property property, const Object* target, void* subject,
                    float duration);
    Tween HandleOf(uint32_t index) { return Tween(this, index, rec(index).serial); }
    std::function<void()>& CallbackSlot(uint32_t index, CallbackBit which);
    void SetCallback(uint32_t index, CallbackBit which, std::function<void()> fn);
    // Runs a callback of the record, if set. False when the record has died meanwhile.
    bool Fire(uint32_t index, uint64_t serial, CallbackBit which);
    uint64_t AddCompleteHandler(uint32_t index, std::function<void()> fn);
    bool RemoveCompleteHandler(uint32_t index, uint64_t id);
    // Runs the added completion handlers. False when the record has died meanwhile.
    bool FireCompleteHandlers(uint32_t index, uint64_t serial);

    // Moves a tween to `time` seconds of its own clock (delay included), starting it first;
    // `toEnd` puts it at the end of its last play (of the current one when it loops for ever).
    void Goto(uint32_t index, double time, bool toEnd = false);
    void Start(uint32_t index);
    void Apply(uint32_t index, int play, float eased);
    void ApplySequence(uint32_t index, double pos);
    void LayOut(uint32_t index);
    double SpanOf(uint32_t index);
    bool TargetsAlive(const Record& r) const {
        return !(gone_[r.targetWatch] | gone_[r.ownerWatch]);
    }

    // The frame entry of a top-level tween, or null.
    Hot* HotOf(uint32_t index);
    // Puts a running tween on the fast path when it qualifies.
    void Promote(uint32_t index);
    // Back to the full path: the record takes the clock again. Before anything reads or
    // changes the record.
    void Demote(uint32_t index);
    // One fast frame; false, with the tween demoted, when the frame must take the full path.
    bool StepFast(Hot& hot, float delta);

    uint32_t WatchOf(const Object* object);
    void Unwatch(uint32_t watch);
    void OnWatchedGone(uint32_t watch);
    void FreeWatch(uint32_t watch);
    void SetOwner(uint32_t index, const Object* owner);

    void Kill(uint32_t index, bool runCallbacks);
    void CompleteTween(uint32_t index);
    void Release(uint32_t index);
    void ClearExtra(Extra& extra);
    void Detach(uint32_t index);  // out of the active list
    void Compact();
    void AddToSequence(uint32_t seq, Entry entry, const Tween& tween);
    static bool IsLive(const TweenManager* manager);

    Engine& engine_;
    int hook_ = 0;
    std::vector<std::unique_ptr<Record[]>> records_;
    std::vector<std::unique_ptr<Extra>> extras_;
    std::vector<uint32_t> freeExtras_;
    std::vector<uint32_t> free_;
    std::vector<Hot> active_;  // top-level tweens in the order made; index kHole for gaps
    std::vector<Watch> watches_;
    std::vector<unsigned char> gone_;  // by watch: its object is destroyed
    std::unordered_map<const Object*, uint32_t> watchOf_;
    std::vector<uint32_t> freeWatches_;
    size_t holes_ = 0;
    int walking_ = 0;  // loops over active_ under way: no compaction meanwhile
    uint64_t nextHandlerId_ = 0;
};

}  // namespace engine
