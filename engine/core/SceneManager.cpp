/*
 * Keeps named scene sources and turns them into the active scene, either at once or over several
 * frames. LoadSceneAsync only queues an operation; Advance, hooked to the update-poll stage, moves
 * each one through loading and then activation. Both routes run the source's load first, so a load
 * that throws leaves the current scene in place, and both end in Activate, which swaps the scenes
 * and runs the fill function.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// The share of the progress bar that loading covers; the rest is activation.
constexpr float kLoadedProgress = 0.9f;
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddStageHook(FrameStage::UpdatePolls, [this] { Advance(); });
}

SceneManager::~SceneManager() {
    engine_.RemoveStageHook(hook_);
}

SceneManager& SceneManager::Current() {
    return Engine::Current().Get<SceneManager>();
}

void SceneManager::RegisterScene(const std::string& name, SceneSource source) {
    sources_.insert_or_assign(name, std::move(source));
}

void SceneManager::RegisterScene(const std::string& name, std::function<void()> build,
                                 float loadSeconds) {
    // The load step only hands back build, so the objects are not made until activation.
    RegisterScene(name, SceneSource{[build = std::move(build)] { return build; }, loadSeconds});
}

const SceneManager::SceneSource& SceneManager::SourceOf(const std::string& name) const {
    auto it = sources_.find(name);
    if (it == sources_.end())
        throw std::invalid_argument("Scene '" + name + "' is not registered to be loaded");
    return it->second;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    SourceOf(name);  // an unknown name fails in the call, not frames later
    auto op = std::shared_ptr<SceneLoadOperation>(new SceneLoadOperation(name));
    pending_.push_back(op);
    return op;
}

void SceneManager::LoadScene(const std::string& name) {
    std::function<void()> fill = SourceOf(name).load();
    Activate(name, fill);
}

Scene& SceneManager::GetActiveScene() {
    return engine_.activeScene();
}

void SceneManager::Finish(const std::shared_ptr<SceneLoadOperation>& op) {
    op->done_ = true;
    // The operation must still be in pending_, since erase needs an element that was found.
    pending_.erase(std::find(pending_.begin(), pending_.end(), op));
}

void SceneManager::Advance() {
    // Operations started during this walk begin with the next frame.
    auto ops = pending_;
    float dt = engine_.time().unscaledDeltaTime;
    for (auto& op : ops) {
        if (op->done_) continue;
        const SceneSource& source = SourceOf(op->name_);
        if (!op->loaded_) {
            op->elapsed_ += dt;
            // With loadSeconds 2 and 0.5 seconds elapsed the share is 0.25 and progress 0.225; a
            // loadSeconds of 0 loads on the first walk.
            float share = source.loadSeconds > 0 ? op->elapsed_ / source.loadSeconds : 1.0f;
            if (share >= 1.0f) {
                // A file that cannot be read fails this load, not the frame.
                try {
                    op->fill_ = source.load();
                } catch (const std::exception& e) {
                    op->error_ = e.what();
                    Log::Error("Scene '" + op->name_ + "' cannot be loaded: " + op->error_);
                    Finish(op);
                    continue;
                }
                op->loaded_ = true;
            }
            op->progress_ = kLoadedProgress * std::min(share, 1.0f);
        }
        if (op->loaded_ && op->allowSceneActivation) {
            std::function<void()> fill = std::move(op->fill_);
            op->progress_ = 1.0f;
            // Finished before the fill runs, so scene code already sees the operation done, and a
            // fill that throws is not run again.
            Finish(op);
            Activate(op->name_, fill);
        }
    }
}

void SceneManager::Activate(const std::string& name, const std::function<void()>& fill) {
    Scene& fresh = engine_.CreateScene(name);
    // A copy, so unloading cannot disturb the loop below.
    std::vector<Scene*> old = engine_.loadedScenes();
    engine_.SetActiveScene(fresh);
    for (Scene* s : old)
        if (s != &fresh && s != &engine_.dontDestroyScene()) engine_.UnloadScene(*s);
    // Runs last, so the objects made here land in the fresh active scene.
    if (fill) fill();
}

}  // namespace engine
