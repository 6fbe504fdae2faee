#pragma once
// The game's persistence over the preference store. Integers, floats and texts are stored as
// native entries; every other value as JSON text, with "$type" where a value's class differs from
// the declared one (the root never carries it). Nothing is durable until Save().

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Json.h"

class ISaver {
public:
    virtual ~ISaver() = default;

    // Flushes the store, also what other code set without flushing.
    virtual void Save() = 0;

    template <class T>
    void Save(const std::string& key, const T& o) {
        if constexpr (std::is_same_v<T, int>)
            SetInt(key, o);
        else if constexpr (std::is_same_v<T, float>)
            SetFloat(key, o);
        else if constexpr (std::is_same_v<T, std::string>)
            SetString(key, o);
        else
            SaveJson(key, o);
    }
    // A null text is stored as an empty text.
    void Save(const std::string& key, const char* text) { SetString(key, text ? text : ""); }

    enum class Kind { None, Int, Float, Text };

    // The value under the key, or the default when there is none. A value of another kind than
    // T is stored as (an int under a text key) is kept aside as KeepCorrupt does and gives the
    // default. A stored JSON text that does not read as T fails with the reader's error.
    template <class T>
    T Load(const std::string& key, T defaultValue) {
        constexpr Kind wanted = std::is_same_v<T, int>     ? Kind::Int
                                : std::is_same_v<T, float> ? Kind::Float
                                                           : Kind::Text;
        Kind held = KindOf(key);
        if (held == Kind::None) return defaultValue;
        if (held != wanted) {
            KeepCorrupt(key,
                        std::string("expected ") + Describe(wanted) + ", found " + Describe(held));
            return defaultValue;
        }
        if constexpr (std::is_same_v<T, int>)
            return GetInt(key, defaultValue);
        else if constexpr (std::is_same_v<T, float>)
            return GetFloat(key, defaultValue);
        else if constexpr (std::is_same_v<T, std::string>)
            return GetString(key, defaultValue);
        else
            return engine::FromJson<T>(GetString(key, ""));
    }

    // Load for readers that must never fail on saved state (start-up): a value that cannot be
    // read is logged, its text kept under the key with ".corrupt" appended, and the default used.
    template <class T>
    T LoadTolerant(const std::string& key, T defaultValue) {
        try {
            return Load<T>(key, defaultValue);
        } catch (const std::exception& e) {
            KeepCorrupt(key, e.what());
            return defaultValue;
        }
    }
    // Keeps the key's unreadable value aside under "<key>.corrupt", in the kind it has, with an
    // error line.
    void KeepCorrupt(const std::string& key, const std::string& why);

    virtual bool Has(const std::string& key) = 0;
    // The kind of value stored under the key (None when there is none).
    Kind KindAt(const std::string& key) { return KindOf(key); }
    virtual void Delete(const std::string& key) = 0;

protected:
    virtual Kind KindOf(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // SetString for a text written for the purpose (a saved table is large): a store that can
    // keep the text itself takes it over.
    virtual void TakeString(const std::string& key, std::string&& value) { SetString(key, value); }
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;

private:
    static const char* Describe(Kind kind);

    // The value's JSON written into the buffer this key's last save gave back: a saved table is
    // large, and a fresh buffer for each save cost an allocation and its page faults each time.
    template <class T>
    void SaveJson(const std::string& key, const T& o) {
        std::string& buffer = buffers_[key];
        engine::ToJsonInto(o, buffer);
        TakeString(key, std::move(buffer));
    }
    // By key: what TakeString left of the text last given under it (the store's previous text,
    // or the text itself when it was no change).
    std::map<std::string, std::string, std::less<>> buffers_;
};
