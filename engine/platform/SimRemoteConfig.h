#pragma once
// The simulated remote configuration: the server is a table of texts (the game's settings give
// it at start). A fetch copies the table as it stands, an activation makes the copy active. By
// hand, a failed answer is a faulted task and the text "canceled" a cancelled one.

#include <map>

#include "engine/platform/RemoteConfig.h"

namespace engine {

class SimRemoteConfig : public RemoteConfig {
public:
    explicit SimRemoteConfig(Engine&) {}
    static SimRemoteConfig& Current();

    void Fetch(const Object* owner, Done done) override;
    void Activate(const Object* owner, Done done) override;
    ConfigValue GetValue(const std::string& key) const override;

    void SetServer(std::map<std::string, std::string> values) { server_ = std::move(values); }
    const std::map<std::string, std::string>& server() const { return server_; }

private:
    void Ask(const char* call, const Object* owner, Done done, std::function<void()> onSuccess);

    std::map<std::string, std::string> server_, fetched_, active_;
};

}  // namespace engine
