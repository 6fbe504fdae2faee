/*
 * Keeps a week of local reminders queued with the phone. The manager finds its components on
 * waking, then on start weighs the stored end time against the clock and either leaves the
 * schedule alone or rebuilds it. A rebuild asks for permission, registers the channel, cancels the
 * old reminders, sends the new ones and last stores the fire time of the latest, which the next
 * start reads back. The Android component logs errors from permission, channel and sending itself,
 * so a failure there does not stop the steps after it.
 */
#include "game/ads/Notifications.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/DateFormat.h"
#include "engine/data/Format.h"
#include "engine/data/PreferenceStore.h"
#include "engine/platform/LocalNotifications.h"

// ---- the phone's part ----

void AndroidNotifications::RequestAuthorization() {
    // Asking may fail without harm to the rest: the error ends here as a warning and the manager
    // goes on to the channel and the schedule.
    try {
        auto& service = engine::LocalNotifications::Current();
        // Not awaited: the reminders are scheduled at once and show once it is granted.
        if (!service.HasPermission(NotificationPermission))
            service.RequestPermission(NotificationPermission, this, nullptr);
    } catch (const std::exception& e) {
        engine::Log::Warning(
            std::string("AndroidNotifications: Failed to request notification permission. ") +
            e.what());
    }
}

void AndroidNotifications::RegisterNotificationChannel() {
    try {
        // Has to run before the first send, because SendNotification addresses its reminders to
        // this channel id.
        engine::LocalNotifications::Current().RegisterChannel(
            {NotificationChannelId, "Default Channel", "Full Lives", 3});
    } catch (const std::exception& e) {
        engine::Log::Warning(
            std::string("AndroidNotifications: Failed to register notification channel. ") +
            e.what());
    }
}

void AndroidNotifications::SendNotification(const std::string& title, const std::string& text,
                                            engine::DateTime fireTime) {
    engine::LocalNotification notification;
    notification.title = title;
    notification.text = text;
    notification.fireTime = fireTime;
    notification.largeIcon = "icon_0";
    notification.smallIcon = "icon_1";
    // The interval matches the manager's ScheduleDays, so the slots of one week continue into the
    // next without a gap or an overlap, even if the game is not opened again.
    notification.repeatInterval = engine::TimeSpan::FromDays(7);
    try {
        engine::LocalNotifications::Current().SendNotification(notification, NotificationChannelId);
    } catch (const std::exception& e) {
        engine::Log::Warning(
            std::string("AndroidNotifications: Failed to schedule notification. ") + e.what());
    }
}

void AndroidNotifications::CancelScheduledNotifications() {
    // Not caught here: an error goes up to InitializeAndroidNotifications, which then neither
    // schedules nor stores an end time. A new week is thus not laid over reminders that could not
    // be cancelled.
    engine::LocalNotifications::Current().CancelAllScheduled();
}

// ---- the manager ----

void NotificationsManager::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // Done in Awake so that the references are filled by the time Start builds the schedule.
    FindNotificationComponents();
}

void NotificationsManager::Start() {
    StartNotificationSystem();
}

void NotificationsManager::FindNotificationComponents() {
    // A reference set beforehand wins; only an empty one is looked up, on this same game object.
    // It may stay empty, which InitializeAndroidNotifications checks for.
    if (!androidNotifications)
        if (auto* found = gameObject()->GetComponent<AndroidNotifications>())
            androidNotifications = found;
    if (!iOSNotifications)
        if (auto* found = gameObject()->GetComponent<::iOSNotifications>())
            iOSNotifications = found;
}

void NotificationsManager::StartNotificationSystem() {
    // A fresh schedule ends at 20:00 on the seventh day, today counted as the first. Made on
    // Monday at 12:00 it ends on Sunday at 20:00, 6 days and 8 hours ahead, so it passes the check
    // below until that last reminder is due.
    const engine::DateTime now = engine::Clock::Now();
    const engine::DateTime until = GetNotificationScheduleUntil();
    // A schedule never runs longer than a week: a time further ahead comes from a clock that
    // was set back, and would hold back new reminders for as long.
    if (until > now && until <= now + engine::TimeSpan::FromDays(ScheduleDays)) {
        engine::Log::Debug(engine::Format(
            "NotificationsManager: Existing schedule is valid until {0:yyyy-MM-dd HH:mm}", until));
        return;
    }
    engine::Log::Debug("NotificationsManager: Creating new notification schedule.");
    InitializeAndroidNotifications();
}

