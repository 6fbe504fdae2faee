/*
 * Checks two pages whose answers depend on a date kept in the player's saved data. A case is
 * written as an offset back from the simulated clock, or as raw text. A new page is then
 * initialised over it, and its answer is compared with the table. Saving has to come before
 * initialisation, because that is when the page reads the key.
 */
#include <optional>
#include <string>

#include "PagesFixture.h"
#include "game/core/DateTimeExtension.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/pages/UIPageDailyGift.h"
#include "game/pages/UIPageRate.h"

namespace {

// What is saved under the page's key before it initialises.
struct Saved {
    const char* label;
    std::optional<engine::TimeSpan> ago = std::nullopt;  // none: no key
    const char* text = nullptr;                          // a raw text instead of a date
};

class DatedPagesTest : public PagesTest {
protected:
    // The key is deleted first, so a case with neither `ago` nor `text` runs with no key at all
    // and inherits nothing from the case before it. A negative `ago` gives a date ahead of now.
    void Save(const char* key, const Saved& saved) {
        saver->Delete(key);
        if (saved.text) saver->Save(key, std::string(saved.text));
        if (saved.ago)
            saver->Save(key, DateTimeExtension::ToStringInvariantCulture(engine::Clock::Now() -
                                                                         *saved.ago));
    }
    // A page of type P initialised over what is saved under the key.
    template <class P>
    P* InitialisedOver(const char* key, const Saved& saved) {
        Save(key, saved);
        auto* page = engine::GameObject::Create(saved.label)->AddComponent<P>();
        page->ResolveDependency();
        // The task is not awaited and no frame is stepped, so the saved date must be read before
        // `Init` first yields.
        page->Init().Forget();
        return page;
    }
};

using engine::TimeSpan;
constexpr TimeSpan kSecond = TimeSpan(TimeSpan::kTicksPerSecond);

TEST_F(DatedPagesTest, RatePromptWaitsFiveWholeDaysAfterARefusal) {
    struct Case {
        Saved saved;
        bool enough;
    };
    // The limit itself counts as enough. 4 * 24 + 23 is 119 hours, one short of 120, and is not
    // rounded up to five days. A refusal dated ahead of now has a negative age, so the prompt
    // waits.
    const Case cases[] = {
        {{"no refusal"}, true},
        {{"exactly 5 days", TimeSpan::FromDays(5)}, true},
        {{"a second short", TimeSpan::FromDays(5) - kSecond}, false},
        {{"4 days 23 hours", TimeSpan::FromHours(4 * 24 + 23)}, false},
        {{"ahead of now", -TimeSpan::FromHours(1)}, false},
        {{"unreadable", std::nullopt, "yesterday-ish"}, true},
    };
    for (const Case& c : cases) {
        auto* page = InitialisedOver<UIPageRate>(PlayerPrefsKey::LastRejectRateTime, c.saved);
        EXPECT_EQ(c.enough, page->IsEnoughIntervalDays()) << c.saved.label;
    }
    // The unreadable text is kept aside, not lost.
    EXPECT_EQ(
        "yesterday-ish",
        saver->Load<std::string>(std::string(PlayerPrefsKey::LastRejectRateTime) + ".corrupt", ""));
}

TEST_F(DatedPagesTest, DailyGiftIsTakenForTwentyFourHours) {
    struct Case {
        Saved saved;
        bool receivedToday;
    };
    // A claim stops counting at exactly 24 hours. With the clock set back, the claim lies 30 hours
    // ahead and its age of -30 hours is still below 24, so the gift stays taken.
    const Case cases[] = {
        {{"never claimed"}, false},
        {{"exactly 24 hours", TimeSpan::FromHours(24)}, false},
        {{"a second short", TimeSpan::FromHours(24) - kSecond}, true},
        {{"just now", TimeSpan()}, true},
        {{"clock set back", -TimeSpan::FromHours(30)}, true},
        {{"unreadable", std::nullopt, "13/45/2026 99:00:00"}, false},
    };
    for (const Case& c : cases) {
        auto* page =
            InitialisedOver<UIPageDailyGift>(PlayerPrefsKey::LastReceivedDailyGiftTime, c.saved);
        EXPECT_EQ(c.receivedToday, page->IsReceivedToday()) << c.saved.label;
    }
    EXPECT_TRUE(log.Contains("is not a date"));
}

// The interval is read once, at initialisation, and then follows the clock.
TEST_F(DatedPagesTest, RefusalIntervalRunsOnTheClock) {
    Save(PlayerPrefsKey::LastRejectRateTime, {"now", TimeSpan()});
    auto* page = AddPage<UIPageRate>();
    StartPages();
    EXPECT_FALSE(page->IsEnoughIntervalDays());
    engine::Clock::Advance(TimeSpan::FromDays(5));
    EXPECT_TRUE(page->IsEnoughIntervalDays());
}

}  // namespace
