#pragma once
// Reads the phone's own shared preferences (where the consent service keeps its texts) through
// the game's Java preference class. Nothing leaves it: every failure gives the default and a
// log line. The class, its object and the activity are found once and kept; a step that failed
// is tried again at the next call.

#include <memory>
#include <string>

namespace engine {
class JavaClass;
class JavaObject;
}  // namespace engine

namespace KV::Utils {

class PlayerPrefsNative {
public:
    static constexpr const char* kClassName = "com.murvelin.utility.PlayerPrefsNativeAndroid";

    static std::string GetString(const std::string& key, const std::string& valueDefault);
    static int GetInt(const std::string& key, int valueDefault);
    // Forgets what was found (a new engine in tests).
    static void Reset();

private:
    static std::shared_ptr<engine::JavaObject> _currentActivity;
    static std::shared_ptr<engine::JavaClass> _apiClass;
    static std::shared_ptr<engine::JavaObject> _apiInstance;
};

}  // namespace KV::Utils
