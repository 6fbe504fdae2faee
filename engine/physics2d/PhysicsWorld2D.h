#pragma once
// The 2D colliders of one engine, one list per layer, so that a query walks only the layers of its
// mask. Colliders join when enabled and leave when disabled or destroyed.
//
// A collider stays in the list of the layer its object had when it was enabled; a query skips
// it once its object's layer leaves the query's mask, and at the start of each frame colliders
// whose object changed layer move to their new list (so from then on a query on the new layer
// finds them).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/graphics/Ray.h"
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
    // Moves colliders whose object changed layer to their new list.
    void SyncLayers();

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
    // A collider as the lists keep it: its object beside it, so a query reaches the transform
    // without going through the collider, and boxes (most colliders) tested without a virtual
    // call.
    struct Entry {
        Collider2D* collider;
        GameObject* object;
        bool box;
        // The pose the ray query needs, as it was at Transform::changeCount() == stamp: a query
        // while no transform has changed reads neither the object nor its transform.
        uint64_t stamp = 0;
        bool aligned = false;  // an unturned box on a root object: position and scale below
        float z = 0;
        Vector2 position, scale;
    };
    template <class Test>
    void Gather(int mask, Test&& test);
    void Keep(const Entry& e, float distance, float z, const Vector2& point, int mask);
    int Write(std::span<RaycastHit2D> results, float length);
    void Insert(Collider2D* c, int layer);
    void Erase(Collider2D* c);

    Engine& engine_;
    int hook_ = 0;
    std::array<std::vector<Entry>, 32> layers_;
    size_t count_ = 0;
    uint64_t nextSerial_ = 1;
    std::vector<Candidate> candidates_;  // reused: a query allocates nothing once warm
};

}  // namespace engine
