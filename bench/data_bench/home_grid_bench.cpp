// The home page's first show with a grid of 200 levels against copying its row template 100
// times: building, placing and filling the rows may cost at most as much again as the copies.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/DiContainer.h"
#include "game/core/LevelRepository.h"
#include "game/core/PlayerPrefsSaver.h"
#include "game/core/ServiceLocator.h"
#include "game/dailyquest/DailyQuestContainer.h"
#include "game/dailyquest/Quest.h"
#include "game/pages/UIHomeCell.h"
#include "game/pages/UIHomeCollumn.h"
#include "game/pages/UIPageDailyQuest.h"
#include "game/pages/UIPageGift.h"
#include "game/pages/UIPageHome.h"
#include "game/pages/UIPageLevelChest.h"
#include "game/pages/UIPageStarChest.h"
#include "game/services/IAudioService.h"
#include "game/services/ILocalizationService.h"
#include "game/ui/UIManager.h"
// The tests' silent audio service serves here too.
#include "../../tests/support/SilentAudio.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

class PlainTexts : public ILocalizationService {
public:
    Event<>& OnLanguageChanged() override { return changed; }
    void ChangeLanguage(engine::SystemLanguage) override {}
    void ChangeLanguage(const std::string&) override {}
    engine::SystemLanguage GetCurrentLanguage() override { return engine::SystemLanguage::English; }
    std::string Localize(const std::string& key) override { return key; }
    Event<> changed;
};

RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
    auto* rect = RectTransform::Of(*GameObject::Create(name, parent));
    rect->SetSizeDelta(size);
    return rect;
}

// A level cell as the scene has one: its picture, button, icon, title, marks and stars.
engine::Ref<UIHomeCell> Cell(engine::Transform* row, const std::string& name) {
    auto* rect = Rect(name, row, {420, 470});
    auto* go = rect->gameObject();
    go->AddComponent<engine::Image>();
    auto* cell = go->AddComponent<UIHomeCell>();
    cell->playButton = go->AddComponent<engine::Button>();
    cell->icon = Rect("Icon", rect, {250, 250})->gameObject()->AddComponent<engine::Image>();
    cell->title = Rect("Title", rect, {380, 70})->gameObject()->AddComponent<engine::Text>();
    auto mark = [&](const char* n) {
        auto* o = Rect(n, rect, {96, 96})->gameObject();
        o->AddComponent<engine::Image>();
        return engine::Ref<GameObject>(o);
    };
    cell->overlayIcon = mark("Shade");
    cell->lockedStatus = mark("LockedMark");
    cell->completedStatus = mark("CompletedMark");
    cell->incompleteStatus = mark("PlayMark");
    cell->specialRibbon = mark("SpecialRibbon");
    cell->hotGameObject = mark("HotMark");
    cell->stars = mark("Stars");
    for (int i = 0; i < 3; ++i) {
        auto* slot = Rect("StarSlot", cell->stars->transform(), {72, 72})->gameObject();
        slot->AddComponent<engine::Image>();
        auto* star = Rect("Star", slot->transform(), {72, 72})->gameObject();
        star->AddComponent<engine::Image>();
        cell->activeStars.push_back(star);
    }
    return cell;
}

// The home page over a grid's scroll view, with the row template, and the pages it reads.
struct HomeScene {
    engine::Engine engine;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    UIManager* manager = nullptr;
    UIPageHome* home = nullptr;
    engine::Transform* content = nullptr;
    UIHomeCollumn* row = nullptr;

