/*
 * Turns JSON texts into detached prefabs and compares the resulting objects, components and
 * references with the text. One larger tree serves both the reading test and the copying test,
 * while tables of short texts cover the errors. A further test calls ReadComponent and
 * BindReferences directly: the first makes a component and leaves its references in the
 * ReadContext, and the second resolves them against a root.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestTypes.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/PrefabReader.h"

namespace engine::test {
namespace {

class PrefabReaderTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
    Engine engine;
};

// Objects and components share one set of ids: 2 is an object and 11 is a component. The Mover on
// object 1 names both before they appear in the text, so references can be bound only after the
// objects have been read. A parent is stricter and has to be listed before its children.
constexpr const char* kTree = R"({"objects": [
  {"id": 1, "name": "Root", "layer": 5, "tag": "Player",
   "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 1]},
   "components": [{"id": 10, "type": "Mover", "fields": {
      "speed": 2.5, "steps": 3, "loop": true, "title": "go", "shape": "Round",
      "offset": [0, 1, 0], "tint": [1, 0, 0], "limits": {"high": 20},
      "path": [[0, 0], [1, 1]], "partner": 2, "pivot": 2, "leader": 11, "stops": [1, 2, null]}}]},
  {"id": 2, "name": "Child", "parent": 1, "active": false,
   "components": [{"id": 11, "type": "FastMover", "enabled": false, "fields": {"boost": 3, "speed": 9}}]},
  {"id": 3, "name": "Second child", "parent": 1}
]})";

TEST_F(PrefabReaderTest, ReadsObjectsTransformsComponentsAndReferences) {
    auto prefab = PrefabReader::PrefabFromText(kTree, "tree.json");
    EXPECT_EQ(prefab->name, "Root");
    EXPECT_EQ(prefab->layer(), 5);
    EXPECT_EQ(prefab->tag, "Player");
    EXPECT_EQ(prefab->scene(), nullptr);  // a prefab lives in no scene and never wakes
    Transform* t = prefab->transform();
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 1));
    EXPECT_NEAR(t->localEulerAngles().z, 90, 1e-3);
    // Children keep the order of the file: id 2 comes first and id 3 second.
    ASSERT_EQ(t->childCount(), 2);
    GameObject* child = t->GetChild(0)->gameObject();
    EXPECT_EQ(child->name, "Child");
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(t->GetChild(1)->gameObject()->name, "Second child");

    auto* m = prefab->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->steps, 3);
    EXPECT_TRUE(m->loop);
    EXPECT_EQ(m->title, "go");
    EXPECT_EQ(m->shape, Shape::Round);
    EXPECT_EQ(m->offset, Vector3(0, 1, 0));
    // The file gives three numbers for tint, and alpha is then 1.
    EXPECT_FLOAT_EQ(m->tint.a, 1);
    // The file names just high, so low keeps its initial 0 while high goes from 10 to 20.
    EXPECT_EQ(m->limits.low, 0);
    EXPECT_EQ(m->limits.high, 20);
    ASSERT_EQ(m->path.size(), 2u);
    EXPECT_FLOAT_EQ(m->path[1].y, 1);
    EXPECT_EQ(m->partner.get(), child);
    EXPECT_EQ(m->pivot.get(), child->transform());  // an object's id stands for its transform
    auto* fast = child->GetComponent<FastMover>();
    // Id 11 names the component directly. It is a FastMover, which a Ref<Mover> accepts because it
    // derives from Mover.
    EXPECT_EQ(m->leader.get(), fast);
    // A null keeps its place in the list: [1, 2, null] gives three entries, the last of them
    // unassigned.
    ASSERT_EQ(m->stops.size(), 3u);
    EXPECT_EQ(m->stops[0].get(), t);
    EXPECT_FALSE(m->stops[2].assigned());
    EXPECT_FLOAT_EQ(fast->boost, 3);
    EXPECT_FLOAT_EQ(fast->speed, 9);  // the base class's field
    EXPECT_FALSE(fast->enabled());
}

// The prefab's references point at its own child. Each copy must have them moved to the matching
// child of that copy, or all instances would steer the objects of the prefab.
TEST_F(PrefabReaderTest, InstantiatedCopiesPointIntoThemselves) {
    auto prefab = PrefabReader::PrefabFromText(kTree, "tree.json");
    GameObject* a = GameObject::Instantiate(prefab.get());
    GameObject* b = GameObject::Instantiate(prefab.get());
    auto* ma = a->GetComponent<Mover>();
    auto* mb = b->GetComponent<Mover>();
    GameObject* childA = a->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(ma->partner.get(), childA);
    EXPECT_EQ(ma->pivot.get(), childA->transform());
    EXPECT_EQ(ma->leader.get(), childA->GetComponent<FastMover>());
    EXPECT_EQ(ma->stops[0].get(), a->transform());
    // The second copy is checked as well, to show that it does not share targets with the first.
    EXPECT_EQ(mb->partner.get(), b->transform()->GetChild(0)->gameObject());
    EXPECT_TRUE(a->activeInHierarchy());
    // The child's own inactive flag is copied too, so it stays inactive under an active parent.
    EXPECT_FALSE(childA->activeInHierarchy());
}

TEST_F(PrefabReaderTest, BadFilesNameTheFileAndThePathInIt) {
    struct Case {
        const char* objects;
        const char* message;
    };
    // Paths count from zero, so the "a" in [[0, 0], [1, "a"]] is at path[1][1]. An id that does
    // not exist and an id of the wrong kind get different messages: 7 is not found, while 2 is
    // found but is a Holder where a Mover is wanted. Holder derives from Component and not from
    // Behaviour, so "enabled" is refused for it. The last row has no path, because the number of
    // roots concerns the whole file.
    const Case cases[] = {
        {R"([{"components": [{"type": "Spinner"}]}])",
         "objects[0].components[0].type: unknown component type Spinner"},
        {R"([{"components": [{"type": "Mover", "fields": {"sped": 1}}]}])",
         "objects[0].components[0].fields.sped: unknown field of Mover"},
        {R"([{}, {"parent": 1}])",
         "objects[1].parent: the parent must be an object listed earlier in the file"},
        {R"([{"id": 1}, {"parent": 1, "components": [{"type": "Mover", "fields": {"speed": "fast"}}]}])",
         "objects[1].components[0].fields.speed: expected a number"},
        {R"([{"components": [{"type": "Mover", "fields": {"steps": 1.5}}]}])",
         "objects[0].components[0].fields.steps: expected an integer"},
        {R"([{"components": [{"type": "Mover", "fields": {"loop": 1}}]}])",
         "objects[0].components[0].fields.loop: expected true or false"},
        {R"([{"components": [{"type": "Mover", "fields": {"shape": "Oval"}}]}])",
         "objects[0].components[0].fields.shape: expected one of Square, Round"},
        {R"([{"components": [{"type": "Mover", "fields": {"offset": [1, 2]}}]}])",
         "objects[0].components[0].fields.offset: expected an array of numbers [x, y, z]"},
        {R"([{"components": [{"type": "Mover", "fields": {"path": [[0, 0], [1, "a"]]}}]}])",
         "objects[0].components[0].fields.path[1][1]: expected a number"},
        {R"([{"components": [{"type": "Mover", "fields": {"limits": {"middle": 2}}}]}])",
         "objects[0].components[0].fields.limits.middle: unknown field of Limits"},
        {R"([{"components": [{"type": "Mover", "fields": {"partner": 7}}]}])",
         "objects[0].components[0].fields.partner: no object or component has the id 7"},
        {R"([{"id": 1, "components": [{"id": 2, "type": "Holder"}, {"type": "Mover", "fields": {"leader": 2}}]}])",
         "objects[0].components[1].fields.leader: id 2: expected a reference to a Mover"},
        {R"([{"id": 1}, {"id": 1, "parent": 1}])", "objects[1].id: the id 1 is used twice"},
        {R"([{"layer": 40}])", "objects[0].layer: a layer is 0 to 31"},
        {R"([{"colour": 1}])", "objects[0].colour: unknown member of an object"},
        {R"([{"components": [{"type": "AbstractPart"}]}])",
         "objects[0].components[0].type: AbstractPart is abstract and cannot be made"},
        {R"([{"components": [{"type": "Counter"}]}])",
         "objects[0].components[0].type: Counter is not a component"},
        {R"([{"components": [{"type": "Holder", "enabled": false}]}])",
         "objects[0].components[0].enabled: Holder cannot be disabled"},
        {R"([{"components": [{"type": "Holder", "fields": {"item": "prefabs/Item.json"}}]}])",
         "objects[0].components[0].fields.item: this file cannot refer to other assets"},
        {R"([{}, {}])", "a prefab has exactly one root object, this file has 2"},
    };
    for (const Case& c : cases) {
        // The rows hold just the list of objects. Wrapping it here makes the document complete and
        // gives the paths their leading "objects".
        std::string text = std::string(R"({"objects": )") + c.objects + "}";
        try {
            PrefabReader::PrefabFromText(text, "levels/Level_001.json");
            ADD_FAILURE() << "no error for " << c.objects;
        } catch (const AssetError& e) {
            // The whole message is compared, so a change to any wording in the reader needs the
            // same change in the table.
            EXPECT_EQ(std::string(e.what()), std::string("levels/Level_001.json: ") + c.message);
        }
    }
}

// Another file form, built on the pieces of this one, names objects by path instead of by id.
TEST_F(PrefabReaderTest, AnotherFormNamesObjectsByPathAndAnObjectStandsForItsComponent) {
    auto root = GameObject::CreateDetached("Root");
    auto child = GameObject::CreateDetached("Child");
    child->transform()->SetParent(root->transform(), false);
    const TypeRegistry& types = TypeRegistry::Instance();
    // Each call uses a fresh context, so the references of one component are bound before the next
    // is read. The returned component is owned by the object it was added to and stays valid after
    // the context is gone.
    auto read = [&](GameObject& go, const char* component) -> Component& {
        ReadContext ctx("form.json", nullptr);
        // This has to come before ReadComponent, which reads the reference fields: without it a
        // string is refused as a reference, as the last check of this test shows.
        ctx.AllowPathReferences();
        Component& made = PrefabReader::ReadComponent(Json::parse(component), go, ctx, types);
        // The second argument is empty because this form has no ids. Paths are followed from the
        // root's transform, so "Child" means a direct child of Root.
        PrefabReader::BindReferences(ctx, {}, root->transform());
        return made;
    };
    // The child needs its FastMover before the root's Mover is read, since the path in leader is
    // resolved to a component on that object at the end of the next call.
    read(*child, R"({"type": "FastMover"})");
    auto& m = static_cast<Mover&>(read(*root, R"({"type": "Mover", "fields": {
        "partner": "Child", "pivot": "Child", "leader": "Child", "stops": [null, "Child"]}})"));
    // One path serves three kinds of field: the type of the Ref decides whether "Child" gives the
    // object, its transform or its Mover.
    EXPECT_EQ(m.partner.get(), child.get());
    EXPECT_EQ(m.pivot.get(), child->transform());
    EXPECT_EQ(m.leader.get(), child->GetComponent<FastMover>());
    ASSERT_EQ(m.stops.size(), 2u);
    EXPECT_FALSE(m.stops[0].assigned());
    EXPECT_EQ(m.stops[1].get(), child->transform());

    // Here the component is the whole document, so paths begin at "fields" and not at
    // "objects[0]". The member "id", which is valid in the form with ids, is unknown in this one.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"type": "Mover", "fields": {"leader": "Nobody"}})",
         "form.json: fields.leader: no object is at the path Nobody"},
        {R"({"type": "Mover", "fields": {"leader": 3}})",
         "form.json: fields.leader: expected the path of an object, or null"},
        {R"({"type": "Mover", "id": 4})",
         "form.json: id: unknown member of a component (type, enabled, fields)"},
    };
    for (const auto& [component, message] : bad) {
        try {
            read(*root, component);
            ADD_FAILURE() << "no error for " << component;
        } catch (const AssetError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    // The engine's own files keep to ids.
    EXPECT_THROW(
        PrefabReader::PrefabFromText(
            R"({"objects": [{"components": [{"type": "Mover", "fields": {"partner": "A"}}]}]})",
            "ids.json"),
        AssetError);
}

// The top level is checked before any object matters: an array is refused, and so is an object
// without "objects".
TEST_F(PrefabReaderTest, ADocumentMustBeAnObjectWithObjects) {
    EXPECT_THROW(PrefabReader::PrefabFromText("[]", "x.json"), AssetError);
    EXPECT_THROW(PrefabReader::PrefabFromText("{}", "x.json"), AssetError);
    EXPECT_THROW(PrefabReader::PrefabFromText(R"({"objects": [], "extra": 1})", "x.json"),
                 AssetError);
    try {
        // The text stops inside the list, which makes the JSON parser itself fail. That error has
        // to arrive as an AssetError carrying the file name.
        PrefabReader::PrefabFromText("{\"objects\": [", "x.json");
        FAIL();
    } catch (const AssetError& e) {
        // Only the start is fixed, since the rest is the JSON library's own wording. The full text
        // is printed if the check fails.
        EXPECT_EQ(std::string(e.what()).rfind("x.json: not valid JSON: ", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace engine::test
