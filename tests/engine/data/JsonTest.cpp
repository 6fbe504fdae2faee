/*
 * Tests turning C++ objects into JSON and back. Classes describe their members once, through a
 * macro or a DescribeJson function, and that description drives both directions. Objects held
 * through a base pointer carry a "$type" tag, which is looked up in a table filled by
 * RegisterTypes before each test. The tests fix the exact output text, the round trip, the path
 * named in each read error, and the limits on nesting. Reading problems surface as JsonReadError,
 * writing problems as JsonWriteError, and clashing registrations as std::logic_error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "engine/data/Json.h"

namespace engine {
namespace {

// --- Fixtures shaped like the game's saved classes ------------------------------------------

struct LevelRecord {
    std::string id;
    int time = 0;
    int star = 0;
    bool isSpecial = false;
    bool isHot = false;
    // The order of the names here is the order of the members in the text; the exact strings
    // expected below depend on it.
    ENGINE_JSON_FIELDS(LevelRecord, id, time, star, isSpecial, isHot)
};

// Members, a property whose setter unlocks levels using what was read before it, and read-only
// members that are written but never read.
class Repository {
public:
    OrderedMap<std::string, LevelRecord> levels;
    int maxLevelIndex = 0;
    std::vector<std::string> levelIds;
    std::vector<std::string> unlocked;

    int MaxLevelIndex() const { return maxLevelIndex; }
    // Unlocks the ids at positions 0 to value, stopping at the end of levelIds: with three ids, a
    // value of 1 unlocks the first two. Ids already unlocked are skipped, so setting the same
    // value again adds no duplicates. A lower value locks nothing again, and a negative one
    // unlocks nothing.
    void SetMaxLevelIndex(int value) {
        maxLevelIndex = value;
        for (int i = 0; i <= value && i < static_cast<int>(levelIds.size()); ++i)
            if (std::find(unlocked.begin(), unlocked.end(), levelIds[i]) == unlocked.end())
                unlocked.push_back(levelIds[i]);
    }
    int NumberUnlocked() const { return static_cast<int>(unlocked.size()); }

    // The property comes after levelIds and unlocked, so when saved text is read back its setter
    // finds both filled and adds nothing twice. "maxLevelIndex" and "MaxLevelIndex" differ only in
    // case and are separate members: the first sets the field alone, the second runs the setter.
    static void DescribeJson(JsonMembers<Repository>& m) {
        m.Field("levels", &Repository::levels)
            .Field("maxLevelIndex", &Repository::maxLevelIndex)
            .Field("levelIds", &Repository::levelIds)
            .Field("unlocked", &Repository::unlocked)
            .Property("MaxLevelIndex", &Repository::MaxLevelIndex, &Repository::SetMaxLevelIndex)
            .ReadOnly("NumberUnlocked", &Repository::NumberUnlocked);
    }
};

enum class Currency { Coin = 0, Hint = 1, BoosterTimer = 2 };
ENGINE_ENUM_NAMES(Currency, Coin, Hint, BoosterTimer)

struct Wallet {
    OrderedMap<Currency, int> repository;
    Currency favourite = Currency::Coin;
    ENGINE_JSON_FIELDS(Wallet, repository, favourite)
};

struct IProgress {
    // The virtual function makes the type polymorphic, which the dynamic_cast checks in the tests
    // need, and lets objects be destroyed through this base.
    virtual ~IProgress() = default;
};

struct StepProgress : IProgress {
    int currentStep = 0;
    int currentValue = 0;
    bool isClaimed = false;
    ENGINE_JSON_FIELDS(StepProgress, currentStep, currentValue, isClaimed)
};

struct TimedProgress : StepProgress {
    float seconds = 0;
    static void DescribeJson(JsonMembers<TimedProgress>& m) {
        // The inherited members are described first, so "seconds" is written after the three of
        // StepProgress.
        m.Base<StepProgress>().Field("seconds", &TimedProgress::seconds);
    }
};

// A hierarchy unrelated to IProgress, so that a known type name can turn up where that type does
// not fit.
struct IOther {
    virtual ~IOther() = default;
};
struct Other : IOther {
    int x = 0;
    ENGINE_JSON_FIELDS(Other, x)
};

// Left out of RegisterTypes on purpose: it has members to describe but no type name to write as a
// tag.
struct Unregistered : IProgress {
    ENGINE_JSON_FIELDS(Unregistered)
};

struct Tree {
    // A node can hold nodes of its own type, and even itself, which the nesting test uses.
    std::vector<std::shared_ptr<Tree>> children;
    ENGINE_JSON_FIELDS(Tree, children)
};

// Each call names the class, then the bases it may be held through, and the two strings joined by
// a comma form its tag, such as "Game.StepProgress, Game". TimedProgress lists both StepProgress
// and IProgress because the tests hold it through either. This runs before every test, so
// registering the same thing again must be harmless.
void RegisterTypes() {
    JsonTypes::Register<StepProgress, IProgress>("Game.StepProgress", "Game");
    JsonTypes::Register<TimedProgress, StepProgress, IProgress>("Game.TimedProgress", "Game");
    JsonTypes::Register<Other, IOther>("Game.Other", "Game");
    JsonTypes::Register<Tree>("Game.Tree", "Game");
}

class Json : public testing::Test {
protected:
    void SetUp() override { RegisterTypes(); }
};

// --- Writing and reading ---------------------------------------------------------------------

TEST_F(Json, MembersInDeclaredOrderPropertiesAppliedInTextOrder) {
    Repository repo;
    // "L2" goes in before "L1", so the expected text would not match if the keys were sorted.
    repo.levels["L2"] = {"L2", 60, 3, false, true};
    repo.levels["L1"] = {"L1", 45, 0, true, false};
    repo.levelIds = {"L1", "L2", "L3"};
    repo.SetMaxLevelIndex(1);
    EXPECT_EQ(ToJson(repo),
              R"({"levels":{"L2":{"id":"L2","time":60,"star":3,"isSpecial":false,"isHot":true},)"
              R"("L1":{"id":"L1","time":45,"star":0,"isSpecial":true,"isHot":false}},)"
              R"("maxLevelIndex":1,"levelIds":["L1","L2","L3"],"unlocked":["L1","L2"],)"
              R"("MaxLevelIndex":1,"NumberUnlocked":2})");

    auto back = FromJson<Repository>(ToJson(repo));
    EXPECT_EQ(ToJson(back), ToJson(repo));
    ASSERT_NE(back.levels.Find("L2"), nullptr);
    EXPECT_EQ(back.levels.begin()->first, "L2");  // insertion order survives

    // The setter sees only what came before it in the text; unknown and read-only members
    // are skipped.
    auto early = FromJson<Repository>(
        R"({"MaxLevelIndex":2,"levelIds":["A","B","C"],"NumberUnlocked":99,"extra":[1,{}]})");
    // "MaxLevelIndex" came first, when levelIds was still empty, so the setter had nothing to
    // unlock. In the next text the ids come first and a value of 1 unlocks "A" and "B".
    EXPECT_TRUE(early.unlocked.empty());
    auto late = FromJson<Repository>(R"({"levelIds":["A","B","C"],"MaxLevelIndex":1})");
    EXPECT_EQ(late.unlocked, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Json, EnumsByNameInKeysAndValuesAndOtherContainers) {
    Wallet wallet;
    wallet.repository[Currency::Hint] = 3;
    wallet.repository[Currency::BoosterTimer] = 0;
    wallet.favourite = Currency::Hint;
    EXPECT_EQ(ToJson(wallet), R"({"repository":{"Hint":3,"BoosterTimer":0},"favourite":"Hint"})");
    auto back = FromJson<Wallet>(R"({"repository":{"BoosterTimer":-2,"Hint":5}})");
    EXPECT_EQ(back.repository.begin()->first, Currency::BoosterTimer);
    EXPECT_EQ(*back.repository.Find(Currency::Hint), 5);

    // Integer keys become quoted names, since JSON has no other kind of key. std::map sorts them,
    // so 1 is written before 2 although it was given second.
    std::map<int, std::string> started{{2, "START_LEVEL_002"}, {1, "START_LEVEL_001"}};
    EXPECT_EQ(ToJson(started), R"({"1":"START_LEVEL_001","2":"START_LEVEL_002"})");
    EXPECT_EQ(FromJson<decltype(started)>(ToJson(started)), started);
    EXPECT_EQ(ToJson(std::vector<int>{4, 0, 7}), "[4,0,7]");
    std::unordered_map<std::string, std::vector<bool>> flags{{"a", {true, false}}};
    EXPECT_EQ(FromJson<decltype(flags)>(ToJson(flags)), flags);
    // The magnitude is 2^53 + 1, which a double cannot hold, so a detour through double would
    // change the last digit.
    EXPECT_EQ(FromJson<int64_t>("-9007199254740993"), -9007199254740993LL);
    EXPECT_EQ(FromJson<double>("0.1"), 0.1);
    EXPECT_EQ(FromJson<float>("2"), 2.0f);
}

TEST_F(Json, TypeNamesWhereTheClassDiffersFromTheDeclaredOne) {
    auto step = std::make_shared<StepProgress>();
    step->currentStep = 1;
    step->currentValue = 2;
    auto timed = std::make_shared<TimedProgress>();
    timed->isClaimed = true;
    timed->seconds = 1.5f;
    // Two concrete classes and a null behind one interface: each object needs its tag, and the
    // null stays a plain null.
    std::vector<std::shared_ptr<IProgress>> list{step, timed, nullptr};
    std::string text = ToJson(list);
    EXPECT_EQ(text, R"([{"$type":"Game.StepProgress, Game","currentStep":1,"currentValue":2,)"
                    R"("isClaimed":false},{"$type":"Game.TimedProgress, Game","currentStep":0,)"
                    R"("currentValue":0,"isClaimed":true,"seconds":1.5},null])");

    auto back = FromJson<std::vector<std::shared_ptr<IProgress>>>(text);
    ASSERT_EQ(back.size(), 3u);
    auto* s = dynamic_cast<StepProgress*>(back[0].get());
    auto* t = dynamic_cast<TimedProgress*>(back[1].get());
    ASSERT_TRUE(s && t && !back[2]);
    // A TimedProgress is also a StepProgress, so the cast above would accept either; this one
    // shows that the first object is not the subclass.
    EXPECT_FALSE(dynamic_cast<TimedProgress*>(s));
    EXPECT_EQ(s->currentValue, 2);
    EXPECT_EQ(t->seconds, 1.5f);
    EXPECT_TRUE(t->isClaimed);

    // Declared as the concrete class: tagged only when the object is of a subclass.
    std::vector<std::shared_ptr<StepProgress>> concrete{step, timed};
    // No member name contains "StepProgress", so finding it could only mean a needless tag on the
    // object whose class is the declared one.
    EXPECT_EQ(ToJson(concrete).find("StepProgress"), std::string::npos);
    EXPECT_NE(ToJson(concrete).find("\"$type\":\"Game.TimedProgress, Game\""), std::string::npos);
    auto plain = FromJson<std::shared_ptr<StepProgress>>(R"({"currentStep":4})");
    EXPECT_EQ(typeid(*plain), typeid(StepProgress));
    EXPECT_EQ(plain->currentStep, 4);
}

// The same object is written as an interface reference, as a pointer and as itself, and the text
// is the same each time. A caller reading an interface back from such text must therefore have a
// tag from elsewhere, as in the last check.
TEST_F(Json, TheRootIsNeverTagged) {
    TimedProgress timed;
    timed.seconds = 2;
    const IProgress& asInterface = timed;
    const char* expected = R"({"currentStep":0,"currentValue":0,"isClaimed":false,"seconds":2.0})";
    EXPECT_EQ(ToJson(asInterface), expected);
    EXPECT_EQ(ToJson(std::shared_ptr<IProgress>(std::make_shared<TimedProgress>(timed))), expected);
    EXPECT_EQ(ToJson(timed), expected);
    EXPECT_EQ(ToJson(std::shared_ptr<IProgress>()), "null");
    // Read back, a tag at the root is honoured.
    auto back = FromJson<std::shared_ptr<IProgress>>(
        R"({"$type":"Game.TimedProgress, Game","seconds":3.0})");
    EXPECT_EQ(dynamic_cast<TimedProgress&>(*back).seconds, 3.0f);
}

TEST_F(Json, FloatsReadBackExactly) {
    // Each text is short yet reads back to the same float. 16777216 is 2^24, where floats stop
    // holding every integer, and 1e-45 and 3.4028235e+38 are the smallest and largest positive
    // values. JSON has no number for infinity, so it is written as a quoted string.
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"},
        {1.0f, "1.0"},
        {0.1f, "0.1"},
        {-2.75f, "-2.75"},
        {16777216.0f, "16777216.0"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},
        {std::numeric_limits<float>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToJson(c.value), c.text);
        EXPECT_EQ(FromJson<float>(c.text), c.value) << c.text;
    }
    // NaN is not equal to itself, so it cannot go in the table above.
    EXPECT_TRUE(std::isnan(FromJson<float>(ToJson(std::nanf("")))));

    // The fixed seed gives the same 5000 bit patterns on each run, spread over all exponents and
    // both signs.
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (!std::isfinite(f)) continue;
        // Comparing bits also tells -0.0 from 0.0, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<uint32_t>(FromJson<float>(ToJson(f))), std::bit_cast<uint32_t>(f))
            << ToJson(f);
    }
}

// --- Errors ---------------------------------------------------------------------------------

template <class T>
std::string ReadError(const std::string& text) {
    // Gives the message as a string so that cases can sit in a table; "no error" then fails the
    // comparison in a readable way. Only JsonReadError is caught, so any other exception type
    // fails the test.
    try {
        FromJson<T>(text);
    } catch (const JsonReadError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(Json, BadTextIsAReadErrorNamingThePlace) {
    using List = std::vector<std::shared_ptr<IProgress>>;
    // Paths start at $ for the root, then add [0] for an item, .name for a plain member and ["b
    // c"] for a map key. The reads run while the table is built, and each expected text is only a
    // part of the message. 4294967296 is 2^32, well past what an int holds.
    struct Case {
        std::string message;
        std::string expected;
    } cases[] = {
        {ReadError<List>(R"([{"currentStep":1}])"),
         "at $[0]: missing \"$type\" for a value declared as engine::(anonymous "
         "namespace)::IProgress"},
        {ReadError<List>(R"([{"$type":"Game.Nope, Game"}])"),
         "at $[0]: unknown type \"Game.Nope, Game\""},
        {ReadError<List>(R"([{"$type":"Game.StepProgress"}])"), "unknown type"},
        {ReadError<List>(R"([{"$type":"Game.Other, Game"}])"),
         "at $[0]: \"Game.Other, Game\" is not a kind of"},
        {ReadError<List>(R"([{"$type":5}])"),
         "at $[0].$type: expected a type name, found an integer"},
        {ReadError<List>(R"({"x":1})"), "at $: expected an array, found an object"},
        {ReadError<List>("[1]"), "at $[0]: expected an object, found an integer"},
        {ReadError<List>(R"([{"$type":"Game.StepProgress, Game","currentStep":"x"}])"),
         "at $[0].currentStep: expected an integer, found a string"},
        {ReadError<List>(R"([{"$type":"Game.StepProgress, Game","currentStep":1.5}])"),
         "expected an integer, found a number with a fraction"},
        {ReadError<List>(R"([{"$type":"Game.StepProgress, Game","currentStep":4294967296}])"),
         "4294967296 is out of range for int"},
        {ReadError<List>(R"([{"$type":"Game.StepProgress, Game","isClaimed":1}])"),
         "expected true or false, found an integer"},
        {ReadError<List>("[{"), "at $[0]: [json.exception.parse_error"},
        {ReadError<List>(R"([{"$type":"Game.StepProgress, Game","currentStep":-1e999}])"),
         "at $[0].currentStep: [json.exception.out_of_range.406] number overflow parsing "
         "'-1e999'"},
        {ReadError<double>("1e999"), "at $: [json.exception.out_of_range.406]"},
        {ReadError<std::map<std::string, std::vector<double>>>(R"({"a":[1], "b c":[2, 1e400]})"),
         R"(at $["b c"][1]: [json.exception.out_of_range.406])"},
        {ReadError<Repository>(R"({"levels":{"L1":{"star":3},})"),
         "at $.levels: [json.exception.parse_error"},
        {ReadError<List>("[] x"), "parse error"},
        {ReadError<List>(""), "parse error"},
        {ReadError<Repository>(R"({"levels":{"L1":{"star":"3"}}})"),
         "at $.levels[\"L1\"].star: expected an integer"},
        {ReadError<Repository>(R"({"levels":[]})"),
         "at $.levels: expected an object, found an array"},
        {ReadError<Repository>(R"({"levelIds":[null]})"),
         "at $.levelIds[0]: expected a string, found null"},
        {ReadError<Wallet>(R"({"repository":{"Gold":3}})"),
         "at $.repository[\"Gold\"]: \"Gold\" is not a name of"},
        {ReadError<Wallet>(R"({"favourite":"hint"})"), "at $.favourite: \"hint\" is not a name of"},
        {ReadError<Wallet>(R"({"favourite":1})"), "expected the name of a value, found an integer"},
        {ReadError<std::map<int, int>>(R"({"1x":2})"), "at $[\"1x\"]: \"1x\" is not a key"},
        {ReadError<float>("1e39"), "out of range for a float"},
        {ReadError<float>("\"Inf\""), "expected a number, found a string"},
        {ReadError<std::string>("null"), "expected a string, found null"},
    };
    for (const auto& c : cases)
        EXPECT_NE(c.message.find(c.expected), std::string::npos)
            << c.message << "\n  expected to contain: " << c.expected;
}

// The game's reader builds objects by appending; it must give what the library's own parser
// gives, a repeated name included (the last value, in the first one's place), in small objects and
// in ones large enough to be indexed.
TEST_F(Json, TheReaderBuildsWhatTheLibraryBuilds) {
    // Forty members, then "k3", "k39" and "k0" once more. "k3" must keep its fourth place but hold
    // "again", and the object inside "k39" repeats a name of its own.
    std::string large = "{";
    for (int i = 0; i < 40; ++i)
        large += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    large += R"("k3":"again","k39":[1,{"k3":0,"k3":1}],"k0":null})";
    const std::string texts[] = {
        R"({"a":1,"b":2,"a":3})",
        R"([{"x":{"y":[true,false,null,1.5,-2,18446744073709551615,"s"]}},[],{}])",
        large,
        R"("plain")",
        "  42 ",
        R"({"levels":{"L1":{"id":"L1","star":3},"L2":{"id":"L2"},"L1":{"id":"L1","star":1}}})",
    };
    for (const std::string& text : texts) {
        JsonSyntaxError error;
        auto ours = TryParseJson(text, error);
        ASSERT_TRUE(ours) << text;
        // The qualification is needed: inside this fixture, plain Json means the test class.
        engine::Json theirs = engine::Json::parse(text);
        // The dumps show the members in their stored order, so a repeated name put in the wrong
        // place fails as surely as a wrong value.
        EXPECT_EQ(ours->dump(), theirs.dump()) << text;
    }
    JsonSyntaxError error;
    // The text stops where the value of a repeated name should begin, so the error strikes while
    // an existing member is being replaced.
    EXPECT_FALSE(TryParseJson(R"({"a":1,"a":)", error));
    EXPECT_NE(error.problem.find("parse_error"), std::string::npos);
}

TEST_F(Json, DeepNestingIsAnErrorNotACrash) {
    std::string deep;
    // Each round opens an object and an array, so the text nests 4000 containers deep and closes
    // them all. It is valid JSON, and only the depth is at fault.
    for (int i = 0; i < 2000; ++i) deep += R"({"children":[)";
    for (int i = 0; i < 2000; ++i) deep += "]}";
    EXPECT_NE(ReadError<Tree>(deep).find("nested too deeply"), std::string::npos);

    auto cycle = std::make_shared<Tree>();
    // The node is its own child, so writing it would never end without a limit on depth.
    cycle->children.push_back(cycle);
    EXPECT_THROW(ToJson(*cycle), JsonWriteError);
    // Breaks the cycle; otherwise the node would keep itself alive and never be freed.
    cycle->children.clear();
}

TEST_F(Json, WhatCannotBeWrittenIsAWriteError) {
    // The object's class differs from the declared IProgress, so it needs a tag, and there is none
    // to write.
    std::vector<std::shared_ptr<IProgress>> list{std::make_shared<Unregistered>()};
    EXPECT_THROW(ToJson(list), JsonWriteError);
    Wallet wallet;
    // No name was listed for the value 9, and enums are written by name only.
    wallet.favourite = static_cast<Currency>(9);
    EXPECT_THROW(ToJson(wallet), JsonWriteError);
    // Text that is not UTF-8 is replaced, not refused.
    EXPECT_EQ(ToJson(std::string("a\xff")), "\"a\xEF\xBF\xBD\"");
}

TEST_F(Json, TheTypeTableIsClosedAndConsistent) {
    RegisterTypes();  // the same again is fine
    // The name already belongs to StepProgress, so a second class may not take it.
    EXPECT_THROW((JsonTypes::Register<Unregistered, IProgress>("Game.StepProgress", "Game")),
                 std::logic_error);
    // The reverse clash: Other is already known as "Game.Other" and may not get a second name.
    EXPECT_THROW((JsonTypes::Register<Other, IOther>("Game.Renamed", "Game")), std::logic_error);
    // Looking up an unknown name gives null instead of throwing; the reader's "unknown type"
    // message is checked separately above.
    EXPECT_EQ(JsonTypes::FindByName<IProgress>("Game.Unregistered, Game"), nullptr);
}

}  // namespace
}  // namespace engine
