#pragma once
// Fills the hero unlocks' hooks (StoreItemServices::heroes) from the hub: the mastery skills,
// the profile's worn items, the menu's hero selection, and the upload after an unlock; and the
// item-package popups' costumes, pets, gem purchase and figures.

namespace Framework {
class GameSceneManager;
void FillHeroUnlockServices(GameSceneManager& hub);
// The item-package popups' hooks (StoreItemServices::packages).
void FillItemPackageServices(GameSceneManager& hub);
}  // namespace Framework
