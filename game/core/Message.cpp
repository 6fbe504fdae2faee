/*
 * Holds the table of message names with their payload types and checks a payload type against it
 * at run time. Check finds the entry by name and throws when the types differ; void stands for a
 * message without payload.
 */
#include "game/core/Message.h"

#include <stdexcept>

#include "game/core/TypeName.h"

const std::vector<Message::Entry>& Message::All() {
    // Built on the first call and kept until the program ends, so the pointers that Find returns
    // into it stay valid.
    static const std::vector<Entry> table = {
        {LevelWin, typeid(void)},
        {LevelLose, typeid(void)},
        {PlayNextLevel, typeid(void)},
        {PlayLevel, typeid(int)},
        {PlayLevelById, typeid(std::string)},
        {CleanLevel, typeid(void)},
        {StopCoolDown, typeid(void)},
        {Replay, typeid(void)},
        {Hint, typeid(void)},
        {ShowHint, typeid(void)},
        {ShowAnswer, typeid(void)},
        {Skip, typeid(void)},
        {ClickSelectLevel, typeid(void)},
        {PercentageTimeRemain, typeid(float)},
        {ShowWrongIcon, typeid(void)},
        {IncreaseProgression, typeid(void)},
        {SetNumberProgression, typeid(int)},
        {SetWinText, typeid(std::string)},
        {SetLosingReason, typeid(std::string)},
        {StopCurrentVoiceSound, typeid(void)},
        {SetQuoteTextThenShow, typeid(std::string)},
        {GetCurrentLevelIndex, typeid(int)},
        {UnlockLevelByAds, typeid(std::string)},
        {TimeUp, typeid(void)},
        {ClaimedStars, typeid(int)},
        {ReplayCompletedLevel, typeid(void)},
        {Rate, typeid(void)},
        {UnlockedAllLevelsByAds, typeid(void)},
        {WatchAdsToUseCurrencyPower, typeid(CurrencyType)},
        {QuestCompleted, typeid(void)},
        {DisableCounterText, typeid(void)},
    };
    return table;
}

const Message::Entry* Message::Find(std::string_view name) {
    // Compares the whole name, case included, so "levelWin" does not find LevelWin.
    for (const auto& e : All())
        if (name == e.name) return &e;
    return nullptr;
}

void Messenger::Check(std::string_view name, std::type_index payload) {
    const Message::Entry* e = Message::Find(name);
    // A name outside the table passes, as there is no type to hold it to. PlayLevel with a float
    // goes on to the throw, because its entry says int.
    if (!e || e->payload == payload) return;
    auto describe = [](std::type_index t) {
        return t == typeid(void) ? std::string("no payload") : ShortTypeName(t);
    };
    throw std::logic_error("Message \"" + std::string(name) + "\" carries " + describe(e->payload) +
                           ", not " + describe(payload));
}
