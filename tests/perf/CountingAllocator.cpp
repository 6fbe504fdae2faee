/*
 * Replaces the global allocation operators so that allocations can be counted between Start and
 * Stop. The allocating operators end in Allocate, which counts only on a thread where active is
 * set and keeps the call stacks of the first eight. Memory comes from the C heap, so every form of
 * delete is a plain free. The results stay in globals until the next Start, so Stacks can be read
 * after Stop.
 */
#include "tests/perf/CountingAllocator.h"

#include <execinfo.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int kKeptStacks = 8;
constexpr int kDepth = 24;

// Only the main thread counts: the platform stand-ins and the store may have threads of their own.
thread_local bool active = false;
// These need no lock as long as one thread counts at a time, because Allocate leaves them alone
// while active is false.
std::size_t allocations = 0;
void* stacks[kKeptStacks][kDepth];
int depths[kKeptStacks];

// An align of 0 asks for the default alignment. Returns null on failure and leaves it to the
// calling operator to throw or pass the null on.
void* Allocate(std::size_t size, std::size_t align) {
    if (active) {
        active = false;  // backtrace may allocate on its first use
        // Later allocations only raise the count, so the arrays cannot overflow.
        if (allocations < kKeptStacks) {
            int i = static_cast<int>(allocations);
            depths[i] = backtrace(stacks[i], kDepth);
        }
        ++allocations;
        active = true;
    }
    // malloc(0) may return null, which the operators would take for a failure.
    if (size == 0) size = 1;
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 40
    // bytes at alignment 32 become 64.
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    return p;
}

}  // namespace

namespace counting {

void Start() {
    // The first backtrace loads the unwinder, which allocates: do it before counting.
    void* warm[2];
    backtrace(warm, 2);
    allocations = 0;
    active = true;
}

std::size_t Stop() {
    // Ends counting first, so whatever the caller does with the result is not counted.
    active = false;
    return allocations;
}

// Call it after Stop: building the string allocates too, and would be counted while active is set.
std::string Stacks() {
    std::string out;
    int kept = allocations < kKeptStacks ? static_cast<int>(allocations) : kKeptStacks;
    for (int i = 0; i < kept; ++i) {
        char** names = backtrace_symbols(stacks[i], depths[i]);
        for (int f = 0; f < depths[i]; ++f) {
            out += names ? names[f] : "?";
            out += '\n';
        }
        // The names share one block from malloc, so a single free releases them all. It also
        // accepts the null that stands for a failed lookup.
        std::free(names);
        out += '\n';
    }
    return out;
}

}  // namespace counting

void* operator new(std::size_t size) {
    if (void* p = Allocate(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Goes through the single-object form, so an array is counted once and fails with the same
    // bad_alloc.
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = Allocate(size, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
// Must not throw, so a failed allocation reaches the caller as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(align));
}

// free accepts blocks from both malloc and aligned_alloc, so the deletes below can ignore size and
// alignment.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
// Called by the language when a constructor throws after a nothrow new, so that form needs its
// match here too.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
