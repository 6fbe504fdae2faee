/*
 * Paints interface elements in list order, so later ones cover earlier ones. For each visible
 * element Draw sets the clip rectangle from the masks above it, records its window box and then
 * draws it as an image or a text. Points go from the element's own rectangle space through
 * ToWindow, which uses the canvas's camera if it has one and the window height stored at the start
 * of Draw. Pictures come from the texture pool and text blocks from the text cache.
 */
#include "engine/backend/sdl/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/ImageFill.h"
#include "engine/backend/sdl/NineSlice.h"
#include "engine/backend/sdl/TextCache.h"
#include "engine/backend/sdl/TexturePool.h"
#include "engine/core/GameObject.h"
#include "engine/core/RichText.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Font sizes beyond this are drawn at it: a runaway scale must not ask for a giant glyph atlas.
constexpr int kLargestFontPixels = 512;

}  // namespace

void UiPainter::Draw(const std::vector<Graphic*>& list, int windowHeight) {
    height_ = windowHeight;
    placed_.clear();
    for (Graphic* g : list) {
        const Canvas* canvas = g->canvas();
        float alpha = g->effectiveAlpha();
        if (!canvas || alpha <= 0) continue;
        const Camera* camera = canvas->eventCamera();
        // The clip comes first, so an element that is masked away is missing from the placed list
        // too.
        if (!SetClip(*g, camera)) continue;
        Place(*g, camera);
        if (auto* image = dynamic_cast<Image*>(g))
            DrawImage(*image, camera, alpha);
        else if (auto* text = dynamic_cast<Text*>(g))
            DrawText(*text, camera, alpha);
    }
    // The clip rectangle is renderer state; left set, it would cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool UiPainter::ToWindow(const RectTransform& rt, const Camera* camera, Vector2 local,
                         Vector2& window) const {
    Vector3 s = rt.TransformPoint({local.x, local.y, 0});
    // An overlay's world units are screen pixels.
    if (camera) {
        s = camera->WorldToScreenPoint(s);
        // Only a perspective view rejects points at or behind the camera, where the projection has
        // no usable result.
        if (!camera->orthographic && s.z <= 1e-4f) return false;
    }
    window = GeometryBatch::ToWindow(s.x, s.y, height_);
    return true;
}

void UiPainter::Place(const Graphic& g, const Camera* camera) {
    const RectTransform& rt = *g.rectTransform();
    // The box starts inside out, so the first corner sets all four sides. All corners are needed
    // because a turned element's box is wider than its rectangle.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vector2 corner : ImageFill::Corners(rt.rect())) {
        Vector2 w;
        // One corner behind the camera leaves the element out of the list, since its box would
        // mean nothing.
        if (!ToWindow(rt, camera, corner, w)) return;
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    placed_.push_back({&g, Rect::MinMax(x0, y0, x1, y1)});
}

