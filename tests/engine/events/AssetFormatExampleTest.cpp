// The example of docs/asset-format.md, loaded as the page shows it.

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/events/WiredEvent.h"

namespace Example {

enum class Axis { X, Y, Z };
ENGINE_ENUM_NAMES(Axis, X, Y, Z)

class SpinSettings : public engine::DataAsset {
public:
    // The defaults here and in Spinner differ from the 360 and 180 expected below, so those checks
    // pass only when the values were really read from the files.
    float maxSpeed = 90;
    engine::Color tint = engine::Color::white();
    KW_REFLECT(Example::SpinSettings, engine::DataAsset, maxSpeed, tint)
};

class Spinner : public engine::Behaviour {
public:
    float speed = 90;
    Axis axis = Axis::Z;
    engine::Ref<engine::Transform> pivot;
    std::shared_ptr<SpinSettings> settings;
    engine::WiredEvent<> onTurned;
    int turns = 0;
    void CountTurn() { ++turns; }
    // CountTurn is listed with the fields so that a listener in the asset can name it as its
    // method.
    KW_REFLECT(Example::Spinner, engine::Behaviour, speed, axis, pivot, settings, onTurned,
               CountTurn)
};

}  // namespace Example

namespace engine {
namespace {

TEST(AssetFormatExample, LoadsAsDocumented) {
    // Both types are registered before the load, which has to find them by the names used in the
    // assets.
    TypeRegistry::Instance().Register<Example::Spinner>();
    TypeRegistry::Instance().Register<Example::SpinSettings>();
    Engine engine;  // the asset root is "assets" under the working folder
    auto prefab = AssetDatabase::Current().Load<GameObject>("examples/Spinner.json");
    GameObject* spinner = GameObject::Instantiate(prefab.get());

    EXPECT_EQ(spinner->layer(), 3);
    EXPECT_EQ(spinner->transform()->localPosition(), Vector3(0, 1.5f, 0));
    auto* s = spinner->GetComponent<Example::Spinner>();
    // Stops the test here, since the lines below go through the pointer.
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->speed, 180);
    EXPECT_EQ(s->axis, Example::Axis::Z);
    Transform* pivot = spinner->transform()->Find("Pivot");
    // The reference must lead to the child of this instance, not to the one in the prefab it was
    // copied from.
    EXPECT_EQ(s->pivot.get(), pivot);
    EXPECT_FLOAT_EQ(s->settings->maxSpeed, 360);
    EXPECT_FLOAT_EQ(s->settings->tint.g, 0.5f);
    EXPECT_EQ(s->settings->name, "SpinSettings");

    // The test adds no listener itself, so both effects come from the asset: the counter goes up
    // and the pivot object is switched off.
    s->onTurned.Invoke();
    EXPECT_EQ(s->turns, 1);
    EXPECT_FALSE(pivot->gameObject()->activeSelf());
}

}  // namespace
}  // namespace engine
