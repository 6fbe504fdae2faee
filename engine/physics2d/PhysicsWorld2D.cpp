/*
 * Files colliders in per-layer parallel arrays and answers ray and point queries from them. A
 * change of pose or shape only puts a collider on stale_; the next query goes through
 * ForEachLayer, which runs Refresh before it hands out layers. Hits gather in candidates_ through
 * Keep, and Write ranks them and copies out the front. Each collider's slot records its layer, its
 * index there and its place in stale_, so whatever moves an entry in those lists must update the
 * slot too.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"

namespace engine {

namespace {

// Every collider on the object that is in a world, with its world. The transform, first on
// every object, is passed over without a cast.
template <class F>
void ForEachFiled(GameObject& go, F&& f) {
    for (const auto& c : go.components()) {
        if (c.get() == go.transform()) continue;
        if (auto* collider = dynamic_cast<Collider2D*>(c.get()))
            if (PhysicsWorld2D* world = collider->worldSlot().world) f(*world, collider);
    }
}

void PoseChanged(Transform& t) {
    ForEachFiled(*t.gameObject(), [](PhysicsWorld2D& w, Collider2D* c) { w.MarkStale(c); });
}

void LayerChanged(GameObject& go) {
    ForEachFiled(go, [](PhysicsWorld2D& w, Collider2D* c) { w.Refile(c); });
}

}  // namespace

std::array<std::string, 32> PhysicsWorld2D::DefaultLayerNames() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[2] = "Ignore Raycast";
    return names;
}

PhysicsWorld2D::PhysicsWorld2D(Engine&) {
    // The watchers are plain functions that find the world through each collider's slot, so the
    // same two serve every world.
    Transform::SetPoseWatcher(&PoseChanged);
    GameObject::SetLayerWatcher(&LayerChanged);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Colliders that outlive the world leave it quietly.
    for (Layer& list : layers_)
        for (Collider2D* c : list.collider) c->worldSlot() = Collider2D::Slot();
}

// All four arrays grow together, which keeps index i pointing at one collider in each. The slot's
// world, serial and stale place are left alone, so Refile can use this too.
void PhysicsWorld2D::Insert(Collider2D* c, int layer, const Entry& e) {
    Collider2D::Slot& s = c->worldSlot();
    Layer& list = layers_[layer];
    s.layer = layer;
    s.index = static_cast<int>(list.size());
    list.box.push_back(e.box);
    list.boxIsShape.push_back(e.boxIsShape);
    list.collider.push_back(c);
    list.pose.push_back(e.pose);
}

// The last entry fills the gap, so removal takes constant time: erasing index 1 of 4 moves index 3
// to 1 and corrects that collider's slot. List order therefore means nothing, and ties between
// hits are settled by serial.
PhysicsWorld2D::Entry PhysicsWorld2D::Erase(Collider2D* c) {
    Collider2D::Slot& s = c->worldSlot();
    Layer& list = layers_[s.layer];
    const auto i = static_cast<size_t>(s.index);
    const Entry e{list.box[i], list.boxIsShape[i], list.pose[i]};
    const size_t last = list.size() - 1;
    if (i != last) {
        list.box[i] = list.box[last];
        list.boxIsShape[i] = list.boxIsShape[last];
        list.collider[i] = list.collider[last];
        list.pose[i] = list.pose[last];
        list.collider[i]->worldSlot().index = s.index;
    }
    list.box.pop_back();
    list.boxIsShape.pop_back();
    list.collider.pop_back();
    list.pose.pop_back();
    s.layer = s.index = -1;
    return e;
}

void PhysicsWorld2D::Add(Collider2D* c) {
    Collider2D::Slot& s = c->worldSlot();
    // A second Add keeps the first serial, and with it the collider's rank among equal hits.
    if (s.index >= 0) return;
    s.world = this;
    s.serial = nextSerial_++;
    s.box = dynamic_cast<BoxCollider2D*>(c) != nullptr;
    c->BindShape();
    // Filing comes before MarkStale, which ignores a collider without an index.
    Insert(c, c->gameObject()->layer(), Entry());  // computed at the next query
    MarkStale(c);
    ++count_;
}

void PhysicsWorld2D::Remove(Collider2D* c) {
    Collider2D::Slot& s = c->worldSlot();
    if (s.index < 0 || s.world != this) return;
    // The stale list must let go of the collider as well, or Refresh would follow its pointer with
    // an index of -1.
    if (s.stale >= 0) {
        Collider2D* moved = stale_.back();
        stale_[static_cast<size_t>(s.stale)] = moved;
        moved->worldSlot().stale = s.stale;
        stale_.pop_back();
        // This comes last because the collider may itself be the back of the list; moved is then
        // the same collider and has just been given its old place again.
        s.stale = -1;
    }
    Erase(c);
    s.world = nullptr;
    --count_;
}

void PhysicsWorld2D::MarkStale(Collider2D* c) {
    Collider2D::Slot& s = c->worldSlot();
    // One place in the list is enough however often the collider changes before the next query.
    if (s.stale >= 0 || s.index < 0) return;
    s.stale = static_cast<int>(stale_.size());
    stale_.push_back(c);
}

void PhysicsWorld2D::Refile(Collider2D* c) {
    Collider2D::Slot& s = c->worldSlot();
    const int now = c->gameObject()->layer();
    if (s.index < 0 || s.layer == now) return;
    // Erase has finished before Insert starts, so the slot is free to take its new place. The
    // entry moves as it is, and a pending refresh still finds it through the updated slot.
    Insert(c, now, Erase(c));
}

void PhysicsWorld2D::Refresh() {
    for (Collider2D* c : stale_) {
        Collider2D::Slot& s = c->worldSlot();
        s.stale = -1;
        Transform& tr = *c->transform();
        tr.WatchPose();
        Layer& list = layers_[s.layer];
        const auto i = static_cast<size_t>(s.index);
        const Pose2D pose = Pose2D::Of(tr);
        list.pose[i] = pose;
        // Only an unturned box is fully described by its edges; a turned one takes the other
        // branch.
        const bool aligned = s.box && pose.axisAligned;
        list.boxIsShape[i] = aligned;
        Box& b = list.box[i];
        b.z = pose.z;
        if (aligned) {
            Vector2 lo, hi;
            static_cast<const BoxCollider2D*>(c)->AlignedEdges(pose.origin, {pose.ax.x, pose.ay.y},
                                                               lo, hi);
            b.minX = lo.x;
            b.minY = lo.y;
            b.maxX = hi.x;
            b.maxY = hi.y;
        } else {
            // Infinite edges let the point through to ShapeContains. Polygon points can thus be
            // edited without telling the world.
            b.minX = b.minY = -std::numeric_limits<float>::infinity();
            b.maxX = b.maxY = std::numeric_limits<float>::infinity();
        }
    }
    stale_.clear();
}

template <class F>
void PhysicsWorld2D::ForEachLayer(int mask, F&& f) {
    if (!stale_.empty()) Refresh();
    // The candidates are shared by all queries, so f must not start another one on this world.
    candidates_.clear();
    auto bits = static_cast<uint32_t>(mask);
    while (bits) {
        const int layer = std::countr_zero(bits);
        // Clears the lowest set bit: mask 12 visits layer 2, then layer 3. The unsigned copy lets
        // -1 visit all 32 layers.
        bits &= bits - 1;
        f(std::as_const(layers_[layer]));
    }
}

void PhysicsWorld2D::Keep(Collider2D* c, float distance, float z, const Vector2& point) {
    candidates_.push_back({distance, z, c->worldSlot().serial, c, point});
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
    // Only the first n places are put in order; the rest of the candidates stay unsorted.
    std::partial_sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(n),
                      candidates_.end(), before);
    // A point query comes with length 0, where dividing would give NaN. A hit at 2.5 on a length
    // of 10 gets the fraction 0.25.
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
    const Vector3 o = ray.origin;
    const float invDz = 1.0f / d.z;
    ForEachLayer(mask, [&](const Layer& list) {
        const size_t n = list.size();
        const Box* box = list.box.data();
        for (size_t i = 0; i < n; ++i) {
            const Box& b = box[i];
            // The depth alone rules many colliders out.
            const float t = (b.z - o.z) * invDz;
            // A negative t is a plane behind the origin, and the negated test drops NaN too. From
            // z -10 with d.z 1, a collider at z 0 gives t = 10.
            if (!(t >= 0 && t <= distance)) continue;
            const Vector2 p{o.x + d.x * t, o.y + d.y * t};
            if (!(p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY)) continue;
            Collider2D* c = list.collider[i];
            // For an unturned box the edge test above was already the whole answer.
            if (list.boxIsShape[i] || c->ShapeContains(list.pose[i], p)) Keep(c, t, b.z, p);
        }
    });
    return Write(results, distance);
}

int PhysicsWorld2D::Cast(const Vector2& origin, const Vector2& direction, float distance,
                         std::span<RaycastHit2D> results, int mask) {
    if (results.empty()) return 0;
    Vector2 d = direction.normalized();
    // Without a direction the query becomes a point test: t stays 0 for each hit, so z and serial
    // alone decide the order.
    bool point = d.sqrMagnitude() == 0;
    ForEachLayer(mask, [&](const Layer& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const Pose2D& pose = list.pose[i];
            Collider2D* c = list.collider[i];
            float t = 0;
            if (point ? c->ShapeContains(pose, origin)
                      : c->ShapeRaycast(pose, origin, d, distance, t))
                Keep(c, t, pose.z, origin + d * t);
        }
    });
    return Write(results, point ? 0.0f : distance);
}

Collider2D* PhysicsWorld2D::OverlapPoint(const Vector2& point, int mask) {
    RaycastHit2D hit;
    // The zero direction selects the point test in Cast, and the single result is the front
    // collider.
    return Cast(point, Vector2::zero(), 0, {&hit, 1}, mask) > 0 ? hit.collider.get() : nullptr;
}

}  // namespace engine
