#pragma once
// A week of local reminders, two a day at 11:00 and 20:00, each repeating every 7 days, with a
// text picked by the day of the year and the hour. The manager remembers until when the schedule
// runs and makes a new one only once that has passed; the Android component does the phone's
// part (permission, channel, sending), the iOS one nothing.

#include <array>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"

class AndroidNotifications : public engine::Behaviour {
public:
    static constexpr const char* NotificationPermission = "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* NotificationChannelId = "default_channel";

    void RequestAuthorization();
    void RegisterNotificationChannel();
    void SendNotification(const std::string& title, const std::string& text,
                          engine::DateTime fireTime);
    // Every reminder the game scheduled before, repeating ones included.
    void CancelScheduledNotifications();

    KW_REFLECT(AndroidNotifications, Behaviour)
};

class iOSNotifications : public engine::Behaviour {
public:
    KW_REFLECT(iOSNotifications, Behaviour)
};

class NotificationsManager : public engine::Behaviour {
public:
    engine::Ref<AndroidNotifications> androidNotifications;
    engine::Ref<::iOSNotifications> iOSNotifications;

    static constexpr int ScheduleDays = 7;
    static constexpr int MorningHour = 11;
    static constexpr int EveningHour = 20;
    static constexpr int MorningMinute = 0;
    static constexpr int EveningMinute = 0;
    static constexpr const char* NotificationScheduleUntilKey = "notifications_schedule_until_v3";

    // Title and body joined by "|"; the title keeps the space in front of it.
    std::array<std::string, 10> notiDataBuilder{
        "🧠 Ready for a Brain Challenge? |Put your logic to the test with a tricky new puzzle!",
        "🤔 Can You Solve This? |A clever puzzle is waiting for you. Think outside the box!",
        "💡 Time to Think! |Challenge your brain and find the hidden solution!",
        "🎯 Your Next Puzzle Awaits! |Can you solve it before the answer tricks you?",
        "🔥 Brain Training Time! |Sharpen your mind with a tricky puzzle challenge!",
        "😈 Don't Get Tricked! |Look carefully and find the unexpected solution!",
        "🧩 Think Different! |A new brain teaser is ready to challenge you!",
        "🏆 Can You Beat This Puzzle? |Test your logic, creativity and problem-solving skills!",
        "👀 Look Closer! |The answer may be hiding right in front of you!",
        "⚡ Quick Brain Challenge! |Take a break and see how fast you can crack this puzzle!",
    };

    void Awake() override;
    void Start() override;

    void FindNotificationComponents();
    void StartNotificationSystem();
    engine::DateTime GetNotificationScheduleUntil();
    void InitializeAndroidNotifications();
    engine::DateTime ScheduleAndroidNotifications();
    void ScheduleAndroidNotification(engine::DateTime fireTime);
    int GetNotificationDataIndex(engine::DateTime fireTime) const;
    void SaveNotificationScheduleUntil(engine::DateTime scheduleUntil);
    void ResetNotificationSchedule();

    KW_REFLECT(NotificationsManager, Behaviour, androidNotifications, iOSNotifications,
               ResetNotificationSchedule)
};
