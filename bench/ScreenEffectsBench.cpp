// 1,000 "damresult" hits on the hero heard by the damage overlay (the tags, then the soft layer's
// two tweens killed and the fade-in made again) against killing and making the same tweens by
// hand; and one frame of a camera dragged and pinched by two fingers (CameraSmoothMove and
// CameraSmoothZoom) against the bare frame step with the same fingers.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/core/HitRecords.h"
#include "game/features/effects/CameraScripts.h"
#include "game/features/effects/DamageOverlay.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/input/Touch.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"
#include "host/ui/Screen.h"

namespace {

// Hits in one timed iteration of both overlay benches. The reported time is for the whole batch,
// while allocations are divided down to one hit: 3 iterations that allocate 6000 times in all give
// 6000 / (3 * 1000) = 2 allocs/hit.
constexpr int kOverlayHits = 1000;

class OverlayBenchController : public Host::Behaviour {};
class OverlayBenchScene : public Tallowpine::UI::BaseScenePresenterOf<OverlayBenchController> {
public:
    std::shared_ptr<Framework::DamageOverlayPresenter> overlay;

protected:
    void Initialize(OverlayBenchController&) override {
        overlay = std::make_shared<Framework::DamageOverlayPresenter>(*this, transform());
        AddViewPresenter(overlay);
    }
};

// The pointers are borrowed: nothing here deletes what they point to, and the destructor leaves
// the cleanup to Engine::Reset. They must not be used once the bench is gone.
struct OverlayBench {
    Framework::DamageOverlayView* view = nullptr;
    OverlayBenchScene* scene = nullptr;
    Framework::Character::PlayerActor* hero = nullptr;
    Framework::Character::PlayerActor* enemy = nullptr;
    OverlayBench() {
        Host::Engine::Reset();
        auto& ui = Host::GameObject::CreateWithRect("UI");
        // The overlay hangs under the UI object because the presenter is given that object's
        // transform, through the scene. The view and both its images are in place before the scene
        // is initialized below.
        Host::GameObject& overlay = Host::GameObject::CreateWithRect("Overlay", &ui.transform());
        overlay.AddComponent<Host::UI::Canvas>();
        view = &overlay.AddComponent<Framework::DamageOverlayView>();
        view->overlayImage = &Host::GameObject::CreateWithRect("Hard", &overlay.transform()).AddComponent<Host::UI::CanvasGroup>();
        view->overlaySoftImage = &Host::GameObject::CreateWithRect("Soft", &overlay.transform()).AddComponent<Host::UI::CanvasGroup>();
        scene = &ui.AddComponent<OverlayBenchScene>();
        // The cast is needed: the scene's own Initialize is protected and hides the base's
        // function of that name, so a plain call on the scene would not compile.
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*scene).Initialize(ui.AddComponent<OverlayBenchController>());
        hero = &Host::GameObject::Create("Hero").AddComponent<Framework::Character::PlayerActor>();
        // Hero and enemy are both PlayerActor, so this tag is what sets the hit actor apart from
        // the one that hits.
        hero->Tagger().AddTag("Player");
        enemy = &Host::GameObject::Create("Goblin").AddComponent<Framework::Character::PlayerActor>();
    }
    ~OverlayBench() { Host::Engine::Reset(); }
};

void BM_DamageOverlay_HeroHits(benchmark::State& state) {
    OverlayBench bench;
    Framework::Damage::DamageSource source;
    const Framework::Damage::HitResult hit{true, false, false, false, true, false, false, 12.f, Framework::Damage::DamageType::PHYSICAL};
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        // The message types are written out because the bench holds PlayerActor pointers while the
        // message carries Actor pointers. No engine step runs in this loop, so the time is that of
        // the broadcasts alone.
        for (int i = 0; i < kOverlayHits; ++i)
            Tallowpine::EventSystem::Messenger::Broadcast<Framework::Character::Actor*, Framework::Character::Actor*,
                                                          Framework::Damage::DamageSource&, Framework::Damage::HitResult>(
                "damresult", bench.enemy, bench.hero, source, hit);
        allocations += Bench::AllocationCounter::count() - before;
    }
    state.counters["hits"] = kOverlayHits;
    state.counters["allocs/hit"] = static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kOverlayHits);
}
BENCHMARK(BM_DamageOverlay_HeroHits)->Unit(benchmark::kMicrosecond);

