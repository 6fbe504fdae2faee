/*
 * Plays the Java side with maps of C++ functions keyed by class, method and field names. FindClass
 * hands out a light handle that looks its definition up again at each static access or
 * construction, so Define and Remove also affect handles already given out. Method calls and
 * constructions are journaled before the lookup, so one that ends in a Java-style exception still
 * leaves its record. Work for the phone's UI thread is posted to the engine and marked as foreign
 * while it runs.
 */
#include "engine/platform/SimJavaBridge.h"

#include <stdexcept>

#include "engine/platform/PhonePreferences.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SimNativeAds.h"
#include "engine/platform/SimulationCore.h"

namespace engine {

// Gives the journal's text for a value; an object shows as its class name. A new alternative in
// JavaValue needs its own overload here, or it may slip into another one by implicit conversion.
std::string ToString(const JavaValue& value) {
    struct V {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        // std::to_string writes six decimals, so 1.5 is journaled as "1.500000".
        std::string operator()(double d) const { return std::to_string(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const std::shared_ptr<JavaObject>& o) const {
            return o ? o->className() : "null";
        }
    };
    return std::visit(V{}, value);
}

// Goes through FindClass, so with the simulated bridge each call adds a journal entry and throws
// once the player class has been removed.
std::shared_ptr<JavaObject> JavaBridge::CurrentActivity() {
    auto player = FindClass(kPlayerClass);
    return JavaAs<std::shared_ptr<JavaObject>>(player->GetStatic("currentActivity"));
}

JavaBridge& JavaBridge::Current() {
    return Engine::Current().Get<PlatformServices>().bridge();
}

SimJavaBridge& SimJavaBridge::Current() {
    auto* sim = dynamic_cast<SimJavaBridge*>(&JavaBridge::Current());
    if (!sim) throw std::logic_error("the Java bridge installed is not the simulated one");
    return *sim;
}

// Turns the arguments into text at once, so later changes to an object cannot alter the journal.
// The thread is taken from ForeignThreadScope, which RunOnUiThread opens around its step.
void SimJavaBridge::RecordCall(const std::string& target, const std::string& method,
                               const JavaArgs& args) {
    std::vector<std::string> texts;
    for (const auto& a : args) texts.push_back(ToString(a));
    SimulationCore::Current().Record(
        "java", target + "." + method, std::move(texts),
        ForeignThreadScope::active() ? CallThread::PhoneUi : CallThread::Main);
}

void SimJavaBridge::Throw(const std::string& javaClass, const std::string& message) {
    throw JavaException(javaClass + ": " + message,
                        "\tat " + javaClass + "\n\tat org.knotwise.engine.GamePlayer.dispatch");
}

JavaValue SimJavaObject::Call(const std::string& method, const JavaArgs& args) {
    SimJavaBridge::RecordCall(className_, method, args);
    auto it = methods.find(method);
    if (it == methods.end())
        SimJavaBridge::Throw("java.lang.NoSuchMethodError", className_ + "." + method);
    return it->second(args);
}

// Unlike Call, reading a field leaves no journal entry.
JavaValue SimJavaObject::Get(const std::string& field) {
    auto it = fields.find(field);
    if (it == fields.end())
        SimJavaBridge::Throw("java.lang.NoSuchFieldError", className_ + "." + field);
    return it->second;
}

// The handle FindClass returns. It holds a plain reference to the bridge, so it must not outlive
// it.
class SimJavaClass : public JavaClass {
public:
    SimJavaClass(SimJavaBridge& bridge, std::string name)
        : bridge_(bridge), name_(std::move(name)) {}
    const std::string& name() const override { return name_; }

    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
        SimJavaBridge::RecordCall(name_, method, args);
        auto& def = Def();
        auto it = def.statics.find(method);
        if (it == def.statics.end())
            SimJavaBridge::Throw("java.lang.NoSuchMethodError", name_ + "." + method);
        return it->second(args);
    }
    JavaValue GetStatic(const std::string& field) override {
        auto& def = Def();
        auto it = def.staticFields.find(field);
        if (it == def.staticFields.end())
            SimJavaBridge::Throw("java.lang.NoSuchFieldError", name_ + "." + field);
        // A static field is a function run at each read, so it gives the value of that moment.
        return it->second();
    }
    std::shared_ptr<JavaObject> New(const JavaArgs& args) override {
        SimJavaBridge::RecordCall(name_, "<init>", args);
        auto& def = Def();
        // A class may be defined without a constructor function; its statics still work, but
        // creating an object throws.
        if (!def.construct) SimJavaBridge::Throw("java.lang.InstantiationException", name_);
        return def.construct(args);
    }

private:
    // Throws when the class was removed after the handle was given out. The reference points into
    // the bridge's map, so it is fetched anew for each use and not kept.
    SimJavaClassDef& Def() {
        auto it = bridge_.classes_.find(name_);
        if (it == bridge_.classes_.end())
            SimJavaBridge::Throw("java.lang.ClassNotFoundException", name_);
        return it->second;
    }
    SimJavaBridge& bridge_;
    std::string name_;
};

SimJavaBridge::SimJavaBridge(Engine& engine) : engine_(engine) {
    activity_ = std::make_shared<SimJavaObject>("org.knotwise.engine.GameActivity");
    SimJavaClassDef player;
    player.staticFields["currentActivity"] = [this] {
        // Converted to the base pointer, the type CurrentActivity asks JavaAs for.
        return JavaValue(std::shared_ptr<JavaObject>(activity_));
    };
    Define(kPlayerClass, std::move(player));

    // The game's preference class: one object reading the phone's shared preferences.
    auto prefs = std::make_shared<SimJavaObject>(kPreferenceClass);
    // The key is argument 1 and the fallback argument 2; argument 0 is not read. With fewer than
    // three arguments, at() throws std::out_of_range.
    prefs->methods["GetString"] = [](const JavaArgs& a) -> JavaValue {
        return PhonePreferences::Current().GetString(JavaAs<std::string>(a.at(1)),
                                                     JavaAs<std::string>(a.at(2)));
    };
    prefs->methods["GetInt"] = [](const JavaArgs& a) -> JavaValue {
        return PhonePreferences::Current().GetInt(JavaAs<std::string>(a.at(1)),
                                                  JavaAs<int>(a.at(2)));
    };
    SimJavaClassDef prefsClass;
    // The captured pointer keeps the one preference object alive, and each "instance" call returns
    // that same object.
    prefsClass.statics["instance"] = [prefs](const JavaArgs&) {
        return JavaValue(std::shared_ptr<JavaObject>(prefs));
    };
    Define(kPreferenceClass, std::move(prefsClass));
    DefineSimNativeAds(*this);
}

std::shared_ptr<JavaClass> SimJavaBridge::FindClass(const std::string& name) {
    SimulationCore::Current().Record("java", "FindClass", {name});
    if (!Has(name)) Throw("java.lang.ClassNotFoundException", name);
    return std::make_shared<SimJavaClass>(*this, name);
}

void SimJavaBridge::RunOnUiThread(const std::shared_ptr<JavaObject>& activity,
                                  std::function<void()> step) {
    // Checked before posting, so a null activity throws in the caller and the step is never
    // queued.
    if (!activity) Throw("java.lang.NullPointerException", "runOnUiThread on a null activity");
    RecordCall(activity->className(), "runOnUiThread", {});
    // The phone runs it soon, not inside this call.
    engine_.Post([step = std::move(step)] {
        ForeignThreadScope scope;
        step();
    });
}

}  // namespace engine
