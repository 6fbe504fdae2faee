#pragma once
// The names of the messages on the event bus, each with its one payload type, and the game's way
// onto the bus. A name of the table is refused with any other payload type, at subscription and at
// broadcast alike.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/events/MessageBus.h"
#include "game/core/CurrencyType.h"

class Message {
public:
    static constexpr const char* LevelWin = "LevelWin";
    static constexpr const char* LevelLose = "LevelLose";
    static constexpr const char* PlayNextLevel = "PlayNextLevel";
    static constexpr const char* PlayLevel = "PlayLevel";
    static constexpr const char* PlayLevelById = "PlayLevelById";
    static constexpr const char* CleanLevel = "CleanLevel";
    static constexpr const char* StopCoolDown = "StopCoolDown";
    static constexpr const char* Replay = "Replay";
    static constexpr const char* Hint = "Hint";
    static constexpr const char* ShowHint = "ShowHint";
    static constexpr const char* ShowAnswer = "ShowAnswer";
    static constexpr const char* Skip = "Skip";
    static constexpr const char* ClickSelectLevel = "ClickSelectLevel";
    static constexpr const char* PercentageTimeRemain = "PercentageTimeRemain";
    static constexpr const char* ShowWrongIcon = "ShowWrongIcon";
    static constexpr const char* IncreaseProgression = "IncreaseProgression";
    static constexpr const char* SetNumberProgression = "SetNumberProgression";
    static constexpr const char* SetWinText = "SetWinText";
    static constexpr const char* SetLosingReason = "SetLosingReason";
    static constexpr const char* StopCurrentVoiceSound = "StopCurrentVoiceSound";
    static constexpr const char* SetQuoteTextThenShow = "SetQuoteTextThenShow";
    static constexpr const char* GetCurrentLevelIndex = "GetCurrentLevelIndex";
    static constexpr const char* UnlockLevelByAds = "UnlockLevelByAds";
    static constexpr const char* TimeUp = "TimeUp";
    static constexpr const char* ClaimedStars = "ClaimedStars";
    static constexpr const char* ReplayCompletedLevel = "ReplayCompletedLevel";
    static constexpr const char* Rate = "Rate";
    static constexpr const char* UnlockedAllLevelsByAds = "UnlockedAllLevelsByAds";
    static constexpr const char* WatchAdsToUseCurrencyPower = "WatchAdsToUseCurrencyPower";
    static constexpr const char* QuestCompleted = "QuestCompleted";
    static constexpr const char* DisableCounterText = "DisableCounterText";

    struct Entry {
        const char* name;
        std::type_index payload;  // typeid(void) for none
    };
    // The 31 messages in table order.
    static const std::vector<Entry>& All();
    // The payload type of a name of the table; nothing for another name.
    static const Entry* Find(std::string_view name);
};

// The bus as the game uses it: the names of Message checked against their payload type.
class Messenger {
public:
    using ListenerId = engine::MessageBus::ListenerId;

    static ListenerId AddListener(std::string_view name, std::function<void()> listener,
                                  const engine::Object* owner = nullptr) {
        Check(name, typeid(void));
        return engine::MessageBus::Current().AddListener(name, std::move(listener), owner);
    }
    template <class P>
    static ListenerId AddListener(std::string_view name, std::function<void(P)> listener,
                                  const engine::Object* owner = nullptr) {
        Check(name, typeid(engine::detail::PayloadType<P>));
        return engine::MessageBus::Current().AddListener<P>(name, std::move(listener), owner);
    }
    static bool RemoveListener(std::string_view name, ListenerId id) {
        return engine::MessageBus::Current().RemoveListener(name, id);
    }
    static void Broadcast(std::string_view name) {
        Check(name, typeid(void));
        engine::MessageBus::Current().Broadcast(name);
    }
    template <class P>
    static void Broadcast(std::string_view name, P&& payload) {
        Check(name, typeid(engine::detail::PayloadType<P>));
        engine::MessageBus::Current().Broadcast(name, std::forward<P>(payload));
    }

private:
    // Throws std::logic_error when a name of the table is used with another payload type.
    static void Check(std::string_view name, std::type_index payload);
};
