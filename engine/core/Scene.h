#pragma once
// A scene: a named set of root objects. The engine keeps the loaded scenes, one of them active,
// plus the scene of objects kept across scene loads.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentPool.h"

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()) - leaving_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    bool loaded_ = true;
    ObjectList roots_;
    int leaving_ = 0;  // destroyed roots not yet swept out of roots_ (Engine::TidyLeftLists)
};

}  // namespace engine
