/*
 * Covers the two ways objects find their collaborators, and the random draw from a list.
 * DiContainer maps a declared type to an instance and fills the marked fields of a page when
 * ResolveDependency is called, so registration has to come first. ServiceLocator does a similar
 * job for services but answers a second registration with a warning where the container throws.
 * Both are reached through static calls, so the tests share them by way of the fixture's engine
 * rather than through objects of their own.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/DiBehaviour.h"
#include "game/core/DiContainer.h"
#include "game/core/ListExtension.h"
#include "game/core/ServiceLocator.h"

namespace {

struct ISaverLike {
    virtual ~ISaverLike() = default;
};
struct SaverLike : ISaverLike {};
struct Currencies {};

// The names of these interfaces are part of the test: the locator's messages are compared with
// them, without any namespace.
class IAudioService : public IService {};
class AudioA : public IAudioService {};
class ILocalizationService : public IService {};

class BasePage : public DiBehaviour {
public:
    // Both fields have the same type, so only the mark below can explain why one is filled and the
    // other stays null.
    std::shared_ptr<ISaverLike> saver;
    std::shared_ptr<ISaverLike> notMarked;
    KW_INJECT(DiBehaviour, saver)
};

class DerivedPage : public BasePage {
public:
    std::shared_ptr<Currencies> currencies;
    // The first argument is the direct base, through which the fields marked there are reached as
    // well.
    KW_INJECT(BasePage, currencies)
};

// Both a component that the engine can destroy and a service that the locator holds.
class SceneService : public engine::Behaviour, public IAudioService {};

class WiringTest : public ::testing::Test {
protected:
    // Several tests register the same interface again, so a registration must not survive from one
    // test into the next.
    engine::Engine engine;
};

}  // namespace

TEST_F(WiringTest, ContainerResolvesByDeclaredTypeAndRefusesDuplicates) {
    auto saver = std::make_shared<SaverLike>();
    DiContainer::Register<ISaverLike>(saver);
    EXPECT_THROW(DiContainer::Register<ISaverLike>(std::make_shared<SaverLike>()),
                 std::invalid_argument);
    // The refused registration leaves the first instance in place.
    EXPECT_EQ(DiContainer::Resolve<ISaverLike>(), saver);
    // Registered under the interface, not found under the class.
    EXPECT_THROW(DiContainer::Resolve<SaverLike>(), std::out_of_range);
}

TEST_F(WiringTest, InjectionFillsMarkedFieldsOfTheClassAndItsBases) {
    auto saver = std::make_shared<SaverLike>();
    auto currencies = std::make_shared<Currencies>();
    DiContainer::Register<ISaverLike>(saver);
    DiContainer::Register<Currencies>(currencies);
    auto* page = engine::GameObject::Create("page")->AddComponent<DerivedPage>();
    page->ResolveDependency();
    EXPECT_EQ(page->saver, saver);
    EXPECT_EQ(page->currencies, currencies);
    EXPECT_EQ(page->notMarked, nullptr);
}

TEST_F(WiringTest, InjectionStopsAtAnUnregisteredType) {
    // With this type present, only the missing ISaverLike can make the injection throw.
    DiContainer::Register<Currencies>(std::make_shared<Currencies>());
    auto* page = engine::GameObject::Create("page")->AddComponent<DerivedPage>();
    EXPECT_THROW(page->ResolveDependency(), std::out_of_range);
}

TEST_F(WiringTest, LocatorKeepsTheFirstAndWarnsOnASecond) {
    engine::LogCapture log;
    auto first = std::make_shared<AudioA>();
    ServiceLocator::Registry<IAudioService>(first);
    ServiceLocator::Registry<IAudioService>(std::make_shared<AudioA>());
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "Service of type IAudioService is already registered"),
        1);
    EXPECT_EQ(ServiceLocator::Get<IAudioService>(), first);
    try {
        ServiceLocator::Get<ILocalizationService>();
        // Reached only if Get returns. The explicit try is there because the text of the exception
        // is checked too.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Service of type ILocalizationService is not found");
    }
}

TEST_F(WiringTest, ADestroyedSceneServiceIsReplacedByTheNextRegistration) {
    auto* go = engine::GameObject::Create("audio");
    auto* svc = go->AddComponent<SceneService>();
    // The aliasing constructor shares ownership with the component's existing owner instead of
    // starting a second count that would delete it twice.
    std::shared_ptr<SceneService> asShared(svc->shared_from_this(), svc);
    ServiceLocator::Registry<IAudioService>(asShared);
    engine::Object::Destroy(go);
    // The step lets the engine carry out the destruction. Since asShared still holds the memory,
    // the locator cannot rely on the pointer having expired.
    engine.Step(0.1f);
    auto replacement = std::make_shared<AudioA>();
    // Capturing starts here, so only the replacing registration is judged.
    engine::LogCapture log;
    ServiceLocator::Registry<IAudioService>(replacement);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(ServiceLocator::Get<IAudioService>(), replacement);
}

TEST(ListExtensionTest, DrawsWithAndWithoutDuplicates) {
    engine::Random::InitState(3);
    std::vector<int> three{1, 2, 3};
    auto all = ListExtension::GetRandom(three, 3, false);
    // Three draws without repeats from three items must give a permutation, so sorting makes the
    // result comparable whatever the order.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, three);

    std::vector<int> two{7, 9};
    auto five = ListExtension::GetRandom(two, 5, true);
    EXPECT_EQ(five.size(), 5u);
    for (int v : five) EXPECT_TRUE(v == 7 || v == 9);

    struct Case {
        std::vector<int> list;
        int count;
        bool dup;
        const char* message;
    };
    // An empty list fails even when repeats are allowed. The last list has three items for a count
    // of 2, but one distinct value, so without repeats it is values that count and not positions.
    for (const Case& c : {Case{{}, 1, true, "List is empty or null."},
                          Case{{7, 9}, 5, false, "List is not enough 5 items."},
                          Case{{4, 4, 4}, 2, false, "List is not enough 2 distinct items."}}) {
        try {
            ListExtension::GetRandom(c.list, c.count, c.dup);
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_TRUE(ListExtension::GetRandom(three, 0, false).empty());
}
