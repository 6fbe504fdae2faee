// The in-scene advertising starter: one for the run, every copy hands its camera over first,
// and each advert made ready is reported once however often the starter is enabled.

#include "AdsFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/SimAttribution.h"
#include "engine/platform/SimInSceneAds.h"
#include "game/ads/InSceneAdverts.h"

namespace {

class InSceneAdvertsTest : public AdsFixture {
protected:
    engine::SimInSceneAds& sdk() { return engine::SimInSceneAds::Current(); }
    // Gives the object both the tag and the camera component; tests tell the cameras apart by the
    // object's name, which is what the simulated service reports.
    engine::GameObject* MakeCamera(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        go->tag = "MainCamera";
        go->AddComponent<engine::Camera>();
        return go;
    }
};

}  // namespace

TEST_F(InSceneAdvertsTest, ASecondStarterHandsItsCameraOverAndGoes) {
    auto* first = MakeCamera("CameraA");
    auto* starter = engine::GameObject::Create("starter")->AddComponent<AdvertySDKMultiScene>();
    EXPECT_EQ(sdk().camera(), "CameraA");
    EXPECT_TRUE(sdk().consent());
    EXPECT_EQ(AdvertySDKMultiScene::Instance().get_or_null(), starter);

    // Destruction takes effect during the frame, so a Step must pass before the second camera is
    // made, or two objects would carry the tag.
    engine::Object::Destroy(first);
    Step();
    MakeCamera("CameraB");
    auto* copyObject = engine::GameObject::Create("copy");
    copyObject->AddComponent<AdvertySDKMultiScene>();
    Step();
    EXPECT_EQ(sdk().camera(), "CameraB") << "handed over before it went";
    EXPECT_EQ(core().Count("in-scene", "Init"), 1) << "initialised once";
    EXPECT_EQ(AdvertySDKMultiScene::Instance().get_or_null(), starter);

    engine::Object::Destroy(starter->gameObject());
    Step();
    // The count covers the whole test, so it also shows that the copy's own end did not terminate
    // the service the first starter still uses.
    EXPECT_EQ(core().Count("in-scene", "Terminate"), 1);
    EXPECT_FALSE(AdvertySDKMultiScene::Instance());
}

TEST_F(InSceneAdvertsTest, NoMainCameraHandsNone) {
    auto* go = engine::GameObject::Create("scene");
    go->AddComponent<SetCameraAdverty>();
    Step();
    EXPECT_EQ(sdk().camera(), "");
    // The whole list is compared: the call is made even without a camera, and nothing else is.
    EXPECT_EQ(core().Calls("in-scene"), std::vector<std::string>{"SetMainCamera none"});
}

TEST_F(InSceneAdvertsTest, EachReadyAdvertIsReportedOnceAfterReEnabling) {
    auto* starter = engine::GameObject::Create("starter")->AddComponent<AdvertySDKMultiScene>();
    // The switching ends in the disabled state, so a handler left behind by any of these steps
    // would report the first advert below.
    starter->SetEnabled(false);
    starter->SetEnabled(true);
    starter->SetEnabled(false);
    sdk().adReady.Raise(0.002, 300, 250);
    EXPECT_TRUE(engine::SimAttribution::Current().revenues().empty()) << "not heard while disabled";
    starter->SetEnabled(true);
    sdk().adReady.Raise(0.002, 300, 250);
    // Stops the test here if nothing was reported, since the next line indexes the list. A handler
    // added twice would give 2.
    ASSERT_EQ(engine::SimAttribution::Current().revenues().size(), 1u);
    EXPECT_EQ(engine::SimAttribution::Current().revenues()[0].unit, "adverty_300x250");
    EXPECT_EQ(engine::Analytics::Current().Count("ad_impression"), 1);
}
