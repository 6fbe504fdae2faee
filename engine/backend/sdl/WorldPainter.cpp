/*
 * Projects world objects to window pixels and draws them back to front without a depth test, so
 * the order of calls decides what covers what. Draw stores the camera and window height that
 * Project and PixelsPerUnit read, goes through the renderer list, then adds skeletons and finally
 * particles. Sprites and skeleton slots are drawn quad by quad, while lines, meshes and dots
 * collect vertices in one shared batch that is drawn at the end of each piece of work. Each such
 * step therefore has to leave the batch empty for the next.
 */
#include "engine/backend/sdl/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/backend/sdl/TexturePool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Vectors too short to have a direction become zero instead of being divided by almost nothing;
// DrawLine tests for that zero.
Vector2 Normalised(Vector2 v) {
    float m = v.magnitude();
    return m > 1e-6f ? v / m : Vector2::zero();
}

// The direction turned by a quarter: (1, 0) gives (0, 1).
Vector2 Normal(Vector2 from, Vector2 to) {
    Vector2 d = Normalised(to - from);
    return {-d.y, d.x};
}

// The sprite's box around its pivot, in its own units, and the texture's corners for it.
void SpriteQuad(const Sprite& sprite, Vector2 (&corners)[4], Vector2 (&uvs)[4]) {
    Vector2 size = sprite.size();
    // The pivot is a fraction of the size: a pivot of (0.5, 0.5) and a size of (2, 4) put the
    // corners at (-1, -2) and (1, 2), with the pivot at the origin.
    Vector2 lo = Vector2::Scale(-sprite.pivot(), size);
    Vector2 hi = lo + size;
    Rect uv = sprite.uvRect();
    corners[0] = {lo.x, lo.y};
    corners[1] = {hi.x, lo.y};
    corners[2] = {hi.x, hi.y};
    corners[3] = {lo.x, hi.y};
    // Texture rows run from the bottom; SDL's v runs from the top.
    uvs[0] = {uv.xMin(), 1 - uv.yMin()};
    uvs[1] = {uv.xMax(), 1 - uv.yMin()};
    uvs[2] = {uv.xMax(), 1 - uv.yMax()};
    uvs[3] = {uv.xMin(), 1 - uv.yMax()};
}

}  // namespace

void WorldPainter::Draw(const Camera& camera, const std::vector<Renderer*>& list,
                        int windowHeight) {
    camera_ = &camera;
    height_ = windowHeight;
    for (Renderer* r : list) {
        if (auto* s = dynamic_cast<SpriteRenderer*>(r))
            DrawSprite(*s);
        else if (auto* l = dynamic_cast<LineRenderer*>(r))
            DrawLine(*l);
        else if (auto* m = dynamic_cast<MeshRenderer*>(r))
            DrawMesh(*m);
    }
    DrawSkeletons();
    DrawParticles();
    // The camera is borrowed for this call only, so Project and PixelsPerUnit must not be used
    // outside it.
    camera_ = nullptr;
}

void WorldPainter::DrawSkeletons() {
    // Over the sprites: a level's characters stand in front of its scenery.
    for (SkeletonAnimation* anim : GameObject::FindObjectsOfType<SkeletonAnimation>()) {
        if (!anim->isActiveAndEnabled() || !anim->skeletonData) continue;
        const Skeleton& sk = anim->skeleton();
        // Slots are painted in the skeleton's own order, later ones over earlier ones.
        for (int slot : sk.DrawOrder()) {
            const std::string& path = sk.Attachment(slot);
            if (path.empty()) continue;
            std::shared_ptr<Sprite> sprite = SlotSprite(path);
            if (!sprite) continue;
            DrawSlot(*anim->transform(), *sprite, sk.SlotOffset(slot), sk.SlotTurn(slot), sk.color);
        }
    }
}

