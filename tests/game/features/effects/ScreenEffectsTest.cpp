// The battle overlay's flashes (who and what triggers each layer, the restart), the number tween's
// colours, the outline's recorded command list, the particle clean-up and the spawned effect.

#include "game/features/effects/DamageOverlay.h"
#include "game/features/effects/Highlights.h"
#include "game/features/effects/ScreenEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/status/ControlStatuses.h"
#include "game/core/HitRecords.h"
#include "host/audio/HeadlessAudio.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Scene.h"
#include "host/effects/ParticleSystem.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/Renderer.h"
#include "host/ui/Screen.h"
#include "host/ui/Text.h"

namespace {

using namespace Framework;
using Host::Rendering::RenderCommandKind;
namespace R = Host::Rendering;

// The presenter template needs a controller type; the tests need no behaviour from it.
class EffectsSceneController : public Host::Behaviour {};
class EffectsScene : public Tallowpine::UI::BaseScenePresenterOf<EffectsSceneController> {
protected:
    void Initialize(EffectsSceneController&) override {}
};

// Shared base of the fixtures below: the engine is reset before and after each test, so objects,
// tweens and subscriptions made on it do not reach the next one. A derived SetUp must call this
// one first, because the reset would otherwise remove what it has just built.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    static void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(dt);
    }
};

// ---- the damage overlay

class DamageOverlayTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<EffectsScene>();
        Host::GameObject& viewObject = Host::GameObject::CreateWithRect("Overlay", &root->transform());
        viewObject.AddComponent<Host::UI::Canvas>();
        view = &viewObject.AddComponent<DamageOverlayView>();
        view->overlayImage = &Host::GameObject::CreateWithRect("Hard", &viewObject.transform()).AddComponent<Host::UI::CanvasGroup>();
        view->overlaySoftImage = &Host::GameObject::CreateWithRect("Soft", &viewObject.transform()).AddComponent<Host::UI::CanvasGroup>();
        // In and out together take 0.3 s, which is 18 frames at the default step. The frame counts
        // in the overlay tests depend on these two values.
        view->fadeInDuration = 0.1f;
        view->fadeOutDuration = 0.2f;
        view->SetHardHitImageAlpha(0.f);
        view->SetSoftHitImageAlpha(0.f);
        // The call goes through the base type because EffectsScene declares its own protected
        // Initialize, which hides the base's overload.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<EffectsSceneController>());
        overlay = std::make_shared<DamageOverlayPresenter>(*scene, root->transform());
        scene->AddViewPresenter(overlay);
        overlay->Show();
        hero = &Host::GameObject::Create("Hero").AddComponent<Character::PlayerActor>();
        hero->Tagger().AddTag("Player");
        enemy = &Host::GameObject::Create("Goblin").AddComponent<Character::PlayerActor>();
        // Hero and enemy are both PlayerActor objects, so the type cannot tell them apart; the tag
        // is what marks the hero.
        enemy->Tagger().AddTag("Monster");
    }
    void TearDown() override {
        // The fixture gives up its share of the presenter before the reset takes away the scene
        // and the view it works with.
        overlay.reset();
        EffectsTest::TearDown();
    }
    // The attacker is always the enemy, even when the enemy is also the defender, so a case
    // differs only in who is hit and whether the hit succeeds.
    void Hit(Character::Actor* defender, bool success) {
        Damage::DamageSource source;
        Damage::HitResult result(success, false, false, false, success, false, false, 10.f, Damage::DamageType::PHYSICAL);
        // The argument types are spelled out because deduction would give PlayerActor pointers,
        // and so another message signature than the one with Actor pointers.
        Tallowpine::EventSystem::Messenger::Broadcast<Character::Actor*, Character::Actor*, Damage::DamageSource&, Damage::HitResult>(
            "damresult", enemy, defender, source, result);
    }
    // The status is a Stun in both cases and only the tag differs, so a flash proves that the tag
    // decides and not the class.
    void AddStatus(Character::Actor* defender, bool crowdControl) {
        auto& status = Host::GameObject::Create("Status").AddComponent<Status::Stun>();
        if (crowdControl) status.Tagger().AddTag("CrowdControl");
        Tallowpine::EventSystem::Messenger::Broadcast<Character::Actor*, Character::Actor*, Status::BaseStatus*>("ast", enemy, defender,
                                                                                                               &status);
    }
    // The highest opacity a layer reaches over the next frames.
    template <class Layer>
    static float PeakOver(int frames, Layer layer) {
        // The full opacity may last a single frame between the two fades, so the layer is sampled
        // after every step instead of once at the end.
        float peak = 0.f;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            peak = std::max(peak, layer());
        }
        return peak;
    }
    float Hard() const { return view->overlayImage->alpha; }
    float Soft() const { return view->overlaySoftImage->alpha; }

    Host::GameObject* root = nullptr;
    EffectsScene* scene = nullptr;
    DamageOverlayView* view = nullptr;
    std::shared_ptr<DamageOverlayPresenter> overlay;
    Character::PlayerActor* hero = nullptr;
    Character::PlayerActor* enemy = nullptr;
};

