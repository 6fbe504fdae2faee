// In the sanitizer build components are plain heap blocks, so the sanitizer sees what the slabs
// would hide: a read of a freed component, and a component nobody frees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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

#endif

}  // namespace
