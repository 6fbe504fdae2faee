/*
 * Renders texts to textures through SDL_ttf and keeps them between frames. Get finds a block by
 * text, size, wrap width and alignment, or renders it with a font from FontOfSize. Both stamp what
 * they use with frame_, and EndFrame frees what has gone stale. The textures stay the cache's own,
 * so callers should ask again each frame rather than keep a Block.
 */
#include "engine/backend/sdl/TextCache.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// Font sizes go when unused for this many frames; blocks when unused for one.
constexpr int kFontKeepFrames = 300;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Warning(std::string("Texts are not drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
    // The textures need their renderer still alive, and the fonts must be closed before TTF_Quit.
    for (auto& [key, e] : blocks_)
        if (e.block.texture) SDL_DestroyTexture(e.block.texture);
    for (auto& [size, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ready_) TTF_Quit();
}

TTF_Font* TextCache::FontOfSize(int pixelSize) {
    auto [it, fresh] = fonts_.try_emplace(pixelSize);
    // Stamped only when a new block is rendered. A finished texture no longer needs its font,
    // which may close while the block lives on.
    it->second.lastUsed = frame_;
    if (fresh) {
        it->second.font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
        if (!it->second.font && !warned_) {
            warned_ = true;
            Log::Warning("Texts are not drawn: cannot open the font '" + fontPath_ +
                         "': " + TTF_GetError());
        }
    }
    return it->second.font;
}

TextCache::Block TextCache::Get(const std::string& text, int pixelSize, int wrapWidth,
                                Align align) {
    if (!ready_ || text.empty() || pixelSize <= 0) return {};
    // The entry exists before rendering, so a blank or failed text is remembered as an empty block
    // and not retried while it is asked for every frame.
    auto [it, fresh] = blocks_.try_emplace({text, pixelSize, wrapWidth, align});
    it->second.lastUsed = frame_;
    if (!fresh) return it->second.block;
    TTF_Font* font = FontOfSize(pixelSize);
    if (!font) return {};
    TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Centre ? TTF_WRAPPED_ALIGN_CENTER
                                                           : TTF_WRAPPED_ALIGN_RIGHT);
    // White can be tinted to any colour when drawn, so colour need not be part of the key. A wrap
    // width of 0 breaks only at newlines.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (!surface) return {};  // nothing visible (blank text) or a font error
    Block& b = it->second.block;
    b.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    b.width = surface->w;
    b.height = surface->h;
    SDL_FreeSurface(surface);
    if (b.texture) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
    return b;
}

void TextCache::EndFrame() {
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (it->second.lastUsed != frame_) {
            if (it->second.block.texture) SDL_DestroyTexture(it->second.block.texture);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        // A font last used in frame 10 closes at the end of frame 311, when the difference first
        // exceeds 300.
        if (frame_ - it->second.lastUsed > kFontKeepFrames) {
            if (it->second.font) TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
    // Moves on last, so the tests above compare with the frame just drawn.
    ++frame_;
}

}  // namespace engine