engine::DateTime NotificationsManager::GetNotificationScheduleUntil() {
    const std::string text =
        engine::PreferenceStore::Current().GetString(NotificationScheduleUntilKey, "");
    if (!text.empty()) {
        // The round-trip form is what SaveNotificationScheduleUntil writes; the looser parser is a
        // second try for text in another form.
        if (auto exact = engine::TryParseRoundTripDate(text)) return *exact;
        if (auto general = engine::TryParseInvariantDate(text)) return *general;
    }
    // The earliest date stands for "no schedule": it is not after the present, so a missing or
    // unreadable entry leads to a new one.
    return engine::DateTime::MinValue();
}

void NotificationsManager::InitializeAndroidNotifications() {
    auto* android = androidNotifications.get_or_null();
    if (!android) {
        engine::Log::Warning("NotificationsManager: AndroidNotifications is missing.");
        return;
    }
    try {
        android->RequestAuthorization();
        android->RegisterNotificationChannel();
        // Each reminder repeats weekly: the old week goes before the new one is laid down.
        android->CancelScheduledNotifications();
        const engine::DateTime scheduleUntil = ScheduleAndroidNotifications();
        // Stored only after the scheduling has returned: an exception before this point leaves the
        // old end time, and the next start tries again. A result that is not ahead of the clock
        // means nothing was scheduled, and is not stored.
        if (scheduleUntil > engine::Clock::Now()) SaveNotificationScheduleUntil(scheduleUntil);
        engine::Log::Debug(engine::Format(
            "NotificationsManager: Android notifications scheduled until {0:yyyy-MM-dd HH:mm}",
            scheduleUntil));
    } catch (const std::exception& e) {
        engine::Log::Error(
            engine::Format("NotificationsManager: Android initialization failed.\n{0}", e.what()));
    }
}

engine::DateTime NotificationsManager::ScheduleAndroidNotifications() {
    const engine::DateTime now = engine::Clock::Now();
    if (!androidNotifications) return now;
    engine::DateTime latest = now;
    for (int day = 0; day < ScheduleDays; ++day) {
        const engine::DateTime date = now.Date().AddDays(day);
        for (const auto& [hour, minute] :
             {std::pair{MorningHour, MorningMinute}, std::pair{EveningHour, EveningMinute}}) {
            const engine::DateTime fireTime =
                engine::DateTime(date.Year(), date.Month(), date.Day(), hour, minute, 0);
            // Slots of today that are already past, or due at this very moment, are left out.
            // Started at 12:00, the loop drops today's 11:00 and schedules 13 of the 14 slots.
            if (fireTime <= now) continue;
            ScheduleAndroidNotification(fireTime);
            if (fireTime > latest) latest = fireTime;
        }
    }
    return latest;
}

void NotificationsManager::ScheduleAndroidNotification(engine::DateTime fireTime) {
    const int index = GetNotificationDataIndex(fireTime);
    const std::string& data = notiDataBuilder[index];
    const auto bar = data.find('|');
    // An entry without a separator has no title to show, so this one slot is skipped and the loop
    // in the caller goes on.
    if (bar == std::string::npos) {
        engine::Log::Warning(
            engine::Format("NotificationsManager: Invalid notification data at index {0}", index));
        return;
    }
    const std::string title = data.substr(0, bar);
    // A text split at every "|": the body is the part after the first.
    const std::string body = data.substr(bar + 1, data.find('|', bar + 1) - bar - 1);
    androidNotifications->SendNotification(title, body, fireTime);
    engine::Log::Debug(engine::Format(
        "NotificationsManager: Android scheduled -> {0:yyyy-MM-dd HH:mm} | {1}", fireTime, title));
}

int NotificationsManager::GetNotificationDataIndex(engine::DateTime fireTime) const {
    const int count = static_cast<int>(notiDataBuilder.size());
    // Keeps the remainder below from dividing by zero should the table be made empty.
    if (count == 0) return 0;
    // Each day takes two neighbouring texts. Day 45 gives 90 % 10 = 0 in the morning and 91 % 10 =
    // 1 in the evening, day 46 gives 2 and 3, so the ten texts last five days before they come
    // round again.
    return (fireTime.DayOfYear() * 2 + (fireTime.Hour() != MorningHour ? 1 : 0)) % count;
}

void NotificationsManager::SaveNotificationScheduleUntil(engine::DateTime scheduleUntil) {
    auto& store = engine::PreferenceStore::Current();
    store.SetString(NotificationScheduleUntilKey, engine::FormatRoundTrip(scheduleUntil));
    store.Save();
}

void NotificationsManager::ResetNotificationSchedule() {
    auto& store = engine::PreferenceStore::Current();
    // Only the end time is forgotten. Reminders already queued stay with the phone until the next
    // StartNotificationSystem finds no end time, cancels them and schedules anew.
    store.DeleteKey(NotificationScheduleUntilKey);
    store.Save();
    engine::Log::Debug("NotificationsManager: Notification schedule reset.");
}
