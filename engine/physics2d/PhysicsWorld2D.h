#pragma once
// The 2D colliders of one engine, one list per layer, so that a query walks only the layers of its
// mask. Colliders join when enabled, leave when disabled or destroyed, and move to another list
// when their object's layer is set.
//
// Each list keeps its colliders' world boxes and depths side by side in arrays that a query
// scans without reaching the colliders, their objects or their transforms. A box is refreshed
// when it is out of date: the collider's transform (or an ancestor) or shape changed since it
// was computed. The transforms and shape fields tell the world of such a change; the world notes
// the collider and computes its box afresh at the next query.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/graphics/Ray.h"
#include "engine/physics2d/Pose2D.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Collider2D;
class GameObject;

class PhysicsWorld2D : public EngineService {
public:
    explicit PhysicsWorld2D(Engine& engine);
    ~PhysicsWorld2D() override;

    // The names of the 32 layers; an engine starts with DefaultLayerNames().
    std::array<std::string, 32> layerNames = DefaultLayerNames();
    // "Default" (0) and "Ignore Raycast" (2); the rest unnamed.
    static std::array<std::string, 32> DefaultLayerNames();

    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    size_t colliderCount() const { return count_; }
    // The collider's box is out of date (its pose or shape changed): refreshed at the next query.
    void MarkStale(Collider2D* collider);
    // Moves the collider to its object's layer's list.
    void Refile(Collider2D* collider);

    // The queries behind Physics2D; each writes at most results.size() hits, in order, and
    // returns how many it wrote.
    int RayIntersection(const Ray& ray, float distance, std::span<RaycastHit2D> results, int mask);
    int Cast(const Vector2& origin, const Vector2& direction, float distance,
             std::span<RaycastHit2D> results, int mask);
    Collider2D* OverlapPoint(const Vector2& point, int mask);

private:
    struct Candidate {
        float distance;
        float z;
        uint64_t serial;
        Collider2D* collider;
        Vector2 point;
    };
    // A collider's depth (its object's world z) and the edges of its box. The edges of an
    // unturned box are its shape, computed as the box's own point test computes them; any other
    // shape has edges at infinity and is asked itself.
    struct Box {
        float z = 0;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    // One layer's colliders, the i-th entry of every array describing the i-th collider.
    struct Layer {
        std::vector<Box> box;  // what a ray query scans
        std::vector<uint8_t> boxIsShape;
        std::vector<Collider2D*> collider;
        std::vector<Pose2D> pose;  // for the shape's own tests

        size_t size() const { return collider.size(); }
    };
    // What a layer's arrays hold of one collider, beside the collider itself.
    struct Entry {
        Box box;
        uint8_t boxIsShape = 0;
        Pose2D pose;
    };
    void Refresh();
    // Brings the stale boxes up to date, empties the candidates and calls f with each layer of
    // the mask.
    template <class F>
    void ForEachLayer(int mask, F&& f);
    void Keep(Collider2D* c, float distance, float z, const Vector2& point);
    int Write(std::span<RaycastHit2D> results, float length);
    void Insert(Collider2D* c, int layer, const Entry& e);
    // Takes the collider out of its list, returning what the list held of it.
    Entry Erase(Collider2D* c);

    std::array<Layer, 32> layers_;
    size_t count_ = 0;
    uint64_t nextSerial_ = 1;
    std::vector<Collider2D*> stale_;     // colliders whose box is out of date
    std::vector<Candidate> candidates_;  // reused: a query allocates nothing once warm
};

}  // namespace engine
