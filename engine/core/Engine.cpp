#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchList.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

struct PostQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
};

// ---- foreign threads ----

namespace {
thread_local int t_foreignDepth = 0;
}

ForeignThreadScope::ForeignThreadScope() {
    ++t_foreignDepth;
}
ForeignThreadScope::~ForeignThreadScope() {
    --t_foreignDepth;
}
bool ForeignThreadScope::active() {
    return t_foreignDepth > 0;
}

void CheckMainThread(const char* what) {
    if (t_foreignDepth > 0)
        throw std::logic_error(std::string(what) + " changed off the engine's main thread");
}

// ---- UpdateList ----

namespace {
constexpr size_t kPrefetchAhead = 8;
}

void UpdateList::Append(Bucket& b, Component* c, Call call, int* slot) {
    b.items.push_back(c);
    b.slots.push_back(slot);
    // A cleared entry (removed in the walk that added it) joins whichever run is last.
    if (b.runs.empty() || (c && b.runs.back().call != call))
        b.runs.push_back({call, b.items.size()});
    else
        b.runs.back().end = b.items.size();
}

void UpdateList::Add(Component* c, Call call, int order, int& slot) {
    Bucket& b = buckets_[order];
    // The slot is where the entry will be once the walk's additions are appended.
    slot = static_cast<int>(b.items.size() + b.added.size());
    if (walking_ > 0) {
        b.added.push_back({c, call});
        b.addedSlots.push_back(&slot);
    } else {
        Append(b, c, call, &slot);
    }
    ++live_;
}

void UpdateList::CallAll() {
    ++walking_;
    // Each component is the running owner while it is called (detail::RunCallback, inlined).
    detail::RunningOwnerScope owner(detail::t_runningOwner);
    auto callOne = [this](Component* c, Call call) {
        if (!c) return;
        detail::t_runningOwner = c;
        // A failing component is logged and the walk goes on with the next.
        try {
            call(c);
        } catch (...) {
            detail::LogCallbackFailure(*c, callback_);
        }
    };
    for (auto& [order, bucket] : buckets_) {
        // Components added by a callback are first called on the next walk: they wait in
        // `added`, so the entries and runs stay where they are (a removal only clears its entry).
        Component* const* const items = bucket.items.data();
        const size_t n = bucket.items.size();
        const size_t ahead = n > kPrefetchAhead ? n - kPrefetchAhead : 0;
        size_t i = 0;
        for (const Run& run : bucket.runs) {
            const Call call = run.call;
            const size_t end = run.end;
            for (const size_t fetched = end < ahead ? end : ahead; i < fetched; ++i) {
                // The components lie in slabs the walk reaches in order, but a component's own
                // fields sit past its base: fetch the line where they begin a few entries ahead.
                // That line only: the base's lines are not what an update reads, and on a
                // machine whose memory is shared every line fetched for nothing is paid for.
                __builtin_prefetch(
                    reinterpret_cast<const char*>(items[i + kPrefetchAhead]) + sizeof(Component),
                    1);
                callOne(items[i], call);
            }
            for (; i < end; ++i) callOne(items[i], call);
        }
    }
    --walking_;
    if (walking_ == 0)
        for (auto& entry : buckets_) {
            Bucket& b = entry.second;
            if (!b.added.empty()) {
                for (size_t k = 0; k < b.added.size(); ++k)
                    Append(b, b.added[k].c, b.added[k].call, b.addedSlots[k]);
                b.added.clear();
                b.addedSlots.clear();
            }
            if (b.holes > 0) Compact(b);
        }
}

void UpdateList::Remove(int order, int& slot) {
    if (slot < 0) return;
    auto it = buckets_.find(order);
    if (it == buckets_.end()) return;
    Bucket& b = it->second;
    const size_t at = static_cast<size_t>(slot);
    if (at < b.items.size()) {
        b.items[at] = nullptr;
        b.slots[at] = nullptr;
    } else {  // added during this walk
        b.added[at - b.items.size()] = {nullptr, nullptr};
        b.addedSlots[at - b.items.size()] = nullptr;
    }
    slot = -1;
    --live_;
    ++b.holes;
    if (walking_ == 0 && b.holes > 32 && b.holes * 2 > b.items.size()) Compact(b);
}

