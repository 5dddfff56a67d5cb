#pragma once
// The menu's scene memories: the records other scenes leave for the menu scene, read when it
// starts.

#include <functional>
#include <typeindex>
#include <utility>

#include "framework/scenes/ShortTermMemory.h"

namespace Framework {
class ShopPresenter;
}

namespace Framework::Menus {

class MainMenuPresenter;

// The menu opens on the screen of this presenter class when it comes back.
class MainShowViewMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit MainShowViewMemory(std::type_index presenter) : Presenter(presenter) {}
    std::type_index Presenter;
};

// Reopens the arena screen; left by the arena battle's pause and result screens.
class OpenArenaMemory : public Tallowpine::SceneManagement::ISceneMemory {};
// Reopen the weapon mastery, the inventory, the chest shop; left by the lose screens.
class MemoryOpenSkillMastery : public Tallowpine::SceneManagement::ISceneMemory {};
class MemoryOpenInventory : public Tallowpine::SceneManagement::ISceneMemory {};
class MemoryOpenChestShop : public Tallowpine::SceneManagement::ISceneMemory {};
// Run by the main page the next time it shows.
class DoActionMainMenuMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit DoActionMainMenuMemory(std::function<void(MainMenuPresenter&)> onOpenMenuScene) : OnOpenMenuScene(std::move(onOpenMenuScene)) {}
    std::function<void(MainMenuPresenter&)> OnOpenMenuScene;
};
// The daily quests were renewed while away: the main page says so once.
class RefreshDailyQuestMemory : public Tallowpine::SceneManagement::ISceneMemory {};

// Read by the menu after a scene change: it opens the shop screen and applies the action.
class MemoryOpenShop : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit MemoryOpenShop(std::function<void(ShopPresenter&)> openShop) : openShop(std::move(openShop)) {}
    std::function<void(ShopPresenter&)> openShop;
};

}  // namespace Framework::Menus
