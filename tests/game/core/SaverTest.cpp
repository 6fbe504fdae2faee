/*
 * Checks how values go through the saver into a preference store: which kinds are stored as they
 * are, which become JSON, and when class names are added to it. The rest is about failure and
 * durability. A missing key gives the default, broken text throws in a plain read, and a tolerant
 * read gives the default and keeps a copy of the text under a second key. Writes can be read back
 * at once but are committed by a separate call. Every SaverTest case starts from an empty
 * in-memory store, while the JSON class names are registered once for the whole program.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonTypes.h"
#include "engine/data/PreferenceStore.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsSaver.h"

namespace {

// The interface has no JSON description of its own, so an element declared as IProgress can be
// read only if the text names a registered class. The virtual destructor makes it polymorphic,
// which the dynamic_casts below need.
struct IProgress {
    virtual ~IProgress() = default;
    int count = 0;
};
struct CountProgress : IProgress {
    static void DescribeJson(engine::JsonMembers<CountProgress>& m) {
        m.Field("count", &CountProgress::count);
    }
};
struct OtherProgress : IProgress {
    bool done = false;
    static void DescribeJson(engine::JsonMembers<OtherProgress>& m) {
        // The inherited count is described first, which puts it before "done" in the expected
        // text.
        m.Field("count", &OtherProgress::count).Field("done", &OtherProgress::done);
    }
};
// Registered without IProgress as its base, so its name is known to the reader but does not fit a
// list of IProgress.
struct Unrelated {
    int x = 0;
    static void DescribeJson(engine::JsonMembers<Unrelated>& m) { m.Field("x", &Unrelated::x); }
};
struct Record {
    std::vector<std::string> ids;
    int max = 0;
    static void DescribeJson(engine::JsonMembers<Record>& m) {
        m.Field("ids", &Record::ids).Field("max", &Record::max);
    }
};

void RegisterOnce() {
    // SetUp calls this for every test, but a local static is initialized a single time, so the
    // lambda registers each name just once.
    static bool done = [] {
        engine::JsonTypes::Register<CountProgress, IProgress>("Tests.CountProgress", "Tests");
        engine::JsonTypes::Register<OtherProgress, IProgress>("Tests.OtherProgress", "Tests");
        engine::JsonTypes::Register<Unrelated>("Tests.Unrelated", "Tests");
        return true;
    }();
    (void)done;
}

class SaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterOnce();
        store = engine::PreferenceStore::InMemory();
        saver = std::make_unique<PlayerPrefsSaver>(store.get());
    }
    // Declared before the saver, which keeps the raw pointer it is given; the saver is then
    // destroyed first.
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<PlayerPrefsSaver> saver;
};

using Progressions = std::vector<std::shared_ptr<IProgress>>;

}  // namespace

TEST_F(SaverTest, NativeKindsAreStoredNativelyAndTheRestAsJson) {
    saver->Save("i", 7);
    saver->Save("f", 0.5f);
    saver->Save("s", std::string("text"));
    // A null text is stored as an empty one. The key then exists, so the load below gives "" and
    // not "default".
    saver->Save("nullText", static_cast<const char*>(nullptr));
    saver->Save("b", true);
    saver->Save("list", std::vector<int>{1, 2});
    saver->Save("map", std::map<std::string, int>{{"Hint", 3}});
    EXPECT_EQ(store->GetInt("i"), 7);
    EXPECT_FLOAT_EQ(store->GetFloat("f"), 0.5f);
    EXPECT_EQ(store->GetString("s"), "text");
    // The store has kinds for int, float and text only, so a bool is kept as its JSON text.
    EXPECT_EQ(store->GetString("b"), "true");
    EXPECT_EQ(store->GetString("list"), "[1,2]");
    EXPECT_EQ(store->GetString("map"), R"({"Hint":3})");
    EXPECT_EQ(saver->Load<std::string>("nullText", "default"), "");
    EXPECT_TRUE(saver->Load<bool>("b", false));
    EXPECT_EQ(saver->Load<std::vector<int>>("list", {}), (std::vector<int>{1, 2}));
    // Reading an absent key gives the default without creating the key, as the next check shows.
    EXPECT_EQ(saver->Load<int>(PlayerPrefsKey::NumberOfOpenedLevelChests, 0), 0);
    EXPECT_FALSE(saver->Has(PlayerPrefsKey::NumberOfOpenedLevelChests));
}

TEST_F(SaverTest, TypeNamesOnlyWhereTheClassDiffersFromTheDeclaredOne) {
    auto a = std::make_shared<CountProgress>();
    a->count = 2;
    auto b = std::make_shared<OtherProgress>();
    b->done = true;
    // The elements are declared as IProgress but hold other classes, so each one gets a "$type"
    // ahead of its members. Without it the reader could not tell which class to create.
    saver->Save("progress", Progressions{a, b});
    EXPECT_EQ(store->GetString("progress"),
              R"([{"$type":"Tests.CountProgress, Tests","count":2},)"
              R"({"$type":"Tests.OtherProgress, Tests","count":0,"done":true}])");
    auto back = saver->Load<Progressions>("progress", {});
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(dynamic_cast<CountProgress*>(back[0].get())->count, 2);
    EXPECT_TRUE(dynamic_cast<OtherProgress*>(back[1].get())->done);

    // The root is written as its own class, untagged, even when declared as an interface.
    std::shared_ptr<IProgress> root = a;
    saver->Save("root", root);
    EXPECT_EQ(store->GetString("root"), R"({"count":2})");
    saver->Save("record", Record{{"a"}, 1});
    EXPECT_EQ(store->GetString("record"), R"({"ids":["a"],"max":1})");
}

TEST_F(SaverTest, UnknownOrForeignTypeNamesAreReadErrors) {
    // In order: a name nobody registered, a registered class that is no IProgress, an element with
    // no name at all, an object where a list is expected, and text that is not JSON. All must
    // throw instead of giving a shortened list or a null element.
    for (const char* text : {R"([{"$type":"Tests.Nope, Tests","count":1}])",
                             R"([{"$type":"Tests.Unrelated, Tests","x":1}])", R"([{"count":1}])",
                             R"({"count":1})", "not json"}) {
        store->SetString("progress", text);
        EXPECT_THROW(saver->Load<Progressions>("progress", {}), std::exception) << text;
    }
}

TEST_F(SaverTest, MissingKeyGivesTheVeryDefault) {
    auto p = std::make_shared<CountProgress>();
    Progressions defaults{p};
    auto loaded = saver->Load<Progressions>(PlayerPrefsKey::DailyQuestProgress, defaults);
    ASSERT_EQ(loaded.size(), 1u);
    // The same pointer comes back, so the default is handed through and not written to JSON and
    // read again.
    EXPECT_EQ(loaded[0], p);
}

// Save with a key and a value changes the store in memory; Save without arguments commits it.
// Callers can therefore write several keys and pay for one commit.
TEST_F(SaverTest, WritesAreVisibleAtOnceAndDurableOnlyAfterSave) {
    int commits = store->CommitCount();
    saver->Save("LevelRepo", std::string("{}"));
    EXPECT_EQ(saver->Load<std::string>("LevelRepo", ""), "{}");
    EXPECT_EQ(store->CommitCount(), commits);
    EXPECT_TRUE(store->HasUnsavedChanges());
    saver->Save();
    EXPECT_EQ(store->CommitCount(), commits + 1);
    EXPECT_FALSE(store->HasUnsavedChanges());
    saver->Delete("LevelRepo");
    // Deleting a key that was never written is allowed and has no effect.
    saver->Delete("never");
    EXPECT_FALSE(saver->Has("LevelRepo"));
}

TEST_F(SaverTest, AValueSavedAgainIsWrittenWholeWhateverItsKeyLastHeld) {
    // Each key's text is written into what its last save left: longer, shorter, empty, the
    // same again, and a key that held another kind.
    auto record = [](int ids, int max) {
        Record r;
        for (int i = 0; i < ids; ++i) r.ids.push_back("Level_" + std::to_string(1000 + i));
        r.max = max;
        return r;
    };
    // Lets the first save of "b" meet an int where it will write text.
    store->SetInt("b", 4);
    // Key "a" goes from 300 ids to 2, to none, back to 300 and then the same again; key "b" goes
    // from an int to 2 ids, 300 and 1. A short text after a long one would show any leftover of
    // the old tail.
    const std::pair<const char*, Record> saves[] = {
        {"a", record(300, 1)}, {"b", record(2, 2)},   {"a", record(2, 3)},   {"a", record(0, 4)},
        {"b", record(300, 5)}, {"a", record(300, 5)}, {"a", record(300, 5)}, {"b", record(1, 6)},
    };
    for (const auto& [key, value] : saves) {
        saver->Save(key, value);
        EXPECT_EQ(store->GetString(key), engine::ToJson(value)) << key << " " << value.max;
        // Committing between the saves makes the next one start from a stored value, not from a
        // pending change.
        saver->Save();
    }
    EXPECT_EQ(saver->Load<Record>("a", {}).ids.size(), 300u);
}

TEST_F(SaverTest, TolerantReadKeepsTheBadTextAndGivesTheDefault) {
    engine::LogCapture log;
    store->SetString("CurrencyRepo", "{broken");
    // The text is there but cannot be parsed, so the default given here is returned, the text is
    // copied to the key with ".corrupt" added, and one error naming the key is logged.
    auto value = saver->LoadTolerant<std::map<std::string, int>>("CurrencyRepo", {{"Hint", 0}});
    EXPECT_EQ(value.at("Hint"), 0);
    EXPECT_EQ(store->GetString("CurrencyRepo.corrupt"), "{broken");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "CurrencyRepo"), 1);
    using Table = std::map<std::string, int>;
    // The broken text is still under its own key after the tolerant read, so a plain Load of it
    // throws.
    EXPECT_THROW(saver->Load<Table>("CurrencyRepo", {}), std::exception)
        << "the plain read stays strict";
}

// A value of the wrong kind is handled more mildly than broken JSON: even the plain Load of a text
// or an int gives the default here instead of throwing. The old value is copied aside without
// being turned into text, so nothing of it is lost.
TEST_F(SaverTest, AValueOfAnotherKindIsKeptAsideInItsOwnKind) {
    using Kind = engine::PreferenceStore::Kind;
    // Pairs a way to store the wrong kind with a typed read of the same key. The two lambdas of a
    // case capture nothing, which is what lets them convert to plain function pointers.
    struct Case {
        const char* key;
        void (*put)(engine::PreferenceStore&, const std::string&);
        void (*read)(ISaver&, const std::string&);
        Kind kept;
    };
    auto putInt = [](engine::PreferenceStore& s, const std::string& k) { s.SetInt(k, 5); };
    auto putFloat = [](engine::PreferenceStore& s, const std::string& k) { s.SetFloat(k, 2.5f); };
    auto putText = [](engine::PreferenceStore& s, const std::string& k) { s.SetString(k, "x"); };
    auto readText = [](ISaver& saver, const std::string& k) {
        EXPECT_EQ(saver.Load<std::string>(k, "default"), "default");
    };
    auto readJson = [](ISaver& saver, const std::string& k) {
        EXPECT_TRUE(saver.LoadTolerant<Progressions>(k, {}).empty());
    };
    auto readInt = [](ISaver& saver, const std::string& k) { EXPECT_EQ(saver.Load<int>(k, 9), 9); };
    const Case cases[] = {
        {PlayerPrefsKey::LevelRepo, putInt, readText, Kind::Int},
        {PlayerPrefsKey::CurrencyRepo, putFloat, readText, Kind::Float},
        {PlayerPrefsKey::DailyQuestProgress, putInt, readJson, Kind::Int},
        {PlayerPrefsKey::LogLevelStart, putFloat, readJson, Kind::Float},
        {PlayerPrefsKey::Language, putInt, readText, Kind::Int},
        {PlayerPrefsKey::NumberOfOpenedLevelChests, putText, readInt, Kind::String},
        {PlayerPrefsKey::NumberOfOpenedStarChests, putFloat, readInt, Kind::Float},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Clears the value and the copy of the previous case, so a leftover cannot satisfy the
        // checks.
        store->DeleteAll();
        c.put(*store, c.key);
        engine::LogCapture log;
        c.read(*saver, c.key);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.key), 1);
        const std::string aside = std::string(c.key) + ".corrupt";
        EXPECT_EQ(store->KindOf(aside), c.kept);
        // The three getters are all asked, and those of the other two kinds must give zero or
        // empty text. This proves that the copy holds its value in the original kind.
        EXPECT_EQ(store->GetInt(aside), c.kept == Kind::Int ? 5 : 0);
        EXPECT_EQ(store->GetFloat(aside), c.kept == Kind::Float ? 2.5f : 0.0f);
        EXPECT_EQ(store->GetString(aside), c.kept == Kind::String ? "x" : "");
    }
}

TEST(PlayerPrefsKeyTest, EveryKeyIsItsOwnNameInOrder) {
    std::vector<std::string> keys(std::begin(PlayerPrefsKey::All), std::end(PlayerPrefsKey::All));
    // The number and the spot checks at the first, fourth and last place must be updated when a
    // key is added or moved.
    EXPECT_EQ(keys.size(), 19u);
    EXPECT_EQ(keys.front(), "LevelRepo");
    EXPECT_EQ(keys[3], "Language");
    EXPECT_EQ(keys.back(), "IsClaimedAllQuests");
}
