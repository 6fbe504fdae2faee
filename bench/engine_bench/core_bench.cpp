// The frame's cost against plain loops doing the same work: per-frame lists hold only components
// with work to do, and a frame over idle objects costs the same whatever their number.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/Paired.h"

namespace {

// Each body reads and writes its own state, as a game component does: the cost of reaching the
// object is part of what is measured, on both sides.
class Counting : public engine::Behaviour {
public:
    float value = 0;
    int frames = 0;
    void Update() override {
        value += 0.5f * static_cast<float>(frames);
        ++frames;
    }
};

class Still : public engine::Behaviour {};

struct VirtualBase {
    virtual ~VirtualBase() = default;
    virtual void Update() = 0;
};
// Not inlined: the baseline makes a real call per item, as the engine does, into a body that
// touches its own fields.
struct VirtualImpl : VirtualBase {
    float value = 0;
    int frames = 0;
    [[gnu::noinline]] void Update() override {
        value += 0.5f * static_cast<float>(frames);
        ++frames;
    }
};

// Out of line so the compiler cannot see the concrete type and skip the virtual call.
[[gnu::noinline]] std::unique_ptr<VirtualBase> MakeVirtual() {
    return std::make_unique<VirtualImpl>();
}

// What a scene allocates beside each component (its object, name, transform): the baseline's
// items lie as far apart in memory as the components do.
struct SceneNeighbours {
    std::string name = std::string(40, 'n');
    std::vector<float> transform = std::vector<float>(24, 1.0f);
    std::unique_ptr<char[]> object = std::make_unique<char[]>(160);
};

// A frame of an engine holding n updating components, each on an object of its own.
struct ComponentFrame {
    engine::Engine engine;
    std::vector<Counting*> all;
    explicit ComponentFrame(int n) {
        for (int i = 0; i < n; ++i)
            all.push_back(engine::GameObject::Create("c")->AddComponent<Counting>());
        engine.Step(0.016f);  // Start runs once, outside the measurement
    }
    void operator()() { engine.Step(0.016f); }
};

// The same bodies called through a vector of base pointers.
struct VirtualLoop {
    std::vector<std::unique_ptr<VirtualBase>> items;
    std::vector<SceneNeighbours> neighbours;
    explicit VirtualLoop(int n) {
        neighbours.reserve(n);
        for (int i = 0; i < n; ++i) {
            neighbours.emplace_back();
            items.push_back(MakeVirtual());
        }
    }
    void operator()() {
        for (auto& it : items) {
            VirtualBase* p = it.get();
            benchmark::DoNotOptimize(p);
            p->Update();
        }
    }
};

void BM_UpdateComponents(benchmark::State& state) {
    ComponentFrame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) frame();
    benchmark::DoNotOptimize(frame.all.front()->value);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateComponents)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_BaselineVirtualCalls(benchmark::State& state) {
    VirtualLoop loop(static_cast<int>(state.range(0)));
    for (auto _ : state) loop();
    benchmark::DoNotOptimize(loop.items.front().get());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaselineVirtualCalls)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// The two above in turns, for their ratio.
void BM_PairedUpdate(benchmark::State& state) {
    ComponentFrame frame(static_cast<int>(state.range(0)));
    VirtualLoop loop(static_cast<int>(state.range(0)));
    bench::RunPaired(state, frame, loop);
    benchmark::DoNotOptimize(frame.all.front()->value);
    benchmark::DoNotOptimize(loop.items.front().get());
}
BENCHMARK(BM_PairedUpdate)->Arg(10000)->Arg(100000);