bool UiPainter::SetClip(const Graphic& g, const Camera* camera) {
    bool clipped = false;
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
    // The walk starts at the element itself, so its own mask counts as well as those of its
    // ancestors.
    for (const Transform* t = g.transform(); t; t = t->parent()) {
        for (Mask* m : t->gameObject()->GetComponents<Mask>()) {
            if (!m->isActiveAndEnabled()) continue;
            // This is tested before the maskable flag: an element that serves as a hidden mask is
            // not drawn even when it ignores other masks.
            if (t == g.transform() && !m->showMaskGraphic) return false;
            auto* rt = dynamic_cast<const RectTransform*>(t);
            if (!g.maskable || !rt) continue;
            // Masks clip to the window box around their rectangle.
            float bx0 = 1e9f, by0 = 1e9f, bx1 = -1e9f, by1 = -1e9f;
            for (Vector2 corner : ImageFill::Corners(rt->rect())) {
                Vector2 w;
                if (!ToWindow(*rt, camera, corner, w)) return false;
                bx0 = std::min(bx0, w.x), by0 = std::min(by0, w.y);
                bx1 = std::max(bx1, w.x), by1 = std::max(by1, w.y);
            }
            // Nested masks intersect: boxes spanning x 100 to 300 and 200 to 400 leave 200 to 300.
            x0 = std::max(x0, bx0), y0 = std::max(y0, by0);
            x1 = std::min(x1, bx1), y1 = std::min(y1, by1);
            clipped = true;
        }
    }
    if (!clipped) {
        // The element before may have left its own clip behind.
        SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    SDL_Rect clip{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    // The edges are rounded, not the width: 10.4 to 20.6 becomes 10 to 21, a width of 11, so clips
    // that share an edge meet without a gap.
    clip.w = static_cast<int>(std::lround(x1)) - clip.x;
    clip.h = static_cast<int>(std::lround(y1)) - clip.y;
    // Masks that do not overlap end here: 100 to 200 with 250 to 300 gives 250 to 200, a width of
    // -50.
    if (clip.w <= 0 || clip.h <= 0) return false;
    SDL_RenderSetClipRect(renderer_, &clip);
    return true;
}

void UiPainter::DrawImage(const Image& image, const Camera* camera, float alpha) {
    const RectTransform& rt = *image.rectTransform();
    Rect r = rt.rect();
    // Written as a negation so that a size that is not a number is turned away too; the sizes are
    // divided by further down.
    if (!(r.width > 0 && r.height > 0)) return;
    const Sprite* sprite = image.sprite.get();
    SDL_Color color = GeometryBatch::ToSdl(image.color.WithAlpha(alpha));
    // Without a border a sliced image is drawn whole, as a simple one. A bordered sprite filled
    // along one axis is sliced too, then cut at the fill.
    const bool bordered = sprite && !sprite->border().isZero();
    const bool barFill =
        image.type == Image::Type::Filled && (image.fillMethod == Image::FillMethod::Horizontal ||
                                              image.fillMethod == Image::FillMethod::Vertical);
    if (bordered && (image.type == Image::Type::Sliced || barFill)) {
        std::vector<NineSlice::Quad> quads = NineSlice::Quads(r, *sprite);
        if (barFill) {
            std::vector<Vector2> shown = ImageFill::Fan(r, image.fillMethod, image.fillOrigin,
                                                        image.fillClockwise, image.GetFillAmount());
            if (shown.size() < 3) return;
            // A bar's fill is itself a rectangle, so its first and third points are taken as the
            // lowest and highest corners of the part to keep. Cutting the finished slices leaves
            // the borders at their full size instead of squeezing them into the fill.
            quads =
                NineSlice::Cut(quads, Rect::MinMax(shown[0].x, shown[0].y, shown[2].x, shown[2].y));
        }
        SDL_Texture* texture = textures_.Get(sprite->texture());
        for (const NineSlice::Quad& q : quads) {
            Vector2 window[4], uvs[4];
            const std::vector<Vector2> corners = ImageFill::Corners(q.position);
            const std::vector<Vector2> uvCorners = ImageFill::Corners(q.uv);
            for (int i = 0; i < 4; ++i) {
                if (!ToWindow(rt, camera, corners[i], window[i])) return;
                uvs[i] = {uvCorners[i].x, 1 - uvCorners[i].y};
            }
            batch_.DrawQuad(renderer_, texture, window, uvs, color);
        }
        return;
    }
    if (sprite && image.preserveAspect) {
        // The largest rectangle of the sprite's shape that fits, centred.
        Vector2 s = sprite->rect().size();
        // A 50 by 50 sprite in a 200 by 100 rectangle gets min(4, 2) = 2, so it is drawn 100 by
        // 100 with 50 units free on either side.
        float scale = std::min(r.width / s.x, r.height / s.y);
        Vector2 fit = s * scale;
        r = Rect(r.center() - fit * 0.5f, fit);
    }
    std::vector<Vector2> fan = image.type == Image::Type::Filled
                                   ? ImageFill::Fan(r, image.fillMethod, image.fillOrigin,
                                                    image.fillClockwise, image.GetFillAmount())
                                   : ImageFill::Corners(r);
    // Fewer than three points enclose no area, as when nothing is filled.
    if (fan.size() < 3) return;
    Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    std::vector<Vector2> window(fan.size()), uvs(fan.size());
    for (size_t i = 0; i < fan.size(); ++i) {
        Vector2 p = fan[i];
        // All points are projected before any is added to the batch, so giving up here leaves no
        // stray vertices in it.
        if (!ToWindow(rt, camera, p, window[i])) return;
        // The texture follows the point across the rectangle; its rows run from the bottom.
        uvs[i] = {uv.x + (p.x - r.x) / r.width * uv.width,
                  1 - (uv.y + (p.y - r.y) / r.height * uv.height)};
    }
    SDL_Texture* texture = sprite ? textures_.Get(sprite->texture()) : nullptr;
    if (fan.size() == 4) {
        batch_.DrawQuad(renderer_, texture, {window[0], window[1], window[2], window[3]},
                        {uvs[0], uvs[1], uvs[2], uvs[3]}, color);
        return;
    }
    // Other fills are a triangle fan around the first point, whose index the batch needs along
    // with the number of points, that first one included.
    int first = batch_.Add(window[0], uvs[0], color);
    for (size_t i = 1; i < fan.size(); ++i) batch_.Add(window[i], uvs[i], color);
    batch_.Fan(first, static_cast<int>(fan.size()));
    batch_.Draw(renderer_, texture);
}

void UiPainter::DrawText(const Text& text, const Camera* camera, float alpha) {
    std::string shown = text.richText ? RichText::StripTags(text.text) : text.text;
    if (shown.empty()) return;
    const RectTransform& rt = *text.rectTransform();
    Rect r = rt.rect();
    // Window pixels per unit of the element's space, measured up its rectangle.
    Vector2 a, b;
    if (!ToWindow(rt, camera, {r.x, r.y}, a) || !ToWindow(rt, camera, {r.x, r.y + 100}, b)) return;
    // If 100 units cover 250 pixels, the scale is 2.5 and a font size of 20 is rendered at 50
    // pixels. The glyphs are made at the size they are seen at, so they stay sharp.
    float scale = Vector2::Distance(a, b) / 100;
    int pixels = std::min(static_cast<int>(std::lround(text.fontSize * scale)), kLargestFontPixels);
    // This also catches a scale of zero, before the block's size is divided by it.
    if (pixels <= 0) return;
    // Zero turns wrapping off, which is what an element narrower than one pixel gets.
    int wrap = r.width * scale >= 1 ? static_cast<int>(r.width * scale) : 0;
    Vector2 anchor = AnchorFractions(text.alignment);  // x from the left, y from the top
    auto align = anchor.x == 0      ? TextCache::Align::Left
                 : anchor.x == 0.5f ? TextCache::Align::Centre
                                    : TextCache::Align::Right;
    TextCache::Block block = texts_.Get(shown, pixels, wrap, align);
    if (!block.texture) return;
    // Back from pixels to the element's units, because the corners go through ToWindow like any
    // other point.
    float w = static_cast<float>(block.width) / scale;
    float h = static_cast<float>(block.height) / scale;
    // The anchor shares out the spare room: a block 80 wide in a rectangle 200 wide, centred,
    // starts 120 * 0.5 = 60 from the left. A block larger than the rectangle has negative room and
    // sticks out.
    float left = r.xMin() + (r.width - w) * anchor.x;
    float top = r.yMax() - (r.height - h) * anchor.y;
    const Vector2 corners[4] = {{left, top - h}, {left + w, top - h}, {left + w, top}, {left, top}};
    // The corners start at the bottom left, so v starts at 1: the block's first row is its top
    // one.
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Vector2 window[4];
    for (int i = 0; i < 4; ++i)
        if (!ToWindow(rt, camera, corners[i], window[i])) return;
    // The font material's face colour tints the glyphs on top of the text's own colour.
    Color face = text.fontMaterial ? text.color * text.fontMaterial->color : text.color;
    batch_.DrawQuad(renderer_, block.texture, window, uvs,
                    GeometryBatch::ToSdl(face.WithAlpha(alpha)));
}

}  // namespace engine
