#pragma once
// A scene file as loaded: its root objects, kept out of every scene. Opening it puts copies into
// the active scene, so one loaded file serves every visit to the scene.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class SceneManager;

class SceneAsset {
public:
    std::vector<std::shared_ptr<GameObject>> roots;

    // Copies every root into the active scene, in file order.
    void InstantiateIntoActiveScene() const;

    // Registers the scene file at `path` (under the asset root) as the scene `name`: the file is
    // read by the current engine's asset database during the background load.
    static void Register(SceneManager& scenes, const std::string& name, const std::string& path,
                         float loadSeconds = 0);
};

}  // namespace engine
