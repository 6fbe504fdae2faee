#pragma once
// Source-to-copy table of one Instantiate. Components remap their references with it so that a
// copied tree points into itself, while references to objects outside the tree stay as they are.

#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class CloneMap {
public:
    // Room for n entries, so filling the map never rehashes.
    void Reserve(size_t n) { map_.reserve(n); }
    void Add(const Object* source, Object* copy) { map_.insert_or_assign(source, copy); }
    Object* Find(const Object* source) const {
        auto it = map_.find(source);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (!ref.assigned()) return;
        if (Object* copy = Find(static_cast<const Object*>(ref.typed_raw())))
            ref.ResetUntyped(copy);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
