#include "engine/backend/sdl/TexturePool.h"

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

TexturePool::~TexturePool() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TexturePool::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return nullptr;
    Entry& e = entries_[texture.get()];
    // Same address, other texture: the old one died and its memory was reused.
    if (e.texture && e.owner.expired()) {
        SDL_DestroyTexture(e.texture);
        e = Entry{};
    }
    if (e.owner.expired()) e.owner = texture;
    if (e.uploadCount != texture->uploadCount()) Upload(*texture, e);
    return e.texture;
}

void TexturePool::Upload(const Texture2D& source, Entry& e) {
    e.uploadCount = source.uploadCount();
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      source.width(), source.height());
        if (!e.texture) {
            Log::Warning("Cannot make a texture for '" + source.name + "': " + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(e.texture, source.filterMode == FilterMode::Point
                                           ? SDL_ScaleModeNearest
                                           : SDL_ScaleModeLinear);
    // Textures keep the bottom row first; SDL wants the top row first.
    std::vector<uint8_t> rgba = source.ToRgba8();
    size_t stride = static_cast<size_t>(source.width()) * 4;
    std::vector<uint8_t> rows(rgba.size());
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(rows.data() + stride * y, rgba.data() + stride * (source.height() - 1 - y),
                    stride);
    SDL_UpdateTexture(e.texture, nullptr, rows.data(), static_cast<int>(stride));
    ++uploads_;
}

void TexturePool::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