    explicit HomeScene(int levels) {
        DiContainer::Clear();
        ServiceLocator::Clear();
        auto saver = std::make_shared<PlayerPrefsSaver>(store.get());
        auto table = std::make_shared<LevelRepository>();
        table->SetDependency(saver);
        std::vector<std::string> lines;
        for (int i = 0; i < levels; ++i)
            lines.push_back("L" + std::to_string(i) + ",60,false,false");
        table->Init(lines);
        auto currencies = std::make_shared<CurrencyRepository>();
        currencies->AddCurrency(CurrencyType::Hint, 0);
        ServiceLocator::Registry<IAudioService>(std::make_shared<SilentAudio>());
        ServiceLocator::Registry<ILocalizationService>(std::make_shared<PlainTexts>());
        DiContainer::Register<ISaver>(saver);
        DiContainer::Register<LevelRepository>(table);
        DiContainer::Register<ICurrencyRepository>(currencies);
        auto quests = std::make_shared<DailyQuestContainer>();
        quests->quests.push_back(std::make_shared<Quest>());
        DiContainer::Register<IQuestContainer>(quests);
        manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
        home = Page<UIPageHome>();
        Page<UIPageLevelChest>();
        Page<UIPageStarChest>();
        Page<UIPageGift>();
        Page<UIPageDailyQuest>();
        auto* view = Rect("Grid", home->transform(), {900, 1500});
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        auto* c = Rect("Content", view, {0, 0});
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        c->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
        c->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::FitMode::PreferredSize;
        scroll->content = c;
        content = c;
        home->scrollRect = scroll;
        auto* holder = GameObject::Create("Templates", home->transform());
        holder->SetActive(false);
        auto* r = Rect("Row", holder->transform(), {900, 470});
        row = r->gameObject()->AddComponent<UIHomeCollumn>();
        row->horizontalLayoutGroup = r->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        for (int i = 0; i < 2; ++i) row->cells.push_back(Cell(r, "Cell"));
        for (int i = 0; i < 2; ++i) row->adsCell.push_back(Rect("Ad", r, {420, 470})->gameObject());
        home->prefab = row;
        // Every reference set, so nothing is logged while the clock runs.
        auto* t = home->transform();
        home->fadeBg =
            Rect("FadeCover", t, {900, 1500})->gameObject()->AddComponent<engine::Image>();
        home->preventedClickGameObject = GameObject::Create("ClickBlocker", t);
        home->totalStarText = GameObject::Create("Stars", t)->AddComponent<engine::Text>();
        home->totalHintText = GameObject::Create("Hints", t)->AddComponent<engine::Text>();
        for (auto* badge : {&home->levelChestsNotifications, &home->starChestsNotifications,
                            &home->giftNotifications, &home->dailyQuestNotifications})
            *badge = GameObject::Create("Badge", t);
        for (auto* button :
             {&home->settingButton, &home->giftButton, &home->levelChestsButton,
              &home->starChestsButton, &home->unlockAllLevelsButton, &home->dailyQuestsButton,
              &home->scrollUpButton, &home->scrollDownButton})
            *button = GameObject::Create("Button", t)->AddComponent<engine::Button>();
        manager->Init();
        manager->InjectDependencies();
        manager->InitPages().GetResult();
    }
    ~HomeScene() {
        DiContainer::Clear();
        ServiceLocator::Clear();
    }
    template <class T>
    T* Page() {
        auto* go = GameObject::Create("page", manager->transform());
        go->SetActive(false);
        return go->AddComponent<T>();
    }
};

void BM_HomeFirstShow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<HomeScene>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        scene->home->Show().Forget();
        scene->engine.Step(0.016f);  // laid out
        state.PauseTiming();
        if (scene->home->cells.size() != static_cast<size_t>(state.range(0)))
            state.SkipWithError("the grid was not built");
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HomeFirstShow)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One frame of the home page shown and idle over a grid of n cells: nothing moves, so the frame
// should cost the same at 100 cells as at 10,000 (the layout is not redone, nothing is copied).
void BM_HomeIdleFrame(benchmark::State& state) {
    auto scene = std::make_unique<HomeScene>(static_cast<int>(state.range(0)));
    scene->home->Show().Forget();
    for (int i = 0; i < 60; ++i) scene->engine.Step(0.016f);  // shown, faded in, laid out
    for (auto _ : state) scene->engine.Step(0.016f);
    if (scene->home->cells.size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("the grid was not built");
}
BENCHMARK(BM_HomeIdleFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline: the copies alone, into the same content.
void BM_CopyRowTemplate(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<HomeScene>(2);
        scene->home->gameObject()->SetActive(true);
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i)
            GameObject::Instantiate(scene->row->gameObject(), scene->content)->SetActive(true);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyRowTemplate)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
