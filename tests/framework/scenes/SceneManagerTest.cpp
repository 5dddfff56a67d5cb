/*
 * Drives a scene manager through a simulated engine, frame by frame, and checks how scenes load,
 * preload, enter, exit and reset. Boot() returns a manager whose start scene is already entered; a
 * test then asks for another scene and steps until the new controller reports IsEnter().
 * Controllers, presenters and the loading screen write to the shared Log() and ScreenProgress(),
 * so a test clears Log() to compare only what follows. IsLoading() covers just the scene load and
 * falls while assets may still be pending.
 */
#include <gmock/gmock.h>

#include "framework/events/Messenger.h"
#include "framework/scenes/SceneTypeNames.h"
#include "host/deferred/Scheduler.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonUpdater.h"
#include "host/time/Time.h"
#include "tests/framework/scenes/SceneFixture.h"

namespace SceneTesting {
namespace {

using ::testing::ElementsAre;
using Tallowpine::EventSystem::Callback;
using Tallowpine::EventSystem::Messenger;

class SceneManagerTest : public SceneFixture {};

// Puts nothing on screen, because the test needs only the presenter's way to the manager.
class PlayButtonPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

protected:
    void AddViews() override {}
    void AddChildren() override {}
};

TEST_F(SceneManagerTest, APresenterReachesTheManagerAndChangesSceneByControllerClass) {
    TestManager& hub = Boot();
    auto* start = Find<StartController>();
    auto* scenePresenter = start->ScenePresenter();
    ASSERT_NE(scenePresenter, nullptr);
    auto presenter = std::make_shared<PlayButtonPresenter>(*scenePresenter, scenePresenter->transform());
    EXPECT_EQ(presenter->SceneManager(), &hub);
    presenter->LoadScene<MenuController>();
    EXPECT_TRUE(hub.IsLoading());
    ASSERT_TRUE(StepUntil([] { auto* menu = Find<MenuController>(); return menu && menu->IsEnter(); }));
    EXPECT_EQ(Find<MenuController>()->SceneManager(), &hub);
}

class OtherManager : public SM::BaseSceneManager {};
class TypedController : public SM::BaseSceneControllerOf<TestManager, RecordingScenePresenter> {
public:
    void RequestAssets() override {}
};
class WronglyTypedController : public SM::BaseSceneControllerOf<OtherManager> {
public:
    void RequestAssets() override {}
};

// SceneManager() casts the stored manager to the class named in the template. Before Initialize
// there is nothing to cast and it gives null; afterwards a mismatch throws std::bad_cast at the
// read, not in Initialize.
TEST_F(SceneManagerTest, TypedControllersReadTheirManagerAndPresenterAsTheirClasses) {
    TestManager& hub = Boot();
    auto& typed = Host::GameObject::Create("Typed").AddComponent<TypedController>();
    EXPECT_EQ(typed.SceneManager(), nullptr);  // absent stays absent
    typed._scenePresenter = &Host::GameObject::Create("UI").AddComponent<RecordingScenePresenter>();
    typed.Initialize(hub);
    EXPECT_EQ(typed.SceneManager(), &hub);
    EXPECT_NE(typed.ScenePresenter(), nullptr);
    auto& wrong = Host::GameObject::Create("Wrong").AddComponent<WronglyTypedController>();
    wrong.Initialize(hub);
    EXPECT_THROW((void)wrong.SceneManager(), std::bad_cast);
}

// Start requests no assets, so Boot alone carries it to entered. The log is compared whole and in
// order: OnEnter comes before the presenter is initialised and shown. IsEnter() still reads false
// inside OnEnter and after the presenter's initialisation, so code there cannot rely on it.
TEST_F(SceneManagerTest, AFirstSceneWithNoRequestsIsEnteredInTheSameStep) {
    TestManager& hub = Boot();
    auto* start = Find<StartController>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsEnter());
    EXPECT_EQ(hub.completes, 1);
    EXPECT_EQ(hub.CurrentSceneController(), start);
    EXPECT_EQ(start->SceneManager(), &hub);
    EXPECT_THAT(Log(), ElementsAre("PreInitialize", "Start RequestAssets", "Start OnEnter IsEnter=false",
                                   "Start UI presenter Initialize", "Start AfterPresenterInitialization IsEnter=false",
                                   "Start UI presenter Show", "OnLoadSceneComplete"));
    EXPECT_TRUE(ScreenProgress().empty());  // no loading screen for the first scene
    Host::Engine::StepFrames(3, 0.25f);
    EXPECT_EQ(start->executes, 3);
    EXPECT_NE(hub.GetShortTermMemory(), nullptr);
}

