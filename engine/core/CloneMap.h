#pragma once
// Source-to-copy table of one Instantiate. Components remap their references with it so that a
// copied tree points into itself, while references to objects outside the tree stay as they are.
//
// An open table of pairs in a borrowed list: copying a small tree allocates nothing for it.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/ScratchList.h"

namespace engine {

class CloneMap {
public:
    // Room for n entries, so filling the map never rehashes.
    void Reserve(size_t n) {
        if (n * 2 > slots_->size()) Rehash(n * 2);
    }
    void Add(const Object* source, Object* copy) {
        if ((count_ + 1) * 2 > slots_->size()) Rehash((count_ + 1) * 2);
        Slot& s = (*slots_)[IndexOf(source)];
        if (!s.source) {
            s.source = source;
            ++count_;
        }
        s.copy = copy;
    }
    Object* Find(const Object* source) const {
        if (count_ == 0 || !source) return nullptr;
        return (*slots_)[IndexOf(source)].copy;
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (!ref.assigned()) return;
        if (Object* copy = Find(static_cast<const Object*>(ref.typed_raw())))
            ref.ResetUntyped(copy);
    }

private:
    struct Slot {
        const Object* source = nullptr;
        Object* copy = nullptr;
    };
    // The slot of the source, or of the empty one where it would go.
    size_t IndexOf(const Object* source) const {
        const std::vector<Slot>& slots = *slots_;
        const size_t mask = slots.size() - 1;
        // Fibonacci hashing: objects lie a few dozen bytes apart, the high bits of the product
        // spread them.
        size_t i = static_cast<size_t>(
            (reinterpret_cast<uintptr_t>(source) * uint64_t{0x9E3779B97F4A7C15}) >> shift_);
        while (slots[i].source && slots[i].source != source) i = (i + 1) & mask;
        return i;
    }
    void Rehash(size_t atLeast) {
        const size_t size = std::bit_ceil(atLeast < 8 ? size_t{8} : atLeast);
        ScratchList<Slot> old;
        old->swap(*slots_);
        slots_->assign(size, Slot());
        shift_ = 64 - std::countr_zero(size);
        count_ = 0;
        for (const Slot& s : *old)
            if (s.source) Add(s.source, s.copy);
    }

    ScratchList<Slot> slots_;
    size_t count_ = 0;
    int shift_ = 64;
};

}  // namespace engine
