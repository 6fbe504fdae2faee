#pragma once
// A field of a collider's shape (its offset, a box's size, a circle's radius). It reads and
// assigns as its value; an assignment while the collider is in the physics world has the world
// refresh the box it keeps for the collider, so the queries never read the shape to find out.

#include "engine/assets/FieldCodec.h"

namespace engine {

class Collider2D;

namespace detail {
void NoteShapeChanged(Collider2D& collider);
}

template <class T>
class ShapeField {
public:
    ShapeField() = default;
    // Not explicit, nor the conversion below: the field is written and read as its value.
    ShapeField(const T& value) : value_(value) {}
    // A copy is a field of another collider, which binds it when it joins a world.
    ShapeField(const ShapeField& other) : value_(other.value_) {}
    ShapeField& operator=(const ShapeField& other) { return *this = other.value_; }
    ShapeField& operator=(const T& value) {
        value_ = value;
        if (owner_) detail::NoteShapeChanged(*owner_);
        return *this;
    }

    operator const T&() const { return value_; }
    const T& value() const { return value_; }

    friend bool operator==(const ShapeField& a, const ShapeField& b) {
        return a.value_ == b.value_;
    }
    friend bool operator==(const ShapeField& a, const T& b) { return a.value_ == b; }

private:
    friend class Collider2D;
    T value_{};
    Collider2D* owner_ = nullptr;
};

template <class T>
struct FieldCodec<ShapeField<T>> {
    static void Read(ShapeField<T>& field, const Json& j, ReadContext& ctx) {
        T value = field;
        FieldCodec<T>::Read(value, j, ctx);
        field = value;
    }
};

}  // namespace engine
