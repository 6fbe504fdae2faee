/*
 * Forwards static calls to whatever store PreferenceStore::Current() returns at that moment, so
 * nothing is cached here. Setters and deletes change memory; Save commits them to the file.
 */
#pragma once
// The current preference store behind static calls, for game code that reads and writes its
// saved keys: Preferences::SetInt("NumberOfOpenedLevelChests", 3); Preferences::Save();

#include <string>
#include <string_view>

#include "engine/data/PreferenceStore.h"

namespace engine {

class Preferences {
public:
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    // A key that holds another kind gives the default too: after SetFloat("a", 2), GetInt("a", 7)
    // gives 7.
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }

private:
    // Looked up anew on every call; a kept reference could outlive the store when SetCurrent
    // replaces it.
    static PreferenceStore& Store() { return PreferenceStore::Current(); }
};

}  // namespace engine
