#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"

namespace engine {

std::array<std::string, 32> PhysicsWorld2D::DefaultLayerNames() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[2] = "Ignore Raycast";
    return names;
}

PhysicsWorld2D::PhysicsWorld2D(Engine& engine) : engine_(engine) {
    hook_ = engine.AddStageHook(
        FrameStage::Time, [this] { SyncLayers(); }, 1000);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    engine_.RemoveStageHook(hook_);
}

void PhysicsWorld2D::Insert(Collider2D* c, int layer) {
    Collider2D::Slot& s = c->worldSlot();
    auto& list = layers_[layer];
    s.layer = layer;
    s.index = static_cast<int>(list.size());
    Entry e;
    e.collider = c;
    e.object = c->gameObject();
    e.box = dynamic_cast<BoxCollider2D*>(c) != nullptr;
    list.push_back(e);
}

void PhysicsWorld2D::Erase(Collider2D* c) {
    Collider2D::Slot& s = c->worldSlot();
    auto& list = layers_[s.layer];
    Entry last = list.back();
    list[s.index] = last;
    last.collider->worldSlot().index = s.index;
    list.pop_back();
    s.layer = s.index = -1;
}

void PhysicsWorld2D::Add(Collider2D* c) {
    if (c->worldSlot().index >= 0) return;
    c->worldSlot().serial = nextSerial_++;
    Insert(c, c->gameObject()->layer());
    ++count_;
}

void PhysicsWorld2D::Remove(Collider2D* c) {
    if (c->worldSlot().index < 0) return;
    Erase(c);
    --count_;
}

void PhysicsWorld2D::SyncLayers() {
    for (int layer = 0; layer < 32; ++layer) {
        auto& list = layers_[layer];
        for (size_t i = 0; i < list.size();) {
            Collider2D* c = list[i].collider;
            int now = list[i].object->layer();
            if (now == layer) {
                ++i;
                continue;
            }
            Erase(c);  // brings the last one to i
            Insert(c, now);
        }
    }
}

template <class Test>
void PhysicsWorld2D::Gather(int mask, Test&& test) {
    candidates_.clear();
    auto bits = static_cast<uint32_t>(mask);
    while (bits) {
        int layer = std::countr_zero(bits);
        bits &= bits - 1;
        for (const Entry& e : layers_[layer]) test(e, *e.object->transform());
    }
}

void PhysicsWorld2D::Keep(const Entry& e, float distance, float z, const Vector2& point, int mask) {
    // Only a hit pays for the layer check: a collider whose object left the mask since it
    // joined is not reported.
    if (!((mask >> e.object->layer()) & 1)) return;
    candidates_.push_back({distance, z, e.collider->worldSlot().serial, e.collider, point});
}

int PhysicsWorld2D::Write(std::span<RaycastHit2D> results, float length) {
    // Nearest first; at the same distance the one nearer a viewer looking along +z, then the
    // one enabled last.
    auto before = [](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.z != b.z) return a.z < b.z;
        return a.serial > b.serial;
    };
    size_t n = std::min(results.size(), candidates_.size());
    std::partial_sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(n),
                      candidates_.end(), before);
    bool finite = std::isfinite(length) && length > 0;
    for (size_t i = 0; i < n; ++i) {
        const Candidate& k = candidates_[i];
        RaycastHit2D& h = results[i];
        h.collider.Reset(k.collider);
        h.point = k.point;
        h.distance = k.distance;
        h.fraction = finite ? k.distance / length : 0.0f;
    }
    return static_cast<int>(n);
}

int PhysicsWorld2D::RayIntersection(const Ray& ray, float distance, std::span<RaycastHit2D> results,
                                    int mask) {
    Vector3 d = ray.direction.normalized();
    if (d.z == 0 || results.empty()) return 0;  // parallel to every collider's plane
    Vector3 o = ray.origin;
    float invDz = 1.0f / d.z;
    const uint64_t now = Transform::changeCount();
    candidates_.clear();
    auto bits = static_cast<uint32_t>(mask);
    while (bits) {
        int layer = std::countr_zero(bits);
        bits &= bits - 1;
        for (Entry& e : layers_[layer]) {
            if (e.stamp != now) {
                const Transform& tr = *e.object->transform();
                bool root = tr.parent() == nullptr;
                Quaternion q = tr.localRotation();
                Vector3 pos = root ? tr.localPosition() : tr.position();
                Vector3 s = tr.localScale();
                e.z = pos.z;
                e.aligned = e.box && root && q.x == 0 && q.y == 0 && q.z == 0;
                e.position = pos.xy();
                e.scale = {s.x, s.y};
                e.stamp = now;
            }
            // The depth alone rules many colliders out; the rest of the pose only for the others.
            float t = (e.z - o.z) * invDz;
            if (!(t >= 0 && t <= distance)) continue;
            Vector2 p{o.x + d.x * t, o.y + d.y * t};
            bool inside;
            if (e.aligned) {
                // Most colliders: an unturned box on a root object, its size read as it stands.
                const auto* box = static_cast<const BoxCollider2D*>(e.collider);
                inside = box->AlignedContains(e.position, e.scale, p);
            } else {
                inside = e.collider->ShapeContains(Pose2D::Of(*e.object->transform()), p);
            }
            if (inside) Keep(e, t, e.z, p, mask);
        }
    }
    return Write(results, distance);
}

int PhysicsWorld2D::Cast(const Vector2& origin, const Vector2& direction, float distance,
                         std::span<RaycastHit2D> results, int mask) {
    if (results.empty()) return 0;
    Vector2 d = direction.normalized();
    bool point = d.sqrMagnitude() == 0;
    Gather(mask, [&](const Entry& e, const Transform& tr) {
        Pose2D pose = Pose2D::Of(tr);
        float t = 0;
        Collider2D* c = e.collider;
        if (point ? c->ShapeContains(pose, origin) : c->ShapeRaycast(pose, origin, d, distance, t))
            Keep(e, t, pose.z, origin + d * t, mask);
    });
    return Write(results, point ? 0.0f : distance);
}

Collider2D* PhysicsWorld2D::OverlapPoint(const Vector2& point, int mask) {
    RaycastHit2D hit;
    return Cast(point, Vector2::zero(), 0, {&hit, 1}, mask) > 0 ? hit.collider.get() : nullptr;
}

}  // namespace engine
