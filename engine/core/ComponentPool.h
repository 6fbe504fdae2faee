#pragma once
// Components are made from slabs, one set of slabs per allocation size, so that the components
// the frame walks lie next to each other in memory instead of between their game objects. Game
// objects come from slabs of their own: a scene made and destroyed costs the heap nothing for
// them.
//
// The sanitizer build (KNOTWISE_SANITIZE) bypasses the slabs: each component is a plain heap
// block, so a read of a freed component and a component never freed are reported, where a slab
// would keep the memory valid and reachable.

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

#if defined(KNOTWISE_SANITIZE)
inline constexpr bool kComponentSlabs = false;
#else
inline constexpr bool kComponentSlabs = true;
#endif

namespace detail {

template <size_t Size, size_t Align>
class SlabPool {
public:
    static void* Allocate() {
        Pool& p = Instance();
        if (!p.free.empty()) {
            std::byte* slot = p.free.back();
            p.free.pop_back();
            // The free slots are listed apart from themselves, so taking one reads only the
            // list, and the slot the next call hands out is fetched now: a slot freed long ago
            // has left the cache, and its object is written as soon as it is made.
            if (!p.free.empty())
                for (size_t line = 0; line < kSlotSize; line += 64)
                    __builtin_prefetch(p.free.back() + line, 1);
            return slot;
        }
        if (p.used == p.capacity) {
            const size_t bytes = kSlotSize * kSlots;
            p.slab = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(kAlign)));
            p.slabs.push_back(p.slab);
            // Room for every slot to be free at once: freeing never allocates.
            const size_t slots = p.slabs.size() * kSlots;
            if (p.free.capacity() < slots) p.free.reserve(std::max(slots, 2 * p.free.capacity()));
            p.used = 0;
            p.capacity = kSlots;
        }
        return p.slab + kSlotSize * p.used++;
    }
    static void Free(void* ptr) { Instance().free.push_back(static_cast<std::byte*>(ptr)); }

private:
    static constexpr size_t kAlign = Align;
    static constexpr size_t kSlotSize = (Size + kAlign - 1) / kAlign * kAlign;
    static constexpr size_t kSlots = 256;
    struct Pool {
        std::vector<std::byte*> free;  // the last freed is handed out first: the warmest
        std::byte* slab = nullptr;
        size_t used = 0;
        size_t capacity = 0;
        std::vector<std::byte*> slabs;  // kept for the life of the process
    };
    static Pool& Instance() {
        static Pool* pool = new Pool();  // never destroyed: components may outlive static teardown
        return *pool;
    }
};

}  // namespace detail

template <class T>
struct ComponentAllocator {
    using value_type = T;
    ComponentAllocator() = default;
    template <class U>
    ComponentAllocator(const ComponentAllocator<U>&) {}

    T* allocate(size_t n) {
        if (!kComponentSlabs || n != 1)
            return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
        return static_cast<T*>(detail::SlabPool<sizeof(T), alignof(T)>::Allocate());
    }
    void deallocate(T* p, size_t n) {
        if (!kComponentSlabs || n != 1) {
            ::operator delete(p, std::align_val_t(alignof(T)));
            return;
        }
        detail::SlabPool<sizeof(T), alignof(T)>::Free(p);
    }
    template <class U>
    bool operator==(const ComponentAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
