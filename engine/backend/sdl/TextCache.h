#pragma once
// Texts drawn as textures with the desktop font, white, so a tint colours them. A block is made
// once and kept while it is asked for every frame; a text that changes makes a new block and the
// old one goes at the end of the frame.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace engine {

class TextCache {
public:
    enum class Align { Left, Centre, Right };

    TextCache(SDL_Renderer* renderer, std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Block {
        SDL_Texture* texture = nullptr;  // null: nothing to draw
        int width = 0;
        int height = 0;
    };
    // `text` in UTF-8, lines broken at '\n' and, when `wrapWidth` > 0, at that many pixels.
    Block Get(const std::string& text, int pixelSize, int wrapWidth, Align align);
    // Lets go of the blocks and font sizes not asked for lately.
    void EndFrame();

    size_t blockCount() const { return blocks_.size(); }

private:
    struct Font {
        TTF_Font* font = nullptr;
        int lastUsed = 0;
    };
    struct Entry {
        Block block;
        int lastUsed = 0;
    };
    TTF_Font* FontOfSize(int pixelSize);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    bool ready_ = false;
    bool warned_ = false;
    int frame_ = 0;
    std::map<int, Font> fonts_;
    std::map<std::tuple<std::string, int, int, Align>, Entry> blocks_;
};

}  // namespace engine
