/*
 * Plays sequences in frames of 0.25 s and checks where the objects stand and which callbacks have
 * run by each frame. A tween handed to a sequence no longer counts on its own in the manager; the
 * sequence drives it at its place on the timeline. Building comes before stepping, because a tween
 * or sequence that has had an update can no longer be joined up. The rest covers how a whole
 * sequence ends, loops, is killed or outlives a target.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

TEST_F(TweenTest, AppendedTweensRunOneAfterTheOtherFromWhereTheLastEnded) {
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Move(tr, {4, 0, 0}, 1).SetEase(Ease::Linear))
        .Append(Tweens::Move(tr, {4, 4, 0}, 1).SetEase(Ease::Linear));
    s.OnComplete([&] { calls.push_back("done"); });
    EXPECT_EQ(1, manager().ActiveCount());  // the sequence drives its tweens
    Step(2);
    ExpectNear({2, 0, 0}, tr.position());
    // Six frames are 1.5 s: the first move used up 1 s and the second is 0.5 s into its own, so x
    // holds at 4 and y is halfway at 2.
    Step(4);
    ExpectNear({4, 2, 0}, tr.position());  // the second move started from (4, 0, 0)
    EXPECT_FLOAT_EQ(2.0f, s.Duration());
    Step(2);
    ExpectNear({4, 4, 0}, tr.position());
    EXPECT_EQ(std::vector<std::string>{"done"}, calls);
    EXPECT_FALSE(s.IsActive());
}

// The timeline: "begin" at 0, the move from 0 to 0.5, the joined scale from 0 to 1, the pause from
// 1 to 1.5 and "after pause" at 1.5. Join shares the start of the move, and the pause counts from
// the later end, that of the scale. The inserts take absolute times and leave the length alone.
TEST_F(TweenTest, JoinInsertIntervalsAndCallbacksPlaceThingsOnTheTimeline) {
    auto mark = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(mark("begin"))
        .Append(Tweens::Move(tr, {1, 0, 0}, 0.5f).OnComplete(mark("moved")))
        .Join(Tweens::Scale(tr, {3, 3, 3}, 1).OnComplete(mark("scaled")))
        .AppendInterval(0.5f)
        .AppendCallback(mark("after pause"))
        .InsertCallback(0.25f, mark("quarter"))
        .Insert(0.75f, Tweens::MoveLocalY(tr, 2, 0.25f).OnStart(mark("y")));
    std::vector<std::vector<std::string>> frames;
    for (int i = 0; i < 7; ++i) {
        Step();
        frames.push_back(calls);
        calls.clear();
    }
    using V = std::vector<std::string>;
    // One entry for each frame, at 0.25, 0.5 and so on. Frame 1 covers both 0 and 0.25, hence two
    // names in timeline order; the seventh is empty because the sequence ended at 1.5 in the
    // sixth.
    EXPECT_EQ((std::vector<V>{
                  {"begin", "quarter"}, {"moved"}, {"y"}, {"scaled"}, {}, {"after pause"}, {}}),
              frames);
    EXPECT_FALSE(s.IsActive());
    ExpectNear({1, 2, 0}, tr.position());
}

TEST_F(TweenTest, TweensInsertedAtTheStartWithDelaysPlayTogether) {
    // The pop-in of a row of icons: every scale at 0, each with its own delay.
    std::vector<Transform*> icons;
    Sequence s = Tweens::NewSequence();
    for (int i = 0; i < 3; ++i) {
        icons.push_back(GameObject::Create("icon")->transform());
        icons.back()->SetLocalScale({0, 0, 0});
        // The delay is part of the slot: the icons scale from 0, 0.25 and 0.5 and end at 0.5, 0.75
        // and 1, so the sequence lasts 1 s.
        s.Insert(0, Tweens::Scale(*icons.back(), {1, 1, 1}, 0.5f)
                        .SetEase(Ease::OutBack)
                        .SetDelay(0.25f * i));
    }
    int done = 0;
    s.OnComplete([&] { ++done; });
    Step(2);
    ExpectNear({1, 1, 1}, icons[0]->localScale());
    // At 0.5 s the third icon's delay has only just run out, so it is still at its start.
    ExpectNear({0, 0, 0}, icons[2]->localScale());
    Step(2);
    EXPECT_EQ(1, done);
    for (Transform* icon : icons) ExpectNear({1, 1, 1}, icon->localScale());
}

TEST_F(TweenTest, KillingASequenceStopsItsTweensWhereTheyAre) {
    Sequence s = Tweens::NewSequence();
    Tween move = Tweens::Move(tr, {4, 0, 0}, 1).SetEase(Ease::Linear);
    s.Append(move);
    Step(2);
    s.Kill();
    // Two more frames would bring the move to x = 4 if anything still drove it.
    Step(2);
    ExpectNear({2, 0, 0}, tr.position());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(0, manager().ActiveCount());
}

TEST_F(TweenTest, ASequenceGoesOnWhenOneOfItsTargetsIsDestroyed) {
    GameObject* doomed = GameObject::Create("doomed");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Move(*doomed->transform(), {4, 0, 0}, 1))
        .Join(Tweens::Move(tr, {0, 4, 0}, 1))
        .OnComplete([&] { calls.push_back("done"); });
    Step();
    Object::Destroy(doomed);
    // Four frames in all make up the 1 s of both moves, so "done" comes on time although one
    // target went on the way.
    Step(3);
    ExpectNear({0, 4, 0}, tr.position());
    EXPECT_EQ(std::vector<std::string>{"done"}, calls);
}

TEST_F(TweenTest, SequencesLoopAndCompleteLikeTweens) {
    auto mark = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(mark("start"))
        .Append(Tweens::Move(tr, {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2);
    Step();
    ExpectNear({1, 0, 0}, tr.position());
    // At 0.5 s the first play ends and the second begins, and the frame shows the start of the new
    // play rather than x = 2.
    Step();
    ExpectNear({0, 0, 0}, tr.position());  // back at the start of the second play
    Step();
    ExpectNear({1, 0, 0}, tr.position());
    EXPECT_EQ((std::vector<std::string>{"start", "start"}), calls);

    Sequence yoyo = Tweens::NewSequence();
    Transform& other = *GameObject::Create("other")->transform();
    yoyo.Append(Tweens::Move(other, {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Step(3);
    ExpectNear({1, 0, 0}, other.position());
    // Two yoyo plays end where they began, so completing jumps to 0 and not to 2.
    yoyo.Complete();
    ExpectNear({0, 0, 0}, other.position());
    EXPECT_FALSE(yoyo.IsActive());

    // A tween that loops for ever fills its slot once.
    Transform& third = *GameObject::Create("third")->transform();
    Sequence once = Tweens::NewSequence();
    once.Append(Tweens::Move(third, {2, 0, 0}, 0.5f).SetLoops(-1));
    Step(2);
    ExpectNear({2, 0, 0}, third.position());
    EXPECT_FALSE(once.IsActive());
}

TEST_F(TweenTest, ASequenceTakesOnlyTweensThatHaveNotStarted) {
    LogCapture log;
    Tween started = Tweens::Move(tr, {1, 0, 0}, 1);
    Step();
    Sequence s = Tweens::NewSequence();
    // Two refusals, one warning each: a tween that has already been updated, and the sequence
    // itself. The refused tween keeps running by itself.
    s.Append(started).Append(s);
    EXPECT_EQ(2, log.Count(LogLevel::Warning));
    EXPECT_TRUE(started.IsActive());

    Sequence inner = Tweens::NewSequence();
    Sequence outer = Tweens::NewSequence();
    outer.Append(inner);
    inner.Append(outer);  // would hold itself
    EXPECT_EQ(3, log.Count(LogLevel::Warning));

    Sequence late = Tweens::NewSequence();
    late.Append(Tweens::Scale(tr, {2, 2, 2}, 1));
    Step();
    late.Append(Tweens::Scale(tr, {3, 3, 3}, 1));  // it has started by now
    EXPECT_EQ(4, log.Count(LogLevel::Warning));
    // The empty `s` and `outer` no longer count after the step.
    EXPECT_EQ(3, manager().ActiveCount());  // the first move, `late`, and the refused scale
                                            // playing on its own
}

}  // namespace
}  // namespace engine::test
