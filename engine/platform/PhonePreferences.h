#pragma once
// The phone's own shared preferences, apart from the engine's preference store (which does not
// look there). Simulated inside the engine's store under a prefix of their own, so they are kept
// across runs.

#include <string>

#include "engine/core/Engine.h"

namespace engine {

class PhonePreferences : public EngineService {
public:
    explicit PhonePreferences(Engine&) {}
    static PhonePreferences& Current() { return Engine::Current().Get<PhonePreferences>(); }

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    int GetInt(const std::string& key, int defaultValue) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);

    static constexpr const char* kPrefix = "phone/";
};

}  // namespace engine
