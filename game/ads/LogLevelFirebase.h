#pragma once
// Level progress for the analytics service: events named by the level's order (play index + 1)
// in at least three digits. A level's start goes out once over the game's whole life, remembered
// under "LogLevelStart"; play, win, lose and time-up go out every time.

#include <map>
#include <string>

#include "engine/data/OrderedMap.h"

class LogLevelFirebase {
public:
    static constexpr const char* LogPlayLevelStr = "PLAY_LEVEL_";
    static constexpr const char* LogWinLevelStr = "WIN_LEVEL_";
    static constexpr const char* LogLoseLevelStr = "LOSE_LEVEL_";
    static constexpr const char* LogTimeUpStr = "HET_GIO_LEVEL_";

    // Reads the record of reported starts; an unreadable record is kept aside and started afresh.
    LogLevelFirebase();

    void LogLevelStart(int levelOrder);
    void LogLevelPlay(int levelOrder) { LogLevel(levelOrder, logLevelPlay, LogPlayLevelStr); }
    void LogLevelWin(int levelOrder) { LogLevel(levelOrder, logLevelWin, LogWinLevelStr); }
    void LogLevelLose(int levelOrder) { LogLevel(levelOrder, logLevelLose, LogLoseLevelStr); }
    void LogLevelTimeUp(int levelOrder) { LogLevel(levelOrder, logLevelTimeUp, LogTimeUpStr); }

    // Level orders whose start was reported, in the order they were added.
    const engine::OrderedMap<int, std::string>& startRecord() const { return logLevelStart; }

private:
    void LogLevel(int levelOrder, std::map<int, std::string>& cached, const char* prefix);
    void SaveLogLevelStart();

    engine::OrderedMap<int, std::string> logLevelStart;
    std::map<int, std::string> logLevelPlay, logLevelWin, logLevelLose, logLevelTimeUp;
    bool isDirty = false;
};
