#pragma once
// Loading of assets by key: a key names a file under the asset root ("Door" ->
// "prefabs/Door.json"). The table comes from a catalog file (a JSON object of key: path) or
// from code. A load completes on a later frame, never inside the call, as a load from storage
// would; an unknown key or a bad file fails the task with an AssetError.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetDatabase.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Engine.h"

namespace engine {

class GameObject;

class AssetCatalog : public EngineService {
public:
    explicit AssetCatalog(Engine& engine) : engine_(engine) {}

    // The catalog of the current engine.
    static AssetCatalog& Current();

    // A later entry for a key replaces the earlier one.
    void Add(std::string key, std::string path);
    // Adds every entry of a catalog file under the asset root; throws AssetError for a bad file.
    void AddFromFile(const std::string& path);
    bool Contains(const std::string& key) const { return paths_.count(key) != 0; }
    // The path of a key; throws AssetError for an unknown one.
    const std::string& PathOf(const std::string& key) const;

    // The prefab (or, with T, the data asset or other kind) of the key, on the next frame.
    template <class T = GameObject>
    Task<std::shared_ptr<T>> LoadAssetAsync(const std::string& key) {
        TaskCompletionSource<std::shared_ptr<T>> done;
        Task<std::shared_ptr<T>> task = done.Task();
        engine_.Post([this, key, done]() mutable {
            try {
                done.SetResult(engine_.Get<AssetDatabase>().Load<T>(PathOf(key)));
            } catch (...) {
                done.SetException(std::current_exception());
            }
        });
        return task;
    }

private:
    Engine& engine_;
    std::unordered_map<std::string, std::string> paths_;
};

}  // namespace engine
