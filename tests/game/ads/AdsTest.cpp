/*
 * Checks how level events reach analytics and how the record of started levels survives a restart.
 * The fixture gives each test an empty in-memory store, and the logger under test reads and writes
 * its record there under LogLevelStart. A new logger object over the same store therefore stands
 * for the next run of the game, and the analytics journal shows what was sent.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"
#include "engine/platform/Analytics.h"
#include "game/ads/LogLevelFirebase.h"

namespace {

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
    }
    void TearDown() override {
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::InMemory());
    }
    std::vector<std::string> Events() { return engine::Analytics::Current().Names(); }
    engine::Engine engine;
};

}  // namespace

TEST_F(AdsTest, LevelStartIsReportedOnceEverAndTheRestEveryTime) {
    {
        LogLevelFirebase log;
        log.LogLevelStart(1);
        log.LogLevelPlay(1);
        log.LogLevelStart(1);
        log.LogLevelPlay(1);
        log.LogLevelStart(2);
        log.LogLevelLose(2);
        log.LogLevelLose(2);
        // The number is padded to three digits but not cut: 7 becomes 007 and 1000 stays whole.
        log.LogLevelWin(1000);
        log.LogLevelTimeUp(7);
    }
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"START_LEVEL_001", "PLAY_LEVEL_001", "PLAY_LEVEL_001",
                                        "START_LEVEL_002", "LOSE_LEVEL_002", "LOSE_LEVEL_002",
                                        "WIN_LEVEL_1000", "HET_GIO_LEVEL_007"}));
    EXPECT_EQ(engine::PreferenceStore::Current().GetString("LogLevelStart"),
              R"({"1":"START_LEVEL_001","2":"START_LEVEL_002"})");
    // The store is kept while the journal is emptied, so what follows comes from the second
    // logger, which must know level 2 from the record alone.
    engine::Analytics::Current().ClearJournal();
    LogLevelFirebase restarted;
    restarted.LogLevelStart(2);
    restarted.LogLevelStart(3);
    EXPECT_EQ(Events(), (std::vector<std::string>{"START_LEVEL_003"}));
}

TEST_F(AdsTest, UnreadableStartRecordIsKeptAsideAndStartedAfresh) {
    // Stored before the logger is made, because the constructor reads the record.
    engine::PreferenceStore::Current().SetString("LogLevelStart", "[oops");
    engine::LogCapture capture;
    LogLevelFirebase log;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "LogLevelStart"), 1);
    EXPECT_EQ(engine::PreferenceStore::Current().GetString("LogLevelStart.corrupt"), "[oops");
    log.LogLevelStart(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"START_LEVEL_001"}));
}
