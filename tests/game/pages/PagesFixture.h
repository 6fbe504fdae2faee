#pragma once
// A page manager with the game's pages on its children, in frames of 0.25 s, with a saver over
// an in-memory store, a level table, a quest container, and sound and text services that record
// what they get.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/DiContainer.h"
#include "game/core/ISaver.h"
#include "game/core/LevelRepository.h"
#include "game/core/PlayerPrefsSaver.h"
#include "game/core/ServiceLocator.h"
#include "game/dailyquest/DailyQuestContainer.h"
#include "game/dailyquest/Quest.h"
#include "game/services/IAudioService.h"
#include "game/services/ILocalizationService.h"
#include "game/ui/UIManager.h"
#include "support/SilentAudio.h"

class RecordingAudio : public SilentAudio {
public:
    void Play(const std::string& id, AudioType, bool) override { played.push_back(id); }
    void Stop(const std::string& id) override { stopped.push_back(id); }
    std::vector<std::string> played;
    std::vector<std::string> stopped;
};

// Texts by key; a key without a text reads as "<key>".
class TableLocalization : public ILocalizationService {
public:
    Event<>& OnLanguageChanged() override { return changed; }
    void ChangeLanguage(engine::SystemLanguage) override {}
    void ChangeLanguage(const std::string&) override {}
    engine::SystemLanguage GetCurrentLanguage() override { return engine::SystemLanguage::English; }
    std::string Localize(const std::string& key) override {
        auto it = texts.find(key);
        return it == texts.end() ? "<" + key + ">" : it->second;
    }
    std::map<std::string, std::string> texts;
    Event<> changed;
};

class PagesTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    PagesTest() {
        engine::Clock::SetFixed(engine::DateTime(2026, 3, 1, 12, 0, 0));
        store = engine::PreferenceStore::InMemory();
        saver = std::make_shared<PlayerPrefsSaver>(store.get());
        levels = std::make_shared<LevelRepository>();
        levels->SetDependency(saver);
        ServiceLocator::Registry<IAudioService>(audio);
        ServiceLocator::Registry<ILocalizationService>(localization);
        DiContainer::Register<ISaver>(saver);
        DiContainer::Register<LevelRepository>(levels);
        currencies->AddCurrency(CurrencyType::Hint, 0);
        currencies->AddCurrency(CurrencyType::BoosterTimer, 0);
        DiContainer::Register<ICurrencyRepository>(currencies);
        quests->quests.push_back(std::make_shared<Quest>());
        DiContainer::Register<IQuestContainer>(quests);
        manager = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    }

    // A page of type T on a new child of the manager, its object inactive as scenes keep them.
    template <class T>
    T* AddPage() {
        auto* go = engine::GameObject::Create(typeid(T).name(), manager->transform());
        go->SetActive(false);
        return go->AddComponent<T>();
    }
    // A child object of the page carrying a component.
    template <class C>
    C* Child(engine::Component* page, const std::string& name = "child") {
        return engine::GameObject::Create(name, page->transform())->AddComponent<C>();
    }
    engine::Text* TextOn(engine::Component* page) { return Child<engine::Text>(page, "text"); }

    // Registers, injects and initialises the pages added so far.
    void StartPages() {
        manager->Init();
        manager->InjectDependencies();
        auto init = manager->InitPages();
        ASSERT_TRUE(init.IsCompleted());
        init.GetResult();
    }

    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }
    // Steps until the task is over, at most `frames` frames; the frames it took.
    template <class T>
    int StepUntil(const engine::Task<T>& task, int frames = 200) {
        int n = 0;
        while (!task.IsCompleted() && n < frames) {
            Step();
            ++n;
        }
        return n;
    }

    engine::Engine engine;
    engine::LogCapture log;
    std::unique_ptr<engine::PreferenceStore> store;
    std::shared_ptr<PlayerPrefsSaver> saver;
    std::shared_ptr<LevelRepository> levels;
    std::shared_ptr<CurrencyRepository> currencies = std::make_shared<CurrencyRepository>();
    // One quest without steps, for the quest page a home page needs beside it.
    std::shared_ptr<DailyQuestContainer> quests = std::make_shared<DailyQuestContainer>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<TableLocalization> localization = std::make_shared<TableLocalization>();
    UIManager* manager = nullptr;
};