TEST_F(DamageOverlayTest, OnlySuccessfulHitsOnTheHeroFlashTheSoftLayer) {
    struct Case {
        const char* name;
        bool onHero, success, flashes;
    } cases[] = {{"failed hit on the hero", true, false, false},
                 {"successful hit on an enemy", false, true, false},
                 {"successful hit on the hero", true, true, true}};
    // The cases share one overlay and run in sequence, so each must fade out completely before the
    // next, or its flash would be counted there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hit(c.onHero ? hero : enemy, c.success);
        // 4 frames are 0.067 s, still inside the 0.1 s fade-in, so a flash is visible but not yet
        // full.
        Frames(4);
        EXPECT_EQ(Soft() > 0.f, c.flashes);
        EXPECT_EQ(Hard(), 0.f);
        Frames(30);  // in and out
        EXPECT_EQ(Soft(), 0.f);
    }
}

TEST_F(DamageOverlayTest, CrowdControlOnTheHeroFlashesTheHardLayer) {
    AddStatus(hero, false);  // a poison: no crowd-control tag
    // Each of the two statuses misses one condition: the first has no tag, the second is not on
    // the hero. Neither may light the layer.
    AddStatus(enemy, true);
    Frames(4);
    EXPECT_EQ(Hard(), 0.f);

    AddStatus(hero, true);
    // 10 frames are 0.167 s, enough to pass the peak at 0.1 s and enter the fade-out.
    EXPECT_FLOAT_EQ(PeakOver(10, [this] { return Hard(); }), 1.f);
    EXPECT_EQ(Soft(), 0.f);
    Frames(20);
    EXPECT_EQ(Hard(), 0.f);
}

TEST_F(DamageOverlayTest, ANewHitDuringTheFadeRestartsFromTransparent) {
    Hit(hero, true);
    // 8 frames are 0.133 s: the 0.1 s fade-in is over and the fade-out has run for about 0.033 of
    // its 0.2 s, so the layer is still mostly opaque.
    Frames(8);  // fading out now
    ASSERT_GT(Soft(), 0.5f);
    Hit(hero, true);
    // No frame runs between the hit and this check, so the restart must happen inside the
    // broadcast itself.
    EXPECT_EQ(Soft(), 0.f);  // at once
    EXPECT_FLOAT_EQ(PeakOver(10, [this] { return Soft(); }), 1.f);
    Frames(20);
    EXPECT_EQ(Soft(), 0.f);  // the old fade-out was stopped: nothing pulls it elsewhere
}

// ---- the number tween

class TextMeshTweenTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        Host::GameObject& go = Host::GameObject::CreateWithRect("Number");
        label = &go.AddComponent<Host::UI::Text>();
        tween = &go.AddComponent<Effects::TextMeshTween>();
        // The label is assigned by hand, and the three colours differ so that a check can tell
        // which one was used.
        tween->text = label;
        tween->positiveNumberColor = {0.f, 1.f, 0.f, 1.f};
        tween->neutralNumberColor = {1.f, 1.f, 1.f, 1.f};
        tween->negativeNumberColor = {1.f, 0.f, 0.f, 1.f};
    }
    Host::UI::Text* label = nullptr;
    Effects::TextMeshTween* tween = nullptr;
};

