/*
 * Runs the small behaviours of level objects in a live engine and reads the state they leave
 * behind. LevelScriptsTest builds what the tests share: a cat with four animations and two skins,
 * four stones to walk along and an audio service that writes down what it is asked. Scripts that
 * need only a short scene are rows of kScripts, each a name and a function that ScriptTable calls
 * on a fresh fixture. The two walking scripts and the view cone are followed over many frames in
 * tests of their own. Everywhere the order is the same: create the script, fill its fields, call
 * it or step the engine, then compare.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "game/core/ServiceLocator.h"
#include "game/levels/LevelScripts.h"
#include "game/levels/MoveAndPlayAnim.h"
#include "game/levels/ViewCone.h"
#include "support/SilentAudio.h"

namespace test {
namespace {

// Seconds per frame. Five frames make the 0.1 s that Walker gives a move, so the frame counts
// passed to Step can be read as fractions of a move.
constexpr float kFrame = 0.02f;

// Plays journalled; a looping sound counts as playing until stopped.
class AudioJournal : public SilentAudio {
public:
    std::vector<std::string> played, stopped;
    // Keys join the name and the number of the type, so one name played under two types counts as
    // two sounds.
    std::set<std::string> playing;
    void Play(const std::string& name, AudioType type, bool loop) override {
        played.push_back(name);
        if (loop) playing.insert(name + "/" + std::to_string(static_cast<int>(type)));
    }
    void Stop(const std::string& name) override { stopped.push_back(name); }
    bool IsPlaying(const std::string& name, AudioType type) override {
        return playing.contains(name + "/" + std::to_string(static_cast<int>(type)));
    }
};

// The members are public because the functions in kScripts are plain lambdas that get the fixture
// as an argument and are not members of it.
class LevelScriptsTest : public ::testing::Test {
public:
    LevelScriptsTest() {
        ServiceLocator::Registry<IAudioService>(audio);
        data->AddAnimation("walk", 1.0f);
        data->AddAnimation("early", 1.0f);
        data->AddAnimation("late", 1.0f);
        data->AddAnimation("rest", 1.0f);
        data->AddSkin("default");
        data->AddSkin("hat");
        cat = engine::GameObject::Create("Cat")->AddComponent<engine::SkeletonAnimation>();
        cat->skeletonData = data;
        list = engine::GameObject::Create("Stones")->AddComponent<TransformsList>();
        // The stones stand at x = 2, 4, 6 and 8, so the index n of the stone reached can be read
        // from the cat's position as 2 * (n + 1).
        for (int i = 0; i < 4; ++i) {
            auto* stone =
                engine::GameObject::Create("Stone" + std::to_string(i), list->transform());
            stone->transform()->SetPosition({static_cast<float>(2 * (i + 1)), 0, 0});
            list->transforms.push_back(stone->transform());
        }
    }
    template <class T>
    T* Make(const std::string& name = "Script") {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    // A walk of the cat along the stones, 0.1 s a move, walking as "walk".
    template <class T>
    T* Walker() {
        T* s = Make<T>();
        s->transformList = list;
        s->source = cat->transform();
        s->moveDuration = 0.1f;
        s->anim = cat;
        s->startMoveAnimName = "walk";
        return s;
    }
    // Looks at track 0 and dereferences its entry, so call it only once an animation has been set
    // there, as MoveAndPlayAnimations does with "walk".
    std::string Current() const { return cat->state().GetCurrent(0)->animation().name; }
    float CatX() const { return cat->transform()->position().x; }
    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }

    // Declared first, so the engine exists before the skeleton data and the objects of the
    // constructor body are made, and is destroyed after the other members.
    engine::Engine engine;
    std::shared_ptr<AudioJournal> audio = std::make_shared<AudioJournal>();
    std::shared_ptr<engine::SkeletonData> data = engine::SkeletonData::Create("cat");
    engine::SkeletonAnimation* cat = nullptr;
    TransformsList* list = nullptr;
};

struct ScriptCase {
    const char* name;
    // Assertions inside report to the running test, but a fatal one such as ASSERT_NE returns from
    // this function only.
    std::function<void(LevelScriptsTest&)> check;
};
// GoogleTest finds this overload through the namespace of ScriptCase and prints the name of a row
// in its messages instead of the raw bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptTable : public LevelScriptsTest, public ::testing::WithParamInterface<ScriptCase> {};

// The fixture is built anew for each row, so a row starts with its own cat at the origin and its
// own list of stones.
TEST_P(ScriptTable, DoesWhatItsLevelAsks) {
    GetParam().check(*this);
}

const ScriptCase kScripts[] = {
    {"SetScaleLevel9",
     [](LevelScriptsTest& t) {
         auto* s = t.Make<SetScaleLevel9>();
         s->target = t.cat->transform();
         // The scale is one minus the value: 0.25 leaves 0.75 on each axis, and 1 shrinks the
         // target to nothing.
         s->SetScale(0.25f);
         EXPECT_EQ(t.cat->transform()->localScale(), (engine::Vector3{0.75f, 0.75f, 0.75f}));
         s->SetScale(1);
         EXPECT_EQ(t.cat->transform()->localScale(), engine::Vector3::zero());
     }},
    {"AlphaSpriteSetter",
     [](LevelScriptsTest& t) {
         auto* s = t.Make<AlphaSpriteSetter>();
         s->spriteRenderer = s->gameObject()->AddComponent<engine::SpriteRenderer>();
         s->spriteRenderer->color = {0.2f, 0.4f, 0.6f, 0.5f};
         s->inverted = true;
         // The value lies outside 0 to 1 to show the limits: inverted it ends at 0 and not at
         // -0.5, and below, not inverted, it ends at 1. Only the alpha changes; green keeps its
         // 0.4.
         s->SetAlpha(1.5f);
         EXPECT_FLOAT_EQ(s->spriteRenderer->color.a, 0);
         EXPECT_FLOAT_EQ(s->spriteRenderer->color.g, 0.4f);
         s->inverted = false;
         s->SetAlpha(1.5f);
         EXPECT_FLOAT_EQ(s->spriteRenderer->color.a, 1);
         s->SetAlpha(0.25f);
         EXPECT_FLOAT_EQ(s->spriteRenderer->color.a, 0.25f);
     }},
    {"ScaleFollowCameraSize_Level125",
     [](LevelScriptsTest& t) {
         auto* s = t.Make<ScaleFollowCameraSize_Level125>();
         // The script picks the scale when it is enabled, so the object is switched off while the
         // fields are filled and on again to make it act. Each later change of the camera needs
         // the same toggle.
         s->gameObject()->SetActive(false);
         s->shortScale = {0.5f, 0.5f, 1};
         s->target = t.cat->transform();
         s->gameObject()->SetActive(true);
         EXPECT_EQ(t.cat->transform()->localScale(), engine::Vector3::one()) << "no camera";
         auto* camObject = engine::GameObject::Create("Main Camera");
         camObject->tag = engine::Camera::kMainCameraTag;
         auto* cam = camObject->AddComponent<engine::Camera>();
         cam->orthographicSize = 5;
         s->gameObject()->SetActive(false);
         s->gameObject()->SetActive(true);
         EXPECT_EQ(t.cat->transform()->localScale(), (engine::Vector3{0.5f, 0.5f, 1}));
         // The border lies between the two sizes: 5 still gives the short scale, 5.01 gives the
         // full one.
         cam->orthographicSize = 5.01f;
         s->gameObject()->SetActive(false);
         s->gameObject()->SetActive(true);
         EXPECT_EQ(t.cat->transform()->localScale(), engine::Vector3::one());
     }},
    {"SetSpineAnimAndSpineSkinSetter",
     [](LevelScriptsTest& t) {
         auto* a = t.Make<SetSpineAnim>();
         a->skeletonAnimation = t.cat;
         a->animName = "rest";
         a->track = 1;
         a->loop = true;
         a->SetAnim();
         // Track 1 is empty until SetAnim fills it, and the lines below dereference the entry, so
         // a missing one has to end the check here.
         ASSERT_NE(t.cat->state().GetCurrent(1), nullptr);
         EXPECT_EQ(t.cat->state().GetCurrent(1)->animation().name, "rest");
         EXPECT_TRUE(t.cat->state().GetCurrent(1)->loop());
         auto* s = t.Make<SpineSkinSetter>();
         s->anim = t.cat;
         s->skinName = "hat";
         s->UpdateSkin();
         EXPECT_EQ(t.cat->skeleton().skin()->name(), "hat");
         // The constructor adds only the skins "default" and "hat", so this name is unknown and
         // the setter must throw instead of keeping the old skin silently.
         s->skinName = "crown";
         EXPECT_THROW(s->UpdateSkin(), std::invalid_argument);
     }},
    {"CurrentTransformActivationTrigger",
     [](LevelScriptsTest& t) {
         auto* s = t.Make<CurrentTransformActivationTrigger>();
         s->transformsList = t.list;
         // The trigger has no index of its own. It acts on the list's current item, here the third
         // stone, so moving the index changes what the next call switches.
         t.list->SetIndex(2);
         s->Deactivate();
         EXPECT_FALSE(t.list->transforms[2]->gameObject()->activeSelf());
         s->Activate();
         EXPECT_TRUE(t.list->transforms[2]->gameObject()->activeSelf());
     }},
    {"UpdatePositionAndLocalPositionFollow",
     [](LevelScriptsTest& t) {
         auto* u = t.Make<UpdatePosition>();
         u->source = t.cat->transform();
         u->pos = {1, 2, 0};
         auto* shadow = engine::GameObject::Create("Shadow");
         auto* l = t.Make<UpdateLocalPositionAsTargetLocalPosition>();
         l->source = shadow->transform();
         l->target = t.cat->transform();
         l->offset = {0, -1, 0};
         // One frame must do both: the cat is put at (1, 2, 0) and the shadow, following with an
         // offset of -1 in y, is already at (1, 1, 0). A follower that ran first would lag a frame
         // behind.
         t.Step();
         EXPECT_EQ(t.cat->transform()->position(), (engine::Vector3{1, 2, 0}));
         EXPECT_EQ(shadow->transform()->localPosition(), (engine::Vector3{1, 1, 0}));
     }},
    {"LoopBg_Level_028",
     [](LevelScriptsTest& t) {
         auto* s = t.Make<LoopBg_Level_028>();
         s->speed = std::make_shared<FloatVariable>();
         s->start = {0, -5, 0};
         s->end = {0, 5, 0};
         auto* still = engine::GameObject::Create("Cloud");
         auto* high = engine::GameObject::Create("High");
         // A height of 7 is past the end at 5. The whole position is replaced by the start, so the
         // x of 3 is lost too.
         high->transform()->SetPosition({3, 7, 0});
         s->bgs = {still->transform(), high->transform()};
         t.Step();
         EXPECT_EQ(still->transform()->position(), engine::Vector3::zero()) << "speed 0";
         EXPECT_EQ(high->transform()->position(), (engine::Vector3{0, -5, 0}))
             << "above the end: back to the start in the first late frame";
         s->speed->SetValue(10);
         // A quarter turn about z points the object's own up along negative x. At speed 10 a frame
         // of 0.02 s moves it 0.2, hence x = -0.2.
         still->transform()->SetLocalEulerAngles({0, 0, 90});
         t.Step();
         EXPECT_NEAR(still->transform()->position().x, -0.2f, 1e-5f) << "along its own up";
     }},
    {"PlaySingleSound_Level032",
     [](LevelScriptsTest& t) {
         auto* music = t.Make<PlaySingleSound_Level032>("Music");
         music->audioName = "Tune";
         music->audioType = AudioType::Music;
         music->loop = true;
         music->Play();
         // The second call is swallowed for music, which the journal reports as playing already.
         // The voice below is asked for twice in the same way and goes through both times, so the
         // check does not hold for that type.
         music->Play();
         auto* voice = t.Make<PlaySingleSound_Level032>("Voice");
         voice->audioName = "Hello";
         voice->audioType = AudioType::Voices;
         voice->loop = true;
         voice->Play();
         voice->Play();
         EXPECT_EQ(t.audio->played, (std::vector<std::string>{"Tune", "Hello", "Hello"}));
         engine::Object::Destroy(music->gameObject());
         // The sound is stopped as part of the object's destruction, and the step gives that time
         // to happen before the journal is read.
         t.Step();
         EXPECT_EQ(t.audio->stopped, std::vector<std::string>{"Tune"});
     }},
    {"AudioPlayerForAnimEvent",
     [](LevelScriptsTest& t) {
         auto* s = t.Make<AudioPlayerForAnimEvent>();
         s->audioNames = {"Step", "Meow"};
         s->PlayAudio(1);
         s->PlayAudio(0);
         s->PlayAudio(1);
         // The failed call must leave no trace: the names listed below are those of the three
         // calls that succeeded.
         EXPECT_THROW(s->PlayAudio(2), std::out_of_range);
         EXPECT_EQ(s->PlayedAudioNames(), (std::vector<std::string>{"Meow", "Step", "Meow"}));
         engine::Object::Destroy(s->gameObject());
         t.Step();
         // One stop for each play, in the order played, so a name played twice is stopped twice.
         EXPECT_EQ(t.audio->stopped, (std::vector<std::string>{"Meow", "Step", "Meow"}));
     }},
    {"SetRendererOrder",
     [](LevelScriptsTest& t) {
         auto* s = t.Make<Levels::Level_106::Scripts::SetRendererOrder>();
         s->startIndex = 10;
         s->step = 2;
         std::vector<engine::SpriteRenderer*> r;
         for (int i = 0; i < 3; ++i) {
             auto* child = engine::GameObject::Create("C", s->transform());
             // The middle child gets no renderer. It uses up no number either, so the third child
             // follows the first directly with 12, not 14.
             r.push_back(i == 1 ? nullptr : child->AddComponent<engine::SpriteRenderer>());
         }
         s->Set();
         EXPECT_EQ(r[0]->sortingOrder, 10);
         EXPECT_EQ(r[2]->sortingOrder, 12);
         // Numbering goes on from the last call instead of starting at 10 again: 10 and 12 are
         // used, so the same renderers now get 14 and 16.
         s->Set();
         EXPECT_EQ(r[0]->sortingOrder, 14);
         EXPECT_EQ(r[2]->sortingOrder, 16);
     }},
};

// The last argument turns the name of a row into the end of the test's name, so names must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTable, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             return std::string(info.param.name);
                         });

// Moves are counted and compared with expectedMove: 1 and 2 are below 3 and end with "early", 3
// and 4 end with "late". Ten frames are 0.2 s, twice the length of a move, so each one has ended
// before its animation is read.
TEST_F(LevelScriptsTest, MoveAndPlayAnimEndsEarlyThenLateAndACutMoveSetsNoEnd) {
    auto* s = Walker<MoveAndPlayAnim>();
    s->earlyEndMoveAnimName = "early";
    s->lateEndMoveAnimName = "late";
    s->expectedMove = 3;
    std::vector<std::string> ends;
    for (int move = 1; move <= 4; ++move) {
        s->MoveAndPlayAnimations();
        EXPECT_EQ(Current(), "walk");
        Step(10);
        ends.push_back(Current());
        list->IncreaseIndex(1);
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"early", "early", "late", "late"}));

    s->MoveAndPlayAnimations();
    // Two frames are 0.04 s of a 0.1 s move, so the next call cuts it halfway. Together with the
    // three frames below they reach the moment at which the cut move would have ended.
    Step(2);
    const float cutAt = CatX();
    list->SetIndex(0);
    s->MoveAndPlayAnimations();
    Step(3);  // when the cut move would have arrived
    EXPECT_EQ(Current(), "walk") << "the cut move sets no end animation";
    // The new move has had three of its five frames, so these seven finish it. The cat then stands
    // at the first stone, x = 2.
    Step(7);
    EXPECT_EQ(Current(), "late");
    EXPECT_FLOAT_EQ(CatX(), 2);
    EXPECT_GT(cutAt, 2);
}

// Moves wait in a queue and play one at a time. The first call takes stones 0 and 1 and leaves the
// index at 1; after the increase the second call adds stone 2, so the walk ends at x = 6.
TEST_F(LevelScriptsTest, MoveAndPlayAnim_Level_021QueuesMovesAndGoesOnPastAKilledOne) {
    auto* s = Walker<MoveAndPlayAnim_Level_021>();
    s->endMoveAnimName = "rest";
    s->MoveAndPlayAnimations();
    EXPECT_EQ(s->QueuedMoves(), 2u) << "the first call queues two";
    EXPECT_EQ(list->GetCurrentIndex(), 1);
    EXPECT_EQ(Current(), "walk");
    list->IncreaseIndex(1);
    s->MoveAndPlayAnimations();
    EXPECT_EQ(s->QueuedMoves(), 3u) << "a later call queues one more";
    // Stops at the first frame in which a move has left the queue; the limit of 30 keeps a stalled
    // queue from looping forever. The next move may have begun by then, hence the tolerance of 0.5
    // around x = 2.
    for (int i = 0; i < 30 && s->QueuedMoves() == 3; ++i) Step();
    EXPECT_EQ(Current(), "rest") << "the waiting move plays under the end animation";
    EXPECT_NEAR(CatX(), 2, 0.5f);
    Step(30);
    EXPECT_FLOAT_EQ(CatX(), 6) << "one after the other, each from where the last ended";
    EXPECT_EQ(Current(), "rest");
    EXPECT_EQ(s->QueuedMoves(), 0u);

    // A move killed from outside counts as ended: the next one plays.
    list->SetIndex(3);
    s->MoveAndPlayAnimations();
    list->SetIndex(0);
    s->MoveAndPlayAnimations();
    Step(2);
    // Two frames in, the move to the stone at x = 8 is still playing, and the one to x = 2 waits
    // behind it. If a kill did not count as an end, the waiting move would never start.
    s->PlayingMove().Kill();
    Step(30);
    EXPECT_FLOAT_EQ(CatX(), 2) << "the queue did not stall";
    EXPECT_EQ(s->QueuedMoves(), 0u);
}

class ViewConeTest : public LevelScriptsTest {
public:
    static constexpr int kCart = 10;
    ViewConeTest() {
        engine::LayerMask::SetLayerName(kCart, "Cart");
        cone = Make<ViewCone>("Lamp");
        cone->meshFilter = engine::GameObject::Create("Light")->AddComponent<engine::MeshFilter>();
        cone->distance = std::make_shared<FloatVariable>();
        cone->distance->SetValue(4);
        // The mask has one bit for each layer, so shifting 1 by the layer number lets the rays hit
        // carts and nothing else.
        cone->hitMask = engine::LayerMask(1 << kCart);
    }
    ViewCone* cone = nullptr;
};

// The 60 degrees are split into rayCount equal steps, here 15 degrees, which takes rayCount + 1
// rays from 120 down to 60. In the mesh, vertex 0 is the tip and vertex i + 1 the end of ray i,
// and each triangle joins the tip to two neighbouring ends.
TEST_F(ViewConeTest, RaysSweepClockwiseAndTheMeshFollowsTheRayCount) {
    cone->rayCount = 4;
    cone->angleView = 60;
    cone->angleOffset = 120;
    Step();
    EXPECT_EQ(cone->CastAngles(), (std::vector<float>{120, 105, 90, 75, 60}));
    EXPECT_EQ(cone->GetMesh()->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}));
    EXPECT_EQ(cone->meshFilter->mesh, cone->GetMesh());
    EXPECT_FALSE(cone->HasHitMask(kCart));

    auto* cart = engine::GameObject::Create("Cart");
    cart->SetLayer(kCart);
    cart->transform()->SetPosition({0, 2, 0});
    cart->AddComponent<engine::BoxCollider2D>();
    // Captures from here on, so the counts below cover the frame in which the cart is first hit
    // and not the one before.
    engine::LogCapture log;
    Step();
    EXPECT_TRUE(cone->HasHitMask(kCart));
    // Vertex 3 ends the third ray, 120 - 2 * 15 = 90 degrees. Straight up it meets the lower edge
    // of the cart's box, which is one unit high around y = 2.
    EXPECT_NEAR(cone->GetMesh()->vertices()[3].y, 1.5f, 1e-4f) << "the 90 degree ray stops";
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "True"), 1) << "said at debug level only";
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 0);
    // A number that is no layer gets a plain no.
    EXPECT_FALSE(cone->HasHitMask(-1));

    cone->rayCount = 8;  // larger than at the first frame
    Step();
    EXPECT_EQ(cone->CastAngles().size(), 9u);
    EXPECT_EQ(cone->GetMesh()->triangles().size(), 24u);

    // Without steps there is one ray at the offset angle, and no second end to form a triangle
    // with.
    cone->rayCount = 0;
    Step();
    EXPECT_EQ(cone->CastAngles(), std::vector<float>{120});
    EXPECT_TRUE(cone->GetMesh()->triangles().empty());

    cone->rayCount = -3;
    Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "negative ray count"), 1) << "once";
    EXPECT_FALSE(cone->HasHitMask(kCart));
}

}  // namespace
}  // namespace test
