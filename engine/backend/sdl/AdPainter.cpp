/*
 * Paints the simulated adverts straight onto the SDL renderer from back to front: boxes, then the
 * banner, then the top panel alone, so later parts cover earlier ones. Draw takes its rectangles
 * from AdScreen and passes them to Fill and Words, which both draw a part and append a record of
 * it to the placed list. That list is emptied at the start of each Draw, so it describes only the
 * latest one.
 */
#include "engine/backend/sdl/AdPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/GeometryBatch.h"
#include "engine/backend/sdl/TextCache.h"
#include "engine/platform/AdScreen.h"

namespace engine {

namespace {

// Splits the number into its three bytes: 0x58C48C gives 88, 196 and 140, each divided by 255.
constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f,
            static_cast<float>((rgb >> 8) & 255) / 255.0f, static_cast<float>(rgb & 255) / 255.0f,
            alpha};
}

// The skin's palette (docs/art.md).
constexpr Color kCream = Hex(0xFFF7EA), kSand = Hex(0xE8D8BF), kNight = Hex(0x434B70),
                kNightDeep = Hex(0x2E3452), kMist = Hex(0xB3B9CA), kMistDeep = Hex(0x8A91A8),
                kLeaf = Hex(0x58C48C), kLeafDeep = Hex(0x379A6A), kBerry = Hex(0xF2606A),
                kBerryDeep = Hex(0xC4434F), kInk = Hex(0x3B3F5C), kWhite = Hex(0xFFFFFF);
// The game under the consent form, dimmed as under the game's own popups.
constexpr Color kDim = Hex(0x2E3452, 0.6f);

SDL_FRect ToSdl(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

std::string PanelTitle(PanelKind kind) {
    return std::string(ToString(kind)) + " advert";
}

}  // namespace

void AdPainter::Fill(const std::string& path, const Rect& box, Color face, Color lip) {
    if (lip.a > 0) {
        // The skin's lip: a deeper tone showing below the face.
        const float depth = std::max(3.0f, std::round(box.height * 0.06f));
        // The whole box is drawn again lower down, and the face then covers all but a bottom
        // strip: a box 100 high shows a lip of 6 pixels, one 20 high the minimum of 3.
        Rect under = box;
        under.y += depth;
        SDL_Color c = GeometryBatch::ToSdl(lip);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect r = ToSdl(under);
        SDL_RenderFillRectF(renderer_, &r);
    }
    SDL_Color c = GeometryBatch::ToSdl(face);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r = ToSdl(box);
    SDL_RenderFillRectF(renderer_, &r);
    // The record holds the face's box alone; the lip reaches below it.
    placed_.push_back({path, "image", box, {}});
}

void AdPainter::Words(const std::string& path, const Rect& box, const std::string& words, Color ink,
                      float size) {
    // At size 0.6 a box 40 high gives 24 pixels. The floor of 8 means text in a tiny box can be
    // taller than the box.
    const int pixels = std::max(8, static_cast<int>(std::lround(box.height * size)));
    TextCache::Block block =
        texts_.Get(words, pixels, static_cast<int>(box.width), TextCache::Align::Centre);
    // Words without a texture are neither drawn nor recorded.
    if (!block.texture) return;
    SDL_Color c = GeometryBatch::ToSdl(ink);
    // SDL keeps the tint on the texture, so it is set before each copy rather than left over from
    // an earlier one.
    SDL_SetTextureColorMod(block.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(block.texture, c.a);
    const float w = static_cast<float>(block.width), h = static_cast<float>(block.height);
    // Text larger than the box gets a negative offset and overhangs both sides equally.
    SDL_FRect r{box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
    SDL_RenderCopyF(renderer_, block.texture, nullptr, &r);
    placed_.push_back({path, "text", {r.x, r.y, r.w, r.h}, words});
}

void AdPainter::Draw(const AdScreen& screen, int width, int height, float dpi) {
    placed_.clear();
    const AdLayout l = AdScreen::Layout(width, height, dpi);
    for (const AdBox& box : screen.boxes()) {
        if (!box.visible) continue;
        const Rect r = AdScreen::BoxInWindow(box, dpi);
        const std::string path = "AdScreen/Box/" + box.unit;
        Fill(path, r, kCream, kSand);
        // The label takes the middle fifth of the box: 250 high leaves a strip of 50, so text of
        // 30 pixels.
        Words(path + "/Label", {r.x, r.y + r.height * 0.4f, r.width, r.height * 0.2f},
              "Advert " + box.unit, kInk);
    }
    if (screen.bannerVisible()) {
        Fill("AdScreen/Banner", l.banner, screen.bannerColor().WithAlpha(1));
        Fill("AdScreen/Banner/Edge", {l.banner.x, l.banner.y, l.banner.width, 2}, kSand);
        Words("AdScreen/Banner/Label", l.banner, "Advert  " + screen.bannerUnit(), kInk, 0.36f);
    }
    const AdPanel* panel = screen.top();
    if (!panel) return;
    const std::string path = std::string("AdScreen/") + ToString(panel->kind);
    if (panel->kind == PanelKind::Consent) {
        Fill(path, {0, 0, static_cast<float>(width), static_cast<float>(height)}, kDim);
        Fill(path + "/Card", l.card, kCream, kSand);
        Words(path + "/Card/Title", l.title, "Your privacy", kInk);
        Words(path + "/Card/Text", l.detail, "May we show adverts chosen for you?", kInk, 0.45f);
        Fill(path + "/Card/Decline", l.decline, kMist, kMistDeep);
        Words(path + "/Card/Decline/Label", l.decline, "Decline", kInk, 0.4f);
        Fill(path + "/Card/Accept", l.accept, kLeaf, kLeafDeep);
        Words(path + "/Card/Accept/Label", l.accept, "Accept", kWhite, 0.4f);
        // The form ends here, with its two answers and no close button.
        return;
    }
    Fill(path, {0, 0, static_cast<float>(width), static_cast<float>(height)}, kNight);
    Fill(path + "/Card", l.card, kCream, kSand);
    Words(path + "/Card/Title", l.title, PanelTitle(panel->kind), kInk);
    Words(path + "/Card/Unit", l.detail, panel->unit, kNightDeep, 0.5f);
    // Kinds other than rewarded get 0 and so the red close button at once.
    const float left = panel->kind == PanelKind::Rewarded ? screen.Remaining(*panel) : 0;
    // The seconds are rounded up: 2.1 left reads 3, and the countdown ends at 1, not 0.
    if (left > 0) {
        // Closed now, it pays nothing: the button stays grey and counts the seconds down.
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
        Words(path + "/Countdown", l.countdown, "Reward in " + seconds + " s", kWhite, 0.5f);
        Fill(path + "/Close", l.close, kMist, kMistDeep);
        Words(path + "/Close/Label", l.close, seconds, kInk, 0.5f);
    } else {
        if (panel->kind == PanelKind::Rewarded)
            Words(path + "/Countdown", l.countdown, "Reward earned", kWhite, 0.5f);
        Fill(path + "/Close", l.close, kBerry, kBerryDeep);
        Words(path + "/Close/Label", l.close, "\xC3\x97", kWhite, 0.7f);
    }
}

}  // namespace engine
