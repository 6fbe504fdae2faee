/*
 * Takes a LevelPlayer through set-up, play, cancelling, a language change and destruction, with
 * probe nodes in place of real game steps and a fake localization service. The fixture builds a
 * small level by hand: a Sequence with one probe below it, and a ListHint on the level object.
 * Set-up fills the hint before Init prepares the tree and starts listening for language changes,
 * and Play then runs the tree. The probes write to a shared journal, which shows what ran and how
 * often. The last tests cover the automatic player, a level read from data and the container of
 * titles.
 */
#include <gtest/gtest.h>

#include <map>

#include "../mechanics/NodeFixture.h"
#include "engine/assets/PrefabReader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "game/core/CoreTypes.h"
#include "game/core/LevelTitleContainer.h"
#include "game/core/ServiceLocator.h"
#include "game/levels/ActionListHint.h"
#include "game/levels/LevelAutoPlayer.h"
#include "game/levels/LevelPlayer.h"
#include "game/levels/LevelTypes.h"
#include "game/levels/ListHint.h"
#include "game/mechanics/MechanicsTypes.h"
#include "game/mechanics/Sequence.h"
#include "game/services/ILocalizationService.h"

namespace test {
namespace {

// Texts by language and key; a missing key gives the empty text.
class FakeLocalization : public ILocalizationService {
public:
    std::map<engine::SystemLanguage, std::map<std::string, std::string>> texts;
    engine::SystemLanguage language = engine::SystemLanguage::English;
    // Keeps each requested key in order, so a test can tell which texts were looked up and that
    // none were.
    std::vector<std::string> asked;

    Event<>& OnLanguageChanged() override { return changed; }
    void ChangeLanguage(engine::SystemLanguage to) override {
        // The language must change before the event goes out, because listeners call Localize from
        // their handlers and would otherwise get the old texts again.
        language = to;
        changed.Invoke();
    }
    void ChangeLanguage(const std::string&) override {}
    engine::SystemLanguage GetCurrentLanguage() override { return language; }
    std::string Localize(const std::string& key) override {
        asked.push_back(key);
        return texts[language][key];
    }
    Event<> changed;
};

class LevelPlayerTest : public NodeTest {
protected:
    LevelPlayerTest() {
        // The key is "Hint." plus the level id, and each line of the text becomes one hint. The
        // two languages share no letter, so a test can see which one filled the list.
        localization->texts[engine::SystemLanguage::English]["Hint.Level_007"] = "A\nB\nC";
        localization->texts[engine::SystemLanguage::French]["Hint.Level_007"] = "X\nY\nZ";
        ServiceLocator::Registry<ILocalizationService>(localization);

        level = engine::GameObject::Create("Level_007");
        player = level->AddComponent<LevelPlayer>();
        root = Make<Control::Sequence>("root");
        root->transform()->SetParent(level->transform());
        step = Make("step", root);
        listHint = level->AddComponent<ListHint>();
        player->root = root;
        player->hint = listHint;
    }

    // As the game manager does it.
    void SetUpLevel() {
        // The id has to be set first because UpdateHint builds its key from it. GetResult throws
        // if Init failed, so a broken set-up stops the test here.
        player->id = "Level_007";
        player->UpdateHint();
        player->Init().GetResult();
    }

