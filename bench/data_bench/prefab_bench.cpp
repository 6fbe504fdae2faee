// Loading a prefab of n objects with two components each from its text (already in memory) and
// instantiating it, against parsing the same text alone. The target ratio is in Main.cpp:
// BM_LoadPrefab/300 against BM_ParseOnly/300, at most 3.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/PrefabReader.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/events/WiredEvent.h"

namespace {

using namespace engine;

enum class Facing { Left, Right };
// The names listed here are the strings that MakePrefab writes for "facing", so the two must stay
// in step.
ENGINE_ENUM_NAMES(Facing, Left, Right)

class BenchMover : public Behaviour {
public:
    float speed = 1;
    int steps = 0;
    bool loop = false;
    std::string title;
    Facing facing = Facing::Left;
    Vector3 offset;
    std::vector<Vector2> path;
    // The reflected names are also the keys under "fields" in MakePrefab: a renamed field has to
    // be renamed in both places.
    KW_REFLECT(BenchMover, Behaviour, speed, steps, loop, title, facing, offset, path)
};

class BenchLink : public Behaviour {
public:
    Ref<Transform> target;
    Ref<BenchMover> mover;
    WiredEvent<> onDone;
    // An empty body that gives the wired event a method to name; it is reflected beside the fields
    // because the text refers to it as "Ping".
    void Ping() {}
    KW_REFLECT(BenchLink, Behaviour, target, mover, onDone, Ping)
};

// Object i has id 2i+1 and parent (i-1)/4 (a tree four wide); its components have ids 2i+2 and
// 600000+i, and the link points at the object before it.
std::string MakePrefab(int n) {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (int i = 0; i < n; ++i) {
        nlohmann::ordered_json o;
        o["id"] = 2 * i + 1;
        o["name"] = "Object " + std::to_string(i);
        // Integer division picks the parent: object 5 gives (5 - 1) / 4 = 1 and so id 3, which is
        // object 1. Object 0 has no parent key and is the single root.
        if (i > 0) o["parent"] = 2 * ((i - 1) / 4) + 1;
        o["layer"] = i % 8;
        o["transform"] = {
            {"position", {i * 0.5, 1.0, 0.0}}, {"rotation", {0, 0, i % 360}}, {"scale", {1, 1, 1}}};
        // The JSON library makes an object of a braced list only if each element is a pair
        // starting with a string. The pairs in "path" start with numbers, so it stays an array of
        // arrays.
        nlohmann::ordered_json mover = {{"id", 2 * i + 2},
                                        {"type", "BenchMover"},
                                        {"fields",
                                         {{"speed", 1.5 + i},
                                          {"steps", i},
                                          {"loop", i % 2 == 0},
                                          {"title", "mover " + std::to_string(i)},
                                          {"facing", i % 2 ? "Right" : "Left"},
                                          {"offset", {0.0, 0.25, 0.0}},
                                          {"path", {{0, 0}, {1, 1}, {2, 0}}}}}};
        // Object 0 has none before it, so its link targets itself.
        int previous = i > 0 ? i - 1 : 0;
        // Link ids stay clear of the even mover ids, which reach 2n, only while n is below 300000.
        nlohmann::ordered_json link = {
            {"id", 600000 + i},
            {"type", "BenchLink"},
            {"fields",
             {{"target", 2 * previous + 1},
              {"mover", 2 * i + 2},
              {"onDone",
               {{{"target", 2 * i + 1}, {"method", "SetActive"}, {"argument", true}},
                {{"target", 600000 + i}, {"method", "Ping"}}}}}}};
        o["components"] = {mover, link};
        objects.push_back(o);
    }
    nlohmann::ordered_json doc;
    doc["objects"] = objects;
    return doc.dump();
}

void BM_ParseOnly(benchmark::State& state) {
    std::string text = MakePrefab(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The document is also freed inside the timed loop, so its destruction counts here.
        auto doc = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseOnly)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_LoadPrefab(benchmark::State& state) {
    // The text names its components by type, so both are registered before the first read.
    TypeRegistry::Instance().Register<BenchMover>();
    TypeRegistry::Instance().Register<BenchLink>();
    std::string text = MakePrefab(static_cast<int>(state.range(0)));
    Engine engine;
    for (auto _ : state) {
        auto prefab = PrefabReader::PrefabFromText(text, "bench.json");
        GameObject* copy = GameObject::Instantiate(prefab.get());
        benchmark::DoNotOptimize(copy);
        // Teardown is left out of the time. Flushing each round keeps destroyed copies from piling
        // up, and the explicit reset stops the prefab's destructor from running on the clock at
        // the end of the scope.
        state.PauseTiming();
        Object::Destroy(copy);
        engine.FlushDestroyed();
        prefab.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadPrefab)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
