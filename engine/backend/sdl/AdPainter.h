#pragma once
// Draws what the simulated adverts put on the screen over the game: a full-screen advert as a
// night-blue page with a cream card naming its format and unit and a close button (a rewarded
// one counting down its show length), the consent form as a card with accept and decline over
// the dimmed game, the banner as a strip along the bottom and medium rectangles as boxes. Flat
// shapes in the skin's palette, words in the desktop font.

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class AdScreen;
class TextCache;

class AdPainter {
public:
    AdPainter(SDL_Renderer* renderer, TextCache& texts) : renderer_(renderer), texts_(texts) {}

    // One part drawn in the last frame, in window pixels from the top-left corner.
    struct Placed {
        std::string path;  // "AdScreen/Interstitial/Close"
        std::string kind;  // "image" or "text"
        Rect box;
        std::string text;
    };

    void Draw(const AdScreen& screen, int width, int height, float dpi);
    const std::vector<Placed>& placed() const { return placed_; }

private:
    void Fill(const std::string& path, const Rect& box, Color face, Color lip = {});
    // The words centred in the box, at `size` of its height, wrapped to its width.
    void Words(const std::string& path, const Rect& box, const std::string& words, Color ink,
               float size = 0.6f);

    SDL_Renderer* renderer_;
    TextCache& texts_;
    std::vector<Placed> placed_;
};

}  // namespace engine