void UpdateList::Compact(Bucket& b) {
    // Runs are rebuilt as their entries close up; two that meet with the same call merge.
    size_t w = 0;
    size_t r = 0;
    size_t kept = 0;
    for (size_t k = 0; k < b.runs.size(); ++k) {
        const Run run = b.runs[k];
        const size_t from = w;
        for (; r < run.end; ++r) {
            if (!b.items[r]) continue;
            b.items[w] = b.items[r];
            b.slots[w] = b.slots[r];
            *b.slots[w] = static_cast<int>(w);
            ++w;
        }
        if (w == from) continue;
        if (kept > 0 && b.runs[kept - 1].call == run.call)
            b.runs[kept - 1].end = w;
        else
            b.runs[kept++] = {run.call, w};
    }
    b.items.resize(w);
    b.slots.resize(w);
    b.runs.resize(kept);
    b.holes = 0;
}

// ---- Engine ----

namespace detail {
size_t NewServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}
}  // namespace detail

Engine::Engine() : postQueue_(std::make_unique<PostQueue>()) {
    previous_ = g_current;
    g_current = this;
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    activeScene_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
    dontDestroy_ = scenes_.back().get();
}

Engine::~Engine() {
    DestroyAllScenes();
    // Services go in reverse order of making, while the engine is still current.
    while (!services_.empty()) {
        auto& last = services_.back();
        for (EngineService*& slot : serviceSlots_)
            if (slot == last.get()) {
                slot = nullptr;
                break;
            }
        std::unique_ptr<EngineService> svc = std::move(last);
        services_.pop_back();
        svc.reset();
    }
    // Components that outlive the engine no longer point into its queue.
    for (Component* c : startQueue_)
        if (c) {
            c->startSlot_ = -1;
            c->startEngine_ = nullptr;
        }
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("No engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

void Engine::DestroyRoots(Scene& scene) {
    // Take the roots out first so each destruction need not search the scene's list.
    ObjectList roots;
    roots.swap(scene.roots_);
    if (scene.leaving_ > 0) {
        std::erase(leftScenes_, &scene);
        scene.leaving_ = 0;
    }
    for (auto& r : roots) {
        if (r->leaving_) {
            r->leaving_ = false;  // already destroyed, only not yet swept out
            continue;
        }
        r->scene_ = nullptr;
        r->RunDestroy();
    }
    for (auto& r : roots) GameObject::ReleaseAfterActivation(std::move(r));
}

void Engine::DestroyAllScenes() {
    for (auto& s : scenes_) DestroyRoots(*s);
    destroyQueue_.clear();
}

int Engine::AddStageHook(FrameStage stage, std::function<void()> hook, int order) {
    auto& list = hooks_[static_cast<int>(stage)];
    int id = nextHookId_++;
    Hook h{id, order, std::make_unique<std::function<void()>>(std::move(hook))};
    auto it = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Hook& x) { return o < x.order; });
    list.insert(it, std::move(h));
    return id;
}

void Engine::RemoveStageHook(int id) {
    for (auto& list : hooks_) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id == id) {
                // Hooks are walked by index; a removed one is blanked during a walk.
                if (inFrame_)
                    it->live = false;
                else
                    list.erase(it);
                return;
            }
        }
    }
}

void Engine::Post(std::function<void()> callback) {
    std::lock_guard lock(postQueue_->mutex);
    postQueue_->items.push_back(std::move(callback));
}

void Engine::Post(std::function<void()> callback, const Object* owner) {
    if (!owner) return Post(std::move(callback));
    Post([callback = std::move(callback), owner = OwnerRef(owner)] {
        if (owner.alive()) callback();
    });
}

void Engine::RunStage(FrameStage s) {
    stage_ = s;
    auto& list = hooks_[static_cast<int>(s)];
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].live) {
            // Held by its own pointer: the hook may remove itself or add others meanwhile.
            std::function<void()>* fn = list[i].fn.get();
            (*fn)();
        }
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const Hook& h) { return !h.live; }),
               list.end());
}

