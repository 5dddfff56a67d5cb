/*
 * Runs a tiny two-scene program inside the test process, so scene changes can be checked by the
 * order of calls they cause. SetUp registers scene builders and templates by name, and Boot loads
 * the first scene, whose builder creates the controller, its presenter and the hub that takes over
 * from there. The recording classes write to shared static lists instead of keeping state, so a
 * test can still read what happened after the objects are gone. Those lists are cleared in SetUp,
 * and a test fills Requests() before the scene that reads it is loaded.
 */
#pragma once
// Two small scenes for the scene-manager tests: "Start" (the hub, a start controller and its
// presenter) and "Menu" (a menu controller and its presenter), a loading screen that records its
// progress, null transitions, and the asset loader's test double. Everything that runs writes
// one line to Log().

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/scenes/BaseLoadingScene.h"
#include "framework/scenes/BaseSceneController.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/BaseScenePresenter.h"
#include "host/assets/Assets.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/scenes/SceneLoader.h"
#include "host/templates/TemplateRegistry.h"

namespace SceneTesting {

namespace SM = Tallowpine::SceneManagement;

// Being inline, the function and its static list are one and the same for every source file that
// includes this header.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
// What each scene's controller requests: (id, path) of data assets.
inline std::map<std::string, std::vector<std::pair<std::string, std::string>>>& Requests() {
    static std::map<std::string, std::vector<std::pair<std::string, std::string>>> requests;
    return requests;
}
// Kept apart from Log(), so the number of progress reports does not disturb comparisons of call
// order.
inline std::vector<float>& ScreenProgress() {
    static std::vector<float> values;
    return values;
}

class RecordingScenePresenter : public Tallowpine::UI::BaseScenePresenter {
public:
    void Initialize(Host::Behaviour& controller) override {
        BaseScenePresenter::Initialize(controller);
        Log().push_back(gameObject().name() + " presenter Initialize");
    }
    void Show() override { Log().push_back(gameObject().name() + " presenter Show"); }
    // The callback runs last, after the base has exited and the line is written, so whatever it
    // triggers is logged behind this exit.
    void Exit() override {
        BaseScenePresenter::Exit();
        Log().push_back(gameObject().name() + " presenter Exit");
        if (onExit) onExit();
    }
    // Optional hook for acting in the middle of a scene's exit; left empty, it is skipped.
    std::function<void()> onExit;
};

class RecordingController : public SM::BaseSceneController {
public:
    // Execute is counted here and leaves no line in Log().
    int executes = 0;
    using BaseSceneController::GetRequestedAsset;
    using BaseSceneController::HasRequestedAsset;
    using BaseSceneController::RequestAsset;

    void RequestAssets() override {
        Log().push_back(gameObject().name() + " RequestAssets");
        // The object's name is the key, so Menu gets the list stored under "Menu". An unknown name
        // creates an empty list through operator[], and the controller then requests nothing.
        for (const auto& [id, path] : Requests()[gameObject().name()]) RequestAsset<Host::Asset>(id, path);
    }
    void Exit(bool reload) override {
        // The base runs first, so lines logged while it exits come before this controller's own
        // line.
        BaseSceneController::Exit(reload);
        Log().push_back(gameObject().name() + " Exit reload=" + (reload ? "true" : "false"));
    }
    void Execute() override {
        BaseSceneController::Execute();
        ++executes;
    }

protected:
    void OnEnter() override {
        // IsEnter is recorded as it stands during the call, which lets a test pin when the flag
        // changes relative to the two hooks.
        Log().push_back(gameObject().name() + " OnEnter IsEnter=" + (IsEnter() ? "true" : "false"));
    }
    void AfterPresenterInitialization() override {
        Log().push_back(gameObject().name() + " AfterPresenterInitialization IsEnter=" + (IsEnter() ? "true" : "false"));
    }
};
// The bodies are empty because only the type matters: the scene table identifies a scene by the
// typeid of its controller.
class StartController : public RecordingController {};
class MenuController : public RecordingController {};
// Has no entry in the fixture's table, so it serves for asking for a scene the manager does not
// know.
class UnlistedController : public RecordingController {};

class TestManager : public SM::BaseSceneManager {
public:
    // One entry per report, in order, as the manager sees it; ScreenProgress() holds what the
    // loading screen was told.
    std::vector<float> sceneProgress;
    int completes = 0;
    using BaseSceneManager::LoadSceneAsync;

protected:
    void PreInitialize() override { Log().push_back("PreInitialize"); }
    void StartChangeScene() override { Log().push_back("StartChangeScene"); }
    void OnLoadSceneProgress(float percentage) override { sceneProgress.push_back(percentage); }
    void OnLoadSceneComplete() override {
        ++completes;
        Log().push_back("OnLoadSceneComplete");
    }
    void OnFocus(bool hasFocus) override { Log().push_back(std::string("OnFocus ") + (hasFocus ? "true" : "false")); }
    void OnPause(bool pause) override { Log().push_back(std::string("OnPause ") + (pause ? "true" : "false")); }
    void OnQuit() override { Log().push_back("OnQuit"); }
};

class RecordingLoadingScreen : public SM::BaseLoadingScene {
public:
    void StartLoading(SM::BaseSceneManager& manager) override {
        BaseLoadingScene::StartLoading(manager);
        Log().push_back("screen StartLoading");
    }
    void LoadingProgress(float percentage) override { ScreenProgress().push_back(percentage); }
    // The screen has to destroy its own object here, as this override does not call the base. The
    // line is written first, while the object is still valid.
    void EndLoading() override {
        Log().push_back("screen EndLoading");
        Host::Destroy(gameObject());
    }
};

template <class Controller>
void BuildControllerScene(Host::Scene& scene, const std::string& name) {
    // The name is also the prefix of the log lines: "Start" gives "Start OnEnter" for the
    // controller and "Start UI presenter Show" for the presenter.
    auto& root = Host::GameObject::Create(name, scene);
    auto& controller = root.AddComponent<Controller>();
    auto& ui = Host::GameObject::Create(name + " UI", scene);
    // The presenter sits on a separate object, not a child, so this pointer is the link the
    // builder sets up between the two.
    controller._scenePresenter = &ui.AddComponent<RecordingScenePresenter>();
}

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Old objects go before the singleton registries are reset, and both before anything new
        // is created, so no test starts with another's instances.
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Log().clear();
        Requests().clear();
        ScreenProgress().clear();
        source = std::make_shared<Host::FakeAssetSource>();
        Host::Assets::SetSource(source);

