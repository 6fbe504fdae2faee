// The game's reads of its saved values, through the saver: the input is one value (an int, a
// float or a text) put under every saved key, then each key is read the way the game reads it.
// Nothing may fail; a value that cannot be read is kept under "<key>.corrupt" exactly as it
// was, in its own kind.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/data/OrderedMap.h"
#include "engine/data/PreferenceStore.h"
#include "game/boot/GameTypes.h"
#include "game/core/CurrencyRepository.h"
#include "game/core/LevelRepository.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsSaver.h"
#include "game/core/SavedDate.h"
#include "game/dailyquest/IQuestProgression.h"
#include "game/services/LanguageNames.h"

namespace {

using Kind = engine::PreferenceStore::Kind;

// One fuzz input in decoded form. The member that matches kind carries the input and the others
// stay at their defaults, so the default object is an empty text, which is also what Decode
// returns for an input of no bytes.
struct Value {
    Kind kind = Kind::String;
    int number = 0;
    float real = 0;
    std::string text;
};

// First byte: the kind; then four bytes of an int or a float, or the text.
Value Decode(const uint8_t* data, size_t size) {
    Value v;
    if (size == 0) return v;
    // The remainder keeps the number in 0 to 2 whatever the byte is, so a first byte of 7 selects
    // kind 1.
    v.kind = static_cast<Kind>(data[0] % 3);
    ++data;
    --size;
    // Starts as zeros so that a short input still gives a defined number: the two bytes 05 01 read
    // as the int 261 on a little-endian machine.
    uint8_t bytes[4] = {};
    std::memcpy(bytes, data, size < 4 ? size : 4);
    // Copied byte by byte, since the input has no promised alignment. Any bit pattern can come
    // out, for a float also infinities and NaN.
    if (v.kind == Kind::Int) std::memcpy(&v.number, bytes, 4);
    if (v.kind == Kind::Float) std::memcpy(&v.real, bytes, 4);
    // The length is passed, so the text keeps zero bytes in its middle and is not cut to four
    // bytes.
    if (v.kind == Kind::String) v.text.assign(reinterpret_cast<const char*>(data), size);
    return v;
}

// Writes through the setter of the value's own kind, because Holds later compares the kind as well
// as the content.
void Put(engine::PreferenceStore& store, const std::string& key, const Value& v) {
    if (v.kind == Kind::Int) store.SetInt(key, v.number);
    if (v.kind == Kind::Float) store.SetFloat(key, v.real);
    if (v.kind == Kind::String) store.SetString(key, v.text);
}

// The kind is compared first, so the int 5 kept aside as the text "5" does not pass.
bool Holds(const engine::PreferenceStore& store, const std::string& key, const Value& v) {
    if (store.KindOf(key) != v.kind) return false;
    if (v.kind == Kind::Int) return store.GetInt(key) == v.number;
    if (v.kind == Kind::Float) {
        float f = store.GetFloat(key);
        // Comparing bits tells -0.0 from 0.0, which == would not. A NaN is unequal to itself, so
        // the second half accepts any NaN for any other.
        return std::memcmp(&f, &v.real, sizeof f) == 0 || (f != f && v.real != v.real);
    }
    return store.GetString(key) == v.text;
}

// Each saved key read as the game reads it at start and in play.
void ReadAll(PlayerPrefsSaver& saver, const std::shared_ptr<ISaver>& shared) {
    // The typed read runs only when the key yields a non-empty text.
    if (!saver.Load<std::string>(PlayerPrefsKey::LevelRepo, "").empty()) {
        auto levels = saver.LoadTolerant<LevelRepository>(PlayerPrefsKey::LevelRepo, {});
        // The same saver object that did the loading, held by shared pointer.
        levels.SetDependency(shared);
        levels.Init({"L1,60,false,false", "L2,90,true,true"});
        levels.UnlockAllLevelsTemporary();
        levels.LockAllTemporaryLevelsIfExpired();
        (void)levels.GetTotalStars();
        (void)levels.GetNumberCompletedLevels();
        // Sends the loaded index, however odd, back through the setter.
        levels.SetMaxLevelIndex(levels.MaxLevelIndex());
    }
    if (!saver.Load<std::string>(PlayerPrefsKey::CurrencyRepo, "").empty()) {
        auto wallet = saver.LoadTolerant<CurrencyRepository>(PlayerPrefsKey::CurrencyRepo, {});
        for (CurrencyType c : {CurrencyType::Coin, CurrencyType::Hint, CurrencyType::BoosterTimer})
            if (wallet.HasCurrency(c)) {
                // One added and two taken asks for one less than was loaded, so a balance of 0 is
                // asked to go below zero.
                wallet.AddAmount(c, 1);
                wallet.SubtractAmount(c, 2);
                (void)wallet.IsEnough(c, 1);
            }
    }
    using Progressions = std::vector<std::shared_ptr<IQuestProgression>>;
    // The loaded list may contain null entries, hence the test of p before the call.
    if (!saver.Load<std::string>(PlayerPrefsKey::DailyQuestProgress, "").empty())
        for (const auto& p :
             saver.LoadTolerant<Progressions>(PlayerPrefsKey::DailyQuestProgress, {}))
            if (p) (void)p->GetCurrentValue();
    if (!saver.Load<std::string>(PlayerPrefsKey::LogLevelStart, "").empty())
        (void)saver.LoadTolerant<engine::OrderedMap<int, std::string>>(
            PlayerPrefsKey::LogLevelStart, {});
    (void)LanguageNames::Parse(saver.Load<std::string>(PlayerPrefsKey::Language, ""), true);
    for (const char* key :
         {PlayerPrefsKey::ReceiveGiftTime, PlayerPrefsKey::LastFirstReceivedGiftTimeOfDay,
          PlayerPrefsKey::UnlockedAllLevelsImpermanentTime,
          PlayerPrefsKey::LastReceivedDailyGiftTime, PlayerPrefsKey::LastRejectRateTime,
          PlayerPrefsKey::DailyQuestProgressStartTime})
        (void)LoadSavedDate(saver, key, engine::DateTime(2024, 1, 1));
    for (const char* key :
         {PlayerPrefsKey::NumberOfWatchRewardToUnlockAllLevel,
          PlayerPrefsKey::NumberOfReceivedDailyGiftDays, PlayerPrefsKey::NumberOfOpenedLevelChests,
          PlayerPrefsKey::NumberOfOpenedStarChests})
        (void)saver.Load<int>(key, 0);
}

}  // namespace

// Each input gets its own store: the value goes under all the keys, ReadAll plays the game's
// reads, and then the copies set aside are compared with the value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzer calls this function many times in one process; a static local makes the
    // registration run once.
    static const bool ready = [] {
        fuzz::SilenceLog();
        RegisterGameTypes();
        return true;
    }();
    (void)ready;
    const Value value = Decode(data, size);
    std::shared_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    for (const char* key : PlayerPrefsKey::All) Put(*store, key, value);
    // The saver gets a raw pointer. The store is declared before it and is therefore destroyed
    // after it.
    auto saver = std::make_shared<PlayerPrefsSaver>(store.get());
    ReadAll(*saver, saver);
    for (const char* key : PlayerPrefsKey::All) {
        std::string aside = std::string(key) + ".corrupt";
        // No copy is no failure, since the value may have been readable under that key.
        if (store->HasKey(aside))
            fuzz::Check(Holds(*store, aside, value), "the value kept aside is the value saved");
    }
    return 0;
}
