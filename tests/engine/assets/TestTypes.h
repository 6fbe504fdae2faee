/*
 * Supplies small reflected classes that between them cover numbers, text, enums, structs, lists,
 * object references and shared assets. The macro in each class lists what files may set, and
 * members left out of it belong to the code. RegisterTestTypes has to run before a file names one
 * of the types.
 */
#pragma once
// Classes the asset tests read from files.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace engine::test {

enum class Shape { Square, Round };
ENGINE_ENUM_NAMES(Shape, Square, Round)

class Counter : public DataAsset {
public:
    int initialValue = 0;
    int value = 0;
    int enables = 0;
    // Neither value nor enables is reflected, so they show what happened at run time: value 2
    // means that the initialValue from the file was copied, and enables counts the calls.
    void OnEnable() override {
        value = initialValue;
        ++enables;
    }
    KW_REFLECT(Counter, DataAsset, initialValue)
};

class Label : public DataAsset {
public:
    std::string text;
    KW_REFLECT(Label, DataAsset, text)
};

// Another module's asset kind, loaded through the kind registry.
struct Blob {
    std::string text;
};

struct Limits {
    int low = 0;
    int high = 10;
    KW_STRUCT(Limits, low, high)
};

class Mover : public Behaviour {
public:
    float speed = 1;
    int steps = 0;
    bool loop = false;
    std::string title;
    Shape shape = Shape::Square;
    Vector3 offset;
    Color tint = Color::white();
    Limits limits;
    std::vector<Vector2> path;
    Ref<GameObject> partner;
    Ref<Transform> pivot;
    Ref<Mover> leader;
    std::vector<Ref<Transform>> stops;
    KW_REFLECT(Mover, Behaviour, speed, steps, loop, title, shape, offset, tint, limits, path,
               partner, pivot, leader, stops)
};

// Derives from a reflected class: fields and methods of both.
class FastMover : public Mover {
public:
    float boost = 2;
    KW_REFLECT(FastMover, Mover, boost)
};

// Derives from Component directly, so unlike a Behaviour it has no enabled state for a file to
// set.
class Holder : public Component {
public:
    std::shared_ptr<Counter> counter;
    std::shared_ptr<Counter> other;
    std::shared_ptr<GameObject> item;
    std::shared_ptr<Blob> blob;
    KW_REFLECT(Holder, Component, counter, other, item, blob)
};

// The pure virtual Act prevents making one. It is registered all the same, so a file that names it
// is told that the type is abstract and not that it is unknown.
class AbstractPart : public Component {
public:
    virtual void Act() = 0;
    int weight = 0;
    KW_REFLECT(AbstractPart, Component, weight)
};

// Fixtures call this in SetUp, so it runs again for each test in the same process and registering
// a type twice has to be harmless.
inline void RegisterTestTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<Counter>();
    r.Register<Label>();
    r.Register<Mover>();
    r.Register<FastMover>();
    r.Register<Holder>();
    r.Register<AbstractPart>();
}

}  // namespace engine::test
