/*
 * Keeps level records by id, beside a play order and two unlock lists that refer to the records by
 * id. Init fills the records and the play order from text, then unlocks up to the highest index.
 * The single unlock calls add an id that is not yet held and then raise an event, so listeners run
 * in the middle of these methods and may call back in. The timed unlock is judged from a date in
 * the saver, so SetDependency must come before the expiry methods.
 */
#include "game/core/LevelRepository.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/DateTime.h"
#include "engine/data/FormatException.h"
#include "engine/data/TextParse.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/SavedTimer.h"
#include "game/core/StringExtension.h"

namespace {

bool Has(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

[[noreturn]] void ThrowBadLine(size_t index, const std::string& line, const std::string& why) {
    throw engine::FormatException("Level order line " + std::to_string(index + 1) + " \"" + line +
                                  "\": " + why);
}

// One level-order line read into a record; nothing is applied before the whole line reads.
LevelRuntime ParseLine(size_t index, const std::string& line,
                       const std::vector<std::string>& fields) {
    // Fields after the fourth are ignored, so a line may carry more columns than are read here.
    if (fields.size() < 4) ThrowBadLine(index, line, "expected id,time,isSpecial,isHot");
    LevelRuntime r;
    // Kept as written: the trimming in Init only tests for a blank id, so spaces around an id
    // become part of the key.
    r.id = fields[0];
    auto time = engine::TryParseInt32(fields[1]);
    if (!time) ThrowBadLine(index, line, "the time \"" + fields[1] + "\" is not an integer");
    r.time = *time;
    auto special = engine::TryParseBool(fields[2]);
    if (!special) ThrowBadLine(index, line, "isSpecial \"" + fields[2] + "\" is not true or false");
    r.isSpecial = *special;
    auto hot = engine::TryParseBool(fields[3]);
    if (!hot) ThrowBadLine(index, line, "isHot \"" + fields[3] + "\" is not true or false");
    r.isHot = *hot;
    return r;
}

}  // namespace

LevelRepository::LevelRepository() {
    levelIds.reserve(10);
    unlockedLevelIdsPermanent.reserve(10);
    unlockedLevelIdsImpermanent.reserve(10);
}

void LevelRepository::SetMaxLevelIndex(int value) {
    // Stored before unlocking, so a listener of OnUnlockLevel already reads the new value. A lower
    // value than before locks nothing again.
    maxLevelIndex = value;
    UnlockUpTo(value);
}

// With index 2 and five levels, this visits play indexes 0, 1 and 2; a negative index visits none.
void LevelRepository::UnlockUpTo(int index) {
    // Indexes past the end clamp to the last level, which the loop has unlocked by then: stop
    // there, so a huge saved value costs nothing. Membership is read from a set made once, not
    // by a search of the list per level (that made a start-up and a win quadratic in the number
    // of levels); a listener that changes the list mid-walk has the set made again.
    std::unordered_set<std::string> held(unlockedLevelIdsPermanent.begin(),
                                         unlockedLevelIdsPermanent.end());
    size_t known = unlockedLevelIdsPermanent.size();
    for (int i = 0; i <= index && i < NumberOfLevels(); ++i) {
        if (unlockedLevelIdsPermanent.size() != known)
            held = {unlockedLevelIdsPermanent.begin(), unlockedLevelIdsPermanent.end()};
        // A copy, because a listener may change levelIds while the event still refers to the id.
        std::string id = levelIds[i];
        // The insert fails for an id already held, which also covers an id that stands twice in
        // the play order.
        if (!held.insert(id).second) continue;
        unlockedLevelIdsPermanent.push_back(id);
        // Noted before the event is raised, so the walk's own addition does not cause a rebuild of
        // the set, while a size changed by a listener does.
        known = unlockedLevelIdsPermanent.size();
        OnUnlockLevel.Invoke(id);
    }
}

int LevelRepository::NumberLevelsUnlockedPermanent() const {
    return static_cast<int>(unlockedLevelIdsPermanent.size());
}

int LevelRepository::NumberOfLevels() const {
    return static_cast<int>(levelIds.size());
}

void LevelRepository::Init(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> fields = engine::Split(lines[i], ',');
        // Reading fields[0] relies on Split giving at least one field, even for an empty line.
        if (engine::Trim(fields[0]).empty()) continue;
        LevelRuntime parsed = ParseLine(i, lines[i], fields);
        levelIds.push_back(parsed.id);
        // A new id gets a default record here, so the star carried over is 0 for a new level and
        // the saved one for a known level. An id on two lines enters the play order twice and
        // keeps the later line's data.
        LevelRuntime& record = levels[parsed.id];
        parsed.star = record.star;  // saved stars survive a new text
        record = parsed;
    }
    // Has to follow the loop: UnlockUpTo stops at the end of the play order, so an earlier call
    // would miss levels not yet read.
    UpdateLevel();
}