std::shared_ptr<Sprite> WorldPainter::SlotSprite(const std::string& path) {
    auto it = slotSprites_.find(path);
    // A stored null counts as found, so a picture that failed to load is not tried again every
    // frame.
    if (it != slotSprites_.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    try {
        sprite = AssetDatabase::Current().Load<Sprite>(path);
    } catch (const std::exception& e) {
        Log::Warning("A skeleton's attachment cannot be drawn: " + path + ": " + e.what());
    }
    slotSprites_[path] = sprite;  // a missing picture is warned of once
    return sprite;
}

// The sprite is turned about its pivot, moved by the slot's offset and only then placed by the
// object's transform. The turn is in degrees: at 90, a corner at (1, 0) goes to (0, 1).
void WorldPainter::DrawSlot(const Transform& t, const Sprite& sprite, Vector2 offset, float turn,
                            const Color& color) {
    Vector2 corners[4], uvs[4];
    SpriteQuad(sprite, corners, uvs);
    float c = std::cos(turn * Mathf::Deg2Rad), s = std::sin(turn * Mathf::Deg2Rad);
    Vector2 window[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 local{offset.x + c * corners[i].x - s * corners[i].y,
                      offset.y + s * corners[i].x + c * corners[i].y, 0};
        if (!Project(t.TransformPoint(local), window[i])) return;
    }
    batch_.DrawQuad(renderer_, textures_.Get(sprite.texture()), window, uvs,
                    GeometryBatch::ToSdl(color));
}

void WorldPainter::DrawParticles() {
    // A playing system shows a ring of dots spreading from its object and fading over its
    // duration; a looping one starts the ring again each duration.
    constexpr int kDots = 14;
    constexpr float kReach = 1.6f;     // world units at the end of the duration
    constexpr float kDotSize = 0.07f;  // world units
    static const SDL_Color kColors[] = {
        {240, 80, 80, 255}, {250, 200, 60, 255}, {90, 190, 110, 255}, {80, 150, 240, 255}};
    for (ParticleSystem* system : GameObject::FindObjectsOfType<ParticleSystem>()) {
        // A duration of zero or less would break the division below.
        if (!system->isPlaying() || system->duration <= 0) continue;
        // At time 2.5 with a duration of 2, the remainder is 0.5 and the share 0.25: the dots are
        // at most 0.4 units out and their alpha is 191.
        float share = std::fmod(system->time(), system->duration) / system->duration;
        Vector3 origin = system->transform()->position();
        for (int i = 0; i < kDots; ++i) {
            // The extra term makes the gaps uneven: dots 0 to 3 sit at 0, 1.37, 2.74 and 3
            // fourteenths of the circle. It is fixed by the index, so a dot keeps its direction
            // from frame to frame.
            float angle = (static_cast<float>(i) + 0.37f * static_cast<float>(i % 3)) /
                          static_cast<float>(kDots) * 2 * Mathf::PI;
            // Every other dot flies a little further, so the ring looks scattered.
            float reach = kReach * share * (i % 2 ? 0.75f : 1.0f);
            Vector3 at = origin + Vector3{std::cos(angle), std::sin(angle), 0} * reach;
            Vector2 window;
            float depth = 0;
            if (!Project(at, window, &depth)) continue;
            SDL_Color color = kColors[i % 4];
            color.a = static_cast<Uint8>(255 * (1 - share));
            Disc(window, kDotSize * PixelsPerUnit(depth), color);
        }
    }
    // The dots of all systems share one draw call; without a texture they show their vertex
    // colours.
    batch_.Draw(renderer_, nullptr);
}

bool WorldPainter::Project(const Vector3& world, Vector2& window, float* depth) const {
    Vector3 s = camera_->WorldToScreenPoint(world);
    // An orthographic view shows everything in its box whatever the depth; the game puts its
    // camera in the plane of what it shows.
    if (!camera_->orthographic && s.z <= 1e-4f) return false;
    window = GeometryBatch::ToWindow(s.x, s.y, height_);
    if (depth) *depth = s.z;
    return true;
}

// Half the view's height in world units is the orthographic size, or grows with depth in
// perspective. At 1080 pixels, an orthographic size of 5 gives 1080 / 10 = 108 pixels per unit; a
// field of view of 90 degrees at depth 10 gives 1080 / 20 = 54.
float WorldPainter::PixelsPerUnit(float depth) const {
    float half = camera_->orthographic
                     ? camera_->orthographicSize
                     : depth * std::tan(camera_->fieldOfView * 0.5f * Mathf::Deg2Rad);
    return half > 0 ? static_cast<float>(camera_->pixelHeight()) / (2 * half) : 0.0f;
}

void WorldPainter::DrawSprite(const SpriteRenderer& r) {
    if (!r.sprite) return;
    const Sprite& sprite = *r.sprite;
    Vector2 corners[4], uvs[4];
    SpriteQuad(sprite, corners, uvs);
    const Transform* t = r.transform();
    Vector2 window[4];
    for (int i = 0; i < 4; ++i) {
        // Flipping mirrors the quad about the pivot, the texture going with it.
        Vector3 local{r.flipX ? -corners[i].x : corners[i].x,
                      r.flipY ? -corners[i].y : corners[i].y, 0};
        // A sprite with any corner behind a perspective camera is left out whole; it is not cut at
        // the camera.
        if (!Project(t->TransformPoint(local), window[i])) return;
    }
    batch_.DrawQuad(renderer_, textures_.Get(sprite.texture()), window, uvs,
                    GeometryBatch::ToSdl(r.color));
}

// Only adds to the batch; the caller has to draw it. Discs under half a pixel in radius add
// nothing.
void WorldPainter::Disc(Vector2 centre, float radius, SDL_Color color) {
    if (radius < 0.5f) return;
    int steps = std::clamp(static_cast<int>(radius), 8, 32);
    int c = batch_.Add(centre, {}, color);
    // The rim's first point is added again at the end to close the circle, so a radius of 20 gives
    // 20 steps and 22 vertices with the centre.
    for (int i = 0; i <= steps; ++i) {
        float a = static_cast<float>(i) / static_cast<float>(steps) * 2 * Mathf::PI;
        batch_.Add(centre + Vector2(std::cos(a), std::sin(a)) * radius, {}, color);
    }
    batch_.Fan(c, steps + 2);
}

void WorldPainter::DrawLine(const LineRenderer& r) {
    if (r.positionCount() < 2) return;
    const Transform* t = r.transform();
    std::vector<Vector3> world;
    for (const Vector3& p : r.positions)
        world.push_back(r.useWorldSpace ? p : t->TransformPoint(p));

    // Width and colour run along the line's length in the world.
    std::vector<float> along(world.size(), 0);
    for (size_t i = 1; i < world.size(); ++i)
        along[i] = along[i - 1] + (world[i] - world[i - 1]).magnitude();
    // Points at 0, 3 and 4 units along have a total of 4 and take width and colour at 0, 0.75 and
    // 1. A total of zero uses the start's values.
    float total = along.back();

    struct Point {
        Vector2 at;
        float halfWidth;
        SDL_Color color;
    };
    std::vector<Point> pts;
    for (size_t i = 0; i < world.size(); ++i) {
        Vector2 p;
        float depth = 0;
        // One point behind the camera drops the whole line; nothing is in the batch yet.
        if (!Project(world[i], p, &depth)) return;
        float f = total > 0 ? along[i] / total : 0;
        Point point{p, 0.5f * r.WidthAt(f) * PixelsPerUnit(depth),
                    GeometryBatch::ToSdl(r.ColorAt(f))};
        // Points on top of each other have no direction to take a width from.
        if (!pts.empty() && (pts.back().at - p).sqrMagnitude() < 1e-8f) continue;
        pts.push_back(point);
    }
    bool loop = r.loop && pts.size() > 2;
    // A loop whose last point repeats the first would get a closing segment with no direction.
    if (loop && (pts.front().at - pts.back().at).sqrMagnitude() < 1e-8f) pts.pop_back();
    size_t n = pts.size();
    if (n < 2) return;
    bool round = r.numCornerVertices > 0;
    // A loop has one more segment, from the last point back to the first. On an open line the wrap
    // in `next` is never reached by a segment.
    size_t segments = loop ? n : n - 1;
    auto next = [&](size_t i) { return (i + 1) % n; };

    // Sharp corners share a mitred pair of vertices, kept within a few widths on tight turns.
    std::vector<Vector2> mitre(n);
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
        Vector2 before = hasPrev ? Normal(pts[(i + n - 1) % n].at, pts[i].at) : Vector2::zero();
        Vector2 after = hasNext ? Normal(pts[i].at, pts[next(i)].at) : Vector2::zero();
        // The ends of an open line have one neighbour, so they are cut square to their only
        // segment.
        if (!hasPrev || !hasNext) {
            mitre[i] = (hasPrev ? before : after) * pts[i].halfWidth;
            continue;
        }
        Vector2 m = Normalised(before + after);
        // Where the line doubles straight back the two normals cancel out, and the outgoing one
        // stands in.
        if (m == Vector2::zero()) m = after;
        // The joint must be longer than the half width to keep the strip's edges parallel: at a
        // right angle the dot product is about 0.71, so it is about 1.41 times as long. The floor
        // of 0.25 limits it to 4 times.
        mitre[i] = m * (pts[i].halfWidth / std::max(Vector2::Dot(m, after), 0.25f));
    }
    for (size_t s = 0; s < segments; ++s) {
        const Point& a = pts[s];
        const Point& b = pts[next(s)];
        Vector2 na = mitre[s], nb = mitre[next(s)];
        // With round corners each segment is a plain rectangle with its own normal, and the discs
        // below fill the wedges between them.
        if (round) {
            Vector2 n0 = Normal(a.at, b.at);
            na = n0 * a.halfWidth;
            nb = n0 * b.halfWidth;
        }
        int v = batch_.Add(a.at + na, {}, a.color);
        batch_.Add(b.at + nb, {}, b.color);
        batch_.Add(b.at - nb, {}, b.color);
        batch_.Add(a.at - na, {}, a.color);
        batch_.Quad(v, v + 1, v + 2, v + 3);
    }
    if (round)
        for (size_t i = loop ? 0 : 1; i < (loop ? n : n - 1); ++i)
            Disc(pts[i].at, pts[i].halfWidth, pts[i].color);
    // Any number of cap vertices above zero gives a full round cap. A loop has no ends to cap.
    if (r.numCapVertices > 0 && !loop) {
        Disc(pts.front().at, pts.front().halfWidth, pts.front().color);
        Disc(pts.back().at, pts.back().halfWidth, pts.back().color);
    }
    batch_.Draw(renderer_, nullptr);
}

