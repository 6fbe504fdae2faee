#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/JsonMembers.h"
#include "engine/data/OrderedMap.h"
#include "game/core/Event.h"
#include "game/core/IDependency.h"
#include "game/core/ISaver.h"
#include "game/core/LevelRuntime.h"

// The game's model of its levels: the records by id, the play order, the levels unlocked for good
// and those unlocked for a while, the highest index reached, and the stars. The play order, time
// limits and flags come from the level-order text at every start; the rest is saved under
// "LevelRepo".
class LevelRepository : public IDependency<ISaver> {
public:
    static constexpr float MAX_HOURS_IMPERMANENT_LEVELS_EXISTS = 24.0f;

    LevelRepository();

    std::vector<std::string> levelIds;
    std::vector<std::string> unlockedLevelIdsPermanent;
    std::vector<std::string> unlockedLevelIdsImpermanent;

    // A level id newly added to one of the two unlock lists.
    Event<const std::string&> OnUnlockLevel;
    // An expired temporary unlock of all levels is about to be ended.
    Event<> OnLockedTemporaryLevelsIfExpired;
    // A temporary unlock of all levels has been applied.
    Event<> OnUnlockedAllLevelsTemporary;

    int MaxLevelIndex() const { return maxLevelIndex; }
    // Also unlocks for good every play index from 0 up to and including the value.
    void SetMaxLevelIndex(int value);
    int NumberLevelsUnlockedPermanent() const;
    int NumberOfLevels() const;

    // Reads the level-order lines "id,time,isSpecial,isHot" into the play order and the records
    // (stars already saved stay), then unlocks every index up to maxLevelIndex. Blank ids are
    // skipped. A malformed line throws engine::FormatException naming it; the lines before it
    // stay applied. The caller empties levelIds first.
    void Init(const std::vector<std::string>& lines);
    // Why the line (the index-th, from 0) would fail Init; nothing when it reads or is blank.
    static std::optional<std::string> WhyLineFails(size_t index, const std::string& line);

    bool Contains(const std::string& id) const;
    // Throws std::out_of_range for an id without a record.
    LevelRuntime& GetLevelById(const std::string& id);
    // Throws std::invalid_argument when the id already has a record.
    void AddLevel(const std::string& id, LevelRuntime record);
    void SetLevel(const std::string& id, LevelRuntime record);
    // The record at the play index clamped into the play order; throws std::out_of_range when
    // the play order is empty.
    LevelRuntime& GetLevelByIndex(int index);
    // The first play index of the id, or -1.
    int GetLevelIndexFromId(const std::string& id) const;

    void UnlockLevelPermanent(const std::string& id);
    void UnlockLevelByIndexPermanent(int index);
    void UnlockAllLevelsPermanent();
    bool IsUnlockedLevelPermanent(const std::string& id) const;
    // Only ids in neither unlock list are added.
    void UnlockLevelTemporary(const std::string& id);
    void UnlockLevelByIndexTemporary(int index);
    void UnlockAllLevelsTemporary();
    void LockTemporaryLevel(const std::string& id);
    void LockAllTemporaryLevels();
    bool IsUnlockLevelTemporary(const std::string& id) const;
    bool IsUnlockedLevel(const std::string& id) const;
    void SwitchImpermanentToPermanentLevel(const std::string& id);
    // Unlocks for good every index from 0 to maxLevelIndex.
    void UpdateLevel();

    // The temporary unlock of all levels, timed from the date saved under
    // "UnlockedAllLevelsImpermanentTime".
    bool IsUnlockingAllLevelsTemporary();
    // 24 hours or more have passed since the saved date. A date that cannot be read is kept
    // aside and counts as expired, so a damaged value cannot hold every level open for ever.
    bool IsExpireUnlockAllLevels();
    void LockAllTemporaryLevelsIfExpired();

    // Over the permanently unlocked ids that have a record.
    int GetNumberCompletedLevels() const;
    int GetTotalStars() const;

    void SetDependency(std::shared_ptr<ISaver> dependency) override;

    // The saved form, members in this order.
    static void DescribeJson(engine::JsonMembers<LevelRepository>& m);

private:
    // Clamped into the play order; -1 when it is empty.
    int ClampIndex(int index) const;
    // Unlocks for good every play index from 0 up to and including `index`.
    void UnlockUpTo(int index);
    ISaver& Saver() const;

    engine::OrderedMap<std::string, LevelRuntime> levels;
    int maxLevelIndex = 0;
    std::shared_ptr<ISaver> saver;
};