// Idle objects of every kind a scene holds: plain ones, colliders and interface graphics under a
// canvas. None has per-frame work, so the frame should not grow with their number.
void BM_IdleObjects(benchmark::State& state) {
    engine::Engine engine;
    auto* canvas = engine::GameObject::Create("Canvas");
    engine::RectTransform::Of(*canvas);
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < state.range(0); ++i) {
        switch (i % 4) {
            case 0:
                engine::GameObject::Create("idle")->AddComponent<Still>();
                break;
            case 1:
                engine::GameObject::Create("idle");
                break;
            case 2:
                engine::GameObject::Create("box")->AddComponent<engine::BoxCollider2D>();
                break;
            default: {
                auto* go = engine::GameObject::Create("image", canvas->transform());
                engine::RectTransform::Of(*go)->SetSizeDelta({10, 10});
                go->AddComponent<engine::Image>();
            }
        }
    }
    engine.Step(0.016f);
    engine.Step(0.016f);
    for (auto _ : state) engine.Step(0.016f);
}
BENCHMARK(BM_IdleObjects)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// Making n objects of a small tree each (a root with two children, three components) by copying an
// inactive template and switching the copy on, as the home grid does, then destroying them all:
// both should grow with n alone.
void BM_InstantiateDestroy(benchmark::State& state) {
    engine::Engine engine;
    auto* prefab = engine::GameObject::Create("Template");
    prefab->AddComponent<Still>();
    engine::GameObject::Create("A", prefab->transform())->AddComponent<Counting>();
    engine::GameObject::Create("B", prefab->transform())->AddComponent<engine::BoxCollider2D>();
    prefab->SetActive(false);
    std::vector<engine::GameObject*> copies;
    copies.reserve(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            auto* copy = engine::GameObject::Instantiate(prefab);
            copy->SetActive(true);
            copies.push_back(copy);
        }
        for (auto* go : copies) engine::Object::Destroy(go);
        engine.FlushDestroyed();
        copies.clear();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstantiateDestroy)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The memory of BM_InstantiateDestroy without the engine: per tree the same nine blocks (three
// objects, three transforms, three components, each with its shared count) from the same slabs
// and the same four two-entry lists, every line written when made, then read and written again
// and freed tree by tree in the same order. Not a ratio's baseline: its cost per item shows what
// the caches alone make of n trees.
template <size_t Size>
struct Block {
    alignas(8) unsigned char bytes[Size];
};
template <size_t Size>
void* TakeBlock() {
    void* p = engine::ComponentAllocator<Block<Size>>().allocate(1);
    std::memset(p, 1, Size);
    return p;
}
template <size_t Size>
void GiveBlock(void* p) {
    auto* bytes = static_cast<volatile unsigned char*>(p);
    for (size_t i = 0; i < Size; i += 64) bytes[i] = static_cast<unsigned char>(bytes[i] + 1);
    engine::ComponentAllocator<Block<Size>>().deallocate(static_cast<Block<Size>*>(p), 1);
}
constexpr size_t kShared = 16;  // the shared count beside each object
constexpr size_t kObjectSize = sizeof(engine::GameObject) + kShared;
constexpr size_t kTransformSize = sizeof(engine::Transform) + kShared;
constexpr size_t kStillSize = sizeof(Still) + kShared;
constexpr size_t kCountingSize = sizeof(Counting) + kShared;
constexpr size_t kBoxSize = sizeof(engine::BoxCollider2D) + kShared;

struct TreeMemory {
    void* objects[3];
    void* transforms[3];
    void* still;
    void* counting;
    void* box;
    // Each object's components, the root's children, from the same slabs as the engine's lists.
    std::vector<std::shared_ptr<void>, engine::ListAllocator<std::shared_ptr<void>>> lists[4];
};

void BM_BaselineTreeMemory(benchmark::State& state) {
    std::vector<TreeMemory> trees(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (TreeMemory& t : trees) {
            for (int k = 0; k < 3; ++k) {
                t.objects[k] = TakeBlock<kObjectSize>();
                t.transforms[k] = TakeBlock<kTransformSize>();
            }
            t.still = TakeBlock<kStillSize>();
            t.counting = TakeBlock<kCountingSize>();
            t.box = TakeBlock<kBoxSize>();
            for (auto& list : t.lists) list.resize(2);
            benchmark::DoNotOptimize(t);
        }
        for (TreeMemory& t : trees) {
            for (int k = 0; k < 3; ++k) {
                GiveBlock<kObjectSize>(t.objects[k]);
                GiveBlock<kTransformSize>(t.transforms[k]);
            }
            GiveBlock<kStillSize>(t.still);
            GiveBlock<kCountingSize>(t.counting);
            GiveBlock<kBoxSize>(t.box);
            for (auto& list : t.lists) std::remove_reference_t<decltype(list)>().swap(list);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaselineTreeMemory)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
