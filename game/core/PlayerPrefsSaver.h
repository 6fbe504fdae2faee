/*
 * Declares a saver whose typed reads and writes end in a preference store, chosen on each call by
 * store(). The typed accessors are protected, so through this class callers use the public
 * members, and those reach the accessors as overrides.
 */
#pragma once

#include "engine/data/PreferenceStore.h"
#include "game/core/ISaver.h"

// The saver over the engine's preference store (the current one unless given).
class PlayerPrefsSaver : public ISaver {
public:
    PlayerPrefsSaver() = default;
    explicit PlayerPrefsSaver(engine::PreferenceStore* store) : store_(store) {}

    // Declaring this override hides every other Save inherited from ISaver; the using-declaration
    // after it makes those overloads callable here again.
    void Save() override;
    using ISaver::Save;
    bool Has(const std::string& key) override;
    void Delete(const std::string& key) override;

protected:
    Kind KindOf(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void TakeString(const std::string& key, std::string&& value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;

private:
    // Current() is asked on each call, so a saver built without a store follows a change of the
    // current one.
    engine::PreferenceStore& store() {
        return store_ ? *store_ : engine::PreferenceStore::Current();
    }
    // Not owned: a store passed in must outlive the saver.
    engine::PreferenceStore* store_ = nullptr;
};
