// The advertising manager's remote settings: fetched and activated once per run, then read key
// by key into the fields that pace the adverts and set the start's unlock count.

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/RemoteConfig.h"
#include "game/ads/ManagerAds.h"

namespace {

engine::ConfigValue Value(const char* key) {
    return engine::RemoteConfig::Current().GetValue(key);
}

// The service reads 64 bits; the fields keep the low 32.
int Int(const char* key) {
    return static_cast<int32_t>(static_cast<uint32_t>(Value(key).LongValue()));
}

bool Bool(const char* key) {
    return Value(key).BooleanValue();
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

void ManagerAds::InitRemoteConfig() {
    engine::Ref<ManagerAds> me(this);
    auto& remote = engine::RemoteConfig::Current();
    remote.Fetch(this, [me](const engine::RemoteTaskOutcome& fetched) {
        if (!me) return;
        if (!fetched.succeeded()) {
            engine::Log::Error("Remote Config fetch failed.");
            return;
        }
        engine::RemoteConfig::Current().Activate(me.get(), [me](const engine::RemoteTaskOutcome&) {
            if (me) me->ReadRemoteKeys();
        });
    });
}

void ManagerAds::ReadRemoteKeys() {
    try {
        timeShowAds = GetTimeShowAds();
        activeNative = GetActiveNative();
        GetRemoteValue();
        isMkt = IsMkt();
        indexShowNative = GetIndexShowNative();
        indexTypeShow = GetIndexTypeShow();
        numberLevelUnlock = GetNumberLevelUnlock();
        isShowPopupToUnlockLevel = GetIsShowPopupUnlockLevel();
        engine::Log::Debug("Remote Config activated.");
    } catch (const engine::RemoteValueError& e) {
        // The keys read so far keep their new values, the rest their previous ones.
        engine::Log::Warning(std::string("Remote Config reading stopped: ") + e.what());
    }
}

int ManagerAds::GetTimeShowAds() {
    const int seconds = Int("Time_Show_Ads");
    // No cool-down at all, or one that every request would fail: the usual half minute.
    return seconds <= 0 ? 30 : seconds;
}

bool ManagerAds::GetActiveNative() {
    engine::Log::Debug(std::string("activeNative --------------------") +
                       TrueFalse(Bool("activeNative")));
    return Bool("activeNative");
}

void ManagerAds::GetRemoteValue() {
    v1 = Bool("v1");
    v2 = Bool("v2");
    v3 = Bool("v3");
    ctaPos = Value("ctaPos").StringValue();
    setCloseButtonSize = Value("setCloseButtonSize").StringValue();
    SetControlParram();
}

void ManagerAds::SetControlParram() {
    if (auto* native = nativeInterIngame.get_or_null())
        native->SetControlParram(v1, v2, v3, ctaPos, setCloseButtonSize);
}

bool ManagerAds::IsMkt() {
    engine::Log::Debug(std::string("activeNative --------------------") +
                       TrueFalse(Bool("activeNative")));
    return Bool("isMkt");
}

int ManagerAds::GetIndexShowNative() {
    const int index = Int("indexShowNative");
    engine::Log::Debug("indexShowNative --------------------" + std::to_string(index));
    return index;
}

int ManagerAds::GetIndexTypeShow() {
    const int type = Int("indexTypeShow");
    engine::Log::Debug("indexTypeShow--------------------" + std::to_string(type));
    return type;
}

int ManagerAds::GetNumberLevelUnlock() {
    const int count = Int("numberLevelUnlock");
    return count == 0 ? 1 : count;
}

bool ManagerAds::GetIsShowPopupUnlockLevel() {
    return Bool("isShowPopupToUnlockLevel");
}