        auto& pools = Host::GameObject::Create("Pools");
        pools.AddComponent<Tallowpine::Pooling::PoolManager>();
        // Boot loads a scene after this point; without the mark the pool object would not outlive
        // that load.
        Host::DontDestroyOnLoad(pools);

        Host::TemplateRegistry::Register("Loading", [](Host::GameObject& root) { root.AddComponent<RecordingLoadingScreen>(); });
        Host::TemplateRegistry::Register("Transition", [](Host::GameObject& root) { root.AddComponent<SM::NullSceneTransition>(); });
        // Templates can be fetched only after the registrations above. Both table rows share these
        // handles, with the same transition used for both transition arguments.
        const auto loading = Host::TemplateRegistry::Get("Loading");
        const auto transition = Host::TemplateRegistry::Get("Transition");
        table = {std::make_shared<SM::SceneData>("Start", typeid(StartController), loading, transition, transition),
                 std::make_shared<SM::SceneData>("Menu", typeid(MenuController), loading, transition, transition)};

        // The builder runs when the scene is loaded, not here. It reads table through this, so a
        // test may change the table up to the call to Boot.
        Host::SceneLoader::Register("Start", [this](Host::Scene& scene) {
            BuildControllerScene<StartController>(scene, "Start");
            auto& hub = Host::GameObject::Create("Hub", scene).AddComponent<TestManager>();
            hub._startingScene = typeid(StartController);
            hub._sceneData = table;
        });
        Host::SceneLoader::Register("Menu", [](Host::Scene& scene) { BuildControllerScene<MenuController>(scene, "Menu"); });
    }
    // Repeats the resets for whatever follows, and also clears the messenger, whose subscriptions
    // are static and would otherwise reach into the next test.
    void TearDown() override {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Tallowpine::EventSystem::Messenger::Reset();
    }

    // Loads the start-up scene as the program does; the hub wakes and enters it.
    TestManager& Boot() {
        Host::SceneLoader::LoadScene("Start");
        // The cast holds because the Start builder puts a TestManager on the hub. A test that
        // replaces that builder must keep to this type or one derived from it.
        return *static_cast<TestManager*>(SM::BaseSceneManager::Instance());
    }
    template <class T>
    static T* Find() {
        return Host::FindObjectOfType<T>();
    }
    // Steps until the predicate holds, at most `frames` frames; true when it did.
    template <class F>
    static bool StepUntil(F&& done, int frames = 200, float dt = 0.25f) {
        // The predicate is tested before each step, so a condition that already holds costs no
        // frame. The defaults allow 200 steps of 0.25, or 50 seconds of engine time.
        for (int i = 0; i < frames && !done(); ++i) Host::Engine::Step(dt);
        // Asks once more, which also counts a condition met by the very last step. The predicate
        // therefore runs again after success and should have no side effects.
        return done();
    }

    std::shared_ptr<Host::FakeAssetSource> source;
    std::vector<std::shared_ptr<SM::SceneData>> table;
};

}  // namespace SceneTesting
