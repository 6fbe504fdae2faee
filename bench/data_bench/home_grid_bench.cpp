// The home page's first show with a grid of 200 levels against copying its row template 100
// times: building, placing and filling the rows may cost at most as much again as the copies.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/PreferenceStore.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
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

// The parent's whole rectangle less an inset on each side.
RectTransform* Inset(const std::string& name, engine::Transform* parent, float left, float bottom,
                     float right, float top) {
    auto* rect = Rect(name, parent, {-(left + right), -(bottom + top)});
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    return rect;
}

engine::Image* Picture(RectTransform* rect, bool raycast = false) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->raycastTarget = raycast;
    return image;
}

engine::Text* Words(RectTransform* rect, const std::string& value) {
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    text->raycastTarget = false;
    text->SetText(value);
    return text;
}

// A control as the scene has one: its picture, which takes the taps, and its button.
engine::Button* Control(const std::string& name, engine::Transform* parent,
                        engine::Vector2 size = {140, 140}) {
    auto* rect = Rect(name, parent, size);
    Picture(rect, true);
    return rect->gameObject()->AddComponent<engine::Button>();
}

// A level cell as the scene has one: its picture and button, the icon with the lock's shade and
// mark over it, the marks, three stars in their slots, the title, the ribbon and the hot mark.
engine::Ref<UIHomeCell> Cell(engine::Transform* row, const std::string& name) {
    auto* rect = Rect(name, row, {420, 470});
    auto* go = rect->gameObject();
    Picture(rect, true);
    auto* cell = go->AddComponent<UIHomeCell>();
    cell->playButton = go->AddComponent<engine::Button>();
    auto* icon = Rect("Icon", rect, {250, 250});
    cell->icon = Picture(icon);
    auto mark = [&](const char* n, engine::Transform* parent, engine::Vector2 size) {
        auto* o = Rect(n, parent, size);
        Picture(o);
        return engine::Ref<GameObject>(o->gameObject());
    };
    cell->overlayIcon = mark("Shade", icon, {250, 250});
    cell->lockedStatus = mark("LockedMark", icon, {130, 130});
    cell->completedStatus = mark("CompletedMark", rect, {96, 96});
    cell->incompleteStatus = mark("PlayMark", rect, {96, 96});
    cell->stars = engine::Ref<GameObject>(Rect("Stars", rect, {240, 72})->gameObject());
    for (int i = 0; i < 3; ++i) {
        auto* slot = Rect("StarSlot", cell->stars->transform(), {72, 72});
        Picture(slot);
        cell->activeStars.push_back(mark("Star", slot, {72, 72}));
    }
    cell->title = Words(Rect("Title", rect, {380, 70}), "");
    cell->specialRibbon = mark("SpecialRibbon", rect, {170, 64});
    mark("Star", cell->specialRibbon->transform(), {52, 52});
    cell->hotGameObject = mark("HotMark", rect, {90, 90});
    return cell;
}

