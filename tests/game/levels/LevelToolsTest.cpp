/*
 * Tests the tools that number removal hints and lay out copies of an object, first on live objects
 * and then on the text of level files. In the live half a small tree is built, a tool runs on it
 * and the fields, names and positions are read back. In the text half JSON goes through
 * LevelFileTools, and the result is compared with the input plus the expected edits, so a changed
 * space elsewhere fails too. Some results are also loaded through LevelDescription, which shows
 * that the edited text still builds the level meant. Both halves share LevelToolsTest, which
 * registers the game's types before any of this.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/boot/GameTypes.h"
#include "game/levels/LevelDescription.h"
#include "game/levels/LevelFileTools.h"
#include "game/levels/LevelTools.h"

namespace {

using engine::GameObject;

class LevelToolsTest : public ::testing::Test {
protected:
    // Level files name their components and nodes by type, so the types must be registered before
    // a text is loaded.
    LevelToolsTest() { RegisterGameTypes(); }

    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr);
    }

    engine::Engine engine;
    engine::LogCapture log;
};

// Both numbering tools alike: each object before its descendants, siblings in order, the root
// not counted, and only the first node of the kind on an object.
template <class Tool, class Hint>
void NumbersInTreeOrder(GameObject* root, int Hint::*number, const engine::LogCapture& log) {
    // The starting numbers 7 and 9 lie outside the 0 to 3 that the tool hands out, so a node it
    // passed over can be told from one it numbered.
    auto hint = [number](GameObject* go, int start) {
        Hint* h = go->AddComponent<Hint>();
        h->*number = start;
        return h;
    };
    auto child = [](const char* name, GameObject* parent) {
        return GameObject::Create(name, parent->transform());
    };
    Hint* onRoot = hint(root, 7);
    GameObject* a = child("A", root);
    Hint* first = hint(a, 9);
    Hint* underFirst = hint(child("A1", a), 9);
    GameObject* b = child("B", root);
    Hint* second = hint(b, 9);
    Hint* extra = hint(b, 9);
    // The object B1 in between carries no hint. It takes no number, but the search still goes on
    // below it.
    Hint* deep = hint(child("B1a", child("B1", b)), 9);

    std::vector<Hint*> found;
    Tool::GetHints(root->transform(), found);
    EXPECT_EQ(found, (std::vector<Hint*>{first, underFirst, second, deep}));
    // Set is called on an instance, while GetHints above is called on the class. Both must agree
    // on the order, as the position in the list is the number given.
    Tool tool;
    tool.Set(root->transform());
    EXPECT_EQ(onRoot->*number, 7) << "the root is not numbered";
    EXPECT_EQ(first->*number, 0);
    EXPECT_EQ(underFirst->*number, 1) << "a parent before its children";
    EXPECT_EQ(second->*number, 2) << "then the next sibling";
    EXPECT_EQ(extra->*number, 9) << "only the first of its kind on an object";
    EXPECT_EQ(deep->*number, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Completed!"), 1);
}

}  // namespace

// The member pointer settles both the node type to build and the field to read, so one template
// serves two tools whose fields have different names.
TEST_F(LevelToolsTest, RemoveListHintsAreNumberedInTreeOrderWithoutTheRoot) {
    NumbersInTreeOrder<FindAndSetRemoveHintList>(Make("Level"), &RemoveListHint::index, log);
}

TEST_F(LevelToolsTest, RemoveActionListHintsAreNumberedInTreeOrderWithoutTheRoot) {
    NumbersInTreeOrder<FindAndSetRemoveActionHintList>(Make("Level"),
                                                       &RemoveActionListHint::indexToRemove, log);
}

// An empty result is a normal end: the tool reports completion just as it does after numbering
// something.
TEST_F(LevelToolsTest, NothingToNumberStillCompletes) {
    GameObject* root = Make("Level");
    Make("Empty", root);
    FindAndSetRemoveHintList().Set(root->transform());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Completed!"), 1);
}

TEST_F(LevelToolsTest, GenerateLaysOutNumberedCopiesAndASecondCallAddsAnotherRow) {
    GameObject* row = Make("Row");
    GameObject* item = Make("Item", row);
    auto* tool = row->AddComponent<GenerateTransform>();
    tool->prefab = item;
    tool->step = {2, 0, 0};
    // numberOfGameObjects has not been set yet, so this checks its starting value as well: no
    // copies, and the row keeps its single child.
    EXPECT_TRUE(tool->Generate().empty()) << "0 copies";
    EXPECT_EQ(row->transform()->childCount(), 1);

    tool->numberOfGameObjects = 3;
    std::vector<GameObject*> made = tool->Generate();
    ASSERT_EQ(made.size(), 3u);
    // The template counts as number 1, so copies start at 2. With a step of 2 the first, Item_2,
    // stands at x = 2 and the last, Item_4, at x = 6.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(made[i]->name, "Item_" + std::to_string(i + 2));
        EXPECT_EQ(made[i]->transform()->parent(), row->transform());
        EXPECT_FLOAT_EQ(made[i]->transform()->localPosition().x, 2.0f * (i + 1));
        EXPECT_FLOAT_EQ(made[i]->transform()->localPosition().y, 0);
    }
    // The second call starts from the template again, not from the last copy. The row holds 1 + 3
    // + 3 children, and the last is another Item_4, so live siblings may share a name.
    EXPECT_EQ(tool->Generate().size(), 3u);
    EXPECT_EQ(row->transform()->childCount(), 7) << "nothing removed first";
    EXPECT_EQ(row->transform()->GetChild(6)->gameObject()->name, "Item_4");

    // With the prefab gone the count of 3 no longer matters: the result is empty and one error is
    // logged.
    tool->prefab = nullptr;
    EXPECT_TRUE(tool->Generate().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no prefab"), 1);
}

namespace {

// A level written by hand, compact: removal nodes on an object and in the tree, numbered wrongly
// or not at all.
constexpr const char* kHints = R"({
  "order": {"key": 50, "time": 30},
  "voice": "sounds/a.wav",
  "texts": {"English": {"title": "T", "start": "S", "win": "W", "hint": ["1", "2", "3"], "answer": "A"}},
  "objects": [
    {"name": "Box", "components": [{"type": "RemoveListHint", "fields": {"index": 5}}]}
  ],
  "tree": {"node": "Control.Sequence", "children": [
    {"name": "First", "node": "RemoveListHint", "fields": {"hint": "Hint", "index": 9}},
    {"node": "Control.Parallel", "children": [
      {"name": "Second", "node": "RemoveListHint", "fields": {"hint": "Hint"}},
      {"name": "Third", "node": "RemoveListHint"},
      {"name": "Act", "node": "RemoveActionListHint", "fields": {"indexToRemove": 4}}
    ]},
    {"name": "Win", "node": "BroadcastMessage.LevelWin"}
  ]}
}
)";

// Applies the pairs in order, each to the first match in the text as the earlier pairs left it. A
// pattern that is not found fails the test, so a stale expectation cannot pass as an unchanged
// text.
std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& r) {
    for (const auto& [from, to] : r) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

class LevelFileToolsTest : public LevelToolsTest {
protected:
    // The context is made anew for each call, so nothing carries over from one run to the next. An
    // empty root numbers the whole level.
    std::string Number(const std::string& text, const std::string& root = "") {
        engine::ReadContext ctx(kFile, nullptr);
        return LevelFileTools::NumberHints(text, ctx, root);
    }
    LevelFileTools::Generated Generate(const std::string& text, const std::string& object) {
        engine::ReadContext ctx(kFile, nullptr);
        return LevelFileTools::Generate(text, ctx, object);
    }
    // Builds the level's objects from a text in memory, so that results can be checked by path and
    // field and not only as strings.
    static std::shared_ptr<GameObject> Load(const std::string& text) {
        engine::ReadContext ctx(kFile, nullptr);
        return LevelDescription::BuildPrefab(engine::ParseJsonText(text, kFile), ctx);
    }
    // Names the text as a level file. The content itself is always passed in by the test.
    static constexpr const char* kFile = "levels/Level_050.level.json";
};

}  // namespace

TEST_F(LevelFileToolsTest, NumberHintsRewritesOnlyTheNumbersThatChangeInTheFilesOwnLayout) {
    const std::string numbered = Number(kHints);
    // Hints count through the objects first and then the tree: Box 0, First 1, Second 2, Third 3.
    // The action hint has a count of its own and gets 0. Second lacks the number, so it is added
    // to its fields; Third has no fields at all, so they are added with it.
    EXPECT_EQ(numbered, Replaced(kHints, {{R"("index": 5)", R"("index": 0)"},
                                          {R"("index": 9)", R"("index": 1)"},
                                          {R"("fields": {"hint": "Hint"}})",
                                           R"("fields": {"hint": "Hint", "index": 2}})"},
                                          {R"("node": "RemoveListHint"})",
                                           R"("node": "RemoveListHint", "fields": {"index": 3}})"},
                                          {R"("indexToRemove": 4)", R"("indexToRemove": 0)"}}));
    EXPECT_EQ(Number(numbered), numbered) << "numbered already: left byte for byte";

    // Starting below Tree leaves Box out, so First gets 0, Second 1 and Third 2, each one less
    // than in the run over the whole level.
    const std::string fromTree = Number(kHints, "Tree");
    EXPECT_NE(fromTree.find(R"("index": 5)"), std::string::npos) << "the object is not below Tree";
    EXPECT_NE(fromTree.find(R"("hint": "Hint", "index": 0)"), std::string::npos);
    auto level = Load(fromTree);
    // The tree is reached under the name Tree, and the unnamed Control.Parallel node under the
    // name Parallel.
    auto* third = level->transform()->Find("Tree/Parallel/Third")->gameObject();
    EXPECT_EQ(third->GetComponent<RemoveListHint>()->index, 2);
}

TEST_F(LevelFileToolsTest, NumberHintsRefusesAPathWithNoObject) {
    EXPECT_THROW(Number(kHints, "Tree/Nowhere"), engine::AssetError);
}

namespace {

// The layout the JSON writer gives, two spaces a level.
constexpr const char* kRow = R"({
  "order": {
    "key": 50,
    "time": 30
  },
  "voice": "sounds/a.wav",
  "texts": {
    "English": {
      "title": "T",
      "start": "S",
      "win": "W",
      "hint": "H",
      "answer": "A"
    }
  },
  "objects": [
    {
      "name": "Row",
      "components": [
        {
          "type": "GenerateTransform",
          "fields": {
            "prefab": "Objects/Row/Item",
            "step": [
              2,
              0,
              0
            ],
            "numberOfGameObjects": 3
          }
        }
      ],
      "children": [
        {
          "name": "Item",
          "position": [
            0,
            1
          ]
        }
      ]
    }
  ],
  "tree": {
    "node": "BroadcastMessage.LevelWin"
  }
}
)";

// One copy as the tool should write it, beginning with the comma that parts it from the item
// before. Only name and x differ between copies: for n = 3 the x is 2 * (3 - 1) = 4, while y stays
// 1 as in the template. The step has no depth, so the position keeps its two numbers.
std::string RowItem(int n) {
    return ",\n        {\n          \"name\": \"Item_" + std::to_string(n) +
           "\",\n          \"position\": [\n            " + std::to_string(2 * (n - 1)) +
           ",\n            1\n          ]\n        }";
}

}  // namespace

TEST_F(LevelFileToolsTest, GenerateWritesTheCopiesAfterTheTemplateInItsLayout) {
    LevelFileTools::Generated made = Generate(kRow, "Objects/Row");
    EXPECT_EQ(made.names, (std::vector<std::string>{"Item_2", "Item_3", "Item_4"}));
    // The closing lines of the template's own entry, used to find the place right behind it where
    // the copies belong.
    const std::string end = "            1\n          ]\n        }";
    std::string expected = kRow;
    size_t at = expected.find(end) + end.size();
    expected.insert(at, RowItem(2) + RowItem(3) + RowItem(4));
    EXPECT_EQ(made.text, expected);

    auto level = Load(made.text);
    auto* third = level->transform()->Find("Objects/Row/Item_4");
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(third->localPosition().x, 6);

    // Again: the names are taken, and a level cannot hold two siblings of one name.
    EXPECT_THROW(Generate(made.text, "Objects/Row"), engine::AssetError);
}

TEST_F(LevelFileToolsTest, GenerateOfNoneLeavesTheFileAndUnknownPlacesAreRefused) {
    // The count is turned to 0 in the text itself, so the comparison below shows that the file
    // comes back unchanged, layout included.
    std::string none =
        Replaced(kRow, {{R"("numberOfGameObjects": 3)", R"("numberOfGameObjects": 0)"}});
    LevelFileTools::Generated made = Generate(none, "Objects/Row");
    EXPECT_TRUE(made.names.empty());
    EXPECT_EQ(made.text, none);
    EXPECT_THROW(Generate(kRow, "Objects/Row/Item"), engine::AssetError) << "no GenerateTransform";
    EXPECT_THROW(Generate(kRow, "Objects/Nowhere"), engine::AssetError);
    EXPECT_THROW(Generate(kRow, "Tree"), engine::AssetError) << "not an object";
}

TEST_F(LevelFileToolsTest, CopiesOfATemplateElsewhereGetAListAndReferToThemselves) {
    // Compact, the template outside the row, holding a reference into itself.
    const std::string text = R"({
  "order": {"key": 50, "time": 30},
  "voice": "sounds/a.wav",
  "texts": {"English": {"title": "T", "start": "S", "win": "W", "hint": "H", "answer": "A"}},
  "objects": [
    {"name": "Stone", "position": [1, 0.5],
     "components": [{"type": "GenerateTransform", "fields": {"prefab": "Objects/Stone/Shade"}}],
     "children": [{"name": "Shade"}]},
    {"name": "Stones", "position": [0, -2],
     "components": [{"type": "GenerateTransform",
                     "fields": {"prefab": "Objects/Stone", "step": [1.5, 0, 1], "numberOfGameObjects": 2}}]}
  ],
  "tree": {"node": "BroadcastMessage.LevelWin"}
}
)";
    // Stones has no children yet, so a list must be added for it. The copies start from the
    // template's position and add the step n times: (1, 0.5) becomes (2.5, 0.5, 1) and then (4,
    // 0.5, 2), with a third number because this step has depth.
    LevelFileTools::Generated made = Generate(text, "Objects/Stones");
    EXPECT_EQ(made.names, (std::vector<std::string>{"Stone_2", "Stone_3"}));
    EXPECT_NE(made.text.find(R"({"name": "Stone_3", "position": [4, 0.5, 2],)"), std::string::npos)
        << made.text;
    auto level = Load(made.text);
    engine::Transform* copy = level->transform()->Find("Objects/Stones/Stone_2");
    ASSERT_NE(copy, nullptr);
    // The position is the template's plus one step, taken as local to the new parent; the -2 of
    // Stones is not worked in.
    EXPECT_FLOAT_EQ(copy->localPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(copy->localPosition().z, 1);
    EXPECT_EQ(copy->gameObject()->GetComponent<GenerateTransform>()->prefab.get_or_null(),
              copy->Find("Shade")->gameObject())
        << "its reference into the template now names its own part";
    EXPECT_NE(level->transform()->Find("Objects/Stone"), nullptr) << "the template stays";
}
