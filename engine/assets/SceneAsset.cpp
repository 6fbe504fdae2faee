#include "engine/assets/SceneAsset.h"

#include "engine/core/GameObject.h"

namespace engine {

void SceneAsset::InstantiateIntoActiveScene() const {
    for (const auto& root : roots) GameObject::Instantiate(root.get());
}

}  // namespace engine