void Engine::Step(float dt) {
    if (inFrame_) throw std::logic_error("Engine::Step called from inside a frame");
    inFrame_ = true;
    struct Leave {
        Engine* e;
        ~Leave() { e->inFrame_ = false; }
    } leave{this};

    // 1. Time. The scale is read now: a change made during the frame applies from the next one.
    stage_ = FrameStage::Time;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtime += dt;
    RunStage(FrameStage::Time);

    // 2. Posted callbacks.
    stage_ = FrameStage::MainThreadQueue;
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postQueue_->mutex);
        posted.swap(postQueue_->items);
    }
    for (auto& cb : posted) cb();
    RunStage(FrameStage::MainThreadQueue);

    RunStage(FrameStage::UpdatePolls);
    RunStage(FrameStage::Input);

    stage_ = FrameStage::FixedUpdate;
    RunFixedSteps();

    // 6. Start, then Update.
    stage_ = FrameStage::Update;
    RunStarts();
    updates_.CallAll();
    RunStage(FrameStage::Update);

    RunStage(FrameStage::Routines);
    RunStage(FrameStage::Tweens);
    RunStage(FrameStage::LastUpdatePolls);
    RunStage(FrameStage::Animation);

    stage_ = FrameStage::LateUpdate;
    lateUpdates_.CallAll();
    RunStage(FrameStage::LateUpdate);

    RunStage(FrameStage::EndOfFramePolls);

    stage_ = FrameStage::Destroy;
    FlushDestroyed();
    RunStage(FrameStage::Destroy);

    RunStage(FrameStage::Render);
}

void Engine::StepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Step(dt);
}

void Engine::RunFixedSteps() {
    fixedTimeAhead_ += time_.deltaTime;
    int steps = 0;
    // A component enabled since the last frame has its Start before its first fixed step.
    if (fixedTimeAhead_ >= kFixedDeltaTime) RunStarts();
    while (fixedTimeAhead_ >= kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedTimeAhead_ -= kFixedDeltaTime;
        ++steps;
        fixedUpdates_.CallAll();
        RunStage(FrameStage::FixedUpdate);
    }
    if (fixedTimeAhead_ >= kFixedDeltaTime) fixedTimeAhead_ = 0;
    fixedStepsLastFrame_ = steps;
}

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    // Components enabled during a Start join the end of the queue and get theirs in the same
    // pass. Nothing is squeezed out meanwhile, so the places stay put.
    runningStarts_ = true;
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        startQueue_[i] = nullptr;
        c->startSlot_ = -1;
        c->startEngine_ = nullptr;
        if (c->started_ || c->IsDestroyed() || !c->enabledCalled_) continue;
        // Held while its Start runs, which may let go of its last owner.
        std::shared_ptr<Object> keep = c->weak_from_this().lock();
        if (!keep) continue;
        c->started_ = true;
        detail::RunCallback(*c, "Start", [c] { c->Start(); });
    }
    startQueue_.clear();
    startHoles_ = 0;
    runningStarts_ = false;
}

void Engine::SqueezeStarts() {
    size_t w = 0;
    for (Component* c : startQueue_) {
        if (!c) continue;
        c->startSlot_ = static_cast<int>(w);
        startQueue_[w++] = c;
    }
    startQueue_.resize(w);
    startHoles_ = 0;
}

void Engine::ForgetStart(Component* c) {
    startQueue_[static_cast<size_t>(c->startSlot_)] = nullptr;
    c->startSlot_ = -1;
    c->startEngine_ = nullptr;
    ++startHoles_;
}

void Engine::QueueDestroy(std::shared_ptr<Object> obj) {
    destroyQueue_.push_back(std::move(obj));
}

void Engine::FlushDestroyed() {
    struct Pass {
        Engine* e;
        ~Pass() {
            if (--e->destroyPass_ == 0) e->TidyLeftLists();
        }
    } pass{this};
    ++destroyPass_;
    while (!destroyQueue_.empty()) {
        ScratchList<std::shared_ptr<Object>> batch;
        batch->swap(destroyQueue_);
        for (auto& o : *batch) o->RunDestroy();
    }
}

void Engine::NoteLeaving(GameObject* child, GameObject* parent, Scene* scene) {
    child->leaving_ = true;
    if (parent) {
        if (!parent->childLeft_) {
            parent->childLeft_ = true;
            leftParents_.push_back(
                std::static_pointer_cast<GameObject>(parent->shared_from_this()));
        }
    } else {
        if (scene->leaving_++ == 0) leftScenes_.push_back(scene);
    }
}

void Engine::SweepLeft(ObjectList& list, std::vector<std::shared_ptr<GameObject>>& swept) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (list[r]->leaving_) {
            list[r]->leaving_ = false;
            swept.push_back(std::move(list[r]));
            continue;
        }
        if (w != r) list[w] = std::move(list[r]);
        ++w;
    }
    list.resize(w);
}

