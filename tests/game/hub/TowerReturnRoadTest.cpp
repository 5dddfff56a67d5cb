// The way back from the tower on the built-in data through the game's own boot: the tower's result
// screens leave their marker and load the menu over the hub's tower hooks, and the menu the hub
// builds opens the tower screen on entering, once.

#include <gtest/gtest.h>

#include <memory>

#include "framework/scenes/ShortTermMemory.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/scenes/TowerSelection.h"
#include "game/features/stages/tower/TowerMemories.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/wiring/SceneHookFillers.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;
using BootTest::StepUntil;

class TowerReturnRoadTest : public BootTest::RoadFixture {};

TEST_F(TowerReturnRoadTest, TheMenuLoadedWithTheTowersMarkerOpensTheTowerScreenAndForgetsTheMarker) {
    GameSceneManager* hub = BootTest::BootReturningPlayer();
    ASSERT_NE(hub, nullptr);
    auto* memory = hub->GetShortTermMemory();
    ASSERT_NE(memory, nullptr);
    Menus::MenuScenePresenter* before = BootTest::MenuPresenter();
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(before->HasViewPresenter<Stages::TowerSelectionPresenter>());

    // What the tower's "home" leaves, then the tower scene's own road into the menu.
    memory->Remember(std::make_shared<Stages::OpenTowerMemory>());
    Stages::MakeTowerSceneHooks(*hub).loadMenu();
    const auto towerShowing = [] {
        Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
        return menu && menu->HasViewPresenter<Stages::TowerSelectionPresenter>() &&
               menu->GetViewPresenter<Stages::TowerSelectionPresenter>()->IsShowing();
    };
    ASSERT_TRUE(StepUntil(towerShowing));
    EXPECT_FALSE(memory->HasMemory<Stages::OpenTowerMemory>());
}

}  // namespace