TEST_F(TextMeshTweenTest, CountingDownShowsTheNegativeColourAndEndsOnTheTarget) {
    tween->SetFormatValue(10.f, 5.f, "-{0}-");
    // The start number is written at once, before any frame, through the format and without
    // decimals.
    EXPECT_EQ(label->text(), "-10-");
    // 10 frames are 0.167 s, in the middle of the count; after the 30 more below, 0.667 s have
    // passed and it must be over.
    Frames(10);
    EXPECT_LT(tween->ShownNumber(), 10.f);
    EXPECT_GT(tween->ShownNumber(), 5.f);
    // The colour is already that of the direction while the number is still running, and it stays
    // after the end instead of going back to neutral.
    EXPECT_EQ(label->color, tween->negativeNumberColor);
    Frames(30);
    EXPECT_EQ(label->text(), "-5-");
    EXPECT_EQ(label->color, tween->negativeNumberColor);
}

TEST_F(TextMeshTweenTest, EndColourFollowsTheDirectionOfTheCount) {
    struct Case {
        int from, to;
        // A pointer to member lets each case name the colour field it expects; the value is read
        // from the tween at the check.
        Host::Color Effects::TextMeshTween::*colour;
    } cases[] = {{7, 7, &Effects::TextMeshTween::neutralNumberColor}, {3, 8, &Effects::TextMeshTween::positiveNumberColor}};
    for (const Case& c : cases) {
        tween->SetValue(c.from, c.to);
        EXPECT_EQ(label->text(), std::to_string(c.from));
        Frames(40);
        EXPECT_EQ(label->text(), std::to_string(c.to));
        EXPECT_EQ(label->color, tween->*c.colour);
    }
}

TEST_F(TextMeshTweenTest, ANewCountStopsTheRunningOne) {
    tween->SetFormatValue(0.f, 100.f, "{0}");
    Frames(10);
    // Left running, the first count would write its own numbers over the 3 and reach 100 within
    // the 40 frames below.
    tween->SetValueNoTween(3.f, "{0}");
    Frames(40);
    EXPECT_EQ(label->text(), "3");
    EXPECT_EQ(tween->ShownNumber(), 3.f);
}

// ---- the outline highlight

class HighlightsTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // The size is set before the effect is added, because the effect takes its render target
        // size from the screen.
        Host::Screen::SetSize(1920, 1080);
        Host::GameObject& cameraObject = Host::GameObject::Create("Camera");
        camera = &cameraObject.AddComponent<Host::Camera>();
        fx = &cameraObject.AddComponent<Effects::HighlightsFX>();
        hero = &Host::GameObject::Create("Hero").AddComponent<Host::SpriteRenderer>();
        wall = &Host::GameObject::Create("Wall").AddComponent<Host::SpriteRenderer>();
    }
    // This is the effect's live list, not a copy: a rebuild between two calls changes what the
    // next one returns.
    const std::vector<R::RenderCommand>& Commands() const { return fx->CommandBuffer()->commands(); }

    Host::Camera* camera = nullptr;
    Effects::HighlightsFX* fx = nullptr;
    Host::SpriteRenderer* hero = nullptr;
    Host::SpriteRenderer* wall = nullptr;
};

TEST_F(HighlightsTest, TheCameraKeepsTheListAndADepthTexture) {
    EXPECT_EQ(camera->depthTextureMode, R::DepthTextureMode::Depth);
    auto lists = camera->GetCommandBuffers(R::CameraEvent::BeforeImageEffects);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->name(), "HighlightFX Command Buffer");
    EXPECT_EQ(fx->m_RTWidth, 1920);
    EXPECT_EQ(fx->m_RTHeight, 1080);
}

TEST_F(HighlightsTest, NoRegisteredRendererRecordsNoOutlineEvenWithExcluders) {
    fx->AddOutlineData("hero", Host::Color::white(), Effects::HighlightsFX::SortingType::Overlay);
    // An excluder only cuts away from an outline, so without a registered renderer there is
    // nothing to record.
    fx->AddExcluders({wall});
    EXPECT_TRUE(Commands().empty());
    fx->AddRenderers({hero}, "hero");
    EXPECT_FALSE(Commands().empty());
    // Removing the last outlined renderer empties the list at once, although the wall is still an
    // excluder.
    fx->RemoveRenderers({hero});
    EXPECT_TRUE(Commands().empty());
}

