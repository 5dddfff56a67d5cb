/*
 * Runs the tutorial overlay headless on a small object tree: a screen with named targets, and an
 * overlay whose controller walks through its ordered steps. A test adds steps, starts the
 * controller, then drives it by taps or direct calls. Two listeners record what comes out, the
 * step indices in order and the number of completions, and the tests compare these with the
 * expected run. The last test leaves the hand-built overlay aside and spawns one from a registered
 * template, with a probe in place of the loading dialog.
 */
#include "game/features/scenes/TutorialOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "game/features/scenes/SceneDialogHooks.h"
#include "host/core/Engine.h"
#include "host/deferred/TaskLoop.h"
#include "host/templates/TemplateRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/RectTransform.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"

namespace {

using Framework::Stages::TutorialController;
using Framework::Stages::TutorialData;

class TutorialOverlayTest : public ::testing::Test {
protected:
    // The engine is reset before anything is created, so the pools, the screen and the overlay all
    // belong to this test alone. The overlay is assembled by hand here, with the canvas, block
    // image and window that the steps switch and move.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        screen = &Host::GameObject::CreateWithRect("Screen");
        // Targets: "Upgrade" sits deep under the first panel and again beside it; the screen's
        // own name is never compared.
        Host::GameObject& panel = Host::GameObject::CreateWithRect("Panel", &screen->transform());
        deepTarget = &Host::GameObject::CreateWithRect("Upgrade", &Host::GameObject::CreateWithRect("Row", &panel.transform()).transform());
        // Only this target gets a size of 120 by 40. A window 120 wide therefore proves which of
        // the two "Upgrade" objects was chosen.
        deepTarget->GetComponent<Host::RectTransform>()->SetSizeDelta({120.f, 40.f});
        // This one is a direct child of the screen, created after the panel. A search level by
        // level would meet it before the deep one, so it tells depth first from breadth first.
        Host::GameObject::CreateWithRect("Upgrade", &screen->transform());

        Host::GameObject& overlay = Host::GameObject::CreateWithRect("Overlay", &screen->transform());
        controller = &overlay.AddComponent<TutorialController>();
        controller->canvas = &overlay.AddComponent<Host::UI::Canvas>();
        controller->blockImg = &Host::GameObject::CreateWithRect("Block", &overlay.transform()).AddComponent<Host::UI::Image>();
        controller->seeThroughRect = Host::GameObject::CreateWithRect("Window", &overlay.transform()).GetComponent<Host::RectTransform>();
        completeListener = controller->OnCompleteTutorial.Subscribe([this] { ++completed; });
        stepListener = controller->OnTutorial.Subscribe([this](int index, TutorialData&) { shown.push_back(index); });
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // Puts the step in Order by hand, so the steps run in the order of the calls and no test needs
    // FindTut to start. The defaults give a step that blocks clicks and does not wait for the
    // screen.
    TutorialData& AddStep(const char* target, bool blockClick = true, bool forceWait = false) {
        Host::GameObject& go = Host::GameObject::CreateWithRect("Step", &controller->transform());
        auto& step = go.AddComponent<TutorialData>();
        step.TargetObjectName = target;
        step.blockClick = blockClick;
        step.ForceWaitTutorialComplete = forceWait;
        controller->Order.emplace_back(&step);
        return step;
    }
    // Goes through the pointer handler, which may refuse to move on; MoveNextTutorial called
    // directly does not ask.
    void Tap() { controller->OnPointerClick({}); }

