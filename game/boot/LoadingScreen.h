#pragma once

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The boot scene's bar. The main scene loads behind it while the bar fills over a fixed time; the
// main scene takes over only once the bar is full and the load is done, whichever comes last.
// Shortly before the bar is full the app-open advert is asked for. The bar measures time, not the
// load: a quick load still shows the whole bar. A main scene that cannot be loaded stops the bar:
// the text says so and the game fails (engine::Application::Fail) with the load's error. A scene
// that leaves the bar or the text unset is logged and still hands over after the bar's time.
class LoadingScreen : public engine::Behaviour {
public:
    static constexpr const char* kMainSceneName = "MainScene";
    // The app-open advert is asked for this long before the bar is full.
    static constexpr float kAppOpenAdLead = 0.2f;

    // Editor-set.
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Text> loadingText;

    // Seconds the bar takes to fill, in scaled time; fixed, not set in data.
    float loadingTime = 8;
    // The load of the main scene, made at the first frame.
    std::shared_ptr<engine::SceneLoadOperation> asyncOperation;

    void Start() override;

    KW_REFLECT(LoadingScreen, engine::Behaviour, fillImage, loadingText)

private:
    engine::Routine AskForAppOpenAd();
    engine::Routine WatchTheLoad();
    // Without a bar, the main scene is let in after the bar's time all the same.
    engine::Routine HandOverAfterTheWait();
};
