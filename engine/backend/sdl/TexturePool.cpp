/*
 * Keeps one SDL texture per engine texture and brings it up to date when it is asked for. Get
 * finds the entry by the texture's address, compares upload counts and then sends the whole
 * picture, one rectangle or nothing. The entry holds only a weak reference, so drawing a texture
 * does not keep it alive, and Sweep releases the copies whose owner has died.
 */
#include "engine/backend/sdl/TexturePool.h"

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

// SDL frees a renderer's textures along with the renderer, so the pool has to be destroyed first.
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
    if (e.uploadCount != texture->uploadCount()) {
        // Only what the last upload wrote, when this copy holds everything before it.
        bool onlyTheChange = e.texture && e.uploadCount == texture->uploadCount() - 1;
        // The upload rectangle describes the latest upload alone. A copy at count 3 of a texture
        // now at 5 has missed a change the rectangle does not tell of, so it is sent whole.
        if (onlyTheChange)
            UploadRect(*texture, e, texture->uploadRect());
        else
            Upload(*texture, e);
    }
    return e.texture;
}

void TexturePool::Upload(const Texture2D& source, Entry& e) {
    // The count is taken before anything can fail, so a texture that cannot be made is neither
    // retried nor warned of again until its count moves.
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

void TexturePool::UploadRect(const Texture2D& source, Entry& e, const TexelRect& rect) {
    e.uploadCount = source.uploadCount();
    // An empty rectangle still brings the entry's count up to date, but sends nothing and leaves
    // the upload totals alone.
    if (rect.empty()) return;
    // Rows top first, as SDL counts them: texture row y is SDL row height - 1 - y.
    const std::vector<Color>& texels = source.texels();
    std::vector<uint8_t> rows(static_cast<size_t>(rect.width) * rect.height * 4);
    uint8_t* out = rows.data();
    for (int y = rect.y + rect.height - 1; y >= rect.y; --y) {
        const Color* in = texels.data() + static_cast<size_t>(y) * source.width() + rect.x;
        for (int x = 0; x < rect.width; ++x, out += 4) {
            out[0] = Texture2D::ToByte(in[x].r);
            out[1] = Texture2D::ToByte(in[x].g);
            out[2] = Texture2D::ToByte(in[x].b);
            out[3] = Texture2D::ToByte(in[x].a);
        }
    }
    // With a height of 8, a rectangle at y 1 of height 2 lands at SDL row 8 - 1 - 2 = 5: texture
    // row 2 goes to row 5 and row 1 to row 6.
    SDL_Rect area{rect.x, source.height() - rect.y - rect.height, rect.width, rect.height};
    SDL_UpdateTexture(e.texture, &area, rows.data(), rect.width * 4);
    ++uploads_;
    ++partialUploads_;
}

void TexturePool::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // Erasing hands back the next iterator, so the loop steps forward only when an entry
            // stays.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