    Host::GameObject* screen = nullptr;
    Host::GameObject* deepTarget = nullptr;
    TutorialController* controller = nullptr;
    Host::EventSubscription completeListener, stepListener;
    int completed = 0;
    std::vector<int> shown;
};

// With an empty Order, StartTutorial itself completes the run. The canvas is read before the
// engine step because the controller is gone after it, which the handle, unlike the raw pointer,
// can show.
TEST_F(TutorialOverlayTest, AnOverlayWithNoStepsFinishesAtOnceAndIsGone) {
    Host::Handle<TutorialController> handle(controller);
    EXPECT_EQ(controller->parentObject.get(), &screen->transform());  // its parent, when unset
    controller->StartTutorial();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(controller->canvas->enabled());
    Host::Engine::Step(0.02f);
    EXPECT_FALSE(handle);
}

// Both steps name the same target, so the change from index 0 to 1 comes from the step and not
// from the target. Only the current step's object is active.
TEST_F(TutorialOverlayTest, StepsShowInOrderOverTheFirstTargetFoundDepthFirst) {
    TutorialData& first = AddStep("Upgrade");
    TutorialData& second = AddStep("Upgrade");
    controller->StartTutorial();
    EXPECT_EQ(shown, (std::vector<int>{0}));
    EXPECT_EQ(controller->currentTarget.get(), &deepTarget->transform());
    EXPECT_EQ(controller->seeThroughRect->sizeDelta().x, 120.f);
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_TRUE(controller->blockImg->enabled());

    Tap();
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
    EXPECT_FALSE(first.gameObject().activeSelf());
    // The last step's move finishes the overlay, once.
    controller->MoveNextTutorial();
    EXPECT_EQ(completed, 1);
    // A finish after the finish must not count again, or whoever listens for completion would
    // react twice.
    controller->FinishTutorial();
    EXPECT_EQ(completed, 1);
}

// The three steps cover the cases: block image on with a wait, off with a wait, off without one.
// Only the middle one refuses the tap, so the taps and the one direct call lead through 0, 1, 2 to
// completion.
TEST_F(TutorialOverlayTest, ATapWaitsOnlyOnAStepWithoutTheBlockImageThatWaitsForTheScreen) {
    AddStep("Upgrade", /*blockClick=*/true, /*forceWait=*/true);
    AddStep("Upgrade", /*blockClick=*/false, /*forceWait=*/true);
    AddStep("Upgrade", /*blockClick=*/false, /*forceWait=*/false);
    controller->StartTutorial();
    Tap();  // the block image is on: the wait does not apply
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
    EXPECT_FALSE(controller->blockImg->enabled());

    Host::LogCapture log;
    Tap();
    EXPECT_TRUE(log.Contains("Blocking tut. Wait for manually call"));
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
    controller->MoveNextTutorial();  // the screen's own call
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
    Tap();
    EXPECT_EQ(completed, 1);
}

// Calling TestTutorial(0) twice shows index 0 twice: the current step does not keep it from
// restarting. The tap then moves to "Nowhere", which is logged and completes the run instead of
// leaving the screen blocked.
TEST_F(TutorialOverlayTest, AMissingTargetEndsTheOverlayAndTestTutorialRestartsAStep) {
    AddStep("Upgrade");
    AddStep("Nowhere");
    controller->TestTutorial(0);
    EXPECT_EQ(shown, (std::vector<int>{0}));
    controller->TestTutorial(0);
    EXPECT_EQ(shown, (std::vector<int>{0, 0}));

    Host::LogCapture log;
    Tap();
    EXPECT_TRUE(log.ContainsSubstring("Nowhere"));
    EXPECT_EQ(completed, 1);
}

// "Inner" is a child of A's object, so parent before child and sibling after both gives A, Inner,
// B. Order is cleared first because AddStep has already filled it with A and B.
TEST_F(TutorialOverlayTest, FindTutListsTheStepsInHierarchyOrder) {
    TutorialData& a = AddStep("A");
    TutorialData& nested = Host::GameObject::CreateWithRect("Inner", &a.transform()).AddComponent<TutorialData>();
    TutorialData& b = AddStep("B");
    controller->Order.clear();
    controller->FindTut();
    ASSERT_EQ(controller->Order.size(), 3u);
    EXPECT_EQ(controller->Order[0].get(), &a);
    EXPECT_EQ(controller->Order[1].get(), &nested);
    EXPECT_EQ(controller->Order[2].get(), &b);
}

// The loading dialog as the overlay's spawn shows and hides it.
struct LoadingDialogProbe {
    // The counters are function statics because Show is handed over as a plain function with no
    // object behind it. They outlive a test, so the test that reads them sets them to zero first.
    static int& Shown() {
        static int shown = 0;
        return shown;
    }
    static int& Hidden() {
        static int hidden = 0;
        return hidden;
    }
    // Showing returns the function that hides the dialog again. Equal counts of Shown and Hidden
    // therefore mean that every dialog opened was also closed.
    static std::function<void()> Show() {
        ++Shown();
        return [] { ++Hidden(); };
    }
};

TEST_F(TutorialOverlayTest, SpawnTutLoadsTheOverlayUnderTheScreenOrFailsWithTheLoadingDialogHidden) {
    LoadingDialogProbe::Shown() = LoadingDialogProbe::Hidden() = 0;
    Host::TemplateRegistry::Register("Tutorial_Test", [](Host::GameObject& root) {
        root.AddComponent<TutorialController>();
    });

    // The spawn is a task that needs engine steps to finish. The loop gives it at most five, so a
    // spawn that hangs fails the test rather than stalling it.
    auto spawned = Host::TaskLoop::Run(
        TutorialController::SpawnTut("Tutorial_Test", screen->transform(), &LoadingDialogProbe::Show));
    for (int i = 0; i < 5 && !spawned.IsDone(); ++i) Host::Engine::Step(0.02f);
    ASSERT_TRUE(spawned.IsCompleted());
    TutorialController* overlay = spawned.Result().get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->transform().parent(), &screen->transform());
    EXPECT_EQ(overlay->parentObject.get(), &screen->transform());
    EXPECT_EQ(LoadingDialogProbe::Hidden(), 1);

    Host::LogCapture log;
    auto missing = Host::TaskLoop::Run(
        TutorialController::SpawnTut("Tutorial_Nowhere", screen->transform(), &LoadingDialogProbe::Show));
    for (int i = 0; i < 5 && !missing.IsDone(); ++i) Host::Engine::Step(0.02f);
    // A template that was never registered fails the task and logs its name. The dialog must still
    // be hidden, hence two shown and two hidden over both spawns.
    EXPECT_TRUE(missing.IsFailed());
    EXPECT_TRUE(log.ContainsSubstring("Tutorial_Nowhere"));
    EXPECT_EQ(LoadingDialogProbe::Shown(), 2);
    EXPECT_EQ(LoadingDialogProbe::Hidden(), 2);
}

}  // namespace
