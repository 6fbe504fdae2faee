/*
 * Checks when a press reaches a control and which events the control raises for it. The scene is
 * one button on a panel on a canvas, and the tests switch off parts of that chain or add a toggle
 * or an input field to the panel. Presses are made directly through UISystem::Press and, for the
 * button, also as a tap at its place on the screen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UITestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::test;

namespace {

// Kept apart from the gtest fixture so that a test can build fresh scenes of its own. The members
// depend on their order: panel needs canvas, and the constructor needs panel.
struct PressScene {
    Engine engine;
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {600, 600});
    TestButton play;
    PressScene() { MakeButton(play, "Play", panel, {0, 0}); }
};

struct PressFixture : ::testing::Test, PressScene {};

}  // namespace

TEST_F(PressFixture, APressFiresOnlyWhenEverythingAboveLetsIt) {
    struct Case {
        const char* name;
        std::function<void(PressScene&)> spoil;
    };
    const Case cases[] = {
        {"pressable", [](PressScene&) {}},
        {"object inactive", [](PressScene& f) { f.play.button->gameObject()->SetActive(false); }},
        {"parent inactive", [](PressScene& f) { f.panel->gameObject()->SetActive(false); }},
        {"button disabled", [](PressScene& f) { f.play.button->SetEnabled(false); }},
        {"not interactable", [](PressScene& f) { f.play.button->interactable = false; }},
        {"group above not interactable",
         [](PressScene& f) {
             f.panel->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
         }},
        {"canvas disabled", [](PressScene& f) { f.canvas->SetEnabled(false); }},
        {"no canvas", [](PressScene& f) { f.play.button->transform()->SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so one case's damage and clicks do not carry over to the
        // next.
        PressScene f;
        c.spoil(f);
        // The case's name decides the expected result, so renaming the first case would break the
        // test.
        bool expected = std::string(c.name) == "pressable";
        EXPECT_EQ(UISystem::Press(*f.play.button), expected) << c.name;
        // Counted before the tap below, which would add a second click in the pressable case.
        EXPECT_EQ(f.play.clicks, expected ? 1 : 0) << c.name;
        EXPECT_EQ(f.engine.Get<UISystem>().TapAt(OnScreen({0, 0})), expected) << c.name;
    }
}

TEST_F(PressFixture, ADisabledCanvasGroupLetsPressesThroughAndGroupsStack) {
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    auto* inner = play.button->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    // The alphas of stacked groups multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(play.image->effectiveAlpha(), 0.25f);
    // One group above that is not interactable is enough, though the inner one still is; disabling
    // the outer group takes its veto away.
    outer->interactable = false;
    EXPECT_FALSE(play.button->IsInteractable());
    outer->SetEnabled(false);
    EXPECT_TRUE(UISystem::Press(*play.button));
}

TEST_F(PressFixture, AToggleRaisesItsEventOnlyWhenItsValueChanges) {
    auto* go = MakeImage("Sound", panel, {200, 0}, {100, 100})->gameObject();
    auto* toggle = go->AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
    ASSERT_TRUE(toggle->isOn());
    toggle->SetIsOn(true);
    EXPECT_TRUE(heard.empty()) << "set to its current value";
    toggle->SetIsOn(false);
    // The press flips the toggle from off to on and is heard as true; the silent set after it
    // turns the toggle off again, so the last value heard differs from the final state.
    EXPECT_TRUE(UISystem::Press(*toggle));
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(PressFixture, AnInputFieldRaisesItsEventsAndShowsItsText) {
    auto* box = MakeImage("LevelNumber", panel, {0, 200}, {300, 80})->gameObject();
    auto* field = box->AddComponent<InputField>();
    field->textComponent =
        MakeRect("Label", box->transform(), {0, 0}, {300, 80})->gameObject()->AddComponent<Text>();
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](std::string s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
    field->SetText("12");
    // Setting the same text again raises nothing, so "12" is heard once.
    field->SetText("12");
    // Typing replaces the whole text, giving "7" and not "127", and also ends the edit, which
    // SetText does not.
    field->Type("7");
    EXPECT_EQ(changed, (std::vector<std::string>{"12", "7"}));
    EXPECT_EQ(ended, std::vector<std::string>{"7"});
    EXPECT_EQ(field->textComponent->text, "7");
}
