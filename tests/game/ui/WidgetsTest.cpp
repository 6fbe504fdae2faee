/*
 * Checks the widgets that tie UI parts to values, messages and input: progress bars, bound
 * variables, localised text, buttons, toggles and scroll views. Most follow one pattern: build the
 * object inactive, fill in its references, enable it, then change the source and read what is
 * displayed. Disabling must cut the link, so several tests change the source once more afterwards
 * and expect the old display. The last test leaves all references empty and expects one logged
 * error for each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Message.h"
#include "game/services/LocalizationManagerAdapter.h"
#include "game/services/LocalizeTextMeshPro.h"
#include "game/ui/HintButton.h"
#include "game/ui/OnBeginDragScrollViewTweenKiller.h"
#include "game/ui/OnToggleChangeValue.h"
#include "game/ui/TMPFloatVariableBinding.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIProgressBarIntVariableBinding.h"

namespace {

// A bar filling over 1 s, linearly.
class ProgressBarTest : public UiTest {
protected:
    ProgressBarTest() {
        auto* go = engine::GameObject::Create("bar");
        bar = go->AddComponent<UIProgressBar>();
        bar->fillImage = go->AddComponent<engine::Image>();
        bar->text =
            engine::GameObject::Create("count", go->transform())->AddComponent<engine::Text>();
        bar->duration = 1;
    }
    float Fill() const { return bar->fillImage->GetFillAmount(); }
    std::string Shown() const { return bar->text->text; }
    UIProgressBar* bar;
};

TEST_F(ProgressBarTest, SetValueHoldsTheCountWithinTheRangeAndFills) {
    struct Case {
        int value;
        const char* text;
        float fill;
    };
    for (Case c : {Case{7, "5/5", 1.0f}, Case{-3, "0/5", 0.0f}, Case{2, "2/5", 0.4f}}) {
        // Puts count and fill back to 0, so each case starts from the same state whatever the one
        // before left.
        bar->SetMaxValue(5);
        EXPECT_EQ("0/5", Shown());
        EXPECT_FLOAT_EQ(0, Fill());
        // The count is limited to 0..5 before it is displayed: 7 becomes 5 and -3 becomes 0. The
        // text changes at once, while the fill takes the four frames stepped below.
        bar->SetValue(c.value);
        EXPECT_EQ(c.text, Shown());
        Step(4);
        EXPECT_FLOAT_EQ(c.fill, Fill()) << c.value;
    }
}

// The callback belongs to one particular fill: replacing that fill drops the callback instead of
// running it early.
TEST_F(ProgressBarTest, ALaterFillCutsTheFirstShortAndItsCallbackNeverRuns) {
    bar->SetMaxValue(4);
    std::vector<std::string> done;
    bar->SetValue(2, [&] { done.push_back("first"); });
    // Half of the 1 s fill, so the first is still under way when the second replaces it.
    Step(2);
    bar->SetValue(4, [&] { done.push_back("second"); });
    Step(4);
    EXPECT_EQ((std::vector<std::string>{"second"}), done);
    EXPECT_FLOAT_EQ(1, Fill());
}

TEST_F(ProgressBarTest, IncreaseValueCanPassTheMaximum) {
    bar->SetMaxValue(5);
    bar->SetValue(5);
    bar->IncreaseValue(1);
    // Unlike SetValue, IncreaseValue does not limit the count. Only the fill stops at 1.
    EXPECT_EQ("6/5", Shown());
    Step(4);
    EXPECT_FLOAT_EQ(1, Fill());
}

TEST_F(ProgressBarTest, AMaximumOfZeroShowsAnEmptyOrFullBarNeverNaN) {
    bar->SetMaxValue(0);
    EXPECT_EQ("0/0", Shown());
    // The range is 0..0, so 3 is brought down to 0 and the bar stays empty.
    bar->SetValue(3);
    EXPECT_EQ("0/0", Shown());
    Step(4);
    EXPECT_FLOAT_EQ(0, Fill());
    bar->IncreaseValue(1);
    Step(4);
    EXPECT_EQ("1/0", Shown());
    // A count above a maximum of zero reads as full. A plain 1 / 0 would be infinite and 0 / 0
    // NaN, so Fraction has to treat this maximum separately.
    EXPECT_FLOAT_EQ(1, Fill());
    EXPECT_FALSE(std::isnan(bar->Fraction()));
}

TEST_F(ProgressBarTest, AnIntVariableDrivesTheBarFromItsNextChange) {
    auto variable = std::make_shared<IntVariable>();
    variable->value = 3;
    auto* go = engine::GameObject::Create("binding");
    // Enabling is what connects the binding to its variable, so the fields have to be set before
    // that.
    go->SetActive(false);
    auto* binding = go->AddComponent<UIProgressBarIntVariableBinding>();
    binding->intVariable = variable;
    binding->progressBar = bar;
    binding->maxValue = 10;
    go->SetActive(true);
    // Enabling passes on maxValue but not the 3 already held. The bar moves with the next
    // SetValue.
    EXPECT_EQ("0/10", Shown());  // not the value it holds
    variable->SetValue(4);
    EXPECT_EQ("4/10", Shown());
    go->SetActive(false);
    variable->SetValue(6);
    // The 6 set while disabled does not arrive, so the binding stops listening when it is switched
    // off.
    EXPECT_EQ("4/10", Shown());
}

TEST_F(UiTest, AFloatVariableIsShownWithItsPrefixAndSuffix) {
    auto variable = std::make_shared<FloatVariable>();
    variable->value = 2.5f;
    auto* go = engine::GameObject::Create("score");
    go->SetActive(false);
    auto* text = go->AddComponent<engine::Text>();
    auto* binding = go->AddComponent<TMPFloatVariableBinding>();
    binding->floatVariable = variable;
    binding->text = text;
    binding->prefix = "Score:";
    go->SetActive(true);
    // Displayed as soon as it is enabled, without waiting for a change as the progress bar binding
    // does.
    EXPECT_EQ("Score:2.5", text->text);
    // Set while already connected: the text is put together anew at each change, so the suffix
    // appears with the next value. 7 is written without decimals.
    binding->suffix = " pts";
    variable->SetValue(7);
    EXPECT_EQ("Score:7 pts", text->text);
    go->SetActive(false);
    variable->SetValue(1);
    EXPECT_EQ("Score:7 pts", text->text);
}

TEST_F(UiTest, ALocalizedTextFollowsEveryLanguageSetWhileEnabled) {
    auto settings = std::make_shared<LocalizationSettings>();
    auto key = std::make_shared<LocalizationAsset>();
    key->name = "TimeUp";
    key->localizationStrings = {{engine::SystemLanguage::English, "Time is up"},
                                {engine::SystemLanguage::French, "Temps écoulé"}};
    settings->localizationAssets = {key};
    // Settings and service must be in place before the label is enabled, because it looks up its
    // text at that moment.
    LocalizationSettings::SetInstance(settings);
    ServiceLocator::Registry<ILocalizationService>(std::make_shared<LocalizationManagerAdapter>());
    auto service = ServiceLocator::Get<ILocalizationService>();

    auto* go = engine::GameObject::Create("label");
    go->SetActive(false);
    auto* text = go->AddComponent<engine::Text>();
    auto* localize = go->AddComponent<LocalizeTextMeshPro>();
    localize->text = text;
    localize->id = "TimeUp";
    go->SetActive(true);
    EXPECT_EQ("Time is up", text->text);
    service->ChangeLanguage(std::string("French"));
    EXPECT_EQ("Temps écoulé", text->text);
    // Overwritten so that a refresh can be told from a text that was simply never touched.
    text->text = "scribbled";
    service->ChangeLanguage(std::string("French"));  // the same language still refreshes
    EXPECT_EQ("Temps écoulé", text->text);
    go->SetActive(false);
    service->ChangeLanguage(std::string("English"));
    // Still French after the change to English, since the disabled label no longer follows the
    // service.
    EXPECT_EQ("Temps écoulé", text->text);
}

TEST_F(UiTest, TheHintButtonBroadcastsOncePerClickHoweverOftenEnabled) {
    auto* go = engine::GameObject::Create("hint");
    go->SetActive(false);
    auto* hint = go->AddComponent<HintButton>();
    hint->button = go->AddComponent<engine::Button>();
    int heard = 0;
    // The lambda refers to a local variable, so it must not be called after this test. The fixture
    // empties the message table.
    Messenger::AddListener(Message::Hint, [&] { ++heard; });
    // With the enable below, the button is switched on four times. A click listener added on each
    // enable and never removed would make heard 4.
    for (int i = 0; i < 3; ++i) {
        go->SetActive(true);
        go->SetActive(false);
    }
    go->SetActive(true);
    hint->button->onClick.Invoke();
    EXPECT_EQ(1, heard);
}

TEST_F(UiTest, AToggleShowsExactlyOneOfItsTwoObjects) {
    auto* go = engine::GameObject::Create("toggle");
    go->SetActive(false);
    auto* toggle = go->AddComponent<engine::Toggle>();
    // Set before enabling, since the look is taken from the toggle at that point.
    toggle->SetIsOnWithoutNotify(false);
    auto* look = go->AddComponent<OnToggleChangeValue>();
    look->toggle = toggle;
    look->background = engine::GameObject::Create("background", go->transform());
    look->checkmark = engine::GameObject::Create("checkmark", go->transform());
    go->SetActive(true);
    // Joins the names of the active objects, so a single comparison also catches both on
    // ("checkmarkbackground") or both off (an empty string).
    auto shown = [&] {
        return std::string(look->checkmark->activeSelf() ? "checkmark" : "") +
               (look->background->activeSelf() ? "background" : "");
    };
    EXPECT_EQ("background", shown());
    toggle->SetIsOn(true);
    EXPECT_EQ("checkmark", shown());
    go->SetActive(false);
    // Changes the toggle without the objects following. Only reading the toggle again on enable
    // can bring back the background.
    toggle->SetIsOn(false);  // not listening while disabled
    go->SetActive(true);     // but set from the toggle again when enabled
    EXPECT_EQ("background", shown());
}

TEST_F(UiTest, ADragOnTheScrollViewStopsItsAnimatedScroll) {
    auto* go = engine::GameObject::Create("scroll");
    auto* scroll = go->AddComponent<engine::ScrollRect>();
    auto* killer = go->AddComponent<OnBeginDragScrollViewTweenKiller>();
    killer->scrollRect = scroll;
    float position = 0;
    // The first argument ties the tween to the scroll view, which is how the drag finds it. The
    // second tween has no target and must survive.
    auto tween = engine::Tweens::To<float>(
        scroll, [&] { return position; }, [&](float v) { position = v; }, 1.0f, 2.0f);
    auto other = engine::Tweens::To<float>(
        nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 2.0f);
    // One frame of the 2 s tween, so it is still far from its end when the drag begins.
    Step();
    killer->OnBeginDrag({});
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_LT(position, 1.0f);  // killed where it was, not completed
}

TEST_F(UiTest, MissingSceneReferencesAreReportedAndSkipped) {
    // The object is active, so a component added to it is enabled at once, before a reference
    // could be set.
    auto* go = engine::GameObject::Create("bare");
    go->AddComponent<HintButton>();
    go->AddComponent<OnToggleChangeValue>();
    // Without text and image, one SetValue call has to report both and carry on.
    go->AddComponent<UIProgressBar>()->SetValue(3);
    go->AddComponent<OnBeginDragScrollViewTweenKiller>()->OnBeginDrag({});
    go->AddComponent<TMPFloatVariableBinding>();
    go->AddComponent<UIProgressBarIntVariableBinding>();
    // Each line must appear exactly once: a missing report fails the test, and so does a repeated
    // one.
    for (const char* line :
         {"HintButton on bare has no button", "OnToggleChangeValue on bare has no toggle",
          "UIProgressBar on bare has no text", "UIProgressBar on bare has no fillImage",
          "OnBeginDragScrollViewTweenKiller on bare has no scrollRect",
          "TMPFloatVariableBinding on bare has no floatVariable",
          "UIProgressBarIntVariableBinding on bare has no intVariable"})
        EXPECT_EQ(1, log.Count(engine::LogLevel::Error, line)) << line;
}

}  // namespace
