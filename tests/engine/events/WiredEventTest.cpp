/*
 * Checks WiredEvent, whose listeners come from asset data, from AddPersistentListener, or from
 * plain callables added in code. A small prefab wires a Switch to a Door by ids and method names;
 * instances of it are invoked, copied and partly destroyed. The Door appends a word to its log for
 * each call, so one string shows which methods ran, in what order and with which arguments. The
 * last tests cover refused bindings, as exceptions in code and as messages with a path when read
 * from a file.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/PrefabReader.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/data/EnumNames.h"
#include "engine/events/WiredEvent.h"

namespace engine {
namespace {

enum class Paint { Red, Blue };
// Lets data give a Paint by its name, as "Blue" in the prefab below.
ENGINE_ENUM_NAMES(Paint, Red, Blue)

class Door : public Behaviour {
public:
    std::string log;
    // The one method with two arguments; data gives them as a list under "arguments", while a
    // single one goes under "argument".
    void Coat(Paint paint, int coats) {
        log +=
            std::string(paint == Paint::Blue ? "blue" : "red") + " x" + std::to_string(coats) + ";";
    }
    void Open() { log += "open;"; }
    void SetLevel(float v) { log += "level " + std::to_string(static_cast<int>(v)) + ";"; }
    void Say(const std::string& s) { log += s + ";"; }
    // Only methods listed here can be bound by name.
    KW_REFLECT(Door, Behaviour, Open, SetLevel, Say, Coat)
};

class Switch : public Behaviour {
public:
    WiredEvent<> onPress;
    WiredEvent<float> onSlide;
    Ref<Door> door;
    KW_REFLECT(Switch, Behaviour, onPress, onSlide, door)
};

// Id 4 is the Door component and id 3 the object that carries it, so a target may be either. The
// Switch refers to both before they appear in the text, so ids can be resolved only once all
// objects are known.
constexpr const char* kPrefab = R"({"objects": [
  {"id": 1, "name": "Root", "components": [{"id": 2, "type": "Switch", "fields": {
    "door": 4,
    "onPress": [{"target": 4, "method": "Open"},
                {"target": 4, "method": "Say", "argument": "hi"},
                {"target": 4, "method": "Coat", "arguments": ["Blue", 2]},
                {"target": 3, "method": "SetActive", "argument": false}],
    "onSlide": [{"target": 4, "method": "SetLevel"},
                {"target": 4, "method": "SetLevel", "argument": 2}]}}]},
  {"id": 3, "name": "DoorObject", "parent": 1, "components": [{"id": 4, "type": "Door"}]}
]})";

class WiredEventTest : public ::testing::Test {
protected:
    // The types have to be registered before the prefab text is read, since it names them.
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
    // The three Door calls in file order; the fourth listener leaves no word but switches the
    // object off, as the next check shows.
    EXPECT_EQ(door->log, "open;hi;blue x2;");
    EXPECT_FALSE(door->gameObject()->activeSelf());
    EXPECT_EQ(code, "code;");

    // Drops the words of onPress, so the next check sees onSlide alone.
    door->log.clear();
    float passed = 0;
    sw->onSlide.AddListener([&](float v) { passed = v; });
    sw->onSlide.Invoke(7.0f);
    EXPECT_EQ(door->log, "level 7;level 2;");  // the event's value, then the constant
    EXPECT_EQ(passed, 7.0f);
}

TEST_F(WiredEventTest, ACopyCallsItsOwnTargetsAndLeavesCodeListenersBehind) {
    GameObject* first = GameObject::Instantiate(prefab.get());
    // Copies a live instance, not the prefab. Targets inside the copied tree must lead to the
    // copy's own objects.
    GameObject* second = GameObject::Instantiate(first);
    auto* sw1 = first->GetComponent<Switch>();
    auto* sw2 = second->GetComponent<Switch>();
    int code = 0;
    sw1->onPress.AddListener([&] { ++code; });
    sw2->onPress.Invoke();
    EXPECT_EQ(sw2->door->log, "open;hi;blue x2;");
    // Had the copy kept the old targets, the words would have landed here.
    EXPECT_EQ(sw1->door->log, "");
    EXPECT_EQ(code, 0);
}

TEST_F(WiredEventTest, SkipsDestroyedTargetsAndOwners) {
    GameObject* root = GameObject::Instantiate(prefab.get());
    auto* sw = root->GetComponent<Switch>();
    GameObject* helper = GameObject::Create("Helper");
    int code = 0;
    // The transform is the owner, so the callable is tied to the life of the Helper object.
    sw->onPress.AddListener([&] { ++code; }, helper->transform());
    // Destroys the Door component alone and leaves its object in place, which is still the target
    // of SetActive.
    Object::Destroy(sw->door.get());
    Object::Destroy(helper);
    // The destruction requested above is carried out in this step.
    engine.Step(0.016f);
    sw->onPress.Invoke();  // the door's listeners are skipped; SetActive on its object still runs
    EXPECT_FALSE(root->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(code, 0);
}

TEST_F(WiredEventTest, PersistentListenersBuiltInCodeAreChecked) {
    GameObject* go = GameObject::Create("Door");
    auto* door = go->AddComponent<Door>();
    WiredEvent<float> e;
    // With no constant given, the method receives the event's own float, 3 in the call below.
    e.AddPersistentListener(door, "SetLevel");
    e.AddPersistentListener(door, "Say", std::string("x"));
    EXPECT_THROW(e.AddPersistentListener(door, "Close"), std::invalid_argument);
    // Open takes nothing, so a constant for it is refused.
    EXPECT_THROW(e.AddPersistentListener(door, "Open", 1), std::invalid_argument);
    e.AddPersistentListener(door, "Coat", std::vector<MethodArg>{std::string("Red"), 3});
    // An enum argument has to be given by name; a number is not accepted in its place.
    EXPECT_THROW(e.AddPersistentListener(door, "Coat", std::vector<MethodArg>{3, 3}),
                 std::invalid_argument);
    // The list form is for methods with two arguments, even when its one element would fit.
    EXPECT_THROW(e.AddPersistentListener(door, "Say", std::vector<MethodArg>{std::string("x")}),
                 std::invalid_argument);
    e.Invoke(3.0f);
    // Three entries, so the refused bindings left nothing behind in the event.
    EXPECT_EQ(door->log, "level 3;x;red x3;");
}

TEST_F(WiredEventTest, BadListenersInAFileNameTheFileAndThePath) {
    struct Case {
        const char* listener;
        const char* message;
    };
    // Each message gives the file, the path to the member and the reason. Problems with the
    // binding point at the target and its id, while a missing or unknown member is reported on the
    // listener itself. SetLevel fails without an argument because onPress passes none that could
    // stand in.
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
         "(target, method, argument, arguments)"},
        {R"({"target": 4, "method": "Coat", "argument": "Blue"})",
         "bad.json: objects[0].components[0].fields.onPress[0].target: id 4: Coat takes two "
         "arguments: give them as \"arguments\""},
        {R"({"target": 4, "method": "Coat", "arguments": ["Green", 1]})",
         "bad.json: objects[0].components[0].fields.onPress[0].target: id 4: Coat cannot take "
         "these arguments"},
        {R"({"target": 4, "method": "Coat", "arguments": ["Blue", 1, 2]})",
         "bad.json: objects[0].components[0].fields.onPress[0].target: id 4: Coat takes two "
         "arguments: give them as \"arguments\""},
    };
    for (const Case& c : cases) {
        // The listener under test becomes onPress[0] of the first component, which is why the
        // expected paths begin alike. The Door with id 4 is the second component of the same
        // object.
        std::string text = std::string(R"({"objects": [{"components": [
            {"type": "Switch", "fields": {"onPress": [)") +
                           c.listener + R"(]}}, {"id": 4, "type": "Door"}]}]})";
        try {
            PrefabReader::PrefabFromText(text, "bad.json");
            // Reached only when the text was accepted; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.listener;
        } catch (const AssetError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace engine
