/*
 * Gives each saved-state key one compile-time spelling and repeats the keys in an array for code
 * that walks them all. Nothing ties the two together: a new constant must also be added to the
 * array by hand, at its place in the declaration order. The text is what finds a saved value, so
 * changing one leaves values stored under the old text unread.
 */
#pragma once
// The names of the saved-state keys that the game's features share; each is its own name.

class PlayerPrefsKey {
public:
    // Static constexpr members are implicitly inline, so many sources can include this header
    // without a separate definition.
    static constexpr const char* LevelRepo = "LevelRepo";
    static constexpr const char* LogLevelStart = "LogLevelStart";
    static constexpr const char* CurrencyRepo = "CurrencyRepo";
    static constexpr const char* Language = "Language";
    static constexpr const char* ReceiveGiftTime = "ReceiveGiftTime";
    static constexpr const char* LastFirstReceivedGiftTimeOfDay = "LastFirstReceivedGiftTimeOfDay";
    static constexpr const char* FirstSession = "FirstSession";
    static constexpr const char* NumberOfWatchRewardToUnlockAllLevel =
        "NumberOfWatchRewardToUnlockAllLevel";
    // LevelRepository reads this as the start date of the 24-hour unlock of all levels. Its mere
    // presence means the unlock is on, and expiry deletes it, so write nothing but a date here: an
    // unreadable value counts as expired.
    static constexpr const char* UnlockedAllLevelsImpermanentTime =
        "UnlockedAllLevelsImpermanentTime";
    static constexpr const char* LastReceivedDailyGiftTime = "LastReceivedDailyGiftTime";
    static constexpr const char* NumberOfReceivedDailyGiftDays = "NumberOfReceivedDailyGiftDays";
    static constexpr const char* NumberOfOpenedLevelChests = "NumberOfOpenedLevelChests";
    static constexpr const char* NumberOfOpenedStarChests = "NumberOfOpenedStarChests";
    // The same text names a message on the event bus. The two do not clash, since this one is a
    // key for the saver.
    static constexpr const char* Rate = "Rate";
    static constexpr const char* LastRejectRateTime = "LastRejectRateTime";
    static constexpr const char* ChosenQuestsIndex = "ChosenQuestsIndex";
    static constexpr const char* DailyQuestProgress = "DailyQuestProgress";
    static constexpr const char* DailyQuestProgressStartTime = "DailyQuestProgressStartTime";
    static constexpr const char* IsClaimedAllQuests = "IsClaimedAllQuests";

    // In declaration order.
    static constexpr const char* All[] = {LevelRepo,
                                          LogLevelStart,
                                          CurrencyRepo,
                                          Language,
                                          ReceiveGiftTime,
                                          LastFirstReceivedGiftTimeOfDay,
                                          FirstSession,
                                          NumberOfWatchRewardToUnlockAllLevel,
                                          UnlockedAllLevelsImpermanentTime,
                                          LastReceivedDailyGiftTime,
                                          NumberOfReceivedDailyGiftDays,
                                          NumberOfOpenedLevelChests,
                                          NumberOfOpenedStarChests,
                                          Rate,
                                          LastRejectRateTime,
                                          ChosenQuestsIndex,
                                          DailyQuestProgress,
                                          DailyQuestProgressStartTime,
                                          IsClaimedAllQuests};
};
