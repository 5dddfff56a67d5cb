/*
 * Covers small components that play a canvas skeleton on some trigger, such as a wave number, a
 * tap or being enabled, plus a scale effect on a panel. The skeleton tests load the wave
 * announcer's data from the source tree and attach the component under test to the same object.
 * They then compare the name of the current animation before and after the trigger.
 */
#include "game/battle/actors/animation/SmallAnimationBehaviours.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/util/AnimationExtension.h"
#include "game/battle/actors/animation/SkeletonAnimationExtension.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/time/Time.h"

namespace {

using namespace Framework::Character;
namespace Sk = Host::Skeleton;

// Engine state is reset on both sides of each test, because objects, time scale and the data
// folder are global. The folder is set after the reset.
class SmallAnimationBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Sk::SkeletonDataCache::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "skeletons");
    }
    void TearDown() override { Host::Engine::Reset(); }
    // The HUD's wave announcer, drawn on a canvas.
    static Sk::SkeletonGraphic& Announcer(Host::GameObject& go) {
        auto& graphic = go.AddComponent<Sk::SkeletonGraphic>();
        graphic.SetSkeletonData(Sk::SkeletonDataCache::Load("ui/wave-announcer"));
        graphic.Initialize(true);
        return graphic;
    }
    static const std::string& Playing(const Sk::SkeletonGraphic& g) { return SkeletonAnimationExtension::CurrentAnimationName(&g); }
};

TEST_F(SmallAnimationBehavioursTest, TheAnnouncerPlaysTheStartAndWavesOneToTen) {
    auto& go = Host::GameObject::Create("Announcer");
    auto& graphic = Announcer(go);
    auto& announcer = go.AddComponent<WaveAnnouncementSpine>();
    announcer.CollectReferences();
    // Starts from a disabled graphic to show that PlayStart enables it as well as choosing the
    // animation.
    graphic.SetEnabled(false);
    announcer.PlayStart();
    EXPECT_TRUE(graphic.enabled());
    EXPECT_EQ(Playing(graphic), "start");
    announcer.PlayWave(3);
    EXPECT_EQ(Playing(graphic), "wave-3");
    Host::LogCapture log;
    // Wave numbers run from 1 to 10 and map to "wave-N". Just outside that range, 11 and 0 each
    // log an error and leave the animation that was playing.
    announcer.PlayWave(11);
    announcer.PlayWave(0);
    EXPECT_EQ(log.texts(Host::LogLevel::Error),
              (std::vector<std::string>{"This spine do not have wave 11", "This spine do not have wave 0"}));
    EXPECT_EQ(Playing(graphic), "wave-3");
}

TEST_F(SmallAnimationBehavioursTest, TapsCycleThroughTheListAndAnEmptyListDoesNothing) {
    auto& go = Host::GameObject::Create("Figure");
    auto& graphic = Announcer(go);
    auto& figure = go.AddComponent<RandomSpineAnimationOnClick>();
    figure.CollectReferences();
    figure.OnPointerClick({});  // nothing to play yet
    // The index starts at -1 and a tap on an empty list leaves it there, so the first tap with a
    // filled list plays entry 0.
    EXPECT_EQ(figure.index, -1);
    figure.animList = {"wave-1", "wave-2", "wave-3"};
    std::vector<std::string> played;
    // Four taps over three entries: indices 0, 1, 2, then back to 0.
    for (int tap = 0; tap < 4; ++tap) {
        figure.OnPointerClick({});
        played.push_back(Playing(graphic));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"wave-1", "wave-2", "wave-3", "wave-1"}));
    EXPECT_TRUE(graphic.state()->GetCurrent(0)->loop);

    figure.AddAll();
    // AddAll replaces the list. Appending eleven names to the three already there would give 14,
    // with "wave-1" still in front.
    EXPECT_EQ(figure.animList.size(), 11u);
    EXPECT_EQ(figure.animList.front(), "start");
}

TEST_F(SmallAnimationBehavioursTest, PlaySpineOnEnablePlaysOnEveryEnable) {
    auto& go = Host::GameObject::Create("Effect");
    auto& graphic = Announcer(go);
    auto& play = go.AddComponent<PlaySpineOnEnable>();
    play._animation = "wave-2";
    play._skeletonAnimation = &graphic;
    // The component was already enabled when its fields were filled in, so it is switched off and
    // on again. "start" is set in between so that "wave-2" can only come from the second enable.
    play.SetEnabled(false);
    graphic.SetAnimation("start", false);
    play.SetEnabled(true);
    EXPECT_EQ(Playing(graphic), "wave-2");
}

TEST_F(SmallAnimationBehavioursTest, EnlargeSizeShowsTheFactorAtOnceAndComesBackOnRealTime) {
    auto& panel = Host::GameObject::CreateWithRect("Panel");
    Host::Time::setTimeScale(0.f);  // the game is paused
    Tallowpine::Util::AnimationExtension::EnlargeSize(panel.transform(), 0.5f, 0.2f);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.5f);
    // Two frames of 0.1 s cover the 0.2 s duration. With the time scale at zero, the scale could
    // not return to 1 if the effect counted game time.
    Host::Engine::StepFrames(2, 0.1f);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.f);
}

}  // namespace