// Goes through the same split, blank test and ParseLine as Init, so the two agree on what is
// malformed. Keep them in step when either changes.
std::optional<std::string> LevelRepository::WhyLineFails(size_t index, const std::string& line) {
    std::vector<std::string> fields = engine::Split(line, ',');
    if (engine::Trim(fields[0]).empty()) return std::nullopt;
    try {
        ParseLine(index, line, fields);
    } catch (const engine::FormatException& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

bool LevelRepository::Contains(const std::string& id) const {
    return levels.Contains(id);
}

// The reference leads to the stored record, so what the caller writes through it changes the
// repository.
LevelRuntime& LevelRepository::GetLevelById(const std::string& id) {
    if (LevelRuntime* r = levels.Find(id)) return *r;
    throw std::out_of_range("The given key '" + id + "' was not present in the dictionary.");
}

// Only the record is stored. The play order and the unlock lists stay as they are, so a level
// added this way has no play index until its id is put into levelIds.
void LevelRepository::AddLevel(const std::string& id, LevelRuntime record) {
    if (!levels.Insert(id, std::move(record)))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + id);
}

void LevelRepository::SetLevel(const std::string& id, LevelRuntime record) {
    levels[id] = std::move(record);
}

int LevelRepository::ClampIndex(int index) const {
    // Has to come first: std::clamp needs a low bound that is not above the high one, and an empty
    // order would give 0 and -1. With five levels, -3 becomes 0 and 9 becomes 4.
    if (levelIds.empty()) return -1;
    return std::clamp(index, 0, NumberOfLevels() - 1);
}

LevelRuntime& LevelRepository::GetLevelByIndex(int index) {
    int i = ClampIndex(index);
    if (i < 0) throw std::out_of_range("Index was out of range: the play order is empty.");
    // An id in the play order that has no record also ends in std::out_of_range, thrown by
    // GetLevelById.
    return GetLevelById(levelIds[i]);
}

int LevelRepository::GetLevelIndexFromId(const std::string& id) const {
    auto it = std::find(levelIds.begin(), levelIds.end(), id);
    return it == levelIds.end() ? -1 : static_cast<int>(it - levelIds.begin());
}

// Does not look at the temporary list, so an id may stand in both;
// SwitchImpermanentToPermanentLevel is the call that moves it.
void LevelRepository::UnlockLevelPermanent(const std::string& id) {
    if (Has(unlockedLevelIdsPermanent, id)) return;
    unlockedLevelIdsPermanent.push_back(id);
    OnUnlockLevel.Invoke(id);
}

void LevelRepository::UnlockLevelByIndexPermanent(int index) {
    int i = ClampIndex(index);
    // Passes a copy, so the id stays valid if a listener changes levelIds during the event.
    if (i >= 0) UnlockLevelPermanent(std::string(levelIds[i]));
}

void LevelRepository::UnlockAllLevelsPermanent() {
    // By index: a listener may re-enter and change the lists while we walk.
    for (size_t i = 0; i < levelIds.size(); ++i) UnlockLevelPermanent(std::string(levelIds[i]));
}

bool LevelRepository::IsUnlockedLevelPermanent(const std::string& id) const {
    return Has(unlockedLevelIdsPermanent, id);
}

void LevelRepository::UnlockLevelTemporary(const std::string& id) {
    if (Has(unlockedLevelIdsPermanent, id) || Has(unlockedLevelIdsImpermanent, id)) return;
    unlockedLevelIdsImpermanent.push_back(id);
    OnUnlockLevel.Invoke(id);
}

void LevelRepository::UnlockLevelByIndexTemporary(int index) {
    int i = ClampIndex(index);
    if (i >= 0) UnlockLevelTemporary(std::string(levelIds[i]));
}

void LevelRepository::UnlockAllLevelsTemporary() {
    for (size_t i = 0; i < levelIds.size(); ++i) UnlockLevelTemporary(std::string(levelIds[i]));
    // Raised even when no id was newly added, for example when all were unlocked already.
    OnUnlockedAllLevelsTemporary.Invoke();
}

// Erasing one entry is enough, since UnlockLevelTemporary never adds an id twice. No event is
// raised.
void LevelRepository::LockTemporaryLevel(const std::string& id) {
    auto it = std::find(unlockedLevelIdsImpermanent.begin(), unlockedLevelIdsImpermanent.end(), id);
    if (it != unlockedLevelIdsImpermanent.end()) unlockedLevelIdsImpermanent.erase(it);
}

void LevelRepository::LockAllTemporaryLevels() {
    unlockedLevelIdsImpermanent.clear();
}

bool LevelRepository::IsUnlockLevelTemporary(const std::string& id) const {
    return Has(unlockedLevelIdsImpermanent, id);
}

bool LevelRepository::IsUnlockedLevel(const std::string& id) const {
    return IsUnlockedLevelPermanent(id) || IsUnlockLevelTemporary(id);
}

void LevelRepository::SwitchImpermanentToPermanentLevel(const std::string& id) {
    if (!IsUnlockLevelTemporary(id)) return;
    std::string kept = id;  // the caller's text may be the list entry we erase
    // Taken off the temporary list first, so listeners of the unlock event find the id only on the
    // permanent one. If it was permanent already, the temporary entry just goes and no event
    // follows.
    LockTemporaryLevel(kept);
    UnlockLevelPermanent(kept);
}

void LevelRepository::UpdateLevel() {
    UnlockUpTo(maxLevelIndex);
}

ISaver& LevelRepository::Saver() const {
    if (!saver)
        throw std::logic_error("LevelRepository has no saver: SetDependency was not called");
    return *saver;
}

// Tests only that the key exists, not its age: it stays true after 24 hours until
// LockAllTemporaryLevelsIfExpired deletes the key.
bool LevelRepository::IsUnlockingAllLevelsTemporary() {
    return Saver().Has(PlayerPrefsKey::UnlockedAllLevelsImpermanentTime);
}

bool LevelRepository::IsExpireUnlockAllLevels() {
    // A start that is no date of the past has run out: it must not keep the levels open.
    engine::DateTime now = engine::Clock::Now();
    // Tells a missing date from an unusable one, as both come back without a start: missing means
    // nothing to expire, unusable means expired.
    bool present = false;
    auto start = SavedTimer::LoadStart(Saver(), PlayerPrefsKey::UnlockedAllLevelsImpermanentTime,
                                       now, &present);
    if (!present) return false;
    if (!start) return true;
    // A start 23.5 hours ago is still running; one exactly 24 hours ago has expired.
    return (now - *start).TotalHours() >= MAX_HOURS_IMPERMANENT_LEVELS_EXISTS;
}

void LevelRepository::LockAllTemporaryLevelsIfExpired() {
    if (!IsExpireUnlockAllLevels()) return;
    // Raised before anything is cleared, so listeners can still see the temporary list and the
    // saved date. Deleting the date afterwards makes the next call return early.
    OnLockedTemporaryLevelsIfExpired.Invoke();
    LockAllTemporaryLevels();
    Saver().Delete(PlayerPrefsKey::UnlockedAllLevelsImpermanentTime);
    Saver().Save();
}

int LevelRepository::GetNumberCompletedLevels() const {
    int count = 0;
    for (const std::string& id : unlockedLevelIdsPermanent)
        if (const LevelRuntime* r = levels.Find(id); r && r->star > 0) ++count;
    return count;
}

int LevelRepository::GetTotalStars() const {
    // Wide, and capped at the largest int: damaged saved stars must not wrap the total.
    int64_t total = 0;
    // Negative stars are skipped. Two records with 2,000,000,000 stars add up to 4,000,000,000,
    // which is returned as 2,147,483,647.
    for (const std::string& id : unlockedLevelIdsPermanent)
        if (const LevelRuntime* r = levels.Find(id); r && r->star >= 0) total += r->star;
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

void LevelRepository::SetDependency(std::shared_ptr<ISaver> dependency) {
    saver = std::move(dependency);
}

// The saver is not among the members, so it has to be supplied through SetDependency and does not
// come from the saved data.
void LevelRepository::DescribeJson(engine::JsonMembers<LevelRepository>& m) {
    m.Field("levels", &LevelRepository::levels)
        .Field("maxLevelIndex", &LevelRepository::maxLevelIndex)
        .Field("levelIds", &LevelRepository::levelIds)
        .Field("unlockedLevelIdsPermanent", &LevelRepository::unlockedLevelIdsPermanent)
        .Field("unlockedLevelIdsImpermanent", &LevelRepository::unlockedLevelIdsImpermanent)
        .Property("MaxLevelIndex", &LevelRepository::MaxLevelIndex,
                  &LevelRepository::SetMaxLevelIndex)
        .ReadOnly("NumberLevelsUnlockedPermanent", &LevelRepository::NumberLevelsUnlockedPermanent)
        .ReadOnly("NumberOfLevels", &LevelRepository::NumberOfLevels);
}
