/*
 * Takes transitions and loading screens through start, progress and end on their own, without a
 * scene change around them. Each test builds its objects on the freshly reset engine, starts the
 * piece, steps time by chosen amounts and reads back alpha, bar fill, picture and asset reference
 * counts. Pieces remove their own game object when they end, so the tests watch them through a
 * Host::Handle, which turns false once the object is gone, where a plain reference would dangle.
 */
#include <gmock/gmock.h>

#include "framework/localization/LocalizationService.h"
#include "framework/scenes/ImageBarLoadingScene.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "tests/framework/scenes/SceneFixture.h"

namespace SceneTesting {
namespace {

// Counts the end calls and stays alive, so the same object can be started a second time.
class CountingTransition : public SM::NullSceneTransition {
public:
    int ends = 0;
    void EndTransition() override { ++ends; }  // the base would despawn
};

// Lets a test choose the device class, so both picture lists can be exercised on any machine.
class LowEndManager : public TestManager {
public:
    bool lowEnd = false;
    bool IsLowEndDevice() const override { return lowEnd; }
};

class Texts : public Tallowpine::Localization::ILocalizationManager {
public:
    Tallowpine::Localization::SystemLanguage CurrentLanguage() const override {
        return Tallowpine::Localization::SystemLanguage::English;
    }
    void Register(const std::shared_ptr<Tallowpine::Localization::ILocalizable>&) override {}
    void Unregister(const std::shared_ptr<Tallowpine::Localization::ILocalizable>&) override {}
    void SetLanguage(Tallowpine::Localization::SystemLanguage) override {}
    bool SupportLanguage(Tallowpine::Localization::SystemLanguage) const override { return true; }
    void ApplyCurrentLanguage() override {}
    void ClearListeners() override {}
    // The id is part of the answer, so the text on screen tells which id was looked up.
    std::string GetLocalizedString(std::string_view id) const override { return "text of " + std::string(id); }
    std::string GetLocalizedString(std::string_view id, std::span<const Tallowpine::Util::FormatArg>) const override {
        return GetLocalizedString(id);
    }
};

class LoadingScreenTest : public SceneFixture {};

TEST_F(LoadingScreenTest, NullPiecesVanishAndIsDoneEndsATransitionOnce) {
    auto& t = Host::GameObject::Create("T").AddComponent<CountingTransition>();
    // A null transition has no duration: it is done, and has ended once, before StartTransition
    // returns.
    t.StartTransition();
    EXPECT_TRUE(t.IsDone());
    // The value is already true, so setting it again must not end the transition a second time;
    // the count stays at 1.
    t.SetIsDone(true);
    EXPECT_EQ(t.ends, 1);
    t.StartTransition();  // clears IsDone before the next run
    EXPECT_EQ(t.ends, 2);

    auto& null = Host::GameObject::Create("Null").AddComponent<SM::NullSceneTransition>();
    // Taken before the start, since the transition asks for its own removal during that call.
    const Host::Handle<Host::GameObject> nullObject(null.gameObject());
    null.StartTransition();
    auto& screen = Host::GameObject::Create("Screen").AddComponent<SM::NullLoadingScene>();
    const Host::Handle<Host::GameObject> screenObject(screen.gameObject());
    screen.LoadingProgress(0.4f);
    screen.EndLoading();
    // Removal is checked after a step, not straight after the calls that request it.
    Host::Engine::Step(0.1f);
    EXPECT_FALSE(nullObject);
    EXPECT_FALSE(screenObject);
}

TEST_F(LoadingScreenTest, AFadeInRisesLinearlyEndsAndIsDespawnedATenthLater) {
    auto& root = Host::GameObject::Create("Fade");
    // The image is never assigned to the fade, which finds it below its own object.
    auto& image = Host::GameObject::Create("Image", &root.transform()).AddComponent<Host::UI::Image>();
    auto& fade = root.AddComponent<SM::FadeTransition>();
    fade._duration = 1.f;
    fade._fadeMode = SM::FadeMode::FadeIn;
    const Host::Handle<Host::GameObject> object(root);
    fade.StartTransition();
    EXPECT_FALSE(fade.IsDone());
    EXPECT_EQ(image.alpha(), 0.f);
    // A quarter of the one-second duration gives progress and alpha of 0.25.
    Host::Engine::Step(0.25f);
    EXPECT_NEAR(fade.Progress, 0.25f, 1e-4f);
    EXPECT_NEAR(image.alpha(), 0.25f, 1e-4f);
    Host::Engine::Step(0.25f);
    EXPECT_NEAR(fade.Progress, 0.5f, 1e-4f);
    // The steps add up to 0.25 + 0.25 + 0.5 = 1, so the fade ends in this frame with progress at
    // exactly 1.
    Host::Engine::Step(0.5f);
    EXPECT_TRUE(fade.IsDone());
    EXPECT_EQ(fade.Progress, 1.f);
    EXPECT_TRUE(object);
    // The finished fade lingers for a tenth of a second: at 0.05 it is still there, at 0.05 + 0.06
    // = 0.11 it is gone.
    Host::Engine::Step(0.05f);
    EXPECT_TRUE(object);
    Host::Engine::Step(0.06f);
    EXPECT_FALSE(object);
}

TEST_F(LoadingScreenTest, TheImageScreenPicksByDeviceClassShowsATipAndReleasesItsPicture) {
    auto texts = std::make_shared<Texts>();
    // Set before StartLoading, which fetches the tip through the current service.
    Tallowpine::Localization::LocalizationService::SetCurrent(texts);
    source->Set("atlases/loading_low.png", "low");
    source->Set("atlases/loading_1.png", "one");
    auto& hub = Host::GameObject::Create("Hub").AddComponent<LowEndManager>();
    for (bool lowEnd : {true, false}) {
        hub.lowEnd = lowEnd;
        auto& root = Host::GameObject::Create("Loading");
        auto& panel = root.AddComponent<Host::UI::Image>();
        auto& barObject = Host::GameObject::Create("Bar", &root.transform());
        auto& bar = barObject.AddComponent<Tallowpine::UI::ProgressBar>();
        bar._fillImage = &barObject.AddComponent<Host::UI::Image>();
        auto& tip = Host::GameObject::Create("Tip", &root.transform()).AddComponent<Host::UI::Text>();
        auto& screen = root.AddComponent<SM::ImageBarLoadingScene>();
        screen._panelImage = &panel;
        screen._progressBar = &bar;
        screen._tipText = &tip;
        // Ten tips keep the number to one digit, Tip_0 to Tip_9, which the pattern below relies on
        // as the pick is not fixed.
        screen._numberOfTips = 10;
        screen._lowLoadingSprites = {Host::AssetReference("atlases/loading_low.png")};
        screen._loadingSprites = {Host::AssetReference("atlases/loading_1.png")};

        screen.StartLoading(hub);
        // Until the picture has arrived the bar is hidden and the panel is black, so no blank
        // image shows. One step later both are turned on.
        EXPECT_FALSE(barObject.activeSelf());
        EXPECT_EQ(panel.color.r, 0.f);
        EXPECT_THAT(tip.text(), ::testing::MatchesRegex("text of Tip_[0-9]"));
        const std::string key = lowEnd ? "atlases/loading_low.png" : "atlases/loading_1.png";
        // Stops the test on null, because the next line dereferences the pointer.
        ASSERT_NE(screen.PickedReference(), nullptr);
        EXPECT_EQ(screen.PickedReference()->key(), key);
        Host::Engine::Step(0.1f);
        EXPECT_EQ(panel.sprite, key);
        EXPECT_EQ(panel.color.r, 1.f);
        EXPECT_TRUE(barObject.activeSelf());
        screen.LoadingProgress(0.4f);
        EXPECT_FLOAT_EQ(bar._fillImage->fillAmount(), 0.4f);
        EXPECT_EQ(Host::Assets::ReferenceCount(key), 1);
        const Host::Handle<Host::GameObject> object(root);
        screen.EndLoading();
        // Ending fills the bar from 0.4 to 1 whatever progress was last reported.
        EXPECT_FLOAT_EQ(bar._fillImage->fillAmount(), 1.f);
        // The picture is given back inside EndLoading, before the object itself disappears.
        EXPECT_EQ(Host::Assets::ReferenceCount(key), 0);
        Host::Engine::Step(0.1f);
        EXPECT_FALSE(object);
    }
}

// With empty sprite lists there is no picture to release. EndLoading then logs that and does not
// remove the screen, so it can still be found after a step.
TEST_F(LoadingScreenTest, WithoutPicturesTheScreenStaysAndSaysSo) {
    auto& hub = Host::GameObject::Create("Hub").AddComponent<LowEndManager>();
    auto& screen = Host::GameObject::Create("Loading").AddComponent<SM::ImageBarLoadingScene>();
    screen.StartLoading(hub);
    Host::LogCapture log;
    screen.EndLoading();
    EXPECT_TRUE(log.Contains("Loading spine asset not released"));
    Host::Engine::Step(0.1f);
    EXPECT_NE(Find<SM::ImageBarLoadingScene>(), nullptr);
}

}  // namespace
}  // namespace SceneTesting

// Stands outside both namespaces. The class is in an unnamed one, but within this source file the
// qualified name still reaches it.
HOST_REGISTER_TYPE(SceneTesting::CountingTransition, Tallowpine::SceneManagement::NullSceneTransition);
