#include "game/boot/LoadingScreen.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Format.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/ads/ManagerAds.h"

void LoadingScreen::Start() {
    asyncOperation = engine::SceneManager::Current().LoadSceneAsync(kMainSceneName);
    asyncOperation->allowSceneActivation = false;

    engine::Ref<engine::Image> bar = fillImage;
    engine::Ref<engine::Text> text = loadingText;
    std::shared_ptr<engine::SceneLoadOperation> load = asyncOperation;
    // A scene missing its bar or its text still boots: the game only loses the sight of it.
    if (!text) engine::Log::Error("LoadingScreen has no loadingText; the bar fills without it");
    if (!bar) {
        engine::Log::Error("LoadingScreen has no fillImage; the game starts after the wait alone");
        engine::RoutineScheduler::Current().Start(*this, HandOverAfterTheWait());
    } else {
        engine::Tweens::To<float>(
            bar.get(), [bar] { return bar->GetFillAmount(); },
            [bar](float amount) { bar->SetFillAmount(amount); }, 1.0f, loadingTime)
            .SetEase(engine::Ease::OutCubic)
            .OnUpdate([bar, text] {
                if (engine::Text* shown = text.get_or_null())
                    shown->text =
                        engine::Format("Loading... {0:0}%", bar->GetFillAmount() * 100.0f);
            })
            .OnComplete([load] { load->allowSceneActivation = true; });
    }

    engine::RoutineScheduler::Current().Start(*this, AskForAppOpenAd());
    engine::RoutineScheduler::Current().Start(*this, WatchTheLoad());
}

engine::Routine LoadingScreen::HandOverAfterTheWait() {
    std::shared_ptr<engine::SceneLoadOperation> load = asyncOperation;
    co_yield engine::Resume::After(loadingTime);
    load->allowSceneActivation = true;
}

engine::Routine LoadingScreen::WatchTheLoad() {
    std::shared_ptr<engine::SceneLoadOperation> load = asyncOperation;
    // Frame by frame, not Resume::When: a capturing lambda in a yield is destroyed twice (GCC 12).
    while (!load->isDone()) co_yield engine::Resume::NextFrame();
    if (load->error().empty()) co_return;
    // The bar stops where it is, so the text below it stays.
    engine::TweenManager::Current().KillTweensOf(fillImage.get_or_null());
    if (engine::Text* text = loadingText.get_or_null()) text->text = "The game cannot start.";
    engine::Application::Fail("the game cannot be loaded: " + load->error());
}

engine::Routine LoadingScreen::AskForAppOpenAd() {
    co_yield engine::Resume::After(loadingTime - kAppOpenAdLead);
    // The advertising manager is made in this scene before us and outlives it; without it the
    // routine ends here with a logged error rather than touching nothing.
    auto ads = ManagerAds::ins();
    if (!ads) throw engine::MissingReferenceException("LoadingScreen: no ManagerAds to ask");
    ads->ShowAppOpenAd();
    ads->HideBannerMrec();
}
