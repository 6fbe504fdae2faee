#pragma once
// The simulated Java bridge: classes are defined in code (their statics, fields, constructor and
// the methods of their objects); every call is journaled with the thread it ran on. It comes with
// the engine player's class (its activity), the game's preference class over the simulated phone
// preferences, and whatever the simulated services add.

#include <map>

#include "engine/platform/JavaBridge.h"

namespace engine {

class SimJavaObject : public JavaObject, public std::enable_shared_from_this<SimJavaObject> {
public:
    using Method = std::function<JavaValue(const JavaArgs&)>;
    explicit SimJavaObject(std::string className) : className_(std::move(className)) {}

    const std::string& className() const override { return className_; }
    JavaValue Call(const std::string& method, const JavaArgs& args) override;
    JavaValue Get(const std::string& field) override;

    std::map<std::string, Method> methods;
    std::map<std::string, JavaValue> fields;

private:
    std::string className_;
};

struct SimJavaClassDef {
    std::map<std::string, SimJavaObject::Method> statics;
    std::map<std::string, std::function<JavaValue()>> staticFields;
    std::function<std::shared_ptr<SimJavaObject>(const JavaArgs&)> construct;
};

class SimJavaBridge : public JavaBridge {
public:
    static constexpr const char* kPreferenceClass = "com.murvelin.utility.PlayerPrefsNativeAndroid";

    explicit SimJavaBridge(Engine& engine);
    static SimJavaBridge& Current();

    std::shared_ptr<JavaClass> FindClass(const std::string& name) override;
    void RunOnUiThread(const std::shared_ptr<JavaObject>& activity,
                       std::function<void()> step) override;

    void Define(const std::string& name, SimJavaClassDef def) { classes_[name] = std::move(def); }
    // The application lacks the class from now on.
    void Remove(const std::string& name) { classes_.erase(name); }
    bool Has(const std::string& name) const { return classes_.count(name) > 0; }
    const std::shared_ptr<SimJavaObject>& activity() const { return activity_; }

    // Journals a call (on the thread it runs on).
    static void RecordCall(const std::string& target, const std::string& method,
                           const JavaArgs& args);
    [[noreturn]] static void Throw(const std::string& javaClass, const std::string& message);

private:
    friend class SimJavaClass;
    Engine& engine_;
    std::map<std::string, SimJavaClassDef> classes_;
    std::shared_ptr<SimJavaObject> activity_;
};

}  // namespace engine