    // The fixture shares ownership of the service, so its event can still be examined after
    // ServiceLocator::Clear().
    std::shared_ptr<FakeLocalization> localization = std::make_shared<FakeLocalization>();
    engine::GameObject* level;
    LevelPlayer* player;
    Control::Sequence* root;
    ProbeNode* step;
    ListHint* listHint;
};

TEST_F(LevelPlayerTest, SetUpGivesTheHintItsLocalizedTextThenInitialisesTheTree) {
    listHint->hintText = "from the editor";
    SetUpLevel();
    // One lookup in total: UpdateHint fetches the text and Init does not fetch it again. The text
    // set in hintText is replaced.
    EXPECT_EQ(localization->asked, (std::vector<std::string>{"Hint.Level_007"}));
    EXPECT_EQ(listHint->hints, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(root->IsInitialized());
    EXPECT_EQ(journal, (Journal{"step init"}));

    engine::Task<> play = player->Play();
    EXPECT_TRUE(play.IsSucceeded());
    EXPECT_TRUE(root->IsCompletedRun());
}

TEST_F(LevelPlayerTest, CancelStopsThePlayQuietlyAndForGood) {
    step->running = WaitForever();
    SetUpLevel();
    engine::Task<> play = player->Play();
    Step(3);
    player->Cancel();
    Step();
    // Cancelling counts as a normal end: Play finishes without an error although the step never
    // completed.
    EXPECT_TRUE(play.IsSucceeded());
    EXPECT_FALSE(step->IsCompletedRun());
    player->Cancel();
    EXPECT_TRUE(player->source.IsCancellationRequested());
    // A later run sees the cancelled token at once.
    EXPECT_TRUE(player->Play().IsSucceeded());
    // The second Play adds no "step run" to the journal, so a cancelled player cannot be started
    // again.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "step run"), 1);
}

// Unlike cancelling, an error from a node is not swallowed; it reaches whoever takes the result of
// Play.
TEST_F(LevelPlayerTest, FailingRunFailsPlay) {
    step->running = Fail("no target");
    SetUpLevel();
    engine::Task<> play = player->Play();
    ASSERT_TRUE(play.IsFaulted());
    EXPECT_THROW(play.GetResult(), std::runtime_error);
}

TEST_F(LevelPlayerTest, MissingRootOrHintFailsInitNamingTheLevel) {
    struct Case {
        bool root, hint;
        const char* mentions;
    };
    // Each row takes away one reference and leaves the other. Both are put back at the end of the
    // loop, so the rows do not affect each other.
    const Case cases[] = {{false, true, "no root node"}, {true, false, "no hint"}};
    for (const Case& c : cases) {
        if (!c.root) player->root.Reset();
        if (!c.hint) player->hint.Reset();
        player->id = "Level_007";
        engine::Task<> init = player->Init();
        ASSERT_TRUE(init.IsFaulted());
        try {
            init.GetResult();
        } catch (const engine::MissingReferenceException& e) {
            EXPECT_NE(std::string(e.what()).find("Level Level_007"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
        // Both references are checked before the tree is touched, so even with only the hint
        // missing the root stays uninitialised.
        EXPECT_FALSE(root->IsInitialized()) << "nothing starts on a broken level";
        player->root = root;
        player->hint = listHint;
    }
    // These two calls throw directly, whereas Init hands back a failed task.
    player->hint.Reset();
    EXPECT_THROW(player->UpdateHint(), engine::MissingReferenceException);
    EXPECT_THROW(player->GetHint(), engine::MissingReferenceException);
}

TEST_F(LevelPlayerTest, LanguageChangeRefillsTheHintAndKeepsRemovedLines) {
    SetUpLevel();
    listHint->RemoveHint(0);
    localization->ChangeLanguage(engine::SystemLanguage::French);
    EXPECT_EQ(listHint->hints, (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(listHint->NextHintText(), "Y");
}

TEST_F(LevelPlayerTest, DestroyedPlayerLeavesTheServiceAndCancelsItsLevel) {
    step->running = WaitForever();
    SetUpLevel();
    engine::Task<> play = player->Play();
    EXPECT_EQ(localization->changed.size(), 1u);

    // Destruction does not need the service to be found again.
    ServiceLocator::Clear();
    engine::Object::Destroy(level);
    Step(2);
    EXPECT_EQ(localization->changed.size(), 0u);
    // Here the task itself is cancelled, while a call to Cancel() lets Play end as succeeded.
    EXPECT_TRUE(play.IsCanceled()) << "a flow of a destroyed component ends cancelled";
}

TEST_F(LevelPlayerTest, UpdateHintOnAnActionHintReinitialisesNoNode) {
    auto* actionHint = level->AddComponent<ActionListHint>();
    auto* act = Make("act");
    actionHint->hintNodes.emplace_back(act);
    player->hint = actionHint;
    SetUpLevel();
    player->UpdateHint();
    player->UpdateHint();
    // UpdateHint has run three times by now, once in SetUpLevel and twice above, yet the hint's
    // node was initialised once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "act init"), 1);

    // The hint plays under its own token: losing the level does not stop it.
    act->running = WaitForever();
    player->GetHint();
    player->Cancel();
    Step(2);
    EXPECT_TRUE(act->IsRunning());
}

TEST_F(LevelPlayerTest, WithoutLocalizationInitFailsAfterTheTree) {
    ServiceLocator::Clear();
    engine::Task<> init = player->Init();
    EXPECT_TRUE(init.IsFaulted());
    EXPECT_THROW(init.GetResult(), ServiceNotFoundException);
    // The tree is initialised before the service is looked up, so this failure leaves an
    // initialised root, unlike a missing reference.
    EXPECT_TRUE(root->IsInitialized());
}

TEST_F(LevelPlayerTest, AutoPlayerPlaysTheSceneLevelAtItsFirstFrame) {
    listHint->hintText = "kept";
    engine::GameObject::Create("auto")->AddComponent<LevelAutoPlayer>();
    Step();
    EXPECT_TRUE(root->IsCompletedRun());
    // The automatic player does not ask for a localized hint, so the text set on the component
    // stays and becomes the single line.
    EXPECT_EQ(listHint->hints, (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(localization->asked.empty());
}

TEST_F(LevelPlayerTest, AutoPlayerWithoutLevelOnlyLogs) {
    engine::Object::Destroy(level);
    // The level has to be gone before the automatic player looks for one, so a frame is run
    // between the two.
    Step();
    engine::LogCapture log;
    engine::GameObject::Create("auto")->AddComponent<LevelAutoPlayer>();
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no LevelPlayer"), 1);
}

TEST_F(LevelPlayerTest, LevelReadFromDataPlays) {
    engine::TypeRegistry types;
    RegisterCoreTypes(types);
    RegisterMechanicsTypes(types);
    RegisterLevelTypes(types);
    // The probe is a test type that the game's own registration does not cover. Without this line
    // "test.ProbeNode" in the data would be unknown.
    types.Register<ProbeNode>();
    // Objects and components share one set of ids. LevelPlayer refers to 3 and 4 before either is
    // defined, so references can only be resolved once everything has been read.
    const char* text = R"({"objects": [
      {"id": 1, "name": "Level_009", "components": [
         {"type": "LevelPlayer", "fields": {"root": 3, "hint": 4}},
         {"type": "ListHint", "id": 4, "fields": {"hintText": "Tap the _moon"}}]},
      {"id": 2, "name": "tree", "parent": 1, "components": [{"type": "Control.Sequence", "id": 3}]},
      {"id": 5, "name": "tap", "parent": 2, "components": [{"type": "test.ProbeNode"}]}
    ]})";
    engine::ReadContext ctx("Level_009.json", nullptr);
    auto prefab = engine::PrefabReader::ReadPrefab(engine::ParseJson(text), ctx, types);
    engine::GameObject* copy = engine::GameObject::Instantiate(prefab.get());
    auto* loaded = copy->GetComponent<LevelPlayer>();
    ASSERT_NE(loaded, nullptr);
    // References point into the copy, not the prefab.
    EXPECT_EQ(loaded->root->gameObject()->transform()->parent(), copy->transform());

    loaded->id = "Level_009";
    loaded->Init().GetResult();
    // UpdateHint is not called here, so the hint comes from the data. AnswerText numbers the line
    // and keeps the underscore as written.
    EXPECT_EQ(dynamic_cast<ListHint*>(loaded->hint.get())->AnswerText(), "1. Tap the _moon\n");
    EXPECT_TRUE(loaded->Play().IsSucceeded());
    EXPECT_TRUE(loaded->root->IsCompletedRun());
}

TEST(LevelTitleContainerTest, TitlesByLevelId) {
    LevelTitleContainer titles;
    EXPECT_EQ(titles.GetLevelTitle("Level_001"), nullptr);
    titles.AddLevelTitle("Level_001", {"Con mèo", "The cat"});
    EXPECT_EQ(titles.GetLevelTitle("Level_001")->En, "The cat");
    // A second title for the same id is refused, even an empty one, and does not overwrite the
    // first.
    EXPECT_THROW(titles.AddLevelTitle("Level_001", {}), std::invalid_argument);
}

}  // namespace
}  // namespace test
