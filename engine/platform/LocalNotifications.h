#pragma once
// The phone's local notifications: channels to send on, notifications scheduled at a local time
// (optionally repeating), a cancel of every notification the game scheduled, and the
// permission to post them, asked of the player (the answer comes on a later frame).

#include <functional>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"

namespace engine {

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;  // the service's default
};

struct LocalNotification {
    std::string title, text;
    DateTime fireTime;  // local time
    std::string smallIcon, largeIcon;
    std::optional<TimeSpan> repeatInterval;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    static LocalNotifications& Current();

    virtual bool HasPermission(const std::string& permission) const = 0;
    // Asks the player; `done` gets whether it was granted.
    virtual void RequestPermission(const std::string& permission, const Object* owner,
                                   std::function<void(bool)> done) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules the notification and returns its id. Throws std::invalid_argument for a channel
    // never registered or a repeat interval that is not positive, std::runtime_error when the
    // service refuses it.
    virtual int SendNotification(const LocalNotification& notification,
                                 const std::string& channelId) = 0;
    // Cancels every notification scheduled and not yet shown, repeating ones included.
    virtual void CancelAllScheduled() = 0;
};

}  // namespace engine