TEST_F(HighlightsTest, UnknownAndRepeatedOutlineNamesAreRefused) {
    fx->AddRenderers({hero}, "nobody");
    fx->AddRenderer(*hero, "nobody", true);
    EXPECT_EQ(fx->RegisteredCount(), 0);
    fx->AddOutlineData("a", {1.f, 0.f, 0.f, 1.f}, Effects::HighlightsFX::SortingType::Overlay);
    // The second entry under a known name is dropped whole: the first colour stays, red and not
    // green.
    fx->AddOutlineData("a", {0.f, 1.f, 0.f, 1.f}, Effects::HighlightsFX::SortingType::DepthFiltered);
    EXPECT_EQ(fx->FindOutlineData("a")->color, (Host::Color{1.f, 0.f, 0.f, 1.f}));
    // The last argument says whether to rebuild the list; with false the renderer is registered
    // but nothing is recorded yet.
    fx->AddRenderer(*hero, "a", false);
    fx->AddOutlineData("b", Host::Color::white(), Effects::HighlightsFX::SortingType::Overlay);
    // A renderer belongs to one outline at a time, so the count stays at 1.
    fx->AddRenderer(*hero, "b", false);  // keeps its first outline
    EXPECT_EQ(fx->RegisteredCount(), 1);
    EXPECT_TRUE(Commands().empty());  // not rebuilt until asked
}

TEST_F(HighlightsTest, TheRebuildRecordsTheOutlinePassInOrder) {
    fx->downsample = 1;
    // Each iteration records one offset vector and two blits, so 2 iterations give the six
    // commands from index 10 to 15.
    fx->blurIterations = 2;
    fx->blurSize = 3.f;
    const Host::Color red{1.f, 0.f, 0.f, 1.f};
    fx->AddOutlineData("hero", red, Effects::HighlightsFX::SortingType::DepthFiltered);
    // The excluder is added first but recorded after the hero: drawn in the clear colour, it wipes
    // its shape out of the highlight.
    fx->AddExcluders({wall});
    fx->AddRenderers({hero}, "hero");

    const int highlight = R::PropertyToID("_HighlightRT"), blurred = R::PropertyToID("_BlurredRT"),
              temporary = R::PropertyToID("_TemporaryRT");
    const auto& c = Commands();
    std::vector<RenderCommandKind> kinds;
    for (const auto& command : c) kinds.push_back(command.kind);
    using K = RenderCommandKind;
    const std::vector<K> expected = {K::GetTemporaryRT, K::SetRenderTarget, K::ClearRenderTarget,       // 2
                                     K::SetGlobalColor, K::DrawRenderer,                                // 3
                                     K::SetGlobalColor, K::DrawRenderer,                                // 4
                                     K::GetTemporaryRT, K::GetTemporaryRT, K::Blit,                     // 5
                                     K::SetGlobalVector, K::Blit, K::Blit, K::SetGlobalVector, K::Blit, K::Blit,  // 6
                                     K::SetGlobalTexture, K::Blit, K::SetGlobalTexture,                 // 7
                                     K::Blit, K::SetGlobalFloat, K::Blit,                               // 8, 9
                                     K::ReleaseTemporaryRT, K::ReleaseTemporaryRT, K::ReleaseTemporaryRT};
    // The checks below address commands by index, so a wrong count or order has to end the test
    // here. A step added to the rebuild shifts every later index.
    ASSERT_EQ(kinds, expected);
    EXPECT_EQ(c[0].target, highlight);
    EXPECT_EQ(c[0].width, 1920);
    EXPECT_EQ(c[0].filter, R::FilterMode::Bilinear);
    EXPECT_EQ(c[1].source, R::kCurrentDepthTarget);
    EXPECT_EQ(c[3].color, red);
    EXPECT_EQ(c[4].renderer.get(), hero);
    // The depth-filtered outline is drawn with pass 4 and the excluder with pass 3.
    EXPECT_EQ(c[4].pass, 4);
    EXPECT_EQ(c[5].color, Host::Color::clear());
    EXPECT_EQ(c[6].renderer.get(), wall);
    EXPECT_EQ(c[6].pass, 3);
    EXPECT_EQ(c[7].target, blurred);
    EXPECT_EQ(c[7].width, 960);  // halved by the downsample
    EXPECT_EQ(c[8].target, temporary);
    // The offset is half the blur size, 3 x 0.5 = 1.5, and the second iteration adds 1, which
    // gives the 2.5 checked below.
    EXPECT_EQ(c[10].vector, (R::Vector4{1.5f, -1.5f, 0.f, 0.f}));
    EXPECT_EQ(c[11].pass, 1);
    EXPECT_EQ(c[12].pass, 2);
    EXPECT_EQ(c[13].vector, (R::Vector4{2.5f, -2.5f, 0.f, 0.f}));
    EXPECT_EQ(c[16].source, highlight);
    EXPECT_EQ(c[17].material, &fx->HighlightMaterial());
    EXPECT_EQ(c[17].pass, 2);
    EXPECT_EQ(c[18].source, blurred);
    // The camera's image is read here and written two commands later, with the strength set in
    // between.
    EXPECT_EQ(c[19].source, R::kCameraTarget);
    EXPECT_FLOAT_EQ(c[20].value, 0.5f);
    EXPECT_EQ(c[21].target, R::kCameraTarget);
    EXPECT_EQ(c[21].pass, 0);  // glow
    // The three temporary textures are released in the reverse sense of their use, ending with the
    // highlight, so none is given back while a later blit still reads it.
    EXPECT_EQ(c[22].target, temporary);
    EXPECT_EQ(c[24].target, highlight);
}

