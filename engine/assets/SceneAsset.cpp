/*
 * Copies a loaded scene's roots into the active scene, and registers scenes whose source works in
 * two steps: the outer function loads the file, the one it returns makes the copies.
 */
#include "engine/assets/SceneAsset.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

void SceneAsset::InstantiateIntoActiveScene() const {
    std::vector<const GameObject*> originals;
    for (const auto& root : roots) originals.push_back(root.get());
    GameObject::InstantiateAll(originals);
}

void SceneAsset::Register(SceneManager& scenes, const std::string& name, const std::string& path,
                          float loadSeconds) {
    scenes.RegisterScene(
        name, SceneManager::SceneSource{[path]() -> std::function<void()> {
                                            // Current() is asked when the source runs, not at
                                            // registration; path is captured by copy because the
                                            // caller's string may be gone by then.
                                            auto scene = AssetDatabase::Current().LoadScene(path);
                                            return [scene] { scene->InstantiateIntoActiveScene(); };
                                        },
                                        loadSeconds});
}

}  // namespace engine
