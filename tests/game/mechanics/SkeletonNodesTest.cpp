/*
 * Drives the flow nodes and companion components that play animations, swap skins, tint, change
 * speed and trigger sounds on a skeleton, and checks what the skeleton shows afterwards. A test
 * builds puppets from one shared skeleton data object, wires a node to them, calls Run or Init
 * with the fixture's token, then advances frames with Step, each worth 0.25 s. Results are read
 * back through the animation state's tracks, the skeleton's attachments and colour, or the sound
 * calls recorded by the audio double. GetResult is where a failed step surfaces as an exception,
 * so steps without a wait are ended with it.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "NodeFixture.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/ServiceLocator.h"
#include "game/mechanics/SkeletonCompanions.h"
#include "game/mechanics/SkeletonNodes.h"
#include "support/SilentAudio.h"

namespace test {
namespace {

using Names = std::vector<std::string>;

// Keeps plays and stops in one list, in call order, so a test can compare the whole sequence and
// notice an extra call as well as an absent one.
class CountingAudio : public SilentAudio {
public:
    void Play(const std::string& id, AudioType, bool) override { calls.push_back("play " + id); }
    void Stop(const std::string& id) override { calls.push_back("stop " + id); }
    Names calls;
};

// A puppet: a head that every skin dresses, a hat slot empty in the setup pose unless a skin
// gives it one. "walk" is 0.5 s with a "step" at its end.
class SkeletonNodesTest : public NodeTest {
protected:
    // The recording audio goes into the service registry before the test body builds any node, and
    // Clear empties the registry again so that the next test does not inherit this one's recorder.
    void SetUp() override { ServiceLocator::Registry<IAudioService>(audio); }
    void TearDown() override { ServiceLocator::Clear(); }

    // Slot order matters: index 0 is the head and 1 the hat, and the skins address them by these
    // numbers. The event sits at the very end of "walk", so it fires once per full pass whatever
    // walkLength is.
    static std::shared_ptr<engine::SkeletonData> PuppetData(float walkLength = 0.5f) {
        auto data = engine::SkeletonData::Create("puppet");
        data->slots = {{"head", "head"}, {"hat", "hat"}};
        data->AddAnimation("walk", walkLength).AddEvent({walkLength, "step", 0, 0, ""});
        data->AddAnimation("idle", 1.0f);
        data->AddSkin("default").SetAttachment(0, "head", "head-plain");
        data->AddSkin("party").SetAttachment(0, "head", "head-party");
        data->AddSkin("hat").SetAttachment(1, "hat", "hat-red");
        data->AddSkin("bare");
        return data;
    }
    // With no data given, the puppet shares puppetData with the others in its test, so a change
    // that leaked from one puppet into the data would show on the next.
    engine::SkeletonAnimation* Puppet(const std::string& name,
                                      std::shared_ptr<engine::SkeletonData> data = nullptr) {
        auto* a = engine::GameObject::Create(name)->AddComponent<engine::SkeletonAnimation>();
        a->skeletonData = data ? data : puppetData;
        return a;
    }
    // Enabled once its skeleton is set, as a level's loading does.
    static SkinStorage* Storage(engine::SkeletonAnimation* puppet) {
        // The object is inactive while the component is added, because enabling is the moment the
        // storage reads the name of the worn skin. Enabled any earlier, it would have no puppet to
        // read from.
        auto* go = engine::GameObject::Create("storage");
        go->SetActive(false);
        auto* storage = go->AddComponent<SkinStorage>();
        storage->skeletonAnimation = puppet;
        go->SetActive(true);
        return storage;
    }
    // An empty track gives an empty string, so comparing with "" asserts that nothing is playing
    // there.
    static std::string Playing(engine::SkeletonAnimation* a, int track = 0) {
        const engine::TrackEntry* e = a->state().GetCurrent(track);
        return e ? e->animation().name : "";
    }

    // GoogleTest builds a new fixture object for each test, so skins changed in one test never
    // reach another. The fixture also holds the audio itself, which lets a test read the calls
    // directly.
    std::shared_ptr<engine::SkeletonData> puppetData = PuppetData();
    std::shared_ptr<CountingAudio> audio = std::make_shared<CountingAudio>();
};

// The node must start the animation in the call to Run and finish after the animation's length in
// game time. Looping does not prolong the wait, and an inactive puppet is skipped.
TEST_F(SkeletonNodesTest, WaitSpineAnimationWaitsTheLengthInScaledTimeOrNothingWhenSwitchedOff) {
    auto* puppet = Puppet("puppet");
    auto* wait = Make<Flow::SpineAnim::WaitSpineAnimation>("wait");
    wait->anim = puppet;
    wait->animationName = "walk";
    wait->track = 1;
    wait->loop = true;
    puppet->timeScale = 3;  // the skeleton's own speed does not shorten the wait
    auto run = wait->Run(source.Token());
    EXPECT_EQ(Playing(puppet, 1), "walk");
    Step();
    EXPECT_FALSE(run.IsCompleted());
    Step();
    EXPECT_TRUE(run.IsSucceeded()) << "0.5 s in two frames of 0.25 s, looping or not";

    // At half speed a 0.25 s frame adds 0.125 s of game time: three frames make 0.375 s, short of
    // the 0.5 s walk, and the fourth reaches it.
    engine::Time::SetTimeScale(0.5f);
    auto slow = wait->Run(source.Token());
    Step(3);
    EXPECT_FALSE(slow.IsCompleted());
    Step();
    EXPECT_TRUE(slow.IsSucceeded()) << "game time at half speed";
    // The time scale is global rather than part of the node, so it is put back before anything
    // else is measured.
    engine::Time::SetTimeScale(1);

    auto* off = Puppet("off");
    off->gameObject()->SetActive(false);
    wait->anim = off;
    EXPECT_TRUE(wait->Run(source.Token()).IsSucceeded()) << "ends at once";
    EXPECT_EQ(Playing(off, 1), "") << "and plays nothing";
}

TEST_F(SkeletonNodesTest, PlayCurrentSpineAnimPlaysOnTheCurrentOneAndMeasuresTheTemplate) {
    auto* first = Puppet("first");
    auto* second = Puppet("second");
    // The template's "walk" is twice as long as that of the listed puppets, so the length of the
    // wait tells which skeleton was measured.
    auto* slowTemplate = Puppet("template", PuppetData(1.0f));
    auto* list = engine::GameObject::Create("list")->AddComponent<SpineAnimList>();
    list->anims = {first, second};
    list->startIndex = 1;
    // startIndex was assigned after the component had been added, so OnEnable is called by hand to
    // copy it into the current index and make "second" the current entry.
    list->OnEnable();
    auto* play = Make<PlayCurrentSpineAnim>("play");
    play->spineAnimList = list;
    play->skeletonAnim = slowTemplate;
    play->animName = "walk";
    EXPECT_TRUE(play->Run(source.Token()).IsSucceeded()) << "no wait: the same frame";
    EXPECT_EQ(Playing(second), "walk");
    EXPECT_EQ(Playing(first), "");

    play->waitCompleted = true;
    auto run = play->Run(source.Token());
    // Three frames are 0.75 s, already past the current puppet's 0.5 s walk but short of the
    // template's 1 s.
    Step(3);
    EXPECT_FALSE(run.IsCompleted()) << "the template's walk is 1 s, the current one's 0.5 s";
    Step();
    EXPECT_TRUE(run.IsSucceeded());
}

TEST_F(SkeletonNodesTest, TheListStepsWithinItsEntriesAndStartsOverWhenEnabled) {
    auto* list = engine::GameObject::Create("list")->AddComponent<SpineAnimList>();
    list->anims = {Puppet("a"), Puppet("b"), Puppet("c")};
    auto* step = Make<IncreaseSpineListIndex>("step");
    step->spineAnimList = list;
    // The index is clamped, not wrapped: a step of 5 lands on 2, the last of three entries, and -7
    // from there would be -5 and lands on 0.
    step->step = 5;
    step->Run(source.Token()).GetResult();
    EXPECT_EQ(list->index, 2) << "past the last stops at the last";
    step->step = -7;
    step->Run(source.Token()).GetResult();
    EXPECT_EQ(list->index, 0);
    list->startIndex = 1;
    // Switching the object off and on enables the list again, which discards the index reached by
    // stepping and takes startIndex, here entry "b".
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    EXPECT_EQ(list->index, 1);
    EXPECT_EQ(list->GetCurrentAnim().gameObject()->name, "b");
}

TEST_F(SkeletonNodesTest, TheSkinSettersResetTheSlotsButTheCurrentOnesSetterLeavesThem) {
    // Worn "party", the head shows "head-party"; "bare" has no head, so only a reset to the
    // setup pose brings the default skin's head back.
    auto* a = Puppet("a");
    auto* b = Puppet("b");
    auto* c = Puppet("c");
    // All three start in the same skin, so a difference at the end comes from the setter alone.
    for (auto* p : {a, b, c}) p->skeleton().SetSkin("party");
    auto* list = engine::GameObject::Create("list")->AddComponent<SpineAnimList>();
    list->anims = {c};

    auto* one = Make<Flow::SpineAnim::SetSkinSpineAnim>("one");
    one->anim = a;
    one->skinName = "bare";
    one->Run(source.Token()).GetResult();
    auto* many = Make<Flow::SpineAnim::SetSkinMultiSpines>("many");
    many->anims = {b};
    many->skinName = "bare";
    many->Run(source.Token()).GetResult();
    // This node changes the skin without touching the slots, so the head keeps the attachment of a
    // skin that is no longer worn, until something resets the pose.
    auto* current = Make<SetSkinCurrentSpineAnim>("current");
    current->animList = list;
    current->skinName = "bare";
    current->Run(source.Token()).GetResult();

    EXPECT_EQ(a->skeleton().Attachment(0), "head-plain");
    EXPECT_EQ(b->skeleton().Attachment(0), "head-plain");
    EXPECT_EQ(c->skeleton().Attachment(0), "head-party") << "slots left as they were";
    EXPECT_EQ(c->skeleton().skin()->name(), "bare");

    // Back to "party" so that the component below starts from a dressed head. Unlike the node
    // working on the same list, its SetSkin also resets the slots, which brings "head-plain" back.
    c->skeleton().SetSkin("party");
    auto* setter = engine::GameObject::Create("setter")->AddComponent<SpineAnimListSkinSetter>();
    setter->spineAnimList = list;
    setter->skinName = "bare";
    setter->SetSkin();
    EXPECT_EQ(c->skeleton().Attachment(0), "head-plain");
}

TEST_F(SkeletonNodesTest, AStorageAddsOnceRemovesOneAtATimeAndAlwaysApplies) {
    auto* puppet = Puppet("puppet");
    // The name has to be set before the storage is enabled, since that is when the storage takes
    // the worn skin's name as its first entry.
    puppet->initialSkinName = "party";
    auto* storage = Storage(puppet);  // the worn skin's name comes first
    EXPECT_EQ(storage->skinNames, (Names{"party"}));

    auto* add = Make<Flow::SpineAnim::AddSkinSpineAnim>("add");
    add->skinStorage = storage;
    // The same name is given twice in one step to show that adding skips a name already held: the
    // list ends as "party", "hat".
    add->skinNames = {"hat", "hat"};
    add->Run(source.Token()).GetResult();
    EXPECT_EQ(storage->skinNames, (Names{"party", "hat"}));
    EXPECT_EQ(puppet->skeleton().Attachment(1), "hat-red");
    EXPECT_EQ(puppet->skeleton().Attachment(0), "head-plain")
        << "the worn skin was emptied first, so its own head is gone";

    // Pushed straight into the list, past the duplicate check of the adding step. The list is now
    // "party", "hat", "hat"; the first removal leaves one "hat" and the second leaves none.
    storage->skinNames.push_back("hat");  // a name held twice
    auto* remove = Make<Flow::SpineAnim::RemoveSkinSpineAnim>("remove");
    remove->skinStorage = storage;
    remove->skinNames = {"hat"};
    remove->Run(source.Token()).GetResult();
    EXPECT_EQ(puppet->skeleton().Attachment(1), "hat-red") << "one removal of two";
    remove->Run(source.Token()).GetResult();
    EXPECT_EQ(puppet->skeleton().Attachment(1), "");
    // A hat put into the worn skin by hand, with no name in the list to account for it. Applying
    // empties the skin before refilling it from the list, so this hat does not show even though
    // the removal finds nothing to remove.
    puppet->skeleton().skin()->SetAttachment(1, "hat", "hat-blue");
    remove->Run(source.Token()).GetResult();
    EXPECT_EQ(puppet->skeleton().Attachment(1), "") << "a name not held still applies";

    // All of it on the puppet's own skins: the data and the next puppet are as loaded.
    EXPECT_EQ(*puppetData->FindSkin("party")->GetAttachment(0, "head"), "head-party");
    // A new puppet on the same data proves that the emptying happened on a private skin: had the
    // shared "party" been emptied, this head would be "head-plain".
    auto* next = Puppet("next");
    next->skeleton().SetSkin("party");
    EXPECT_EQ(next->skeleton().Attachment(0), "head-party");
}

TEST_F(SkeletonNodesTest, AStorageOnASkeletonWearingNoSkinKeepsNoNameAndWearsTheListAlone) {
    // The capture has to exist before the storage is created, because the warning is logged while
    // the storage is being enabled.
    engine::LogCapture log;
    auto* puppet = Puppet("puppet");
    auto* storage = Storage(puppet);
    EXPECT_TRUE(storage->skinNames.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "wears no skin"), 1);
    // With no name in the list the hat is the single skin applied, and the head comes from the
    // default skin. Removing it again leaves the list empty, which must still clear the hat slot.
    storage->AddAndApplySkin("hat");
    EXPECT_EQ(puppet->skeleton().Attachment(1), "hat-red");
    EXPECT_EQ(puppet->skeleton().Attachment(0), "head-plain");
    storage->RemoveAndApplySkin("hat");
    EXPECT_EQ(puppet->skeleton().Attachment(1), "");
}

// A node with its init flag set does its work in Init and nothing in Run; a node without the flag
// does the reverse.
TEST_F(SkeletonNodesTest, InitFlagsActAtInitialisationOnlyAndRunsActWithoutThem) {
    auto* a = Puppet("a");
    auto* b = Puppet("b");
    auto* fade = Make<Flow::SpineAnim::SpineAlphaSetter>("fade");
    fade->skeletonAnimation = a;
    fade->value = 0.25f;
    fade->fadeOnInit = true;
    auto* fadeMany = Make<Flow::SpineAnim::SetAlphaMultiSpines>("fadeMany");
    fadeMany->skeletonAnimations = {a, b};
    fadeMany->value = 0.5f;
    auto* storage = Storage(b);
    auto* dress = Make<Flow::SpineAnim::AddSkinSpineAnim>("dress");
    dress->skinStorage = storage;
    dress->skinNames = {"hat"};
    dress->addOnInit = true;

    fade->Init(source.Token()).GetResult();
    dress->Init(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(a->skeleton().color.a, 0.25f);
    EXPECT_EQ(b->skeleton().Attachment(1), "hat-red");
    // Had this acted, b's alpha would already be 0.5. It stays at 1 until the Run below.
    fadeMany->Init(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(b->skeleton().color.a, 1) << "no init flag: nothing at init";

    fadeMany->Run(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(a->skeleton().color.a, 0.5f);
    EXPECT_FLOAT_EQ(b->skeleton().color.a, 0.5f);
    fade->Run(source.Token()).GetResult();
    // The hat is taken off first and a's alpha stands at 0.5 from fadeMany, so a run that wrongly
    // acted would show as a returned hat or an alpha of 0.25.
    storage->RemoveAndApplySkin("hat");
    dress->Run(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(a->skeleton().color.a, 0.5f) << "a run of an init-time node does nothing";
    EXPECT_EQ(b->skeleton().Attachment(1), "");
}

TEST_F(SkeletonNodesTest, TheTimeScaleNodesGoBelowZeroAndPlayNodesSetTheTrack) {
    auto* puppet = Puppet("puppet");
    auto* sub = Make<Flow::SpineAnim::SubtractTimeScaleSpineAnim>("sub");
    sub->skeletonAnimation = puppet;
    // The speed starts at 1, so two subtractions give 0.25 and then -0.5; adding -1 makes -1.5.
    // Neither node stops at zero, and the setting node replaces the value outright.
    sub->subtractTime = 0.75f;
    sub->Run(source.Token()).GetResult();
    sub->Run(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(puppet->timeScale, -0.5f);
    auto* add = Make<Flow::SpineAnim::AddTimeScaleSpineAnim>("add");
    add->skeletonAnimation = puppet;
    add->addedTime = -1;
    add->Run(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(puppet->timeScale, -1.5f);
    auto* set = Make<Flow::SpineAnim::SetTimeScaleSpineAnim>("set");
    set->skeletonAnimation = puppet;
    set->timeScale = 2;
    set->Run(source.Token()).GetResult();
    EXPECT_FLOAT_EQ(puppet->timeScale, 2);

    auto* other = Puppet("other");
    auto* play = Make<Flow::SpineAnim::PlaySpineAnimation>("play");
    play->anim = puppet;
    play->animationName = "idle";
    play->track = 2;
    play->loop = true;
    play->Run(source.Token()).GetResult();
    EXPECT_EQ(Playing(puppet, 2), "idle");
    EXPECT_TRUE(puppet->state().GetCurrent(2)->loop());
    auto* many = Make<Flow::SpineAnim::PlayMultiSpines>("many");
    // The puppet already plays "idle" on track 2, while this node leaves its track at the default,
    // so "walk" is looked for on track 0 of both puppets.
    many->anims = {puppet, other};
    many->animationName = "walk";
    many->Run(source.Token()).GetResult();
    EXPECT_EQ(Playing(puppet), "walk");
    EXPECT_EQ(Playing(other), "walk");
}

TEST_F(SkeletonNodesTest, PlaySpineAudioSoundsOncePerRunOrEveryPassAndStopsWhenDestroyed) {
    auto* puppet = Puppet("puppet");
    // The looping walk takes two frames per pass and raises "step" at the end of each, so the
    // number of frames divided by two is the number of events.
    puppet->state().SetAnimation(0, "walk", true);
    auto* sound = Make<Flow::SpineAnim::PlaySpineAudio>("sound");
    sound->skeletonAnimation = puppet;
    sound->eventName = "step";
    sound->audioName = "thud";
    EXPECT_TRUE(sound->Run(source.Token()).IsSucceeded()) << "ends without waiting";
    Step(8);  // four passes
    EXPECT_EQ(audio->calls, (Names{"play thud"})) << "once per run";

    audio->calls.clear();
    // Both runs happen before the next event, so two subscriptions wait side by side and one pass
    // of the walk sounds them both.
    sound->Run(source.Token()).GetResult();
    sound->Run(source.Token()).GetResult();
    Step(2);
    EXPECT_EQ(audio->calls, (Names{"play thud", "play thud"})) << "two runs, two sounds";

    audio->calls.clear();
    sound->playEachAnimLoop = true;
    sound->Run(source.Token()).GetResult();
    // Six frames are three passes and give three sounds. The earlier single-use runs have already
    // sounded and add nothing here.
    Step(6);
    EXPECT_EQ(audio->calls, (Names{"play thud", "play thud", "play thud"})) << "every pass";

    audio->calls.clear();
    // The every-pass subscription is still live at this point, and two more passes follow. The
    // recorded calls must hold the stop and no further play.
    engine::Object::Destroy(sound->gameObject());
    Step(4);
    EXPECT_EQ(audio->calls, (Names{"stop thud"})) << "stopped, then never called again";
}

TEST_F(SkeletonNodesTest, ADestroyedSoundNodeIsNeverCalledAndALiveOneStaysSubscribed) {
    auto* puppet = Puppet("puppet");
    puppet->state().SetAnimation(0, "walk", true);
    auto* gone = Make<Flow::SpineAnim::PlaySpineAudio>("gone");
    auto* kept = Make<Flow::SpineAnim::PlaySpineAudio>("kept");
    for (auto* n : {gone, kept}) {
        n->skeletonAnimation = puppet;
        n->eventName = "step";
        n->playEachAnimLoop = true;
    }
    gone->audioName = "gone";
    kept->audioName = "kept";
    gone->Run(source.Token()).GetResult();
    kept->Run(source.Token()).GetResult();
    engine::Object::Destroy(gone->gameObject());
    puppet->ClearState();  // the old state and its listeners go; the new one never had them
    puppet->state().SetAnimation(0, "walk", true);
    // The subscription belonged to the state just dropped, so the node has to run again to listen
    // to the new one. Two passes then give two plays; four would mean that the old subscription
    // had survived.
    kept->Run(source.Token()).GetResult();
    Step(4);
    EXPECT_EQ(audio->calls, (Names{"stop gone", "play kept", "play kept"}));
}

// A reference left unset, a name the skeleton does not know and an empty list each raise their own
// exception type, and callers can tell them apart by it.
TEST_F(SkeletonNodesTest, UnsetReferencesMissingEntriesAndUnknownNamesFailTheStep) {
    auto* puppet = Puppet("puppet");
    auto* emptyList = engine::GameObject::Create("list")->AddComponent<SpineAnimList>();
    auto* playUnset = Make<Flow::SpineAnim::PlaySpineAnimation>("playUnset");
    auto* playUnknown = Make<Flow::SpineAnim::PlaySpineAnimation>("playUnknown");
    playUnknown->anim = puppet;
    playUnknown->animationName = "fly";
    auto* skinUnknown = Make<Flow::SpineAnim::SetSkinSpineAnim>("skinUnknown");
    skinUnknown->anim = puppet;
    skinUnknown->skinName = "pirate";
    auto* noEntry = Make<PlayCurrentSpineAnim>("noEntry");
    noEntry->spineAnimList = emptyList;
    noEntry->animName = "walk";
    auto* storage = Storage(puppet);
    auto* addUnknown = Make<Flow::SpineAnim::AddSkinSpineAnim>("addUnknown");
    addUnknown->skinStorage = storage;
    // The order counts: "hat" is valid and comes first, so the step fails on "pirate" with the
    // skin already partly filled. The last check shows that this part is not rolled back.
    addUnknown->skinNames = {"hat", "pirate"};

    EXPECT_THROW(playUnset->Run(source.Token()).GetResult(), engine::MissingReferenceException);
    EXPECT_THROW(playUnknown->Run(source.Token()).GetResult(), std::invalid_argument);
    EXPECT_THROW(skinUnknown->Run(source.Token()).GetResult(), std::invalid_argument);
    EXPECT_THROW(noEntry->Run(source.Token()).GetResult(), std::out_of_range);
    EXPECT_THROW(addUnknown->Run(source.Token()).GetResult(), std::invalid_argument);
    EXPECT_EQ(puppet->skeleton().skin()->GetAttachment(1, "hat") != nullptr, true)
        << "the worn skin filled as far as the failing name";
}

}  // namespace
}  // namespace test
