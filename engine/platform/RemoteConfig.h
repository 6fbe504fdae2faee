#pragma once
// The remote configuration service: fetch the server's values, activate what was fetched, and
// read a value by key. No defaults are registered: a key the active values lack reads as the
// empty text. Answers come on the main thread on a later frame, bound to the asking owner.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

// A value that cannot be read as asked (a boolean or integer of other text).
class RemoteValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value as the server holds it: its text, read by the service's rules.
class ConfigValue {
public:
    explicit ConfigValue(std::string text = {}) : text_(std::move(text)) {}
    // The text unchanged.
    const std::string& StringValue() const { return text_; }
    // Without regard to case, "1", "true", "t", "yes", "y", "on" are true and "0", "false", "f",
    // "no", "n", "off" and the empty text false; other text throws RemoteValueError.
    bool BooleanValue() const;
    // A decimal 64-bit integer in the invariant form; an empty or other text throws
    // RemoteValueError.
    int64_t LongValue() const;

private:
    std::string text_;
};

// How a fetch or an activation ended, as a task would.
struct RemoteTaskOutcome {
    enum class Status { Completed, Canceled, Faulted } status = Status::Completed;
    std::string error;  // when faulted
    bool succeeded() const { return status == Status::Completed; }
};

class RemoteConfig {
public:
    using Done = std::function<void(const RemoteTaskOutcome&)>;

    virtual ~RemoteConfig() = default;
    static RemoteConfig& Current();

    // Fetches with the service's own cache settings.
    virtual void Fetch(const Object* owner, Done done) = 0;
    // The fetched values become the active ones.
    virtual void Activate(const Object* owner, Done done) = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace engine
