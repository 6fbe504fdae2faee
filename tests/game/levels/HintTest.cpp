/*
 * Covers the two hint providers of a level and the popups that show text hints. A text provider
 * splits its text into lines, remembers which were removed, and sends the next line or the full
 * answer to a page found through the page manager. An action provider holds nodes and runs the
 * first one left, or all those left for the answer. In both, removal goes by index and asking for
 * a hint does not use it up. Problems such as a lost page or a failing node end in the log, which
 * the tests read through a capture.
 */
#include <gtest/gtest.h>

#include "../mechanics/NodeFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/DiContainer.h"
#include "game/levels/ActionListHint.h"
#include "game/levels/ListHint.h"
#include "game/pages/UIPageAnswer.h"
#include "game/pages/UIPageHint.h"
#include "game/ui/UIManager.h"

namespace test {
namespace {

// The next hint is the first line not removed, or empty when none is left. The answer ignores
// removals and numbers every line from 1, which is why the first three cases share one answer.
TEST(ListHintTest, NextHintAndAnswerTexts) {
    struct Case {
        const char* text;
        std::vector<int> removed;
        const char* next;
        const char* answer;
    };
    const Case cases[] = {
        {"A\nB\nC", {}, "A", "1. A\n2. B\n3. C\n"},
        {"A\nB\nC", {0}, "B", "1. A\n2. B\n3. C\n"},
        {"A\nB\nC", {0, 1, 2}, "", "1. A\n2. B\n3. C\n"},
        // The same index twice counts once; an index that does not exist has no effect.
        {"A\nB", {0, 0, 7, -1}, "B", "1. A\n2. B\n"},
        // A final line feed leaves an empty last line: numbered, and the next hint once the
        // others are gone.
        {"A\n", {0}, "", "1. A\n2. \n"},
        {"A\n\nB", {0}, "", "1. A\n2. \n3. B\n"},
        // A level without a hint text.
        {"", {}, "", "1. \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A plain local object without a game object is enough here, since splitting and numbering
        // need no page.
        ListHint hint;
        hint.hintText = c.text;
        hint.Init();
        for (int i : c.removed) hint.RemoveHint(i);
        EXPECT_EQ(hint.NextHintText(), c.next);
        EXPECT_EQ(hint.AnswerText(), c.answer);
    }
}

// Removals are kept as indexes, not as texts. Index 0 was removed while it was "A", so after the
// change "X" counts as removed and "Y" comes next. Clearing the removals in Init would bring back
// a solved hint on a change of language.
TEST(ListHintTest, InitAgainKeepsTheRemovedLines) {
    ListHint hint;
    hint.SetText("A\nB\nC");
    hint.Init();
    hint.RemoveHint(0);
    hint.SetText("X\nY\nZ");  // a new language
    hint.Init();
    EXPECT_EQ(hint.hints, (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(hint.NextHintText(), "Y");
}

// An underscore is dropped and the character after it upper-cased if it has an upper case. That
// character is read as whole UTF-8, not as one byte: \xC3\xA9 becomes \xC3\x89. In "a__b" the
// second underscore is the character being upper-cased, so it stays and b is left alone.
TEST(UIPageAnswerTest, UnderscoreUpperCasesTheNextLetter) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"_paris", "Paris"},
        {"the _eiffel _tower", "the Eiffel Tower"},
        {"_A and _1", "A and 1"},                     // only the underscore goes
        {"end_", "end_"},                             // a final underscore stays
        {"a__b", "a_b"},                              // the pair is consumed: the b is not touched
        {"_\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},  // _été -> Été
        {"_\xD0\xBC\xD0\xB8\xD1\x80", "\xD0\x9C\xD0\xB8\xD1\x80"},  // _мир -> Мир
        {"_\xFFx", "\xFFx"},  // a byte that is not UTF-8 passes unchanged
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UIPageAnswer::UpperAfterUnderscore(c.in), c.out) << c.in;
}

// The two popups under a page manager, hidden, each with its text and canvas group.
class HintPagesTest : public NodeTest {
protected:
    // Order matters: the pages are placed under the UI object before the manager's Init, and the
    // currency repository is registered in the container before the manager injects dependencies.
    HintPagesTest() {
        auto* ui = engine::GameObject::Create("UI");
        hintPage = AddPage<UIPageHint>(ui, "hint");
        hintPage->content = hintPage->gameObject()->AddComponent<engine::Text>();
        hintPage->availableHint = engine::GameObject::Create("count", hintPage->transform())
                                      ->AddComponent<engine::Text>();
        answerPage = AddPage<UIPageAnswer>(ui, "answer");
        answerPage->content = answerPage->gameObject()->AddComponent<engine::Text>();
        auto* manager = ui->AddComponent<UIManager>();
        manager->Init();
        currencies->AddCurrency(CurrencyType::Hint, 0);
        DiContainer::Register<ICurrencyRepository>(currencies);
        manager->InjectDependencies();
        hint = engine::GameObject::Create("level")->AddComponent<ListHint>();
    }
    // Makes a page as a child of the UI object and switches it off last, so a test that finds it
    // active knows that showing it did that.
    template <class Page>
    Page* AddPage(engine::GameObject* ui, const std::string& name) {
        auto* go = engine::GameObject::Create(name, ui->transform());
        Page* page = go->AddComponent<Page>();
        page->canvasGroup = go->AddComponent<engine::CanvasGroup>();
        go->SetActive(false);
        return page;
    }
    std::shared_ptr<CurrencyRepository> currencies = std::make_shared<CurrencyRepository>();
    UIPageHint* hintPage;
    UIPageAnswer* answerPage;
    ListHint* hint;
};

// The hint page shows its line as written, underscore included, while the answer page turns "_tap"
// into "Tap". The removed first line is missing from the hint but still part of the answer.
TEST_F(HintPagesTest, NextHintAndAnswerGoToTheirPages) {
    engine::LogCapture log;
    hint->hintText = "_tap the _moon\nthen the _sun";
    hint->Init();
    hint->RemoveHint(0);

    hint->GetNextHint();
    EXPECT_EQ(hintPage->content->text, "then the _sun");
    EXPECT_TRUE(hintPage->isShown);
    EXPECT_TRUE(hintPage->gameObject()->activeSelf());

    hint->GetAnswer();
    Step(2);
    EXPECT_EQ(answerPage->content->text, "1. Tap the Moon\n2. then the Sun\n");
    EXPECT_TRUE(answerPage->isShown);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Two ways to lack a text: a component that was destroyed while the page still refers to it, and a
// null reference. Each page logs one error naming itself and its object, and is shown all the
// same.
TEST_F(HintPagesTest, PagesWithoutTheirTextLogItAndStillShow) {
    engine::Object::Destroy(hintPage->content.get());
    answerPage->content = nullptr;
    Step();
    engine::LogCapture log;
    hint->hintText = "A";
    hint->Init();
    hint->GetNextHint();
    hint->GetAnswer();
    Step(2);
    EXPECT_TRUE(hintPage->isShown);
    EXPECT_TRUE(answerPage->isShown);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "UIPageHint on hint has no content"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "UIPageAnswer on answer has no content"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// The page is gone after the manager was set up, so asking for it fails. GetNextHint must turn
// that into one logged error and not let it reach the caller.
TEST_F(HintPagesTest, MissingPageOnlyReachesTheLog) {
    engine::LogCapture log;
    engine::Object::Destroy(hintPage->gameObject());
    Step();
    hint->Init();
    hint->GetNextHint();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

class ActionListHintTest : public NodeTest {
protected:
    // The provider refers to the three probe nodes h0 to h2, and the nodes vector keeps plain
    // pointers to the same ones, so a test can choose how each behaves when run.
    ActionListHintTest() {
        auto* go = engine::GameObject::Create("level");
        hint = go->AddComponent<ActionListHint>();
        for (int i = 0; i < 3; ++i) {
            nodes.push_back(Make("h" + std::to_string(i)));
            hint->hintNodes.emplace_back(nodes.back());
        }
    }
    // Compares whole lines, so "h1 run" and "h1 ran" are counted apart. A node that is still
    // waiting has written the first but not the second.
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }
    ActionListHint* hint;
    std::vector<ProbeNode*> nodes;
};

// A second Init must not init the nodes again. With index 0 removed, both requests run h1, because
// only RemoveHint moves on to the next node. Counts cannot be negative, so a sum of 0 means that
// neither h0 nor h2 ran.
TEST_F(ActionListHintTest, NextHintRunsTheFirstNodeLeftEveryTimeItIsAsked) {
    hint->Init();
    hint->Init();
    EXPECT_EQ(Count("h0 init"), 1);

    hint->RemoveHint(0);
    hint->GetNextHint();
    hint->GetNextHint();
    EXPECT_EQ(Count("h1 ran"), 2);
    EXPECT_EQ(Count("h0 run") + Count("h2 run"), 0);

    // The answer plays every node left, all at once.
    nodes[1]->running = WaitForever();
    // Neither node ever finishes, so h2 can only appear in the journal if it is started without
    // waiting for h1. Played one after the other, the journal would stop at "h1 run".
    nodes[2]->running = WaitForever();
    journal.clear();
    hint->GetAnswer();
    EXPECT_EQ(journal, (Journal{"h1 onStartRun", "h1 run", "h2 onStartRun", "h2 run"}));
}

// With every index removed, a request for a hint or an answer must return without touching a node.
TEST_F(ActionListHintTest, AllRemovedDoesNothing) {
    for (int i = 0; i < 3; ++i) hint->RemoveHint(i);
    hint->GetNextHint();
    hint->GetAnswer();
    EXPECT_TRUE(journal.empty());
}

// A hint's run is tied to the provider's lifetime, not to the token used for the level. Cancelling
// the level's token leaves it running; destroying the provider stops it, and the node is not
// marked completed because it was cut short.
TEST_F(ActionListHintTest, HintRunsUntilTheProviderIsDestroyed) {
    nodes[0]->running = WaitForever();
    hint->GetNextHint();
    source.Cancel();  // the level's token: not the hint's
    Step(2);
    EXPECT_TRUE(nodes[0]->IsRunning());

    engine::Object::Destroy(hint->gameObject());
    Step(2);
    EXPECT_FALSE(nodes[0]->IsRunning());
    EXPECT_FALSE(nodes[0]->IsCompletedRun());
}

// The first request logs the node's own error. Then the first entry is emptied, and the second
// request logs another error for it, which makes two. Neither request throws into the test.
TEST_F(ActionListHintTest, FailingOrMissingHintNodeOnlyReachesTheLog) {
    engine::LogCapture log;
    nodes[0]->running = Fail("hint broke");
    hint->GetNextHint();
    hint->hintNodes[0].Reset();
    hint->GetNextHint();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "hint broke"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
}  // namespace test
