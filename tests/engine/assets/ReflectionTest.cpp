/*
 * Registers one class that has a field of many kinds, fills it from JSON through its TypeInfo and
 * then calls its methods by name. Range and Mood supply a nested struct and an enum for those
 * fields. All access goes through an Object pointer, so the type information has to find the real
 * members by itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Reflection.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

enum class Mood { Calm, Angry };
// Lists the names by which files give the values, so the text "Angry" can become Mood::Angry.
KW_ENUM(Mood, Calm, Angry)

struct Range {
    float min = 0;
    float max = 1;
    KW_STRUCT(Range, min, max)
};

class Sample : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Mood mood = Mood::Calm;
    Vector3 offset;
    std::vector<int> steps;
    std::vector<Range> ranges;
    Ref<Transform> pivot;
    int calls = 0;
    void Poke() { ++calls; }
    void Add(int n) { calls += n; }
    // Fields and methods go into one list. The member calls is left out, so JSON cannot set it and
    // it changes through Poke and Add alone.
    KW_REFLECT(Sample, Behaviour, flag, count, speed, label, mood, offset, steps, ranges, pivot,
               Poke, Add)
};

TEST(Reflection, ReadsEveryFieldKindAndCallsMethods) {
    const TypeInfo& info = TypeRegistry::Instance().Register<Sample>();
    EXPECT_EQ(info.name(), "Sample");
    Sample s;
    ReadContext ctx("test.json", nullptr);
    Json fields = Json::parse(R"({"flag": true, "count": 3, "speed": 2.5, "label": "hi",
        "mood": "Angry", "offset": [1, 2, 3], "steps": [4, 5], "ranges": [{"min": 2}]})");
    info.ReadFields(static_cast<Object*>(&s), fields, ctx);
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.count, 3);
    EXPECT_FLOAT_EQ(s.speed, 2.5f);
    EXPECT_EQ(s.label, "hi");
    EXPECT_EQ(s.mood, Mood::Angry);
    EXPECT_EQ(s.offset, Vector3(1, 2, 3));
    EXPECT_EQ(s.steps, (std::vector<int>{4, 5}));
    ASSERT_EQ(s.ranges.size(), 1u);
    EXPECT_FLOAT_EQ(s.ranges[0].min, 2);
    // The entry {"min": 2} leaves max out, so the new Range keeps its initial 1.
    EXPECT_FLOAT_EQ(s.ranges[0].max, 1);
    const MethodInfo* add = info.FindMethod("Add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->arg, ArgKind::Int);
    // Starting from 0, Add brings calls to 4 and Poke then makes it 5. Poke takes no argument and
    // gets an empty one.
    add->invoke(static_cast<Object*>(&s), MethodArg(4));
    info.FindMethod("Poke")->invoke(static_cast<Object*>(&s), {});
    EXPECT_EQ(s.calls, 5);
}

}  // namespace
}  // namespace engine