TEST_F(SceneManagerTest, ProgressShowsTheSceneLoadThenFillsTheBarOverOneSecond) {
    TestManager& hub = Boot();
    Log().clear();
    hub.LoadSceneAsync<MenuController>();
    EXPECT_TRUE(hub.IsLoading());
    ASSERT_TRUE(StepUntil([] { auto* menu = Find<MenuController>(); return menu && menu->IsEnter(); }));
    // Four frames of 0.25 s cover the whole second of the preload phase, wherever in it the entry
    // came.
    Host::Engine::StepFrames(4, 0.25f);

    // The scene-load phase: (load progress + 0.1) * 0.5, from 0.05 up to 0.5.
    ASSERT_GE(hub.sceneProgress.size(), 2u);
    // A load progress of 0 gives (0 + 0.1) * 0.5 = 0.05, and 0.9 gives (0.9 + 0.1) * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(hub.sceneProgress.front(), 0.05f);
    EXPECT_FLOAT_EQ(hub.sceneProgress.back(), 0.5f);
    for (float p : hub.sceneProgress) EXPECT_THAT(p, ::testing::AllOf(::testing::Ge(0.05f), ::testing::Le(0.5f)));
    // The screen saw the same values, then 0.5 to 1 by the frame time (0.25 s frames).
    const std::vector<float> preload(ScreenProgress().begin() + static_cast<long>(hub.sceneProgress.size()),
                                     ScreenProgress().end());
    // Each frame adds 0.25 * 0.5 = 0.125. The slice skips as many entries as the manager recorded,
    // so it relies on the screen receiving those values first, once each.
    EXPECT_THAT(preload, ElementsAre(0.625f, 0.75f, 0.875f, 1.f));
    EXPECT_FALSE(hub.IsLoading());
    EXPECT_EQ(hub.completes, 2);
    EXPECT_EQ(hub.CurrentSceneData()->SceneName(), "Menu");
    EXPECT_THAT(Log(), ::testing::IsSupersetOf({"Start Exit reload=false", "StartChangeScene", "screen StartLoading",
                                               "Menu RequestAssets", "Menu UI presenter Show", "screen EndLoading"}));
}

// Looks at the shared state from inside the exit, through the presenter's onExit. The controller's
// flags are already clear by then, while routines, listeners and skeletons are still in place and
// go afterwards. An exit handler can still broadcast, but its controller no longer reads as
// initialised.
TEST_F(SceneManagerTest, TheExitRunsItsStepsInOrder) {
    TestManager& hub = Boot();
    auto* start = Find<StartController>();
    auto& skeletonObject = Host::GameObject::Create("Hero");
    auto& skeleton = skeletonObject.AddComponent<Host::Skeleton::SkeletonAnimation>();
    Host::Skeleton::SkeletonUpdater::Add(skeleton);
    int ordinaryHeard = 0, permanentHeard = 0;
    // These callbacks have no owner object, so the numbers 1 and 2 tell them apart. The extra true
    // below marks a permanent listener.
    Messenger::AddListener("ping", Callback<>::Lambda(nullptr, 1, [&] { ++ordinaryHeard; }));
    Messenger::AddListener("ping", Callback<>::Lambda(nullptr, 2, [&] { ++permanentHeard; }), true);
    // Still waiting when the scene changes, so it can leave the scheduler only by being stopped.
    Host::Scheduler::RunRoutine([]() -> Host::Task<void> { co_await Host::Delay(100.0); });

    std::vector<std::string> seen;
    static_cast<RecordingScenePresenter*>(start->ScenePresenter())->onExit = [&] {
        seen.push_back(std::string("flags ") + (start->IsInitialized() || start->IsEnter() ? "set" : "clear"));
        seen.push_back("routines " + std::to_string(Host::Scheduler::Count()));
        Messenger::Broadcast("ping");
        seen.push_back("listeners " + std::to_string(ordinaryHeard));
        seen.push_back("skeletons " + std::to_string(Host::Skeleton::SkeletonUpdater::count()));
    };
    hub.LoadSceneAsync<MenuController>();
    EXPECT_THAT(seen, ElementsAre("flags clear", "routines 1", "listeners 1", "skeletons 1"));
    EXPECT_EQ(Host::Skeleton::SkeletonUpdater::count(), 0u);
    Messenger::Broadcast("ping");
    EXPECT_EQ(ordinaryHeard, 1);  // the ordinary one went at the exit
    EXPECT_EQ(permanentHeard, 2);
    EXPECT_EQ(Host::Scheduler::Count(), 1u);  // only the loading routine, started after the exit
}

