#include "game/core/PlayerPrefsSaver.h"

void ISaver::KeepCorrupt(const std::string& key, const std::string& why) {
    std::string text = GetString(key, "");
    engine::Log::Error("Saved value under \"" + key + "\" cannot be read (" + why +
                       "); kept under \"" + key + ".corrupt\", using the default");
    SetString(key + ".corrupt", text);
}

void PlayerPrefsSaver::Save() {
    store().Save();
}
bool PlayerPrefsSaver::Has(const std::string& key) {
    return store().HasKey(key);
}
void PlayerPrefsSaver::Delete(const std::string& key) {
    store().DeleteKey(key);
}
void PlayerPrefsSaver::SetInt(const std::string& key, int value) {
    store().SetInt(key, value);
}
void PlayerPrefsSaver::SetFloat(const std::string& key, float value) {
    store().SetFloat(key, value);
}
void PlayerPrefsSaver::SetString(const std::string& key, const std::string& value) {
    store().SetString(key, value);
}
int PlayerPrefsSaver::GetInt(const std::string& key, int defaultValue) {
    return store().GetInt(key, defaultValue);
}
float PlayerPrefsSaver::GetFloat(const std::string& key, float defaultValue) {
    return store().GetFloat(key, defaultValue);
}
std::string PlayerPrefsSaver::GetString(const std::string& key, const std::string& defaultValue) {
    return store().GetString(key, defaultValue);
}
