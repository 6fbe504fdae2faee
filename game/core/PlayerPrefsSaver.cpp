/*
 * Copies unreadable saved values aside and passes the saver's reads and writes on to the engine's
 * preference store. KeepCorrupt asks KindOf how a key is stored, then reads and rewrites the value
 * through the matching typed pair. The PlayerPrefsSaver methods all go through store() and keep no
 * copy of a value themselves.
 */
#include "game/core/PlayerPrefsSaver.h"

#include <utility>

// The entry under the key itself is left in place; only a copy is written. The aside key depends
// on nothing but the key, so "coins" goes to "coins.corrupt" every time, and a second failure
// writes to the same place.
void ISaver::KeepCorrupt(const std::string& key, const std::string& why) {
    engine::Log::Error("Saved value under \"" + key + "\" cannot be read (" + why +
                       "); kept under \"" + key + ".corrupt\", using the default");
    const std::string aside = key + ".corrupt";
    // The copy keeps the stored kind: an integer 7 is read with GetInt and put aside as an
    // integer, not turned into text.
    switch (KindOf(key)) {
        case Kind::Int:
            SetInt(aside, GetInt(key, 0));
            break;
        case Kind::Float:
            SetFloat(aside, GetFloat(key, 0.0f));
            break;
        case Kind::Text:
        // A key for which KindOf found nothing shares the text branch, so the aside key is written
        // in that case too.
        case Kind::None:
            SetString(aside, GetString(key, ""));
            break;
    }
}

const char* ISaver::Describe(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "an integer";
        case Kind::Float:
            return "a float";
        case Kind::Text:
            return "a text";
        case Kind::None:
            break;
    }
    return "nothing";
}

ISaver::Kind PlayerPrefsSaver::KindOf(const std::string& key) {
    // The store's answer may be empty, so it has to be tested before it is dereferenced below.
    auto kind = store().KindOf(key);
    if (!kind) return Kind::None;
    switch (*kind) {
        case engine::PreferenceStore::Kind::Int:
            return Kind::Int;
        case engine::PreferenceStore::Kind::Float:
            return Kind::Float;
        case engine::PreferenceStore::Kind::String:
            break;
    }
    return Kind::Text;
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
void PlayerPrefsSaver::TakeString(const std::string& key, std::string&& value) {
    // A named rvalue reference is itself an lvalue, so the move has to be repeated here to hand
    // the buffer on.
    store().TakeString(key, std::move(value));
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