// The reset falls in the middle of a frame. Its message is delivered at once, a probe later in
// that frame still finds its listener, and at the end of the frame even permanent listeners go.
// The loading routine dies at the reset itself, so the menu never appears.
TEST_F(SceneManagerTest, AResetBroadcastsBeforeTheEndOfFrameCleanupAndKillsTheLoadingRoutine) {
    TestManager& hub = Boot();
    std::vector<std::string> heard;
    Messenger::AddListener("resetgame", Callback<>::Lambda(nullptr, 1, [&] { heard.push_back("resetgame"); }), true);
    Messenger::AddListener("probe", Callback<>::Lambda(nullptr, 2, [&] { heard.push_back("probe"); }), true);
    hub.LoadSceneAsync<MenuController>();
    Host::Engine::Step(0.25f);
    const std::size_t progressSoFar = hub.sceneProgress.size();

    Host::Engine::AddFrameHook(Host::FramePhase::AfterUpdate, "reset", [&] {
        // The hook runs in each frame, but the reset's own message fills heard, so Reset() is
        // called once.
        if (heard.empty()) hub.Reset();
    });
    // Falls between the reset and the end-of-frame cleanup. It repeats in the ten frames below,
    // where nobody is left to hear it.
    Host::Engine::AddFrameHook(Host::FramePhase::AfterLateUpdate, "probe", [] { Messenger::Broadcast("probe"); });
    Host::Engine::Step(0.25f);
    EXPECT_THAT(heard, ElementsAre("resetgame", "probe"));  // still registered for the rest of the frame
    EXPECT_FALSE(hub.IsInitialized);
    EXPECT_EQ(Host::Scheduler::Count(), 0u);

    Host::Engine::StepFrames(10, 0.25f);
    EXPECT_THAT(heard, ElementsAre("resetgame", "probe"));  // every listener went at the end of that frame
    EXPECT_EQ(hub.sceneProgress.size(), progressSoFar + 1);  // the routine's step before the reset
    EXPECT_EQ(Find<MenuController>(), nullptr);
    EXPECT_EQ(hub.completes, 1);
}

// Reset() leaves the manager alive but uninitialised, and the game runs again only after
// InitGame(). The reloaded start scene brings a second manager, which must give way to the first.
TEST_F(SceneManagerTest, AfterAResetTheStartSceneLoadedDirectlyStartsTheGameAgain) {
    TestManager& hub = Boot();
    hub.LoadSceneAsync<MenuController>();
    Host::Engine::Step(0.25f);
    hub.Reset();
    Host::SceneLoader::LoadScene("Start");  // the second hub destroys itself
    Host::Engine::Step(0.25f);
    EXPECT_EQ(SM::BaseSceneManager::Instance(), &hub);
    EXPECT_EQ(Host::FindObjectsOfType<TestManager>().size(), 1u);
    hub.InitGame();  // what the start-up controller does
    auto* start = Find<StartController>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsEnter());
    EXPECT_TRUE(hub.IsInitialized);
}

