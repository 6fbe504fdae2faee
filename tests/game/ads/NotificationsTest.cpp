// A week of reminders on a set clock: how many, when, with which text, what is stored, and what
// a later start does with it.

#include "AdsFixture.h"
#include "engine/data/DateFormat.h"
#include "engine/platform/SimLocalNotifications.h"
#include "game/ads/Notifications.h"

namespace {

using engine::DateTime;

// Runs the reminders on a set clock, with the simulated notification service recording what was
// scheduled.
class NotificationsTest : public AdsFixture {
protected:
    // The fixed clock is shared by the whole process, so it is given back here, or later tests
    // would run at this date.
    void TearDown() override {
        engine::Clock::UseSystem();
        AdsFixture::TearDown();
    }
    engine::SimLocalNotifications& service() { return engine::SimLocalNotifications::Current(); }
    // A manager on its own object, with the Android component unless told otherwise; it
    // schedules at its first frame.
    NotificationsManager* Start(DateTime now, bool android = true) {
        // Set before the frame is stepped, because the manager takes the current time when it
        // schedules.
        engine::Clock::SetFixed(now);
        auto* go = engine::GameObject::Create("reminders");
        if (android) go->AddComponent<AndroidNotifications>();
        go->AddComponent<iOSNotifications>();
        auto* m = go->AddComponent<NotificationsManager>();
        Step();
        return m;
    }
    std::string Stored() {
        return engine::PreferenceStore::Current().GetString("notifications_schedule_until_v3", "");
    }
};

}  // namespace

TEST_F(NotificationsTest, AWeekFromTheStartTime) {
    struct Case {
        DateTime now;
        size_t count;
    };
    // Two reminders a day, at 11:00 and 20:00, from 2 to 8 March make 14. At 15:00 one has passed,
    // leaving 13, and at 21:00 two, leaving 12. A start at exactly 11:00 also gives 13, since a
    // reminder due at this very moment is left out.
    for (Case c :
         {Case{DateTime(2026, 3, 2, 9, 0, 0), 14}, Case{DateTime(2026, 3, 2, 15, 0, 0), 13},
          Case{DateTime(2026, 3, 2, 21, 0, 0), 12}, Case{DateTime(2026, 3, 2, 11, 0, 0), 13}}) {
        // Without an empty store the end time saved by the previous case would stop this one from
        // scheduling.
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
        service().CancelAllScheduled();
        auto* m = Start(c.now);
        const auto& scheduled = service().scheduled();
        EXPECT_EQ(scheduled.size(), c.count) << engine::FormatInvariant(c.now);
        ASSERT_FALSE(scheduled.empty());
        EXPECT_GT(scheduled.front().notification.fireTime, c.now);
        EXPECT_EQ(scheduled.back().notification.fireTime, DateTime(2026, 3, 8, 20, 0, 0));
        EXPECT_EQ(Stored(), "2026-03-08T20:00:00.0000000") << "the round-trip text";
        for (const auto& s : scheduled) {
            EXPECT_EQ(s.channelId, "default_channel");
            EXPECT_EQ(s.notification.repeatInterval, engine::TimeSpan::FromDays(7));
            EXPECT_EQ(s.notification.largeIcon, "icon_0");
            EXPECT_EQ(s.notification.smallIcon, "icon_1");
        }
        // The old manager has to be gone before the next case makes its own.
        engine::Object::Destroy(m->gameObject());
        Step();
    }
    EXPECT_EQ(service().channels().at("default_channel").description, "Full Lives");
}

