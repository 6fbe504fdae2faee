/*
 * Keeps permissions, channels and scheduled notifications in memory, where callers can read them
 * back. A channel has to be registered before a notification is sent to it. Permission requests
 * are answered through SimulationCore, while sends succeed or throw within the call.
 */
#include "engine/platform/SimLocalNotifications.h"

#include <stdexcept>

#include "engine/data/DateFormat.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SimulationCore.h"

namespace engine {

namespace {
constexpr const char* kService = "notifications";
}

LocalNotifications& LocalNotifications::Current() {
    return Engine::Current().Get<PlatformServices>().notifications();
}

SimLocalNotifications& SimLocalNotifications::Current() {
    auto* sim = dynamic_cast<SimLocalNotifications*>(&LocalNotifications::Current());
    if (!sim)
        throw std::logic_error("the local notification service installed is not the simulated one");
    return *sim;
}

bool SimLocalNotifications::HasPermission(const std::string& permission) const {
    return granted_.count(permission) > 0;
}

void SimLocalNotifications::SetPermission(const std::string& permission, bool granted) {
    if (granted)
        granted_.insert(permission);
    else
        granted_.erase(permission);
}

void SimLocalNotifications::RequestPermission(const std::string& permission, const Object* owner,
                                              std::function<void(bool)> done) {
    SimulationCore::Current().Request(
        kService, "RequestPermission", {permission}, owner, RequestKind::Always,
        [this, permission, done = std::move(done)](const SimAnswer& a) {
            // A failed answer counts as a refusal, and a refusal also withdraws an earlier grant.
            // The result is stored before done runs, so HasPermission agrees with it there.
            const bool granted = a.ok && a.text != "deny";
            SetPermission(permission, granted);
            if (done) done(granted);
        });
}

void SimLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    SimulationCore::Current().Record(
        kService, "RegisterChannel",
        {channel.id, channel.name, channel.description, std::to_string(channel.importance)});
    // Registering the same id again replaces the channel.
    channels_[channel.id] = channel;
}

// Journals first, so refused sends are recorded too. The arguments are checked before the forced
// failures, so an invalid send does not use one up.
int SimLocalNotifications::SendNotification(const LocalNotification& notification,
                                            const std::string& channelId) {
    SimulationCore::Current().Record(
        kService, "SendNotification",
        {channelId, notification.title, notification.text, FormatInvariant(notification.fireTime)});
    if (!channels_.count(channelId))
        throw std::invalid_argument("no notification channel \"" + channelId + "\"");
    // A missing interval passes; zero or negative ticks do not.
    if (notification.repeatInterval && notification.repeatInterval->ticks <= 0)
        throw std::invalid_argument("a repeat interval must be positive");
    // After FailSends(2, ...), two valid sends throw and the third is scheduled.
    if (failures_ > 0) {
        --failures_;
        throw std::runtime_error(failure_);
    }
    // Failed sends take no id: the first success gets 1, the next 2. Cancelling does not restart
    // the numbering.
    scheduled_.push_back({nextId_, channelId, notification});
    return nextId_++;
}

void SimLocalNotifications::CancelAllScheduled() {
    SimulationCore::Current().Record(kService, "CancelAllScheduled");
    scheduled_.clear();
}

// Replaces any failures still pending instead of adding to them; a count of zero ends them.
void SimLocalNotifications::FailSends(int count, std::string message) {
    failures_ = count;
    failure_ = std::move(message);
}

}  // namespace engine