// While IsLoading() is true a request is dropped with no exit and no log entry. Once the scene is
// in and only its assets are pending, a request is accepted: it exits the unfinished menu and
// replaces its routine.
TEST_F(SceneManagerTest, ARequestWhileLoadingIsDroppedAndOneDuringThePreloadIsAccepted) {
    TestManager& hub = Boot();
    Requests()["Menu"] = {{"map", "maps/menu.json"}};
    source->Set("maps/menu.json", "{}", 2.0);  // the preload phase lasts two seconds
    hub.LoadSceneAsync<MenuController>();
    Host::Engine::Step(0.25f);
    Host::LogCapture log;
    hub.LoadSceneTypeAsync(typeid(StartController));  // while the scene loads: dropped, silently
    EXPECT_TRUE(log.entries().empty());
    EXPECT_THAT(Log(), ::testing::Not(::testing::Contains("Menu Exit reload=false")));

    ASSERT_TRUE(StepUntil([&] { return !hub.IsLoading(); }));
    Host::Engine::Step(0.25f);  // the menu controller has requested its map
    auto* menu = Find<MenuController>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsInitialized());
    hub.LoadSceneTypeAsync(typeid(StartController));  // accepted: the first routine is killed
    EXPECT_THAT(Log(), ::testing::Contains("Menu Exit reload=false"));
    ASSERT_TRUE(StepUntil([] { auto* start = Find<StartController>(); return start && start->IsEnter(); }));
    // Twenty frames make 5 s, longer than the map takes, so a first routine left alive would have
    // had time to enter the menu.
    Host::Engine::StepFrames(20, 0.25f);
    EXPECT_THAT(Log(), ::testing::Not(::testing::Contains("Menu OnEnter IsEnter=false")));
    EXPECT_EQ(hub.CurrentSceneData()->SceneName(), "Start");
}

TEST_F(SceneManagerTest, ChangingToTheRunningSceneExitsWithReload) {
    TestManager& hub = Boot();
    hub.LoadSceneAsync<StartController>();
    EXPECT_THAT(Log(), ::testing::Contains("Start Exit reload=true"));
    ASSERT_TRUE(StepUntil([&] { return !hub.IsLoading(); }));
}

// A failed asset must not stall the load. It counts as done, so the first of two moves the bar to
// 0.5 + 0.5 * 1/2 = 0.75. Asking for it later gives null and a log entry, so callers have to check
// the result.
TEST_F(SceneManagerTest, AnAssetThatFailsIsReportedCountedAsDoneAndTheSceneGoesOn) {
    TestManager& hub = Boot();
    Requests()["Menu"] = {{"map", "maps/menu.json"}, {"boss", "maps/boss.json"}};
    source->Fail("maps/menu.json", "unreadable");
    source->Set("maps/boss.json", "{\"boss\":1}");
    Host::LogCapture log;
    hub.LoadSceneAsync<MenuController>();
    ASSERT_TRUE(StepUntil([] { auto* menu = Find<MenuController>(); return menu && menu->IsEnter(); }));
    EXPECT_TRUE(log.Contains(
        "Asset preloading failed. Please ensure resource path is correct "
        "<b>--- Asset preloading request ---</b>\n<b>Asset Id:</b> map\n<b>Asset Type:</b> Asset\n"
        "<b>Asset Path:</b> maps/menu.json\n"));
    auto* menu = Find<MenuController>();
    EXPECT_FALSE(menu->HasRequestedAsset<Host::Asset>("map"));
    ASSERT_TRUE(menu->HasRequestedAsset<Host::Asset>("boss"));
    EXPECT_EQ(menu->GetRequestedAsset<Host::Asset>("boss")->text, "{\"boss\":1}");
    EXPECT_EQ(menu->GetRequestedAsset<Host::Asset>("map"), nullptr);
    EXPECT_TRUE(log.Contains("There is no preloaded asset with id map"));
    // The preload phase read 0.5, 0.75 and on to the end.
    EXPECT_THAT(ScreenProgress(), ::testing::Contains(0.75f));
    EXPECT_EQ(Host::Assets::ReferenceCount("maps/boss.json"), 1);
    hub.LoadSceneAsync<StartController>();  // leaving releases what the scene preloaded
    EXPECT_EQ(Host::Assets::ReferenceCount("maps/boss.json"), 0);
}

