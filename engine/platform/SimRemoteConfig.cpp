/*
 * Simulates a remote configuration as three tables of texts that values pass through in turn:
 * server, fetched, active. Fetch and Activate each send a request to the simulation core, and only
 * a completed answer copies one table into the next. Reads look at the active table alone, so a
 * server value is seen only after a fetch and then an activation have completed. The conversions
 * at the top turn a stored text into a boolean or an integer, and throw when it does not fit.
 */
#include "engine/platform/SimRemoteConfig.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/data/TextParse.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SimulationCore.h"

namespace engine {

namespace {
constexpr const char* kService = "remote-config";

std::string Lower(std::string text) {
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

// Compares the whole lower-cased word without trimming: "Yes" becomes "yes" and is true, while "2"
// is in neither list and throws. The error quotes the text as it was stored.
bool ConfigValue::BooleanValue() const {
    static constexpr std::array<const char*, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<const char*, 7> kFalse{"0", "false", "f", "no", "n", "off", ""};
    const std::string word = Lower(text_);
    for (const char* t : kTrue)
        if (word == t) return true;
    for (const char* f : kFalse)
        if (word == f) return false;
    throw RemoteValueError("\"" + text_ + "\" is not a boolean");
}

// A text that does not parse throws instead of falling back to zero, so a caller can tell a bad
// value from a real 0.
int64_t ConfigValue::LongValue() const {
    if (auto value = TryParseInt64(text_)) return *value;
    throw RemoteValueError("\"" + text_ + "\" is not an integer");
}

RemoteConfig& RemoteConfig::Current() {
    return Engine::Current().Get<PlatformServices>().remoteConfig();
}

// Gives access to the parts only the simulation has, such as the server table. It throws when
// another implementation is installed, so code relying on the simulation stops here.
SimRemoteConfig& SimRemoteConfig::Current() {
    auto* sim = dynamic_cast<SimRemoteConfig*>(&RemoteConfig::Current());
    if (!sim) throw std::logic_error("the remote configuration installed is not the simulated one");
    return *sim;
}

void SimRemoteConfig::Ask(const char* call, const Object* owner, Done done,
                          std::function<void()> onSuccess) {
    // Asked as a request that the automatic policy always answers with success; faults and
    // cancellations come from answers given by hand or by script.
    SimulationCore::Current().Request(
        kService, call, {}, owner, RequestKind::Always,
        [done = std::move(done), onSuccess = std::move(onSuccess)](const SimAnswer& a) {
            RemoteTaskOutcome outcome;
            switch (TaskEndOf(a)) {
                case SimTaskEnd::Faulted:
                    outcome.status = RemoteTaskOutcome::Status::Faulted;
                    outcome.error = a.text;
                    break;
                case SimTaskEnd::Canceled:
                    outcome.status = RemoteTaskOutcome::Status::Canceled;
                    break;
                case SimTaskEnd::Completed:
                    // Runs before the caller's callback, so a callback that reads values already
                    // sees the copied table. A faulted or cancelled task skips it and leaves the
                    // tables as they were.
                    onSuccess();
                    break;
            }
            if (done) done(outcome);
        });
}

void SimRemoteConfig::Fetch(const Object* owner, Done done) {
    // The server's values as they stand when the answer comes.
    Ask("FetchAsync", owner, std::move(done), [this] { fetched_ = server_; });
}

// Replaces the whole active table, so keys missing from the fetched copy disappear. With no
// completed fetch before it, the fetched table is empty and the activation leaves no active
// values.
void SimRemoteConfig::Activate(const Object* owner, Done done) {
    Ask("ActivateAsync", owner, std::move(done), [this] { active_ = fetched_; });
}

// Journaled but not requested, as the value is returned at once. An unknown key gives an empty
// text, not an error.
ConfigValue SimRemoteConfig::GetValue(const std::string& key) const {
    SimulationCore::Current().Record(kService, "GetValue", {key});
    auto it = active_.find(key);
    return ConfigValue(it == active_.end() ? std::string() : it->second);
}

}  // namespace engine
