#pragma once
// A scene file as loaded: its root objects, kept out of every scene. Opening it puts copies into
// the active scene, so one loaded file serves every visit to the scene.

#include <memory>
#include <vector>

namespace engine {

class GameObject;

class SceneAsset {
public:
    std::vector<std::shared_ptr<GameObject>> roots;

    // Copies every root into the active scene, in file order.
    void InstantiateIntoActiveScene() const;
};

}  // namespace engine