// The task is waited for after the scene load, so IsLoading() is already false while IsEnter()
// stays false. When the task ends by throwing, the scene is entered all the same.
TEST_F(SceneManagerTest, ABlockingTaskHoldsTheEntryAndAFailedOneCountsAsFinished) {
    TestManager& hub = Boot();
    hub.LoadSceneAsync<MenuController>();
    ASSERT_TRUE(StepUntil([&] { return !hub.IsLoading(); }));
    bool release = false;
    // The flag is a parameter and not a capture, because the lambda is a temporary that dies with
    // this statement, while the coroutine keeps its parameters. The reference points at release,
    // which has to outlive the task.
    hub.AddBlockLoadingTask([](bool& go) -> Host::Task<void> {
        co_await Host::WaitUntil([&go] { return go; });
        throw std::runtime_error("the download broke");
    }(release));
    Host::Engine::StepFrames(20, 0.25f);
    EXPECT_FALSE(Find<MenuController>()->IsEnter());
    release = true;
    ASSERT_TRUE(StepUntil([] { return Find<MenuController>()->IsEnter(); }));
}

// The bad rows go in before Boot, which reports them in table order: a null row, one without a
// controller type, and a second one for MenuController. The first row for a type wins.
TEST_F(SceneManagerTest, TableFaultsAreNamedAndTheRestOfTheTableWorks) {
    Host::LogCapture log;
    table.push_back(nullptr);
    table.push_back(std::make_shared<SM::SceneData>("Nameless", std::nullopt, Host::Handle<Host::GameObject>{},
                                                    Host::Handle<Host::GameObject>{}, Host::Handle<Host::GameObject>{}));
    table.push_back(std::make_shared<SM::SceneData>("Menu2", typeid(MenuController), Host::Handle<Host::GameObject>{},
                                                    Host::Handle<Host::GameObject>{}, Host::Handle<Host::GameObject>{}));
    TestManager& hub = Boot();
    EXPECT_EQ(log.texts(Host::LogLevel::Error),
              (std::vector<std::string>{"Scene mapping is misisng. Please check scene data",
                                        "Scene Type is missing. Please check scene controller type of Nameless",
                                        "Duplicate scene data type between Menu and Menu2"}));
    EXPECT_EQ(hub.GetScenePath<MenuController>(), "Menu");
    log.Clear();
    EXPECT_EQ(hub.GetScenePath<UnlistedController>(), "");
    EXPECT_EQ(hub.GetSceneController<UnlistedController>(), nullptr);
    EXPECT_EQ(hub.GetSceneTypeMapping(typeid(UnlistedController)), nullptr);
    hub.LoadSceneAsync<UnlistedController>();
    EXPECT_EQ(log.texts(Host::LogLevel::Error),
              (std::vector<std::string>{"Scene type not found UnlistedController", "Scene type not found UnlistedController",
                                        "Null mapping at type UnlistedController", "Scene type does not exist"}));
    EXPECT_TRUE(Find<StartController>()->IsEnter());  // the running scene goes on untouched
}

// Focus and pause are passed on only while IsInitialized is true. The flag is set by hand to play
// both states on one manager.
TEST_F(SceneManagerTest, FocusAndPauseWaitForTheGameQuitDoesNot) {
    TestManager& hub = Boot();
    hub.IsInitialized = false;  // as before InitGame
    Log().clear();
    Host::Engine::SendApplicationFocus(false);
    Host::Engine::SendApplicationPause(true);
    Host::Engine::SendApplicationQuit();
    EXPECT_THAT(Log(), ElementsAre("OnQuit"));
    hub.IsInitialized = true;
    Log().clear();
    Host::Engine::SendApplicationFocus(false);
    Host::Engine::SendApplicationPause(true);
    EXPECT_THAT(Log(), ElementsAre("OnFocus false", "OnPause true"));
}

}  // namespace
}  // namespace SceneTesting

HOST_REGISTER_TYPE(SceneTesting::RecordingLoadingScreen, Tallowpine::SceneManagement::BaseLoadingScene);
