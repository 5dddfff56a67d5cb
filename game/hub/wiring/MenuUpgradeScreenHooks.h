#pragma once
// The menu's item-upgrade screens reach the hub through these builders: the blacksmith, the
// storage, the crafting screen and the pet screen's working tabs, each with the shared dialogs,
// the save and its tutorial overlay.

#include <memory>

namespace Host {
class Transform;
}
namespace Framework {
class GameSceneManager;
class PetPresenter;
class PetMainPresenter;
class PetBonusPresenter;
namespace Menus {
class MenuScenePresenter;
struct MenuSceneServices;
struct InventoryChildren;
struct InventoryScreenServices;
}  // namespace Menus

// Registers the blacksmith, storage and crafting builders.
void AddMenuUpgradeScreenBuilders(Menus::MenuSceneServices& services);
// The inventory's upgrade paths: the costume level-up screen as its child (its redraws reach the
// inventory the scene holds), the costume reforge's price and roll, and the enhance walk
// "Tutorial_Inventory_Enhance" spawned under the inventory view.
void AddInventoryUpgradeHooks(Menus::MenuScenePresenter& scene, Host::Transform& view, GameSceneManager& hub,
                              Menus::InventoryChildren& children, Menus::InventoryScreenServices& services);
// The pet screen's root over its main and bonus pages, with the level-up, feeding, reforge and
// rarity-upgrade tabs; none when the hub lacks what they need.
std::shared_ptr<PetPresenter> BuildMenuPetTabs(Menus::MenuScenePresenter& scene, Host::Transform& view, GameSceneManager& hub,
                                               std::shared_ptr<PetMainPresenter> main, std::shared_ptr<PetBonusPresenter> bonus);

}  // namespace Framework