TEST_F(HighlightsTest, AHighlightObjectOutlinesItsChildrenAndTakesNewColoursAtTheRebuild) {
    Host::GameObject& go = Host::GameObject::Create("Chest");
    // One renderer sits on a child and one on the object itself, which makes the 2 registrations
    // expected below.
    Host::GameObject::Create("Lid", &go.transform()).AddComponent<Host::SpriteRenderer>();
    go.AddComponent<Host::SpriteRenderer>();
    // Fields are set before it wakes, as a template's would be.
    go.SetActive(false);
    auto& highlight = go.AddComponent<Effects::HighlightObject>();
    // With _activeAtStart the object registers its renderers as it wakes, so the effect has to be
    // assigned before that.
    highlight._highlightsFX = fx;
    highlight._activeAtStart = true;
    go.SetActive(true);
    // The instance id serves as the outline name, so two highlight objects do not share an entry.
    EXPECT_EQ(highlight.OutlineName(), std::to_string(highlight.GetInstanceID()));
    EXPECT_TRUE(highlight.IsHighlightActive());
    EXPECT_EQ(fx->RegisteredCount(), 2);

    highlight.SetColor({0.f, 0.f, 1.f, 1.f});
    // The new colour is only stored so far. Index 3 is the first outline's colour, after the
    // target is created, set and cleared.
    EXPECT_EQ(Commands()[3].color, Host::Color::white());
    highlight.UpdateHighlightVisualizationManualy();
    EXPECT_EQ(Commands()[3].color, (Host::Color{0.f, 0.f, 1.f, 1.f}));
    highlight.SetHighlight(false);
    EXPECT_EQ(fx->RegisteredCount(), 0);
    EXPECT_TRUE(Commands().empty());
}

// ---- particles, rotation, spawned effects

class ParticleEffectsTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // The pool manager has to exist before a test warms a pool or spawns from one.
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        prefab = &Host::GameObject::Create("Spark", Host::Scenes::Assets());  // a template
        prefab->AddComponent<Host::Effects::ParticleSystem>().duration = 2.f;
        prefab->AddComponent<Effects::ParticleAutoDestruct>()._duration = 2.f;
    }
    Host::GameObject* prefab = nullptr;
};

