/*
 * Checks the life cycle of pages (init, show, hide) and how UIManager finds, injects and
 * initialises them. The test pages write each step to a shared journal and can be held open inside
 * a step, so a test can place a second call exactly in the middle of the first. Releasing a step
 * resumes its waiting code at once, so nearly all tests run without stepping a frame. Pages must
 * be children of the manager's object before Init, which collects them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/async/TaskCompletionSource.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPageFadeCanvasGroup.h"

namespace {

// One journal serves every page of a test, so it shows the order of steps across pages as well as
// within one.
struct Journal {
    std::vector<std::string> calls;
};

// A page whose steps write to a journal and can be held open until the test releases them.
class PageA : public UIPage {
public:
    Journal* journal = nullptr;
    // An empty optional lets its step finish at once. To hold a step, emplace the source before
    // the step starts, then call SetResult to let it go on.
    std::optional<engine::TaskCompletionSource<>> holdInit, holdBeforeShow, holdShow, holdHide;
    bool failInit = false;

protected:
    engine::Task<> OnInit() override { return Step("init", holdInit, failInit); }
    engine::Task<> OnBeforeShow() override { return Step("beforeShow", holdBeforeShow); }
    engine::Task<> OnShow() override { return Step("show", holdShow); }
    engine::Task<> OnHide() override { return Step("hide", holdHide); }

private:
    // A coroutine: what is taken by value so that it lives in the coroutine frame, while hold
    // refers to a member, so the page must outlive a held step.
    engine::Task<> Step(std::string what, std::optional<engine::TaskCompletionSource<>>& hold,
                        bool fail = false) {
        // Written before the failure and the wait, so a step that fails or is held still appears
        // in the journal.
        if (journal) journal->calls.push_back(what);
        // Thrown inside the coroutine, so the error reaches the caller through the returned task.
        if (fail) throw std::runtime_error("broken " + what);
        if (hold) co_await hold->Task();
    }
};
// PageB and PageC add nothing but a type of their own, which is what the manager tells pages apart
// by.
class PageB : public PageA {};
class PageC : public PageA {};

// A service the pages receive by injection.
struct Saver {
    std::string name = "saver";
};
class InjectedPage : public UIPage {
public:
    std::shared_ptr<Saver> saver;
    std::string seenAtInit;

protected:
    engine::Task<> OnInit() override {
        // Copies what the field holds while init runs, so a service injected too late would show
        // up as "nothing".
        seenAtInit = saver ? saver->name : "nothing";
        return engine::Task<>::Completed();
    }
    KW_INJECT(UIPage, saver)
};

class PageFrameworkTest : public UiTest {
protected:
    // T needs a journal member, so this serves PageA and the types derived from it. InjectedPage
    // is created by hand in its test.
    template <class T>
    T* AddPage(engine::Transform* parent, const std::string& name) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* page = go->AddComponent<T>();
        page->journal = &journal;
        return page;
    }

    // Must stay above manager, whose initialiser uses it: members are initialised in the order of
    // declaration.
    engine::GameObject* managerObject = engine::GameObject::Create("UIManager");
    UIManager* manager = managerObject->AddComponent<UIManager>();
    Journal journal;
};

TEST_F(PageFrameworkTest, ShowAndHideDoNothingWhenAlreadyInThatState) {
    auto* page = AddPage<PageA>(managerObject->transform(), "page");
    auto hide = page->Hide();  // never shown: object left as the scene made it
    EXPECT_TRUE(hide.IsSucceeded());
    // What counts is isShown, not whether the object is active: the page is active here, yet Hide
    // neither runs OnHide nor switches it off.
    EXPECT_TRUE(page->gameObject()->activeSelf());
    EXPECT_TRUE(journal.calls.empty());

    page->gameObject()->SetActive(false);
    EXPECT_TRUE(page->Show().IsSucceeded());
    EXPECT_TRUE(page->Show().IsSucceeded());
    EXPECT_TRUE(page->isShown);
    EXPECT_TRUE(page->gameObject()->activeSelf());
    // Each step appears once despite two Show calls. There is no "init", because Show does not
    // initialise a page.
    EXPECT_EQ((std::vector<std::string>{"beforeShow", "show"}), journal.calls);

    EXPECT_TRUE(page->Hide().IsSucceeded());
    EXPECT_TRUE(page->Hide().IsSucceeded());
    EXPECT_FALSE(page->isShown);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_EQ((std::vector<std::string>{"beforeShow", "show", "hide"}), journal.calls);
}

TEST_F(PageFrameworkTest, AShowDuringASlowHideLeavesThePageShown) {
    auto* page = AddPage<PageA>(managerObject->transform(), "page");
    (void)page->Show();
    // Set only after the first Show is done, so that OnHide is the step that stays open.
    page->holdHide.emplace();
    auto hide = page->Hide();
    EXPECT_FALSE(hide.IsCompleted());
    auto show = page->Show();
    // Show does not wait for the Hide that is still suspended. It marks the page as shown, and
    // that Hide has to respect this when it resumes.
    EXPECT_TRUE(show.IsSucceeded());
    page->holdHide->SetResult();  // the overtaken Hide ends without switching the page off
    EXPECT_TRUE(hide.IsSucceeded());
    EXPECT_TRUE(page->isShown);
    EXPECT_TRUE(page->gameObject()->activeSelf());
}

TEST_F(PageFrameworkTest, AHideDuringASlowShowLeavesThePageHidden) {
    auto* page = AddPage<PageA>(managerObject->transform(), "page");
    page->gameObject()->SetActive(false);
    page->holdBeforeShow.emplace();
    auto show = page->Show();
    // Show already counts the page as shown while OnBeforeShow waits. Otherwise this Hide would
    // return at once and "hide" would be missing from the journal.
    auto hide = page->Hide();
    EXPECT_TRUE(hide.IsSucceeded());
    page->holdBeforeShow->SetResult();  // the overtaken Show neither activates nor runs OnShow
    EXPECT_TRUE(show.IsSucceeded());
    EXPECT_FALSE(page->isShown);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_EQ((std::vector<std::string>{"beforeShow", "hide"}), journal.calls);
}

TEST_F(PageFrameworkTest, InitRunsOnceEvenWhileTheFirstIsStillRunning) {
    auto* page = AddPage<PageA>(managerObject->transform(), "page");
    page->holdInit.emplace();
    auto first = page->Init();
    // The flag is set before OnInit has finished, and that is what keeps a second call out.
    EXPECT_TRUE(page->isInitialized);
    // Success of this second call does not mean that the page is ready: the first init is still
    // being held.
    EXPECT_TRUE(page->Init().IsSucceeded());
    page->holdInit->SetResult();
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_EQ((std::vector<std::string>{"init"}), journal.calls);
}

TEST_F(PageFrameworkTest, AFailingStepIsLoggedWithThePageTypeAndPassedOn) {
    auto* page = AddPage<PageB>(managerObject->transform(), "page");
    page->failInit = true;
    auto init = page->Init();
    EXPECT_TRUE(init.IsFaulted());
    EXPECT_THROW(init.GetResult(), std::runtime_error);
    EXPECT_TRUE(page->isInitialized);  // counts as initialised: not tried again
    EXPECT_TRUE(page->Init().IsSucceeded());
    // The log names PageB although OnInit is written in PageA, so the name comes from the object's
    // actual type.
    EXPECT_EQ(1, log.Count(engine::LogLevel::Error, "PageB.OnInit failed: broken init"));
}

TEST_F(PageFrameworkTest, RegistersTheFirstPageOfEachTypeAmongTheDirectChildren) {
    auto* a = AddPage<PageA>(managerObject->transform(), "a");
    engine::GameObject::Create("no page", managerObject->transform());
    auto* b = AddPage<PageB>(managerObject->transform(), "b");
    // A second page of a registered type is passed over without an error, and GetPage keeps
    // returning the first.
    AddPage<PageA>(managerObject->transform(), "second a");
    // Sits below page b, not directly below the manager, so Init does not register it.
    auto* deep = AddPage<PageC>(b->transform(), "grandchild");
    manager->Init();

    EXPECT_EQ(manager, UIManager::Instance.get());
    EXPECT_EQ(a, manager->GetPage<PageA>());
    EXPECT_EQ(b, manager->GetPage<PageB>());
    // Pages come in the order of the children, which is also the order InitPages follows.
    EXPECT_EQ((std::vector<UIPage*>{a, b}), manager->Pages());
    EXPECT_THROW(manager->GetPage<PageC>(), std::invalid_argument);
    // AddPage finds the deeper page that Init left out and registers it, so the next GetPage
    // succeeds.
    EXPECT_EQ(deep, manager->AddPage<PageC>());
    EXPECT_EQ(deep, manager->GetPage<PageC>());
}

TEST_F(PageFrameworkTest, AskingForABaseTypeFailsWithItsName) {
    AddPage<PageA>(managerObject->transform(), "a");
    manager->Init();
    try {
        // PageA derives from UIPage directly, so no registered page matches this type. The message
        // must give the plain type name.
        manager->GetPage<UIPageFadeCanvasGroup>();
        FAIL() << "no failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ("Can not found page of type UIPageFadeCanvasGroup", e.what());
    }
}

TEST_F(PageFrameworkTest, ASecondManagerRegistersItsOwnPagesAndLeavesTheInstance) {
    manager->Init();
    auto* other = engine::GameObject::Create("other")->AddComponent<UIManager>();
    auto* page = AddPage<PageB>(other->transform(), "b");
    other->Init();
    EXPECT_EQ(manager, UIManager::Instance.get());
    EXPECT_EQ(page, other->GetPage<PageB>());
    // Each manager keeps its own table: a page registered with the second is unknown to the first.
    EXPECT_THROW(manager->GetPage<PageB>(), std::invalid_argument);

    engine::Object::Destroy(managerObject);
    // Gives the destruction a frame to take effect before Init looks at the instance again.
    Step();
    other->Init();  // the first is gone: the next Init claims the instance
    EXPECT_EQ(other, UIManager::Instance.get());
}

TEST_F(PageFrameworkTest, InitPagesRunsEachPageAfterTheOneBeforeAndStopsAtAFailure) {
    auto* a = AddPage<PageA>(managerObject->transform(), "a");
    auto* b = AddPage<PageB>(managerObject->transform(), "b");
    auto* c = AddPage<PageC>(managerObject->transform(), "c");
    a->holdInit.emplace();
    b->failInit = true;
    manager->Init();
    auto all = manager->InitPages();
    // Only a has begun. Its held init keeps b from starting.
    EXPECT_EQ((std::vector<std::string>{"init"}), journal.calls);
    // Resumes InitPages inside this call: a finishes, b starts and fails, and the whole task is
    // faulted before the next line.
    a->holdInit->SetResult();
    EXPECT_TRUE(all.IsFaulted());
    EXPECT_TRUE(b->isInitialized);
    EXPECT_FALSE(c->isInitialized);
    // The two entries come from a and b. A third would mean that c ran after the failure.
    EXPECT_EQ((std::vector<std::string>{"init", "init"}), journal.calls);
}

TEST_F(PageFrameworkTest, PagesReceiveTheirServicesBeforeTheirFirstInit) {
    auto* page = engine::GameObject::Create("injected", managerObject->transform())
                     ->AddComponent<InjectedPage>();
    manager->Init();
    DiContainer::Register(std::make_shared<Saver>());
    // Comes after the service is registered and before InitPages, since OnInit reads the injected
    // field.
    manager->InjectDependencies();
    EXPECT_TRUE(manager->InitPages().IsSucceeded());
    EXPECT_EQ("saver", page->seenAtInit);
}

TEST_F(PageFrameworkTest, InitPagesWithoutPagesCompletesAtOnce) {
    manager->Init();
    EXPECT_TRUE(manager->InitPages().IsSucceeded());
}

}  // namespace
