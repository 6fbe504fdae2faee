#pragma once
// The GPU side of the engine's textures: each Texture2D drawn gets an SDL texture, uploaded again
// whenever its upload count moves (Apply). A texture that is gone lets go of its copy.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/graphics/Texture2D.h"

namespace engine {

class TexturePool {
public:
    explicit TexturePool(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TexturePool();
    TexturePool(const TexturePool&) = delete;
    TexturePool& operator=(const TexturePool&) = delete;

    // Null when the texture could not be made (logged once per texture).
    SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture);
    // Forgets the copies of textures that no longer exist.
    void Sweep();
    size_t size() const { return entries_.size(); }
    // Uploads so far (a new texture or a new upload count).
    int uploads() const { return uploads_; }
    // Of those, the ones that updated only the rectangle written since the upload before.
    int partialUploads() const { return partialUploads_; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> owner;
        SDL_Texture* texture = nullptr;
        int uploadCount = -1;
    };
    void Upload(const Texture2D& source, Entry& entry);
    void UploadRect(const Texture2D& source, Entry& entry, const TexelRect& rect);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture2D*, Entry> entries_;
    int uploads_ = 0;
    int partialUploads_ = 0;
};

}  // namespace engine
