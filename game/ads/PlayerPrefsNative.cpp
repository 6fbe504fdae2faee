/*
 * Reads a string or an int from a Java object over the bridge. Both public readers go through one
 * template and differ only in the Java method name, the result type and how the value is shown in
 * the log. The static handles are passed to it by reference, so what one call finds serves the
 * next, until Reset drops them.
 */
#include "game/ads/PlayerPrefsNative.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessTables.h"
#include "engine/data/Format.h"
#include "engine/platform/JavaBridge.h"

namespace KV::Utils {

std::shared_ptr<engine::JavaObject> PlayerPrefsNative::_currentActivity;
std::shared_ptr<engine::JavaClass> PlayerPrefsNative::_apiClass;
std::shared_ptr<engine::JavaObject> PlayerPrefsNative::_apiInstance;

namespace {

// The shared steps of both readers: find what is missing, call, log; the default on any error.
template <class T, class Show>
T Read(const char* method, const std::string& key, T valueDefault,
       std::shared_ptr<engine::JavaObject>& activity, std::shared_ptr<engine::JavaClass>& apiClass,
       std::shared_ptr<engine::JavaObject>& apiInstance, Show show) {
    try {
        auto& bridge = engine::JavaBridge::Current();
        // The class is needed only to get the instance, so it is not looked up once the instance
        // is held. If the instance call throws, the class stays and the next read goes on from
        // there.
        if (!apiInstance) {
            if (!apiClass) apiClass = bridge.FindClass(PlayerPrefsNative::kClassName);
            apiInstance = engine::JavaAs<std::shared_ptr<engine::JavaObject>>(
                apiClass->CallStatic("instance"));
        }
        if (!activity) activity = bridge.CurrentActivity();
        if (activity && apiInstance) {
            T result = engine::JavaAs<T>(apiInstance->Call(method, {activity, key, valueDefault}));
            engine::Log::Debug("SharePref " + key + " : " + show(result));
            return result;
        }
        engine::Log::Debug("remainMemory nullllll");
        return valueDefault;
    } catch (const engine::JavaException& e) {
        // A Java exception has its own handler because it carries a stack trace; the general one
        // below logs an empty text in its place. Both fall through to the default at the end.
        engine::Log::Error(engine::Format("PlayerPrefsNative {0} is error: {1}\n{2}", method,
                                          e.what(), e.stackTrace()));
    } catch (const std::exception& e) {
        engine::Log::Error(
            engine::Format("PlayerPrefsNative {0} is error: {1}\n{2}", method, e.what(), ""));
    }
    return valueDefault;
}

}  // namespace

std::string PlayerPrefsNative::GetString(const std::string& key, const std::string& valueDefault) {
    return Read<std::string>("GetString", key, valueDefault, _currentActivity, _apiClass,
                             _apiInstance, [](const std::string& s) { return s; });
}

int PlayerPrefsNative::GetInt(const std::string& key, int valueDefault) {
    return Read<int>("GetInt", key, valueDefault, _currentActivity, _apiClass, _apiInstance,
                     [](int v) { return std::to_string(v); });
}

void PlayerPrefsNative::Reset() {
    _currentActivity.reset();
    _apiClass.reset();
    _apiInstance.reset();
}

}  // namespace KV::Utils

namespace {
// The constant exists for its initializer, which registers Reset while the program loads, without
// a call from the game.
const bool kPlayerPrefsNativeTable =
    engine::RegisterProcessTable([] { KV::Utils::PlayerPrefsNative::Reset(); });
}
