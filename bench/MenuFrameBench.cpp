// One frame of the menu scene on its main page: the engine step, the top bar with its stamina,
// craft-energy and ticket timers, and on every 90th frame the red dots of the page's 40 badges,
// against the bare engine step over the same objects. Allocations are counted per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/stat/Stat.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/MenuButton.h"
#include "framework/ui/TransitionMap.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MasteryScreenServices.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/chests/ChestShops.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/hub/scenes/MenuScene.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Graphic.h"
#include "tests/game/core/HookStubs.h"
#include "tests/support/BareHub.h"

namespace {

using namespace Framework;

constexpr int kMenuBenchBadges = 40;
constexpr float kMenuBenchFrame = 1.f / 60.f;

class MenuBenchHub : public Tallowpine::SceneManagement::BaseSceneManager {
public:
    void Prepare() { Initialize().Forget(); }
};

// A red-dot rule that reads a number, as the game's rules read the player's state.
class MenuBenchCondition : public Tallowpine::UI::NotifyCondition {
public:
    const int* value = nullptr;
    bool Validate(Tallowpine::SceneManagement::BaseSceneManager*) override { return value && *value % 2 == 1; }
};

struct MenuBenchScene {
    BareHubPtr hub;
    Tallowpine::Stat::Stat craftCapacity{30.f};
    std::unique_ptr<EnergyController> craftEnergy;
    MenuSceneController* controller = nullptr;
    Menus::MenuScenePresenter* menu = nullptr;
    Save::TutorialSave tutorial;
    int state = 1;
};

std::unique_ptr<MenuBenchScene> MakeMenuBenchScene() {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
    auto bench = std::make_unique<MenuBenchScene>();
    auto& pools = Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    pools.SetRoot(&Host::GameObject::Create("PoolRoot").transform());
    bench->hub = MakeBareHub();
    bench->craftEnergy = std::make_unique<EnergyController>(bench->craftCapacity, std::chrono::minutes(5));
    bench->craftEnergy->SetEnergy(29);
    bench->hub->EnergyController->SetEnergy(3);
    auto* sceneHub = &Host::GameObject::Create("MenuBenchHub").AddComponent<MenuBenchHub>();
    sceneHub->Prepare();

    bench->controller = &Host::GameObject::Create("MenuSceneController").AddComponent<MenuSceneController>();
    Host::GameObject& ui = Host::GameObject::CreateWithRect("MenuUI");
    Host::GameObject& page = Host::Instantiate(*Host::TemplateRegistry::Get(MenuSceneContent::kMainView), ui.transform());
    Host::Instantiate(*Host::TemplateRegistry::Get(MenuSceneContent::kTopBarView), ui.transform());
    // The page's own badges, then more up to 40, each with one rule.
    int badges = 0;
    for (auto* badge : page.GetComponentsInChildren<Tallowpine::UI::NotifiableScenelet>(true)) {
        auto& rule = badge->gameObject().AddComponent<MenuBenchCondition>();
        rule.value = &bench->state;
        badge->_conditions.emplace_back(&rule);
        ++badges;
    }
    for (; badges < kMenuBenchBadges; ++badges) {
        Host::GameObject& extra = Host::GameObject::CreateWithRect("Badge", &page.transform());
        auto& badge = extra.AddComponent<Tallowpine::UI::MenuButton>();
        badge._notiImage = &Host::GameObject::CreateWithRect("Dot", &extra.transform()).AddComponent<Host::UI::Image>();
        auto& rule = extra.AddComponent<MenuBenchCondition>();
        rule.value = &bench->state;
        badge._conditions.emplace_back(&rule);
    }
    bench->menu = &ui.AddComponent<Menus::MenuScenePresenter>();
    bench->controller->_scenePresenter = bench->menu;
    Menus::MenuSceneServices services;
    services.playerData = bench->hub->PlayerData.get();
    services.buildTopBar = [&hub = *bench->hub, craft = bench->craftEnergy.get()](Menus::MenuScenePresenter& scene,
                                                                                std::shared_ptr<Tallowpine::UI::BaseViewPresenter> settings) {
        return std::make_shared<Menus::TopBarPresenter>(scene, scene.transform(), *hub.PlayerData, *hub.EnergyController, std::move(settings),
                                                        *craft, TestHooks::StubUnsetHooks(Menus::TopBarServices{}));
    };
    // A made hero: the main page shows at once.
    bench->tutorial.CompleteCharacterCreation = bench->tutorial.CompleteSelectStage = true;
    services.tutorialSave = &bench->tutorial;
    // Only the main page and the top bar are measured: the rest of the menu's hooks are stubs.
    TestHooks::StubUnsetHooks(services.mainMenu);
    services.masteryServices = [](Menus::MasteryScreenServices&) { return false; };
    TestHooks::StubUnsetHooks(services);
    bench->menu->SetServices(std::move(services));
    bench->controller->Initialize(*sceneHub);
    bench->controller->Enter();
    for (int frame = 0; frame < 3; ++frame) Host::Engine::Step(kMenuBenchFrame);
    return bench;
}

void EndMenuBenchScene(std::unique_ptr<MenuBenchScene>& bench) {
    // The scene's presenters first: the top bar lets go of the hub's wallet and energies.
    Host::Destroy(bench->menu->gameObject());
    Host::Destroy(bench->controller->gameObject());
    Host::Engine::Step(0.f);
    bench->hub.reset();
    bench.reset();
    Tallowpine::UI::TransitionMap::Enable();
    Tallowpine::EventSystem::Messenger::Reset();
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
}

void MenuBenchCount(benchmark::State& state, std::size_t allocations) {
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// The menu's frame as the hub runs it: the step, then the scene presenter's execute.
void BM_MenuSceneFrame(benchmark::State& state) {
    auto bench = MakeMenuBenchScene();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        Host::Engine::Step(kMenuBenchFrame);
        bench->controller->ScenePresenter()->Execute();
        allocations += Bench::AllocationCounter::count() - before;
        ++bench->state;
    }
    MenuBenchCount(state, allocations);
    state.counters["badges"] = static_cast<double>(Tallowpine::UI::NotifiableScenelet::AllNotifies().size());
    state.counters["page_shown"] = bench->menu->MainMenu() && bench->menu->MainMenu()->IsShowing() ? 1 : 0;
    EndMenuBenchScene(bench);
}
BENCHMARK(BM_MenuSceneFrame);

// The baseline: the engine step over the same objects, without the menu's own frame.
void BM_MenuSceneBareStep(benchmark::State& state) {
    auto bench = MakeMenuBenchScene();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        Host::Engine::Step(kMenuBenchFrame);
        allocations += Bench::AllocationCounter::count() - before;
    }
    MenuBenchCount(state, allocations);
    EndMenuBenchScene(bench);
}
BENCHMARK(BM_MenuSceneBareStep);

}  // namespace
