#pragma once
// Scenes by name. A scene is registered with what fills it; loading replaces the active scene:
// every loaded scene goes (OnDisable, OnDestroy) but the scene of objects kept with
// DontDestroyOnLoad, and the new scene's objects are made in a fresh active scene.
//
// LoadSceneAsync loads in the background over the following frames. While activation is held
// (allowSceneActivation false) the operation stops at progress 0.9 once loaded; when it is allowed
// the scene activates at the next frame's update-poll stage, progress becomes 1 and isDone true.
// A load that fails (a file that cannot be read) is logged and ends there: isDone true, the
// reason in error(), the scene that was active left as it was.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Scene;

class SceneLoadOperation {
public:
    // May be set at any time before the load is done; activation waits while it is false.
    bool allowSceneActivation = true;

    // 0 to 0.9 while loading, 0.9 while loaded and held, 1 once activated.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Why the load failed, naming the file; empty while it has not.
    const std::string& error() const { return error_; }
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    explicit SceneLoadOperation(std::string name) : name_(std::move(name)) {}
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    float elapsed_ = 0;
    bool loaded_ = false;
    std::string error_;
    std::function<void()> fill_;
};

class SceneManager : public EngineService {
public:
    // What a scene is made of.
    struct SceneSource {
        // Runs during the background load (a file is read here); returns what fills the scene
        // at activation.
        std::function<std::function<void()>()> load;
        // The least time the background load takes, in unscaled seconds.
        float loadSeconds = 0;
    };

    explicit SceneManager(Engine& engine);
    ~SceneManager() override;

    // The scene manager of the current engine.
    static SceneManager& Current();

    // A second registration of a name replaces the first.
    void RegisterScene(const std::string& name, SceneSource source);
    // A scene filled by code: `build` makes its objects (they land in the new active scene).
    void RegisterScene(const std::string& name, std::function<void()> build, float loadSeconds = 0);
    bool HasScene(const std::string& name) const { return sources_.count(name) != 0; }

    // Throws std::invalid_argument for a name that is not registered.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Loads and activates at once (the first scene of the program).
    void LoadScene(const std::string& name);

    Scene& GetActiveScene();

private:
    const SceneSource& SourceOf(const std::string& name) const;
    void Advance();  // each frame: loads progress, allowed ones activate
    void Activate(const std::string& name, const std::function<void()>& fill);
    void Finish(const std::shared_ptr<SceneLoadOperation>& op);

    Engine& engine_;
    int hook_ = 0;
    std::unordered_map<std::string, SceneSource> sources_;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
};

}  // namespace engine