void Engine::TidyLeftLists() {
    ScratchList<std::shared_ptr<GameObject>> parents;
    parents->swap(leftParents_);
    ScratchList<Scene*> scenes;
    scenes->swap(leftScenes_);
    // What is swept out is let go of only once every list is tidy: a destructor may run code.
    ScratchList<std::shared_ptr<GameObject>> swept;
    for (Scene* s : *scenes) {
        s->leaving_ = 0;
        SweepLeft(s->roots_, *swept);
    }
    for (auto& p : *parents) {
        p->childLeft_ = false;
        SweepLeft(p->transform_->children_, *swept);
    }
    for (auto& p : *parents) GameObject::ReleaseAfterActivation(std::move(p));
    for (auto& g : *swept) GameObject::ReleaseAfterActivation(std::move(g));
}

void Engine::QueueStart(Component* c) {
    if (c->started_ || c->startSlot_ >= 0) return;
    if (!runningStarts_ && startHoles_ > 32 && startHoles_ * 2 > startQueue_.size())
        SqueezeStarts();
    c->startEngine_ = this;
    c->startSlot_ = static_cast<int>(startQueue_.size());
    startQueue_.push_back(c);
}

void Engine::EnableComponent(Component* c) {
    if (c->enabledCalled_) return;
    c->enabledCalled_ = true;
    const ComponentTraits& t = c->traits();
    int order = c->ExecutionOrder();
    if (t.update) updates_.Add(c, t.update, order, c->updateSlot_);
    if (t.lateUpdate) lateUpdates_.Add(c, t.lateUpdate, order, c->lateUpdateSlot_);
    if (t.fixedUpdate) fixedUpdates_.Add(c, t.fixedUpdate, order, c->fixedUpdateSlot_);
    QueueStart(c);
    detail::RunCallback(*c, "OnEnable", [c] { c->OnEnable(); });
}

void Engine::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    int order = c->ExecutionOrder();
    updates_.Remove(order, c->updateSlot_);
    lateUpdates_.Remove(order, c->lateUpdateSlot_);
    fixedUpdates_.Remove(order, c->fixedUpdateSlot_);
    detail::RunCallback(*c, "OnDisable", [c] { c->OnDisable(); });
}

namespace {
template <class F>
void ForEachActiveComponent(const std::vector<Scene*>& scenes, const char* callback, F&& f) {
    std::vector<std::shared_ptr<Component>> comps;
    for (Scene* s : scenes)
        for (GameObject* root : s->GetRootGameObjects())
            for (Component* c : root->GetComponentsInChildren<Component>(false))
                comps.push_back(std::static_pointer_cast<Component>(c->shared_from_this()));
    std::stable_sort(comps.begin(), comps.end(),
                     [](auto& a, auto& b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    for (auto& c : comps)
        if (c->isActiveAndEnabled()) detail::RunCallback(*c, callback, [&] { f(c.get()); });
}
}  // namespace

void Engine::NotifyApplicationPause(bool paused) {
    ForEachActiveComponent(loadedScenes(), "OnApplicationPause",
                           [&](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::NotifyApplicationQuit() {
    ForEachActiveComponent(loadedScenes(), "OnApplicationQuit",
                           [&](Component* c) { c->OnApplicationQuit(); });
}

Scene& Engine::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    return *scenes_.back();
}

void Engine::SetActiveScene(Scene& scene) {
    activeScene_ = &scene;
}

void Engine::UnloadScene(Scene& scene) {
    if (&scene == dontDestroy_)
        throw std::logic_error("The scene of kept objects cannot be unloaded");
    DestroyRoots(scene);
    scene.loaded_ = false;
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
    std::unique_ptr<Scene> gone;
    if (it != scenes_.end()) {
        gone = std::move(*it);
        scenes_.erase(it);
    }
    if (activeScene_ == &scene) {
        activeScene_ = nullptr;
        for (auto& s : scenes_)
            if (s.get() != dontDestroy_) {
                activeScene_ = s.get();
                break;
            }
        if (!activeScene_) {
            scenes_.push_back(std::make_unique<Scene>("Untitled"));
            activeScene_ = scenes_.back().get();
        }
    }
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->isLoaded()) out.push_back(s.get());
    return out;
}

}  // namespace engine