void WorldPainter::DrawMesh(const MeshRenderer& r) {
    const auto* filter = r.gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->triangles().empty()) return;
    const Mesh& mesh = *filter->mesh;
    Color tint = r.material ? r.material->color : Color::white();
    SDL_Texture* texture = r.material ? textures_.Get(r.material->mainTexture) : nullptr;
    const Transform* t = r.transform();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        Vector2 p;
        if (!Project(t->TransformPoint(mesh.vertices()[i]), p)) {
            // Vertices before this one are already in the batch and would otherwise be mixed into
            // the next shape drawn.
            batch_.Clear();
            return;
        }
        Vector2 tex = uv.empty() ? Vector2::zero() : Vector2(uv[i].x, 1 - uv[i].y);
        batch_.Add(p, tex,
                   GeometryBatch::ToSdl((colors.empty() ? Color::white() : colors[i]) * tint));
    }
    const auto& tri = mesh.triangles();
    // The mesh's indices are used as they are, which works because the batch was empty and
    // vertices went in by mesh order. Indices left over after the last full triangle are ignored:
    // 8 indices make 2 triangles.
    for (size_t i = 0; i + 2 < tri.size(); i += 3) batch_.Triangle(tri[i], tri[i + 1], tri[i + 2]);
    batch_.Draw(renderer_, texture);
}

}  // namespace engine
