/*
 * Plays skeleton animations on a component stepped by the engine and compares the notices and the
 * pose with values worked out by hand. The fixture builds the data first, gives it to the
 * component, and then hooks the animation state so that start, complete, end and event notices
 * land as text in one log, whose order the tests compare. Other tests cover skins, keyed slots and
 * draw order, and two load the skeleton from prefabs. Walk lasts 0.5 s and has events at its very
 * start and very end, which makes the order of notices at a pass boundary visible.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct SkeletonFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<SkeletonData> data = SkeletonData::Create("cat");
    SkeletonAnimation* cat = nullptr;
    std::vector<std::string> log;

    SkeletonFixture() {
        data->slots = {{"head", "head"}, {"hat", ""}};
        data->AddAnimation("idle", 1.0f);
        SkeletonAnimationClip& walk = data->AddAnimation("walk", 0.5f);
        // Added with the later event first, while the logs below expect lift before step, so
        // events must play by time. The time of step equals the clip's length.
        walk.AddEvent({0.5f, "step", 0, 0, ""});
        walk.AddEvent({0.0f, "lift", 0, 0, ""});
        data->AddSkin("default").SetAttachment(0, "head", "head-plain");
        Skin& party = data->AddSkin("party");
        party.SetAttachment(0, "head", "head-party");
        party.SetAttachment(1, "hat", "hat-cone");

        cat = GameObject::Create("cat")->AddComponent<SkeletonAnimation>();
        cat->skeletonData = data;
        AnimationState& s = cat->state();
        // The handlers write into the fixture's own log through the captured this pointer.
        s.Start.Add([this](TrackEntry& e) { log.push_back("start " + e.animation().name); });
        s.Complete.Add([this](TrackEntry& e) { log.push_back("complete " + e.animation().name); });
        s.End.Add([this](TrackEntry& e) { log.push_back("end " + e.animation().name); });
        s.Event.Add([this](TrackEntry&, const SkeletonEvent& ev) { log.push_back(ev.name); });
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(SkeletonFixture, ALoopingTrackCompletesEveryPassAndKeepsPlaying) {
    cat->state().SetAnimation(0, "walk", true);
    engine.StepFrames(5, 0.25f);  // 2.5 passes
    // The 1.25 s played cross pass ends at 0.5 and 1.0. At each of them step comes first, then the
    // completion, then the lift of the next pass; the last half pass adds nothing more.
    EXPECT_EQ(log, (Log{"start walk", "lift", "step", "complete walk", "lift", "step",
                        "complete walk", "lift"}))
        << "the end of a pass is also the start of the next";
    TrackEntry* e = cat->state().GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isComplete());
    // Track time runs on over all passes, while animation time wraps: 1.25 − 2 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(e->trackTime(), 1.25f);
    EXPECT_FLOAT_EQ(e->animationTime(), 0.25f);
}

TEST_F(SkeletonFixture, ATrackThatDoesNotLoopCompletesOnceThenHandsOverToTheQueuedEntry) {
    AnimationState& s = cat->state();
    s.SetAnimation(0, "walk", false);
    // With a delay of 0 the queued entry takes over when walk completes, at 0.5 s, in the same
    // step.
    s.AddAnimation(0, "idle", true, 0);
    engine.StepFrames(2, 0.25f);
    EXPECT_EQ(log, (Log{"start walk", "lift", "step", "complete walk", "end walk", "start idle"}));
    EXPECT_EQ(s.GetCurrent(0)->animation().name, "idle");

    log.clear();
    // Replacing idle ends it before walk starts.
    s.SetAnimation(0, "walk", false);
    // Steps for 1 s, twice the clip's length. With nothing queued, walk completes once, sends no
    // end notice and stays current.
    engine.StepFrames(4, 0.25f);
    EXPECT_EQ(log, (Log{"end idle", "start walk", "lift", "step", "complete walk"}));
    EXPECT_FLOAT_EQ(s.GetCurrent(0)->animationTime(), 0.5f) << "holds at its end";
}

TEST_F(SkeletonFixture, ANoticeThatReplacesTheTrackEndsTheStepItCameFrom) {
    AnimationState& s = cat->state();
    // Added after the fixture's own handler, so complete walk is already in the log when this one
    // replaces the track.
    s.Complete.Add([&](TrackEntry& e) {
        if (e.animation().name == "walk") s.SetAnimation(0, "idle", false);
    });
    s.SetAnimation(0, "walk", true);
    // This one step is long enough for four passes of walk. The replacement after the first pass
    // drops the rest of it: no second lift follows, and idle stands at 0.
    engine.Step(2.0f);
    EXPECT_EQ(log, (Log{"start walk", "lift", "step", "complete walk", "end walk", "start idle"}));
    EXPECT_FLOAT_EQ(s.GetCurrent(0)->trackTime(), 0);
}

TEST_F(SkeletonFixture, TimeScaleMultipliesTheFrameTimeAndAtZeroOrBelowHoldsTheAnimation) {
    TrackEntry* e = cat->state().SetAnimation(1, "idle", true).get();
    cat->timeScale = 0.5f;
    // 0.5 s at scale 0.5 moves the track by 0.25.
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.25f);
    // A negative scale does not play backwards; it holds the time just as zero does.
    for (float scale : {0.0f, -1.0f}) {
        cat->timeScale = scale;
        engine.Step(0.5f);
        EXPECT_FLOAT_EQ(e->trackTime(), 0.25f) << scale;
    }
    // Back to 1, so that only the game's own time scale can hold the track in the steps below.
    cat->timeScale = 1;
    Time::SetTimeScale(0);
    engine.Step(0.5f);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.25f) << "skeletons run in scaled game time";
}

TEST_F(SkeletonFixture, NamesTheDataLacksAreRefused) {
    EXPECT_THROW(cat->state().SetAnimation(0, "fly", false), std::invalid_argument);
    EXPECT_THROW(cat->state().AddAnimation(0, "fly", false, 0), std::invalid_argument);
    EXPECT_THROW(cat->skeleton().SetSkin("pirate"), std::invalid_argument);
    // A negative track gives another exception type than an unknown name; idle itself exists in
    // the data.
    EXPECT_THROW(cat->state().SetAnimation(-1, "idle", false), std::out_of_range);
}

TEST_F(SkeletonFixture, SkinsChangeWhatTheSlotsShow) {
    Skeleton& sk = cat->skeleton();
    EXPECT_EQ(sk.Attachment(0), "head-plain") << "the default skin";
    sk.SetSkin("party");
    EXPECT_EQ(sk.Attachment(0), "head-party") << "the first skin shows its setup attachments";
    EXPECT_EQ(sk.Attachment(1), "") << "the hat slot shows nothing in the setup pose";

    // Combining skins into the one worn, as a storage of skin names does.
    Skin& worn = *sk.skin();
    worn.Clear();
    // Brings back head-plain in place of the cleared head-party; the hat is then set apart from
    // it, as the default skin has none.
    worn.AddSkin(*data->defaultSkin());
    worn.SetAttachment(1, "hat", "hat-top");
    // The slots look up their setup attachments again, now in the rebuilt skin.
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(sk.Attachment(0), "head-plain");
    EXPECT_EQ(sk.FindSkin("party"), &worn);

    // The worn skin is this skeleton's copy: the data and a second skeleton keep the original.
    EXPECT_NE(data->FindSkin("party"), &worn);
    EXPECT_EQ(*data->FindSkin("party")->GetAttachment(1, "hat"), "hat-cone");
    Skeleton other(data);
    // Set after the worn skin was changed, so seeing head-party and hat-cone here shows that the
    // change never reached the data.
    other.SetSkin("party");
    EXPECT_EQ(other.Attachment(0), "head-party");
    EXPECT_EQ(*other.skin()->GetAttachment(1, "hat"), "hat-cone");

    // Written through sk and read through the component: both refer to the same skeleton.
    sk.color = sk.color.WithAlpha(0.25f);
    EXPECT_FLOAT_EQ(cat->skeleton().color.a, 0.25f);
}

TEST(SkeletonFileTest, SkeletonDataIsReadFromAFile) {
    Engine engine;
    RegisterAnimationTypes();
    engine.Get<AssetDatabase>().SetRoot("tests/engine/animation/data");
    auto prefab = engine.Get<AssetDatabase>().LoadPrefab("CatObject.json");
    auto* cat = GameObject::Instantiate(prefab.get())->GetComponent<SkeletonAnimation>();
    // The skin comes from the prefab; no SetSkin is called here.
    EXPECT_EQ(cat->skeleton().Attachment(0), "head-party");
    std::vector<std::string> heard;
    // Hooked up before the animation is set, so that the event at time 0 is heard too.
    cat->state().Event.Add([&](TrackEntry&, const SkeletonEvent& e) { heard.push_back(e.name); });
    cat->state().SetAnimation(0, "walk", false);
    engine.Step(0.25f);  // twice as fast: the whole animation
    EXPECT_EQ(heard, (std::vector<std::string>{"lift", "step"}));
}

TEST(SkeletonFileTest, AStartAnimationFromAFilePlaysFromTheFirstFrame) {
    Engine engine;
    RegisterAnimationTypes();
    engine.Get<AssetDatabase>().SetRoot("tests/engine/animation/data");
    auto prefab = engine.Get<AssetDatabase>().LoadPrefab("WalkingCatObject.json");
    auto* cat = GameObject::Instantiate(prefab.get())->GetComponent<SkeletonAnimation>();
    std::vector<std::string> heard;
    // Added after the prefab was instantiated, yet lift at time 0 is still heard: the start
    // animation sends its events in the first step, not while loading.
    cat->state().Event.Add([&](TrackEntry&, const SkeletonEvent& e) { heard.push_back(e.name); });
    engine.Step(0.125f);
    TrackEntry* e = cat->state().GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->animation().name, "walk");
    EXPECT_TRUE(e->loop());
    // A step of 0.125 gives a track time of 0.25, so the prefab plays at double speed.
    EXPECT_FLOAT_EQ(e->trackTime(), 0.25f) << "the first frame already plays it";
    EXPECT_EQ(heard, (std::vector<std::string>{"lift"}));
}

TEST_F(SkeletonFixture, SettingTheAnimationNamePlaysItOnTrackZero) {
    // The loop flag is set before the name, because the entry made for the name takes its looping
    // from it.
    cat->loop = true;
    cat->SetAnimationName("walk");
    engine.Step(0.25f);
    TrackEntry* walking = cat->state().GetCurrent(0);
    ASSERT_NE(walking, nullptr);
    EXPECT_TRUE(walking->loop());

    cat->SetAnimationName("walk");
    // The same entry and the same track time: setting the name again does not restart it.
    EXPECT_EQ(cat->state().GetCurrent(0), walking) << "the name already playing goes on";
    EXPECT_FLOAT_EQ(walking->trackTime(), 0.25f);

    cat->loop = false;
    cat->SetAnimationName("idle");
    ASSERT_NE(cat->state().GetCurrent(0), nullptr);
    EXPECT_EQ(cat->state().GetCurrent(0)->animation().name, "idle");
    EXPECT_FALSE(cat->state().GetCurrent(0)->loop());

    cat->SetAnimationName("");
    EXPECT_EQ(cat->state().GetCurrent(0), nullptr) << "an empty name clears the track";
    EXPECT_EQ(cat->animationName, "");
    EXPECT_THROW(cat->SetAnimationName("fly"), std::invalid_argument);
}

TEST_F(SkeletonFixture, AnimationsKeyASlotsAttachmentStepwiseAndItsPlaceLinearly) {
    SkeletonAnimationClip& wave = data->AddAnimation("wave", 1.0f);
    // An attachment key names the slot, the time and the attachment to look up. A place key gives
    // the slot, the time, the offset and the turn in degrees.
    wave.attachmentKeys = {{"hat", 0.5f, "hat"}};
    wave.placeKeys = {{"hat", 0, {0, 0}, 0}, {"hat", 1, {2, 4}, 90}};
    Skeleton& sk = cat->skeleton();
    sk.SetSkin("party");
    cat->state().SetAnimation(0, "wave", false);
    engine.Step(0.25f);
    EXPECT_EQ(sk.Attachment(1), "") << "before its key the slot shows what it showed";
    // A quarter of the way from (0, 0) to (2, 4) is (0.5, 1), and a quarter of 90 degrees is 22.5.
    EXPECT_FLOAT_EQ(sk.SlotOffset(1).x, 0.5f);
    EXPECT_FLOAT_EQ(sk.SlotOffset(1).y, 1);
    EXPECT_FLOAT_EQ(sk.SlotTurn(1), 22.5f);
    // Brings the time to exactly 0.5, and a key applies at its own time.
    engine.Step(0.25f);
    EXPECT_EQ(sk.Attachment(1), "hat-cone") << "from the worn skin";
    engine.Step(1);
    EXPECT_FLOAT_EQ(sk.SlotOffset(1).y, 4) << "held after the last key";
    EXPECT_FLOAT_EQ(sk.SlotOffset(0).x, 0) << "an unkeyed slot stays at its setup place";
    // The reset also takes back the keyed place, so the turn goes from 90 to 0.
    sk.SetSlotsToSetupPose();
    EXPECT_FLOAT_EQ(sk.SlotTurn(1), 0);
}

TEST(SkeletonDrawOrderTest, SlotsAreDrawnByTheirOrderTiesInSlotOrder) {
    auto data = SkeletonData::Create("stack");
    // The last field is the draw order: back 2, front 5, middle 2. Back and middle tie and keep
    // their slot order, which gives the slot indices 0, 2, 1.
    data->slots = {{"back", "", {}, 0, 2}, {"front", "", {}, 0, 5}, {"middle", "", {}, 0, 2}};
    Skeleton sk(data);
    EXPECT_EQ(sk.DrawOrder(), (std::vector<int>{0, 2, 1}));
}
