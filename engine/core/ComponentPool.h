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
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace engine {

#if defined(KNOTWISE_SANITIZE)
inline constexpr bool kComponentSlabs = false;
#else
inline constexpr bool kComponentSlabs = true;
#endif

namespace detail {

// Each slab is an aligned block of its own, starting with what is free in it; a slot is handed
// out from the first slab that has one free, lowest address first. So a scene made again after
// one was destroyed lies in memory in the order it is made, the parts of an object and of its
// neighbours side by side, and a walk over it in that order streams through memory, where a
// list of the last freed handed slots out in the order of the last destruction, scattered
// after a few rounds.
template <size_t Size, size_t Align>
class SlabPool {
public:
    static void* Allocate() {
        Pool& p = Instance();
        Slab* slab = p.FirstWithRoom();
        size_t w = slab->firstWord;
        while (slab->free[w] == 0) ++w;
        const uint64_t bits = slab->free[w];
        const size_t index = w * 64 + static_cast<size_t>(std::countr_zero(bits));
        slab->free[w] = bits & (bits - 1);
        slab->firstWord = static_cast<uint32_t>(w);
        if (--slab->freeCount == 0) p.MarkFull(slab->index);
        std::byte* slot = reinterpret_cast<std::byte*>(slab) + kHeader + kSlotSize * index;
        // The next slot is the one after this: fetch it now, its object is written as soon as
        // it is made.
        if (index + 1 < kSlots)
            for (size_t line = 0; line < kSlotSize; line += 64)
                __builtin_prefetch(slot + kSlotSize + line, 1);
        return slot;
    }
    static void Free(void* ptr) {
        auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(ptr) & ~(kSlabBytes - 1));
        const size_t index = static_cast<size_t>(static_cast<std::byte*>(ptr) -
                                                 reinterpret_cast<std::byte*>(slab) - kHeader) /
                             kSlotSize;
        const size_t w = index / 64;
        slab->free[w] |= uint64_t{1} << (index % 64);
        if (w < slab->firstWord) slab->firstWord = static_cast<uint32_t>(w);
        if (slab->freeCount++ == 0) Instance().MarkRoomy(slab->index);
    }

private:
    static constexpr size_t kAlign = Align < 8 ? 8 : Align;
    static constexpr size_t kSlotSize = (Size + kAlign - 1) / kAlign * kAlign;
    // At least sixteen slots a slab; 64 KiB for every component and object.
    static constexpr size_t kSlabBytes =
        std::bit_ceil(std::max<size_t>(65536, 16 * kSlotSize + 4096));
    static constexpr size_t kMostSlots = kSlabBytes / kSlotSize;
    static constexpr size_t kWords = (kMostSlots + 63) / 64;
    struct Slab {
        uint64_t free[kWords];  // a set bit per free slot
        uint32_t firstWord;     // no free slot before this word
        uint32_t freeCount;
        uint32_t index;  // in the pool's list
    };
    static constexpr size_t kHeaderAlign = kAlign > 64 ? kAlign : 64;
    static constexpr size_t kHeader =
        (sizeof(Slab) + kHeaderAlign - 1) / kHeaderAlign * kHeaderAlign;
    static constexpr size_t kSlots = (kSlabBytes - kHeader) / kSlotSize;
    static_assert(kSlots >= 1 && kSlots <= kMostSlots);

    struct Pool {
        std::vector<Slab*> slabs;     // kept for the life of the process
        std::vector<uint64_t> roomy;  // a set bit per slab with a free slot
        size_t firstRoomy = 0;        // no slab before this one has a free slot

        Slab* FirstWithRoom() {
            for (size_t w = firstRoomy / 64; w < roomy.size(); ++w)
                if (roomy[w] != 0) {
                    firstRoomy = w * 64 + static_cast<size_t>(std::countr_zero(roomy[w]));
                    return slabs[firstRoomy];
                }
            firstRoomy = slabs.size();
            return NewSlab();
        }
        Slab* NewSlab() {
            auto* slab =
                static_cast<Slab*>(::operator new(kSlabBytes, std::align_val_t(kSlabBytes)));
            for (size_t w = 0; w < kWords; ++w) {
                const size_t from = w * 64;
                slab->free[w] = from >= kSlots        ? 0
                                : kSlots - from >= 64 ? ~uint64_t{0}
                                                      : (uint64_t{1} << (kSlots - from)) - 1;
            }
            slab->firstWord = 0;
            slab->freeCount = static_cast<uint32_t>(kSlots);
            slab->index = static_cast<uint32_t>(slabs.size());
            slabs.push_back(slab);
            if (roomy.size() * 64 < slabs.size()) roomy.push_back(0);
            MarkRoomy(slab->index);
            return slab;
        }
        void MarkFull(size_t i) { roomy[i / 64] &= ~(uint64_t{1} << (i % 64)); }
        void MarkRoomy(size_t i) {
            roomy[i / 64] |= uint64_t{1} << (i % 64);
            if (i < firstRoomy) firstRoomy = i;
        }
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

// The storage of the short lists every object keeps (its components, its children): up to 256
// bytes from slabs of a few sizes, so an object's lists lie with the lists of the objects made
// beside it; longer ones from the heap.
template <class T>
struct ListAllocator {
    using value_type = T;
    ListAllocator() = default;
    template <class U>
    ListAllocator(const ListAllocator<U>&) {}

    T* allocate(size_t n) {
        if (!kComponentSlabs || n * sizeof(T) > kLargestSlabbed)
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(kTake[ClassOf(n)]());
    }
    void deallocate(T* p, size_t n) {
        if (!kComponentSlabs || n * sizeof(T) > kLargestSlabbed)
            return std::allocator<T>().deallocate(p, n);
        kGive[ClassOf(n)](p);
    }
    template <class U>
    bool operator==(const ListAllocator<U>&) const {
        return true;
    }

private:
    // Slabs of 16, 32, 64, 128 and 256 bytes.
    static constexpr size_t kLargestSlabbed = 256;
    static size_t ClassOf(size_t n) {
        const size_t bytes = n * sizeof(T);
        return bytes <= 16 ? 0 : static_cast<size_t>(std::bit_width((bytes - 1) >> 4));
    }
    template <size_t Bytes>
    using Pool = detail::SlabPool<Bytes, alignof(T)>;
    static constexpr void* (*kTake[])() = {&Pool<16>::Allocate, &Pool<32>::Allocate,
                                           &Pool<64>::Allocate, &Pool<128>::Allocate,
                                           &Pool<256>::Allocate};
    static constexpr void (*kGive[])(void*) = {&Pool<16>::Free, &Pool<32>::Free, &Pool<64>::Free,
                                               &Pool<128>::Free, &Pool<256>::Free};
};

class Component;
class GameObject;
// An object's components, a transform's children, a scene's roots.
using ComponentList =
    std::vector<std::shared_ptr<Component>, ListAllocator<std::shared_ptr<Component>>>;
using ObjectList =
    std::vector<std::shared_ptr<GameObject>, ListAllocator<std::shared_ptr<GameObject>>>;

}  // namespace engine
