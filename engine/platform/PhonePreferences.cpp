/*
 * Forwards each read and write to the engine's preference store under a prefixed key, keeping no
 * state here.
 */
#include "engine/platform/PhonePreferences.h"

#include "engine/data/PreferenceStore.h"

namespace engine {

// The key "music" becomes "phone/music", apart from an engine preference named "music". Every
// method here must add the same prefix, or a value written by one would not be found by another.
bool PhonePreferences::HasKey(const std::string& key) const {
    return PreferenceStore::Current().HasKey(kPrefix + key);
}
std::string PhonePreferences::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
    return PreferenceStore::Current().GetString(kPrefix + key, defaultValue);
}
int PhonePreferences::GetInt(const std::string& key, int defaultValue) const {
    return PreferenceStore::Current().GetInt(kPrefix + key, defaultValue);
}
void PhonePreferences::SetString(const std::string& key, const std::string& value) {
    PreferenceStore::Current().SetString(kPrefix + key, value);
}
void PhonePreferences::SetInt(const std::string& key, int value) {
    PreferenceStore::Current().SetInt(kPrefix + key, value);
}
void PhonePreferences::DeleteKey(const std::string& key) {
    PreferenceStore::Current().DeleteKey(kPrefix + key);
}

}  // namespace engine