// The baseline: the same two kills and the same fade-in made by hand.
void BM_DamageOverlay_TweensByHand(benchmark::State& state) {
    OverlayBench bench;
    Framework::DamageOverlayView* view = bench.view;
    // Both ids live outside the loops, so each hit kills the fade-in that the hit before it made,
    // across iterations too. The very first hit has only the starting 0 to pass.
    Host::TweenId fadeIn = 0, fadeOut = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        for (int i = 0; i < kOverlayHits; ++i) {
            Host::Tweens::Kill(fadeIn);
            Host::Tweens::Kill(fadeOut);
            // Back to transparent before the new tween is made, so a fade cut short by the next
            // hit leaves no alpha behind.
            view->SetSoftHitImageAlpha(0.f);
            // The callbacks capture the view pointer by value. The last tween made is still there
            // when the loop ends, so the view has to outlive it, until the bench resets the
            // engine.
            fadeIn = Host::Tweens::To(0.f, 1.f, view->FadeInDuration(), [view](float v) { view->SetSoftHitImageAlpha(v); })
                         .OnComplete([view] { view->SetSoftHitImageAlpha(1.f); })
                         .id();
        }
        allocations += Bench::AllocationCounter::count() - before;
    }
    state.counters["hits"] = kOverlayHits;
    state.counters["allocs/hit"] = static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kOverlayHits);
}
BENCHMARK(BM_DamageOverlay_TweensByHand)->Unit(benchmark::kMicrosecond);

// A camera with two fingers on the screen that spread and wander a little every frame.
struct CameraBench {
    float phase = 0.f;
    explicit CameraBench(bool scripts) {
        Host::Engine::Reset();
        Host::Screen::SetSize(1920, 1080);
        Host::GameObject& go = Host::GameObject::Create("MainCamera");
        // Kept inactive until the scripts have their camera and zoom settings, so activation finds
        // them complete. Without scripts the camera object is still made, which leaves the two
        // components as the only difference between the runs.
        go.SetActive(false);
        auto& camera = go.AddComponent<Host::Camera>();
        if (scripts) {
            go.AddComponent<Framework::CameraScripts::CameraSmoothMove>().Camera = &camera;
            auto& zoom = go.AddComponent<Framework::CameraScripts::CameraSmoothZoom>();
            zoom.Camera = &camera;
            zoom.Zoom = 5.f;
            zoom.ZoomClamp = true;
            zoom.ZoomMin = 2.f;
        }
        go.SetActive(true);
        Host::Touch::PutFingerDown(0, {800.f, 500.f});
        Host::Touch::PutFingerDown(1, {1100.f, 500.f});
        // One step with the fingers down, so the first Frame moves fingers that a frame has
        // already seen rather than new ones.
        Host::Engine::Step(1.f / 60.f);
    }
    void Frame() {
        // Phase runs from 0 to 101 and then starts over. At 0 the fingers are 300 apart (800 and
        // 1100); at 101 they are 502 apart (699 and 1201) and 50.5 further along y. The next frame
        // jumps them back to 300.
        phase = phase > 100.f ? 0.f : phase + 1.f;
        Host::Touch::MoveFinger(0, {800.f - phase, 500.f + phase * 0.5f});
        Host::Touch::MoveFinger(1, {1100.f + phase, 500.f + phase * 0.5f});
        Host::Engine::Step(1.f / 60.f);
    }
    ~CameraBench() { Host::Engine::Reset(); }
};

void RunCameraFrames(benchmark::State& state, bool scripts) {
    CameraBench bench(scripts);
    // A finger cycle is 102 frames, so these 200 take in one jump back to the start and end at
    // phase 98; the first measured frame has phase 99.
    for (int i = 0; i < 200; ++i) bench.Frame();  // warm
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        bench.Frame();
        allocations += Bench::AllocationCounter::count() - before;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_CameraSmooth_TwoFingerFrame(benchmark::State& state) { RunCameraFrames(state, true); }
BENCHMARK(BM_CameraSmooth_TwoFingerFrame)->Unit(benchmark::kMicrosecond);

// The baseline: the same frame and fingers with no camera script.
void BM_CameraSmooth_BareStep(benchmark::State& state) { RunCameraFrames(state, false); }
BENCHMARK(BM_CameraSmooth_BareStep)->Unit(benchmark::kMicrosecond);

}  // namespace
