/*
 * Follows a level table from raw text lines through duplicate cleaning, Init, permanent and
 * temporary unlocks and the 24-hour expiry, down to its saved JSON and back. The fixture joins a
 * repository to a saver over an in-memory preference store, so a test can look at the same state
 * from three sides: the repository's lists, the saver's keys and the store's commit count. Tests
 * that check notices call Listen after Init, so what Init itself unlocks is not in their expected
 * list. The time tests pin the engine clock and place the unlock start in the store by hand,
 * because expiry is worked out from those two values.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/data/DateFormat.h"
#include "engine/data/FormatException.h"
#include "engine/data/Json.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/TextParse.h"
#include "game/core/LevelDataVerifier.h"
#include "game/core/LevelRepository.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsSaver.h"

namespace {

using engine::LogLevel;

std::vector<std::string> Lines(std::string_view text) {
    return engine::Split(text, '\n');
}

// Level ids L0, L1, ... with the given count.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back("L" + std::to_string(i) + ",60,false,false");
    return lines;
}

// Gives a test its own store, saver and repository. The repository takes the saver in SetUp,
// before the test body runs; a repository that a test builds itself has none until SetDependency
// is called on it.
class LevelRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { repo.SetDependency(saver); }

    // Records every notice of the repository as text.
    void Listen() {
        repo.OnUnlockLevel.Add(
            [this](const std::string& id) { notices.push_back("unlock " + id); });
        repo.OnUnlockedAllLevelsTemporary.Add([this] { notices.push_back("all temporary"); });
        repo.OnLockedTemporaryLevelsIfExpired.Add([this] {
            // The count is read inside the notice, so the recorded text shows whether the
            // temporary list is still filled at that moment. The expiry test relies on this: it
            // expects "expired with 2", then an empty list once the call has returned.
            notices.push_back("expired with " +
                              std::to_string(repo.unlockedLevelIdsImpermanent.size()));
        });
    }

    // Must be declared before the saver: the saver's initializer takes store.get(), and members
    // are built in order of declaration and destroyed in reverse.
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    std::shared_ptr<PlayerPrefsSaver> saver = std::make_shared<PlayerPrefsSaver>(store.get());
    LevelRepository repo;
    std::vector<std::string> notices;
    engine::LogCapture log;
};

}  // namespace

// The duplicate's line is emptied rather than erased, so the vector keeps its length and the lines
// after it keep their positions. Init then skips the emptied line because its id is blank. The
// first "a" wins: its time stays 60, not the 30 of the later line.
TEST_F(LevelRepositoryTest, VerifierBlanksLaterDuplicatesAndInitReadsTheRest) {
    auto lines = Lines("a,60,false,true\nb,45,TRUE,False\na,30,false,false");
    LevelDataVerifier::VerifyAndCleanLevelsData(lines);

    EXPECT_EQ(lines, (std::vector<std::string>{"a,60,false,true", "b,45,TRUE,False", ""}));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.lines()[0].text, "=>Level with id: <color=red>\"a\"</color> already exists.");
    // The position in this text counts from zero: the second "a" is the third line and is reported
    // as 2. The errors of Init count from one instead.
    EXPECT_TRUE(
        log.Contains("=>Remove level with id: <color=green>\"a\"</color> at line "
                     "<color=red>2</color>."));

    repo.Init(lines);
    EXPECT_EQ(repo.levelIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(repo.GetLevelById("a"), (LevelRuntime{"a", 60, 0, false, true}));
    // The flags were written TRUE and False, so they are read without regard to case.
    EXPECT_EQ(repo.GetLevelById("b"), (LevelRuntime{"b", 45, 0, true, false}));
    // A new table unlocks its first level.
    EXPECT_EQ(repo.unlockedLevelIdsPermanent, (std::vector<std::string>{"a"}));
}

// Two lines here share the id of a single space and two more are empty, yet none of them counts as
// a duplicate. Blank ids must be passed over before the comparison, or text with several empty
// lines would bring warnings.
TEST_F(LevelRepositoryTest, VerifierReportsACleanTextAndIgnoresBlankIds) {
    auto lines = Lines("a,1,false,false\n ,1,false,false\n\n ,2,true,true\n");
    LevelDataVerifier::VerifyAndCleanLevelsData(lines);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(log.Contains("<b><color=green>-->There is no duplicated levels<--</color></b>"));
}

TEST_F(LevelRepositoryTest, InitKeepsIdsAsWrittenAndSkipsBlankIds) {
    // A CR stays on the last field and reads as white space; an id is not trimmed; a blank id
    // skips its line whatever else it holds; the empty line after a final line feed is skipped.
    repo.Init(Lines("c ,10,false,true\r\n \t,x,y\nd,+7 , true ,FALSE\r\n"));
    // The middle line would fail on its fields, with "x" as a time and one field too few, so the
    // blank id has to be checked before anything else is parsed. The time "+7 " reads as 7: a plus
    // sign and white space around a number are accepted.
    EXPECT_EQ(repo.levelIds, (std::vector<std::string>{"c ", "d"}));
    EXPECT_TRUE(repo.GetLevelById("c ").isHot);
    EXPECT_EQ(repo.GetLevelById("d"), (LevelRuntime{"d", 7, 0, true, false}));
    // Lookup compares the whole id, so "c" does not find the record stored under "c " with its
    // space.
    EXPECT_FALSE(repo.Contains("c"));
}

// Init works line by line and does not roll back: when the second line throws, the record and the
// play order entry of "ok" are already in place, while "after" is never reached. The bad line
// itself leaves nothing behind.
TEST_F(LevelRepositoryTest, MalformedLineFailsNamingItAfterTheLinesBeforeIt) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    // The cases cover too few fields, a time with a letter in it, a time too large for a 32-bit
    // int, a flag word other than true or false, and an empty flag. An empty last field still
    // counts as a field, so its error is about isHot and not about the number of fields.
    const Case cases[] = {
        {"bad,60,false", "expected id,time,isSpecial,isHot"},
        {"bad", "expected id,time,isSpecial,isHot"},
        {"bad,6o,false,false", "the time \"6o\" is not an integer"},
        {"bad,99999999999,false,false", "is not an integer"},
        {"bad,60,yes,false", "isSpecial \"yes\""},
        {"bad,60,false,", "isHot \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh repository for each case, since the "ok" line would otherwise be left over from
        // the case before.
        LevelRepository r;
        std::vector<std::string> lines = {"ok,30,false,false", c.line, "after,30,false,false"};
        try {
            r.Init(lines);
            ADD_FAILURE() << "no error";
        } catch (const engine::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
        EXPECT_EQ(r.levelIds, (std::vector<std::string>{"ok"}));
        EXPECT_FALSE(r.Contains("bad"));
        // The same reason, asked before: the start leaves such a line out.
        auto why = LevelRepository::WhyLineFails(1, c.line);
        ASSERT_TRUE(why);
        EXPECT_NE(why->find(c.mentions), std::string::npos) << *why;
    }
    // No reason is returned for a good line, nor for one with a blank id, which Init skips instead
    // of refusing.
    EXPECT_FALSE(LevelRepository::WhyLineFails(0, "ok,30,false,false"));
    EXPECT_FALSE(LevelRepository::WhyLineFails(0, " ,x"));
}

// Index lookups clamp while id lookups do not: -5 gives the first level and 1000 the last of the
// 120, but an unknown id gives -1 as its index.
TEST_F(LevelRepositoryTest, LookupsClampIntoThePlayOrder) {
    repo.Init(Numbered(120));
    Listen();
    EXPECT_EQ(repo.GetLevelByIndex(-5).id, "L0");
    EXPECT_EQ(repo.GetLevelByIndex(1000).id, "L119");
    EXPECT_EQ(repo.GetLevelIndexFromId("L7"), 7);
    EXPECT_EQ(repo.GetLevelIndexFromId("nowhere"), -1);

    // NumberOfLevels() is 120, one past the last index, so it clamps to 119 and unlocks L119. The
    // second call finds that level unlocked already and sends no notice.
    repo.UnlockLevelByIndexPermanent(repo.NumberOfLevels());
    repo.UnlockLevelByIndexPermanent(repo.NumberOfLevels());
    EXPECT_EQ(notices, (std::vector<std::string>{"unlock L119"}));

    // Three ways to reach a record, with different rules: GetLevelById throws for an unknown id,
    // AddLevel refuses an id that already has a record, and SetLevel replaces the existing record.
    EXPECT_THROW(repo.GetLevelById("nowhere"), std::out_of_range);
    EXPECT_THROW(repo.AddLevel("L3", LevelRuntime{}), std::invalid_argument);
    repo.SetLevel("L3", LevelRuntime{"L3", 5, 2, false, false});
    EXPECT_EQ(repo.GetLevelById("L3").star, 2);
}

// With no levels there is no index to clamp to. GetLevelByIndex has no record to give back and
// throws, while the unlock calls and SetMaxLevelIndex return quietly, with no unlock and no
// notice.
TEST_F(LevelRepositoryTest, EmptyPlayOrderFailsOnlyTheRecordLookup) {
    Listen();
    EXPECT_THROW(repo.GetLevelByIndex(0), std::out_of_range);
    repo.UnlockLevelByIndexPermanent(0);
    repo.UnlockLevelByIndexTemporary(3);
    repo.SetMaxLevelIndex(2);
    EXPECT_TRUE(repo.unlockedLevelIdsPermanent.empty());
    EXPECT_TRUE(repo.unlockedLevelIdsImpermanent.empty());
    EXPECT_TRUE(notices.empty());
}

TEST_F(LevelRepositoryTest, NewTextKeepsSavedStarsAndOldRecords) {
    repo.Init(Lines("a,60,false,false\nold,10,false,false"));
    repo.GetLevelById("a").star = 2;
    repo.UnlockLevelPermanent("old");

    // Emptying the play order leaves the records and the unlock lists alone. The second Init thus
    // builds its order from the new text and merges it into the old records: "a" takes time 90 and
    // both flags from the text but keeps its 2 stars. "old" is still known and unlocked, yet has
    // no place in the order, hence index -1.
    repo.levelIds.clear();
    repo.Init(Lines("a,90,true,true"));
    EXPECT_EQ(repo.GetLevelById("a"), (LevelRuntime{"a", 90, 2, true, true}));
    EXPECT_TRUE(repo.Contains("old"));
    EXPECT_TRUE(repo.IsUnlockedLevelPermanent("old"));
    EXPECT_EQ(repo.GetLevelIndexFromId("old"), -1);
}

// A level can be in both lists, and a permanent unlock outranks a temporary one. Locking the
// temporary levels therefore leaves "b" open through its permanent entry, while a temporary unlock
// of the permanent "a" does nothing.
TEST_F(LevelRepositoryTest, PermanentAndTemporaryUnlocks) {
    repo.Init(Lines("a,1,false,false\nb,1,false,false\nc,1,false,false"));
    Listen();

    repo.UnlockLevelTemporary("b");
    repo.UnlockLevelTemporary("b");
    repo.UnlockLevelTemporary("a");  // already permanent: nothing
    repo.UnlockLevelPermanent("b");  // stays in both lists
    EXPECT_EQ(repo.unlockedLevelIdsImpermanent, (std::vector<std::string>{"b"}));
    EXPECT_EQ(repo.unlockedLevelIdsPermanent, (std::vector<std::string>{"a", "b"}));
    repo.LockAllTemporaryLevels();
    EXPECT_TRUE(repo.IsUnlockedLevel("b"));
    EXPECT_FALSE(repo.IsUnlockLevelTemporary("b"));

    repo.UnlockLevelByIndexTemporary(2);
    EXPECT_TRUE(repo.IsUnlockLevelTemporary("c"));
    // Moves the id from the temporary list to the permanent one, which sends a second unlock
    // notice for "c". The repeated call changes nothing, because it acts on an id in the temporary
    // list.
    repo.SwitchImpermanentToPermanentLevel("c");
    repo.SwitchImpermanentToPermanentLevel("c");  // no longer temporary: nothing
    EXPECT_TRUE(repo.unlockedLevelIdsImpermanent.empty());
    EXPECT_EQ(repo.unlockedLevelIdsPermanent, (std::vector<std::string>{"a", "b", "c"}));

    // Everything is unlocked already: no single notice, but the all-levels notice once.
    repo.UnlockAllLevelsTemporary();
    // "b" and "c" are each heard twice, once for the temporary unlock and once for the permanent
    // one. The repeated calls and the lock add nothing.
    EXPECT_EQ(notices, (std::vector<std::string>{"unlock b", "unlock b", "unlock c", "unlock c",
                                                 "all temporary"}));
}

TEST_F(LevelRepositoryTest, ListenerThatUnlocksMoreReentersTheRepository) {
    repo.Init(Numbered(3));
    // The listener changes the permanent list while the repository is still sending the notice for
    // L1, so the repository must not hold an iterator or reference into that list across the call.
    // L1 comes before L2 in the result, which shows that an id is stored before its notice goes
    // out.
    repo.OnUnlockLevel.Add([this](const std::string& id) {
        int next = repo.GetLevelIndexFromId(id) + 1;
        if (next < repo.NumberOfLevels()) repo.UnlockLevelByIndexPermanent(next);
    });
    repo.UnlockLevelPermanent("L1");
    EXPECT_EQ(repo.unlockedLevelIdsPermanent, (std::vector<std::string>{"L0", "L1", "L2"}));
}

TEST_F(LevelRepositoryTest, RaisingTheMaxIndexUnlocksEachLevelOnceEvenWhenAListenerUnlocksAhead) {
    repo.Init(Numbered(5));
    repo.UnlockLevelPermanent("L3");
    std::vector<std::string> heard;
    repo.OnUnlockLevel.Add([this, &heard](const std::string& id) {
        heard.push_back(id);
        if (id == "L1") repo.UnlockLevelPermanent("L2");
    });
    // The index is inclusive, so this walks L0 to L4. L0 and L3 are unlocked already and stay
    // silent. The notice for L1 makes the listener unlock L2, so the walk must look at the list
    // again when it gets to L2, or L2 would be added and heard twice. L4 comes last.
    repo.SetMaxLevelIndex(4);
    EXPECT_EQ(repo.unlockedLevelIdsPermanent,
              (std::vector<std::string>{"L0", "L3", "L1", "L2", "L4"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"L1", "L2", "L4"}));
}

TEST_F(LevelRepositoryTest, TemporaryUnlockOfAllLevelsExpiresAtExactly24Hours) {
    const engine::DateTime unlockedAt(2024, 3, 5, 7, 8, 9);
    const std::string key = PlayerPrefsKey::UnlockedAllLevelsImpermanentTime;
    repo.Init(Numbered(3));
    // Stores the start as invariant date text, the form in which the expiry check reads it back.
    saver->Save(key, engine::FormatInvariant(unlockedAt));
    repo.UnlockAllLevelsTemporary();
    Listen();

    engine::Clock::SetFixed(unlockedAt.AddHours(23).AddMinutes(59));
    EXPECT_TRUE(repo.IsUnlockingAllLevelsTemporary());
    repo.LockAllTemporaryLevelsIfExpired();
    // Two and not three: L0 is permanent since Init, so unlocking all levels for a time adds just
    // L1 and L2.
    EXPECT_EQ(repo.unlockedLevelIdsImpermanent.size(), 2u);

    // The limit itself counts as expired: 23 h 59 min keeps the levels open, 24 h closes them.
    engine::Clock::SetFixed(unlockedAt.AddHours(24));
    int commits = store->CommitCount();
    repo.LockAllTemporaryLevelsIfExpired();
    EXPECT_EQ(notices, (std::vector<std::string>{"expired with 2"}));
    EXPECT_TRUE(repo.unlockedLevelIdsImpermanent.empty());
    EXPECT_FALSE(saver->Has(key));
    // The removal of the start is made durable with a single commit, so the ended unlock cannot
    // return from the stored data at the next run.
    EXPECT_EQ(store->CommitCount(), commits + 1);
    // With the key gone there is no start to measure from, and that does not count as expired.
    EXPECT_FALSE(repo.IsExpireUnlockAllLevels());

    // A clock set back a few minutes is no fault.
    saver->Save(key, engine::FormatInvariant(unlockedAt.AddHours(24).AddMinutes(5)));
    // The start now lies 5 minutes ahead of the fixed clock and is still accepted. The next test
    // has a start one hour ahead, which is treated as damage, so the tolerance lies somewhere
    // between the two.
    EXPECT_FALSE(repo.IsExpireUnlockAllLevels());
}

// A start that cannot be used must end the temporary unlock, since otherwise it would never run
// out. The old value is copied to a second key in its own kind, be it text, int or float, before
// the first key is removed. The last two cases are well-formed dates that lie ahead of the fixed
// clock, one by thousands of years and one by an hour.
TEST_F(LevelRepositoryTest, AnUnlockStartThatIsNoPastDateEndsTheTemporaryUnlock) {
    const std::string key = PlayerPrefsKey::UnlockedAllLevelsImpermanentTime;
    const std::string aside = key + ".corrupt";
    engine::Clock::SetFixed(engine::DateTime(2024, 3, 5, 7, 8, 9));
    // Each damaged start, and how the copy kept aside is checked.
    const std::vector<std::pair<std::function<void()>, std::function<bool()>>> cases = {
        {[&] { store->SetString(key, "not a date"); },
         [&] { return store->GetString(aside) == "not a date"; }},
        {[&] { store->SetString(key, ""); }, [&] { return store->HasKey(aside); }},
        {[&] { store->SetInt(key, 1709622489); },
         [&] { return store->GetInt(aside) == 1709622489; }},
        {[&] { store->SetFloat(key, 2.5f); }, [&] { return store->GetFloat(aside) == 2.5f; }},
        {[&] { store->SetString(key, "12/31/9999 00:00:00"); },
         [&] { return store->GetString(aside) == "12/31/9999 00:00:00"; }},
        {[&] { store->SetString(key, "03/05/2024 08:08:09"); },
         [&] { return store->GetString(aside) == "03/05/2024 08:08:09"; }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Assigning a new repository drops the levels and unlocks of the previous case and the
        // saver with them, so SetDependency has to follow.
        repo = LevelRepository();
        repo.SetDependency(saver);
        repo.Init(Numbered(2));
        repo.UnlockAllLevelsTemporary();
        // Removes the copy left by the previous case; otherwise the HasKey check for the empty
        // text would pass on an old value.
        store->DeleteKey(aside);
        // The damage is done after the unlock, so it replaces whatever the key held until then.
        cases[i].first();
        log.Clear();

        repo.LockAllTemporaryLevelsIfExpired();
        EXPECT_TRUE(repo.unlockedLevelIdsImpermanent.empty()) << i;
        EXPECT_FALSE(saver->Has(key)) << i;
        EXPECT_FALSE(repo.IsUnlockingAllLevelsTemporary()) << i;
        EXPECT_TRUE(cases[i].second()) << i;
        // The captured log was cleared just before the expiry call, so the single error covers
        // that call and the IsUnlockingAllLevelsTemporary query after it. Once the key is removed,
        // there is nothing left to report.
        EXPECT_EQ(log.Count(LogLevel::Error, key), 1) << i;
    }
    // The fixed time is set through a static function and would otherwise last beyond this test.
    engine::Clock::UseSystem();
}

TEST_F(LevelRepositoryTest, CountsOnlyPermanentLevelsAndSkipIdsWithoutRecord) {
    repo.Init(Numbered(3));
    repo.GetLevelById("L0").star = 3;
    repo.GetLevelById("L1").star = 1;
    repo.GetLevelById("L2").star = 2;
    repo.UnlockLevelByIndexPermanent(1);
    repo.UnlockLevelTemporary("L2");
    repo.UnlockLevelPermanent("from-outside");  // an id with no record

    // L0 and L1 count, giving 3 + 1 = 4 stars. L2 has 2 stars but is open only for a time, and
    // "from-outside" has no record, so it must be skipped rather than looked up with the throwing
    // GetLevelById.
    EXPECT_EQ(repo.GetNumberCompletedLevels(), 2);
    EXPECT_EQ(repo.GetTotalStars(), 4);
    repo.GetLevelById("L1").star = -1;  // a negative star adds nothing
    // The -1 of L1 is taken as 0, so the total is 3 and not 2.
    EXPECT_EQ(repo.GetTotalStars(), 3);
}

// Both stars hold the largest 32-bit int, so a plain int sum would overflow. The total stays at
// that largest value.
TEST_F(LevelRepositoryTest, DamagedSavedStarsCapTheTotalInsteadOfWrappingIt) {
    auto saved = engine::FromJson<LevelRepository>(
        R"({"levels":{"a":{"id":"a","star":2147483647},"b":{"id":"b","star":2147483647}},)"
        R"("unlockedLevelIdsPermanent":["a","b"]})");
    EXPECT_EQ(saved.GetTotalStars(), 2147483647);
}

TEST_F(LevelRepositoryTest, SavedFormIsExactAndReadsBack) {
    repo.Init(Lines("a,60,false,true\nb,45,true,false\nc,30,false,false"));
    repo.GetLevelById("a").star = 3;
    // An index of 1 unlocks "a" and "b", which gives the permanent list expected below.
    repo.SetMaxLevelIndex(1);
    repo.UnlockLevelTemporary("c");
    saver->Save(PlayerPrefsKey::LevelRepo, repo);

    // The order of members is part of the format. The last three are computed values written after
    // the stored ones. Since "MaxLevelIndex" follows the ids and the unlock list, its setter finds
    // "a" and "b" unlocked already on reading and adds nothing, so the text survives a round trip.
    const std::string expected =
        R"({"levels":{"a":{"id":"a","time":60,"star":3,"isSpecial":false,"isHot":true},)"
        R"("b":{"id":"b","time":45,"star":0,"isSpecial":true,"isHot":false},)"
        R"("c":{"id":"c","time":30,"star":0,"isSpecial":false,"isHot":false}},)"
        R"("maxLevelIndex":1,"levelIds":["a","b","c"],"unlockedLevelIdsPermanent":["a","b"],)"
        R"("unlockedLevelIdsImpermanent":["c"],"MaxLevelIndex":1,)"
        R"("NumberLevelsUnlockedPermanent":2,"NumberOfLevels":3})";
    EXPECT_EQ(saver->Load<std::string>(PlayerPrefsKey::LevelRepo, ""), expected);

    auto back = saver->Load<LevelRepository>(PlayerPrefsKey::LevelRepo, LevelRepository());
    // Comparing the text once more covers every saved member at once, including the order of both
    // unlock lists.
    EXPECT_EQ(engine::ToJson(back), expected);
    EXPECT_EQ(back.GetLevelById("a").star, 3);
}

TEST_F(LevelRepositoryTest, ReadingAppliesMembersInTextOrder) {
    // "MaxLevelIndex" goes through its setter over the ids read before it; the read-only counts
    // and unknown members are ignored.
    const std::string text =
        R"({"levelIds":["a","b","c","d","e","f"],"unlockedLevelIdsPermanent":["c"],)"
        R"("MaxLevelIndex":4,"NumberOfLevels":99,"NumberLevelsUnlockedPermanent":99,"extra":1})";
    auto back = engine::FromJson<LevelRepository>(text);
    EXPECT_EQ(back.MaxLevelIndex(), 4);
    // The setter walks "a" to "e", indices 0 to 4. "c" came with the text and keeps its first
    // place, the other four are added behind it, and "f" stays locked. With the members in another
    // order the result would differ.
    EXPECT_EQ(back.unlockedLevelIdsPermanent, (std::vector<std::string>{"c", "a", "b", "d", "e"}));

    // A value past the end unlocks the whole play order, and takes no longer for being huge.
    auto huge =
        engine::FromJson<LevelRepository>(R"({"levelIds":["a","b"],"MaxLevelIndex":2147483647})");
    // The walk is bounded by the two ids in the play order, not by the value read.
    EXPECT_EQ(huge.unlockedLevelIdsPermanent, (std::vector<std::string>{"a", "b"}));

    // Before the ids, the setter has nothing to unlock.
    auto early = engine::FromJson<LevelRepository>(R"({"MaxLevelIndex":2,"levelIds":["a","b"]})");
    // The value is stored even though no id was there to unlock, and the ids read afterwards do
    // not trigger the unlock again.
    EXPECT_EQ(early.MaxLevelIndex(), 2);
    EXPECT_TRUE(early.unlockedLevelIdsPermanent.empty());

    // A member of the wrong shape and a text that breaks off are reported through the same error
    // type, so a caller needs a single handler.
    EXPECT_THROW(engine::FromJson<LevelRepository>(R"({"levelIds":"a"})"), engine::JsonReadError);
    EXPECT_THROW(engine::FromJson<LevelRepository>("{"), engine::JsonReadError);
}
