#pragma once
// The bridge to the phone's Java classes: classes found by name, objects made from them, static
// and instance calls and fields, and steps run on the phone's interface thread. A Java failure
// arrives as JavaException with the Java message and stack.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class JavaObject;
using JavaValue = std::variant<std::monostate, bool, int, int64_t, double, std::string,
                               std::shared_ptr<JavaObject>>;
using JavaArgs = std::vector<JavaValue>;

// The text of a value for journals and logs.
std::string ToString(const JavaValue& value);

class JavaException : public std::runtime_error {
public:
    JavaException(const std::string& message, std::string stackTrace)
        : std::runtime_error(message), stackTrace_(std::move(stackTrace)) {}
    const std::string& stackTrace() const { return stackTrace_; }

private:
    std::string stackTrace_;
};

class JavaObject {
public:
    virtual ~JavaObject() = default;
    virtual const std::string& className() const = 0;
    virtual JavaValue Call(const std::string& method, const JavaArgs& args = {}) = 0;
    virtual JavaValue Get(const std::string& field) = 0;
};

class JavaClass {
public:
    virtual ~JavaClass() = default;
    virtual const std::string& name() const = 0;
    virtual JavaValue CallStatic(const std::string& method, const JavaArgs& args = {}) = 0;
    virtual JavaValue GetStatic(const std::string& field) = 0;
    virtual std::shared_ptr<JavaObject> New(const JavaArgs& args = {}) = 0;
};

class JavaBridge {
public:
    // The engine player's class; its static "currentActivity" is the game's activity.
    static constexpr const char* kPlayerClass = "org.knotwise.engine.GamePlayer";

    virtual ~JavaBridge() = default;
    static JavaBridge& Current();

    // Throws JavaException when the application has no such class.
    virtual std::shared_ptr<JavaClass> FindClass(const std::string& name) = 0;
    // Runs the step on the phone's interface thread, through the activity's "runOnUiThread".
    // The step must not touch the engine: changing engine state there fails.
    virtual void RunOnUiThread(const std::shared_ptr<JavaObject>& activity,
                               std::function<void()> step) = 0;

    // Reads the player's current activity (the class handle is let go after the read).
    std::shared_ptr<JavaObject> CurrentActivity();
};

// Reads a value of the expected kind; a value of another kind throws JavaException.
template <class T>
T JavaAs(const JavaValue& value) {
    if (auto* v = std::get_if<T>(&value)) return *v;
    throw JavaException("java.lang.ClassCastException: unexpected result kind", "");
}

}  // namespace engine
