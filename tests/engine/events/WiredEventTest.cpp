#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/PrefabReader.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/events/WiredEvent.h"

namespace engine {
namespace {

class Door : public Behaviour {
public:
    std::string log;
    void Open() { log += "open;"; }
    void SetLevel(float v) { log += "level " + std::to_string(static_cast<int>(v)) + ";"; }
    void Say(const std::string& s) { log += s + ";"; }
    KW_REFLECT(Door, Behaviour, Open, SetLevel, Say)
};

class Switch : public Behaviour {
public:
    WiredEvent<> onPress;
    WiredEvent<float> onSlide;
    Ref<Door> door;
    KW_REFLECT(Switch, Behaviour, onPress, onSlide, door)
};

constexpr const char* kPrefab = R"({"objects": [
  {"id": 1, "name": "Root", "components": [{"id": 2, "type": "Switch", "fields": {
    "door": 4,
    "onPress": [{"target": 4, "method": "Open"},
                {"target": 4, "method": "Say", "argument": "hi"},
                {"target": 3, "method": "SetActive", "argument": false}],
    "onSlide": [{"target": 4, "method": "SetLevel"},
                {"target": 4, "method": "SetLevel", "argument": 2}]}}]},
  {"id": 3, "name": "DoorObject", "parent": 1, "components": [{"id": 4, "type": "Door"}]}
]})";

class WiredEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::Instance().Register<Door>();
        TypeRegistry::Instance().Register<Switch>();
        prefab = PrefabReader::PrefabFromText(kPrefab, "switch.json");
    }
    Engine engine;
    std::shared_ptr<GameObject> prefab;
};

TEST_F(WiredEventTest, CallsDataListenersThenCodeListenersInOrder) {
    GameObject* root = GameObject::Instantiate(prefab.get());
    auto* sw = root->GetComponent<Switch>();
    Door* door = sw->door.get();
    std::string code;
    sw->onPress.AddListener([&] { code += "code;"; });
    sw->onPress.Invoke();
    EXPECT_EQ(door->log, "open;hi;");
    EXPECT_FALSE(door->gameObject()->activeSelf());
    EXPECT_EQ(code, "code;");

    door->log.clear();
    float passed = 0;
    sw->onSlide.AddListener([&](float v) { passed = v; });
    sw->onSlide.Invoke(7.0f);
    EXPECT_EQ(door->log, "level 7;level 2;");  // the event's value, then the constant
    EXPECT_EQ(passed, 7.0f);
}

TEST_F(WiredEventTest, ACopyCallsItsOwnTargetsAndLeavesCodeListenersBehind) {
    GameObject* first = GameObject::Instantiate(prefab.get());
    GameObject* second = GameObject::Instantiate(first);
    auto* sw1 = first->GetComponent<Switch>();
    auto* sw2 = second->GetComponent<Switch>();
    int code = 0;
    sw1->onPress.AddListener([&] { ++code; });
    sw2->onPress.Invoke();
    EXPECT_EQ(sw2->door->log, "open;hi;");
    EXPECT_EQ(sw1->door->log, "");
    EXPECT_EQ(code, 0);
}

TEST_F(WiredEventTest, SkipsDestroyedTargetsAndOwners) {
    GameObject* root = GameObject::Instantiate(prefab.get());
    auto* sw = root->GetComponent<Switch>();
    GameObject* helper = GameObject::Create("Helper");
    int code = 0;
    sw->onPress.AddListener([&] { ++code; }, helper->transform());
    Object::Destroy(sw->door.get());
    Object::Destroy(helper);
    engine.Step(0.016f);
    sw->onPress.Invoke();  // the door's listeners are skipped; SetActive on its object still runs
    EXPECT_FALSE(root->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(code, 0);
}

TEST_F(WiredEventTest, PersistentListenersBuiltInCodeAreChecked) {
    GameObject* go = GameObject::Create("Door");
    auto* door = go->AddComponent<Door>();
    WiredEvent<float> e;
    e.AddPersistentListener(door, "SetLevel");
    e.AddPersistentListener(door, "Say", std::string("x"));
    EXPECT_THROW(e.AddPersistentListener(door, "Close"), std::invalid_argument);
    EXPECT_THROW(e.AddPersistentListener(door, "Open", 1), std::invalid_argument);
    e.Invoke(3.0f);
    EXPECT_EQ(door->log, "level 3;x;");
}

TEST_F(WiredEventTest, BadListenersInAFileNameTheFileAndThePath) {
    struct Case {
        const char* listener;
        const char* message;
    };
    const Case cases[] = {
        {R"({"target": 4, "method": "Close"})",
         "bad.json: objects[0].components[0].fields.onPress[0].target: id 4: Door has no bindable "
         "method Close"},
        {R"({"target": 4, "method": "Say", "argument": 3})",
         "bad.json: objects[0].components[0].fields.onPress[0].target: id 4: Say takes a string, "
         "the "
         "argument is not one"},
        {R"({"target": 4, "method": "SetLevel"})",
         "bad.json: objects[0].components[0].fields.onPress[0].target: id 4: SetLevel takes a "
         "float and "
         "the event passes no argument: give an argument"},
        {R"({"target": 9, "method": "Open"})",
         "bad.json: objects[0].components[0].fields.onPress[0].target: no object or component has "
         "the "
         "id 9"},
        {R"({"target": 4})",
         "bad.json: objects[0].components[0].fields.onPress[0]: missing member \"method\""},
        {R"({"target": 4, "method": "Open", "when": 1})",
         "bad.json: objects[0].components[0].fields.onPress[0].when: unknown member of a listener "
         "(target, method, argument)"},
    };
    for (const Case& c : cases) {
        std::string text = std::string(R"({"objects": [{"components": [
            {"type": "Switch", "fields": {"onPress": [)") +
                           c.listener + R"(]}}, {"id": 4, "type": "Door"}]}]})";
        try {
            PrefabReader::PrefabFromText(text, "bad.json");
            ADD_FAILURE() << c.listener;
        } catch (const AssetError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace engine
