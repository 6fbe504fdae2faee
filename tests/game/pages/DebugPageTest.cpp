/*
 * Works the cheat page through the UI system's own presses and typing, and collects in `sent` the
 * index carried by each PlayLevel broadcast. The constructor wires the controls before the pages
 * start, then adds the listener and shows the page, so a test begins with it on screen.
 */
#include <optional>
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"
#include "game/core/Message.h"
#include "game/pages/UIPageCheat.h"

namespace {

class DebugPageTest : public PagesTest {
protected:
    DebugPageTest() {
        cheat = AddPage<UIPageCheat>();
        cheat->canvas = cheat->gameObject()->AddComponent<engine::Canvas>();
        cheat->playButton = Child<engine::Button>(cheat, "play");
        cheat->hintButton = Child<engine::Button>(cheat, "hint");
        cheat->cheatButton = Child<engine::Button>(cheat, "cheat");
        cheat->inputField = Child<engine::InputField>(cheat, "field");
        StartPages();
        Messenger::AddListener(Message::PlayLevel, [this](int index) { sent.push_back(index); });
        ShowPage(cheat);
    }
    // A void method of its own because ASSERT_TRUE returns from the function it stands in, which a
    // constructor does not allow.
    template <class P>
    void ShowPage(P* page) {
        auto show = page->Show();
        StepUntil(show);
        ASSERT_TRUE(show.IsCompleted());
    }

    UIPageCheat* cheat = nullptr;
    std::vector<int> sent;
};

TEST_F(DebugPageTest, ATypedNumberSendsItsIndexAndAnythingElseNothing) {
    struct Case {
        const char* typed;
        std::optional<int> index;
    };
    // The index is the typed number less one, sent without a clamp: 7 gives 6 and 0 gives -1.
    // Spaces and a plus sign are accepted, while 99999999999 does not fit an int and counts as no
    // number.
    const Case cases[] = {
        {"1", 0},
        {" +7 ", 6},
        {"0", -1},
        {"-5", -6},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999", std::nullopt},
        // One below the lowest int does not wrap round to the highest: the flow's clamp then
        // gives the first level.
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        sent.clear();
        // Typed as the window hands the keys over: a click focuses the field first.
        ASSERT_TRUE(engine::UISystem::Press(*cheat->inputField));
        // One field serves all the cases, so the text of the case before is cleared first.
        cheat->inputField->SetText("");
        engine.Get<engine::UISystem>().TypeText(c.typed);
        engine.Get<engine::UISystem>().TypeEnter();
        ASSERT_TRUE(engine::UISystem::Press(*cheat->playButton));
        if (c.index)
            EXPECT_EQ(sent, std::vector<int>{*c.index}) << '"' << c.typed << '"';
        else
            EXPECT_TRUE(sent.empty()) << '"' << c.typed << '"';
    }
}

TEST_F(DebugPageTest, EachHintPressAddsThreeAndNothingPlays) {
    // Starting from 2, the three presses must give 5, 8 and 11.
    currencies->SetAmount(CurrencyType::Hint, 2);
    for (int press = 1; press <= 3; ++press) {
        ASSERT_TRUE(engine::UISystem::Press(*cheat->hintButton));
        EXPECT_EQ(currencies->GetAmount(CurrencyType::Hint), 2 + 3 * press);
    }
    ASSERT_TRUE(engine::UISystem::Press(*cheat->cheatButton));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(audio->played.empty()) << "the strip makes no sound";
}

}  // namespace
