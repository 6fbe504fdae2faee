// In the sanitizer build components are plain heap blocks, so the sanitizer sees what the slabs
// would hide: a read of a freed component, and a component nobody frees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/ComponentPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#if defined(KNOTWISE_SANITIZE)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {

class Payload : public Component {
public:
    int value = 7;
    std::shared_ptr<Object> self;  // set to leak the component through a cycle
};

#if defined(KNOTWISE_SANITIZE)

static_assert(!kComponentSlabs, "the sanitizer build makes components with plain new");

TEST(ComponentMemoryDeathTest, AReadOfAFreedComponentIsCaught) {
    EXPECT_DEATH(
        {
            Engine engine;
            auto* go = GameObject::Create("gone");
            Payload* payload = go->AddComponent<Payload>();
            Object::Destroy(go);
            engine.Step(0.1f);  // destroyed, and nothing holds it: freed
            volatile int read = payload->value;
            (void)read;
        },
        "heap-use-after-free");
}

// Out of line, so no pointer to the component is left in the frame the leak check scans.
[[gnu::noinline]] void LeakAComponent() {
    Engine engine;
    Payload* payload = GameObject::Create("kept")->AddComponent<Payload>();
    payload->self = payload->shared_from_this();
}

TEST(ComponentMemoryDeathTest, AComponentNobodyFreesIsALeak) {
    EXPECT_EXIT(
        {
            LeakAComponent();
            // _Exit: the sanitizer's own check at exit would report the leak again.
            std::_Exit(__lsan_do_recoverable_leak_check() != 0 ? 3 : 0);
        },
        ::testing::ExitedWithCode(3), "kept|Payload|leak");
}

#else

static_assert(kComponentSlabs);

// A slot is handed out lowest first, so what is made again after a destruction lies in the order
// it is made, whatever order it was freed in.
TEST(ComponentMemoryTest, SlotsAreTakenAgainInTheOrderFirstTaken) {
    using Pool = detail::SlabPool<1288, 8>;  // a size of its own: about fifty slots a slab
    std::vector<void*> first;
    for (int i = 0; i < 600; ++i) first.push_back(Pool::Allocate());
    EXPECT_EQ(std::set<void*>(first.begin(), first.end()).size(), first.size());
    for (size_t i = first.size(); i-- > 0;)
        if (i % 2 == 0) Pool::Free(first[i]);
    for (size_t i = 0; i < first.size(); ++i)
        if (i % 2 == 1) Pool::Free(first[i]);
    std::vector<void*> again;
    for (size_t i = 0; i < first.size(); ++i) again.push_back(Pool::Allocate());
    EXPECT_EQ(again, first);
    for (void* p : again) Pool::Free(p);
}

// A list keeps its entries as it grows out of the small slabs into the heap and shrinks back.
TEST(ComponentMemoryTest, AListKeepsItsEntriesAcrossItsStorage) {
    std::vector<int, ListAllocator<int> > list;
    for (int i = 0; i < 200; ++i) list.push_back(i);
    list.erase(list.begin() + 3, list.end() - 2);
    list.shrink_to_fit();
    EXPECT_EQ(list, (std::vector<int, ListAllocator<int> >{0, 1, 2, 198, 199}));
}

#endif

}  // namespace
