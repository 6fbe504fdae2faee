// Counts heap allocations in this test program, to see the tween pool at work.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenFixture.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace engine::test {
namespace {

TEST_F(TweenTest, StartingAndKillingTweensAllocatesNothingOnceThePoolIsWarm) {
    auto cycle = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Tween t = Tweens::Move(tr, {1, 2, 3}, 1).SetEase(Ease::OutQuad);
            Step();  // started and advanced once
            t.Kill();
            Tween u = Tweens::Scale(tr, {2, 2, 2}, 1);
            u.Kill();  // killed before it ever ran
        }
    };
    cycle(200);
    long before = g_allocations.load();
    cycle(1000);
    EXPECT_EQ(0, g_allocations.load() - before);
}

}  // namespace
}  // namespace engine::test
