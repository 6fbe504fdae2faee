#pragma once
// The simulated local notifications: the channels and the schedule are kept for tests to read.
// The policy grants a permission asked for; by hand, the answer's text "deny" refuses it.

#include <map>
#include <set>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace engine {

class SimLocalNotifications : public LocalNotifications {
public:
    struct Scheduled {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
    };

    explicit SimLocalNotifications(Engine&) {}
    static SimLocalNotifications& Current();

    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission, const Object* owner,
                           std::function<void(bool)> done) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification,
                         const std::string& channelId) override;
    void CancelAllScheduled() override;

    const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    const std::map<std::string, NotificationChannel>& channels() const { return channels_; }
    void SetPermission(const std::string& permission, bool granted);
    // The next `count` sends fail with the message.
    void FailSends(int count, std::string message);

private:
    std::set<std::string> granted_;
    std::map<std::string, NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    int nextId_ = 1;
    int failures_ = 0;
    std::string failure_;
};

}  // namespace engine