// The home page over a grid's masked scroll view, with the row template, and the pages it reads,
// each with its canvas and the children the game wires at initialisation; a camera as the game's,
// whose draw list the window asks for too.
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
        GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
        home = Page<UIPageHome>("UIPageHome");
        HomeChildren();
        auto* levelChest = Page<UIPageLevelChest>("UIPageLevelChest");
        auto* starChest = Page<UIPageStarChest>("UIPageStarChest");
        for (UIPageChest* chest : std::initializer_list<UIPageChest*>{levelChest, starChest}) {
            Popup(*chest);
            chest->closeButton = Control("Close", chest->transform());
            chest->claimButton = Control("Claim", chest->transform(), {360, 140});
            chest->claimX2Button = Control("ClaimX2", chest->transform(), {360, 140});
        }
        auto* gift = Page<UIPageGift>("UIPageGift");
        Popup(*gift);
        gift->closeButton = Control("Close", gift->transform());
        gift->receiveButton = Control("Receive", gift->transform(), {360, 140});
        auto* daily = Page<UIPageDailyQuest>("UIPageDailyQuest");
        Popup(*daily);
        daily->closeButton = Control("Close", daily->transform());
        manager->Init();
        manager->InjectDependencies();
        manager->InitPages().GetResult();
    }
    ~HomeScene() {
        DiContainer::Clear();
        ServiceLocator::Clear();
    }
    // A page under the manager, inactive until shown, its canvas off until then.
    template <class T>
    T* Page(const char* name) {
        auto* go = GameObject::Create(name, manager->transform());
        go->SetActive(false);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetEnabled(false);
        go->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
        T* page = go->AddComponent<T>();
        page->canvas = canvas;
        return page;
    }
    // A popup's fading group, its dim and its panel.
    static void Popup(UIPageFadeCanvasGroup& page) {
        auto* t = page.transform();
        page.canvasGroup = page.gameObject()->AddComponent<engine::CanvasGroup>();
        page.canvasGroup->alpha = 0;
        Picture(Inset("Backdrop", t, 0, 0, 0, 0));
        Picture(Rect("Panel", t, {900, 1000}));
    }
    void HomeChildren() {
        auto* t = home->transform();
        Picture(Inset("Background", t, 0, 0, 0, 0));
        Picture(Rect("Icon", t, {170, 170}));
        Words(Rect("Title", t, {620, 120}), "Knotwise");
        for (auto* total : {&home->totalStarText, &home->totalHintText}) {
            auto* pill = Rect(total == &home->totalStarText ? "Stars" : "Hints", t, {330, 120});
            Picture(pill);
            Picture(Rect("Icon", pill, {92, 92}));
            *total = Words(Rect("Total", pill, {190, 100}), "0");
        }
        // The grid: a masked vertical scroll view whose content grows with its rows.
        auto* view = Inset("Grid", t, 30, 30, 150, 650);
        Picture(view, true);
        view->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
        auto* c = Rect("Content", view, {0, 0});
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        auto* layout = c->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = 30;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        layout->padding.top = 20;
        layout->padding.bottom = 40;
        c->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::FitMode::PreferredSize;
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->content = c;
        scroll->horizontal = false;
        content = c;
        home->scrollRect = scroll;
        // The row template, kept out of sight: two level cells and two advert cells.
        auto* holder = Rect("Templates", t, {0, 0});
        holder->gameObject()->SetActive(false);
        auto* r = Rect("Row", holder, {900, 470});
        row = r->gameObject()->AddComponent<UIHomeCollumn>();
        row->horizontalLayoutGroup = r->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        row->horizontalLayoutGroup->spacing = 40;
        row->horizontalLayoutGroup->childAlignment = engine::TextAnchor::MiddleCenter;
        for (int i = 0; i < 2; ++i) row->cells.push_back(Cell(r, "Cell"));
        for (int i = 0; i < 2; ++i) {
            auto* ad = Rect("Ad", r, {420, 470});
            Picture(ad);
            Words(Rect("Words", ad, {360, 410}), "Ad");
            ad->gameObject()->SetActive(false);
            row->adsCell.push_back(ad->gameObject());
        }
        home->prefab = row;
        home->scrollUpButton = Control("ScrollUp", t, {110, 110});
        home->scrollDownButton = Control("ScrollDown", t, {110, 110});
        home->settingButton = Control("Setting", t);
        home->giftButton = Control("Gift", t);
        home->levelChestsButton = Control("LevelChest", t);
        home->starChestsButton = Control("StarChest", t);
        home->unlockAllLevelsButton = Control("UnlockAll", t);
        home->dailyQuestsButton = Control("DailyQuest", t);
        std::pair<engine::Ref<GameObject>*, engine::Button*> badges[] = {
            {&home->giftNotifications, home->giftButton.get()},
            {&home->levelChestsNotifications, home->levelChestsButton.get()},
            {&home->starChestsNotifications, home->starChestsButton.get()},
            {&home->dailyQuestNotifications, home->dailyQuestsButton.get()}};
        for (auto [badge, button] : badges) {
            auto* b = Rect("Badge", button->transform(), {56, 56});
            Picture(b);
            Words(Inset("Mark", b, 0, 0, 0, 0), "!");
            b->gameObject()->SetActive(false);
            *badge = b->gameObject();
        }
        // Over everything: the cover the page fades from, and the blocker of taps.
        home->fadeBg = Picture(Inset("FadeCover", t, 0, 0, 0, 0));
        auto* blocker = Inset("ClickBlocker", t, 0, 0, 0, 0);
        Picture(blocker, true);
        blocker->gameObject()->SetActive(false);
        home->preventedClickGameObject = blocker->gameObject();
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
// Each frame also asks for the lists a window draws, as the window does after every step.
void BM_HomeIdleFrame(benchmark::State& state) {
    auto scene = std::make_unique<HomeScene>(static_cast<int>(state.range(0)));
    engine::RenderWorld& world = scene->engine.Get<engine::RenderWorld>();
    engine::UISystem& ui = scene->engine.Get<engine::UISystem>();
    auto frame = [&] {
        scene->engine.Step(0.016f);
        if (engine::Camera* camera = world.mainCamera())
            benchmark::DoNotOptimize(world.DrawList(*camera));
        benchmark::DoNotOptimize(ui.DrawList().data());
    };
    scene->home->Show().Forget();
    for (int i = 0; i < 60; ++i) frame();  // shown, faded in, laid out
    // Every cell is drawn: the grid's images are on the list (a window clips them to the mask).
    if (ui.DrawList().size() < static_cast<size_t>(state.range(0)))
        state.SkipWithError("the grid is not drawn");
    for (auto _ : state) frame();
    if (scene->home->cells.size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("the grid was not built");
}
BENCHMARK(BM_HomeIdleFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline: the copies alone, into the same content, with the page switched on as a show
// leaves it before its grid is built: its canvas on, so the page is placed over the screen and
// each copy's rectangles stand in the same chain of parents as the game's.
void BM_CopyRowTemplate(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<HomeScene>(2);
        scene->home->canvas->SetEnabled(true);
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