TEST_F(ParticleEffectsTest, AutoDestructReturnsToThePoolAfterItsDurationAndRestartsWhenDisabled) {
    Tallowpine::Pooling::PoolFactory::WarmPool(*prefab, 2);
    auto spawned = Tallowpine::Pooling::PoolFactory::Spawn(*prefab);
    ASSERT_TRUE(spawned);
    // Two references watch the same object: spawned turns empty when it goes back to the pool,
    // spark only when it is destroyed. Together they tell the two outcomes apart.
    Host::Handle<Host::GameObject> spark(spawned.get());
    // 19 steps of 0.1 s make 1.9 s, just short of the 2 s duration.
    Frames(19, 0.1f);
    EXPECT_TRUE(spawned);
    EXPECT_NEAR(spark->GetComponent<Effects::ParticleAutoDestruct>()->Counter(), 1.9f, 1e-4f);
    // This brings the total to 2.1 s, a step beyond the duration, so rounding in the summed 0.1 s
    // steps cannot decide the result.
    Frames(2, 0.1f);
    EXPECT_FALSE(spawned);  // given back to its pool
    ASSERT_TRUE(spark);     // not destroyed

    auto again = Tallowpine::Pooling::PoolFactory::Spawn(*prefab);
    Frames(15, 0.1f);
    // Disabling and enabling sets the counter back to 0. The two runs of 1.5 s make 3 s in all,
    // over the duration, yet only the last 1.5 s count and the object stays active.
    again->SetActive(false);
    again->SetActive(true);
    EXPECT_EQ(again->GetComponent<Effects::ParticleAutoDestruct>()->Counter(), 0.f);
    Frames(15, 0.1f);
    EXPECT_TRUE(again->activeSelf());
}

TEST_F(ParticleEffectsTest, DurationIsTheLongestParticleSystemBelow) {
    Host::GameObject& go = Host::GameObject::Create("Burst");
    go.AddComponent<Host::Effects::ParticleSystem>().duration = 1.f;
    Host::GameObject::Create("Trail", &go.transform()).AddComponent<Host::Effects::ParticleSystem>().duration = 3.5f;
    Host::Handle<Host::GameObject> held(&go);
    auto& destruct = go.AddComponent<Effects::ParticleAutoDestruct>();
    // The object's own system lasts 1 s and the child's 3.5 s; the longest wins, so the trail is
    // not cut off.
    destruct.CalculateDuration();
    EXPECT_EQ(destruct._duration, 3.5f);
    // This object came from no pool, so it is to be destroyed instead of given back. 36 steps make
    // 3.6 s, past the 3.5 s duration.
    destruct.DestroyCompletely = true;
    Frames(36, 0.1f);
    EXPECT_FALSE(held);
}

TEST_F(ParticleEffectsTest, RandomRotationRepeatsFromTheSameStreamAndTurnsOnEveryEnable) {
    auto turn = [] {
        // The reset puts the random stream back to its start, which is why two runs give exactly
        // the same pair of angles.
        Host::Engine::Reset();
        Host::GameObject& go = Host::GameObject::Create("Rock");
        go.AddComponent<Effects::RandomRotation>();
        // Adding the component to an active object already turns it once; switching the object off
        // and on draws a second angle from the stream.
        const float first = go.transform().localRotation().z;
        go.SetActive(false);
        go.SetActive(true);
        return std::pair{first, go.transform().localRotation().z};
    };
    const auto a = turn(), b = turn();
    EXPECT_EQ(a, b);
    EXPECT_NE(a.first, a.second);
}

TEST_F(ParticleEffectsTest, EffectSpawnPutsTheEffectUnderItsRootWithItsSound) {
    // The group is defined under the same name the spawner is given, so the request has a group to
    // play.
    Host::Audio::Current().DefineGroup({.name = "UI_Star"});
    Host::GameObject& ui = Host::GameObject::CreateWithRect("Root");
    auto& spawner = Host::GameObject::Create("Spawner").AddComponent<Effects::EffectSpawn>();
    // The template lies in the assets scene and not under Root, so the child counted below can
    // only come from the spawn.
    Host::GameObject& star = Host::GameObject::CreateWithRect("Star", Host::Scenes::Assets());
    spawner.effect = &star;
    spawner.rootSpawn = &ui.transform();
    spawner.sound = "UI_Star";
    spawner.SpawnEffect();
    // No frame has run since SpawnEffect, so both the child and the sound must be there when the
    // call returns.
    ASSERT_TRUE(spawner.rootSpawn);
    ASSERT_EQ(ui.transform().childCount(), 1);
    // The cast to a reference throws if another audio implementation is current, so the test fails
    // rather than reading a wrong object.
    const auto& played = dynamic_cast<Host::Audio::HeadlessAudio&>(Host::Audio::Current()).played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].group, "UI_Star");
}

}  // namespace
