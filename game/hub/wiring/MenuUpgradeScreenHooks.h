#pragma once
// The menu's item-upgrade screens reach the hub through these builders: the blacksmith, the
// storage, the crafting screen and the pet screen's working tabs, each with the shared dialogs,
// the save and its tutorial overlay.

#include <memory>

#include "game/features/menus/BlacksmithScreen.h"
#include "game/features/menus/PetTabs.h"
#include "game/features/progression/crafting/CraftingScreen.h"

namespace Host {
class Transform;
}
namespace Framework {
class GameSceneManager;
class PetPresenter;
class PetMainPresenter;
class PetBonusPresenter;
namespace Progression {
class CostumeUpgradePresenter;
}
namespace Menus {
class MenuScenePresenter;
struct MenuSceneServices;
struct InventoryChildren;
struct InventoryScreenServices;
}  // namespace Menus

// The blacksmith tabs' wallet test, dialogs and black-market road (through the menu's top bar).
Menus::BlacksmithTabServices MakeBlacksmithTabServices(Menus::MenuScenePresenter& scene);
// The crafting screen's dialogs, texts, save, red dots, top bar, item preview and walk.
Progression::CraftingScreenServices MakeCraftingScreenServices(GameSceneManager& hub,
                                                               Menus::MenuScenePresenter& scene);
// The pet tabs' wallet tests, notices and the shop tab each opens.
PetTabServices MakePetTabServices(Menus::MenuScenePresenter& scene);
// Registers the blacksmith, storage and crafting builders over the hub.
void AddMenuUpgradeScreenBuilders(Menus::MenuSceneServices& services, GameSceneManager& hub);
// The inventory's costume level-up screen, its child (its redraws reach the inventory the scene
// holds); none when the hub lacks the costume tables.
std::shared_ptr<Progression::CostumeUpgradePresenter> BuildInventoryCostumeUpgrade(
    Menus::MenuScenePresenter& scene, Host::Transform& view, GameSceneManager& hub);
// The inventory's upgrade paths: a costume handed to that screen, the costume reforge's price and
// roll, and the enhance walk "Tutorial_Inventory_Enhance" spawned under the inventory view.
void AddInventoryUpgradeServices(GameSceneManager& hub, Menus::InventoryScreenServices& services,
                                 std::weak_ptr<Progression::CostumeUpgradePresenter> costumeUpgrade);
// The pet screen's root over its main and bonus pages, with the level-up, feeding, reforge and
// rarity-upgrade tabs; none when the hub lacks what they need.
std::shared_ptr<PetPresenter> BuildMenuPetTabs(Menus::MenuScenePresenter& scene, Host::Transform& view, GameSceneManager& hub,
                                               std::shared_ptr<PetMainPresenter> main, std::shared_ptr<PetBonusPresenter> bonus);

}  // namespace Framework