TEST_F(NotificationsTest, TextsByDayOfYearAndHour) {
    // Made without an object, as the index depends on the given time alone.
    NotificationsManager m;
    struct Case {
        DateTime fireTime;
        int index;
    };
    // The two hours of one day take neighbouring texts. 1 January is day 1 and 31 December of the
    // leap year 2028 is day 366, yet both give 2 and 3, so the texts come round again within the
    // year.
    for (Case c :
         {Case{DateTime(2028, 1, 1, 11, 0, 0), 2}, Case{DateTime(2028, 1, 1, 20, 0, 0), 3},
          Case{DateTime(2028, 12, 31, 11, 0, 0), 2}, Case{DateTime(2028, 12, 31, 20, 0, 0), 3},
          Case{DateTime(2027, 1, 5, 20, 0, 0), 1}})
        EXPECT_EQ(m.GetNotificationDataIndex(c.fireTime), c.index)
            << engine::FormatInvariant(c.fireTime);

    engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
    // At 21:00 both reminders of the day have passed. The next two, at 11:00 and 20:00 on day 1,
    // therefore take texts 2 and 3.
    Start(DateTime(2027, 12, 31, 21, 0, 0));  // the first is 1 January 2028 at 11:00
    const auto& first = service().scheduled().front().notification;
    EXPECT_EQ(first.title, "💡 Time to Think! ") << "the space before the bar stays";
    EXPECT_EQ(first.text, "Challenge your brain and find the hidden solution!");
    EXPECT_EQ(service().scheduled()[1].notification.title, "🎯 Your Next Puzzle Awaits! ");
}

TEST_F(NotificationsTest, AStoredScheduleDecidesWhetherToScheduleAgain) {
    const DateTime now(2026, 3, 2, 9, 0, 0);
    struct Case {
        const char* name;
        std::string stored;
        bool schedules;
    };
    // A stored end blocks a new schedule only when it lies ahead and within a week. From 2 March,
    // 5 March is kept, while 1 March has passed and 1 April is too far off to come from a schedule
    // made now.
    for (const Case& c : std::vector<Case>{
             {"valid", engine::FormatRoundTrip(now.AddDays(3)), false},
             {"passed", engine::FormatRoundTrip(now.AddDays(-1)), true},
             {"unreadable", "next tuesday", true},
             {"more than a week ahead (clock set back)", engine::FormatRoundTrip(now.AddDays(30)),
              true},
         }) {
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
        engine::PreferenceStore::Current().SetString("notifications_schedule_until_v3", c.stored);
        service().CancelAllScheduled();
        engine::LogCapture log;
        auto* m = Start(now);
        EXPECT_EQ(service().scheduled().size(), c.schedules ? 14u : 0u) << c.name;
        EXPECT_EQ(log.Contains("Existing schedule is valid until"), !c.schedules) << c.name;
        engine::Object::Destroy(m->gameObject());
        Step();
    }
}

TEST_F(NotificationsTest, NoAndroidComponentSchedulesAndStoresNothing) {
    engine::LogCapture log;
    // The iOS component is still added, so it does not stand in for the missing one.
    Start(DateTime(2026, 3, 2, 9, 0, 0), false);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "AndroidNotifications is missing."), 1);
    EXPECT_TRUE(service().scheduled().empty());
    EXPECT_EQ(Stored(), "");
}

TEST_F(NotificationsTest, OneFailedSendIsAWarningAndTheRestGoOn) {
    // One of the 14 sends is refused, which leaves 13. The stored end is still that of the full
    // week, so the lost reminder does not cause a new schedule at the next start.
    service().FailSends(1, "refused");
    engine::LogCapture log;
    Start(DateTime(2026, 3, 2, 9, 0, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Failed to schedule notification. refused"), 1);
    EXPECT_EQ(service().scheduled().size(), 13u);
    EXPECT_EQ(Stored(), "2026-03-08T20:00:00.0000000");
}

TEST_F(NotificationsTest, AWeekLaterTheNewScheduleReplacesTheOld) {
    auto* m = Start(DateTime(2026, 3, 2, 9, 0, 0));
    engine::Object::Destroy(m->gameObject());
    Step();
    // Nothing is cleared between the two starts. The stored end, 8 March at 20:00, has passed, so
    // the manager schedules again and must itself remove the old reminders, which repeat weekly
    // and would otherwise ring beside the new ones.
    Start(DateTime(2026, 3, 9, 9, 0, 0));
    EXPECT_EQ(service().scheduled().size(), 14u) << "14 repeating reminders, not 28";
    EXPECT_EQ(Stored(), "2026-03-15T20:00:00.0000000");
}
