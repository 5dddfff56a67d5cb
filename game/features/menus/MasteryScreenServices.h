#pragma once
// What the menu's mastery screens take from the hub: the player, both registries, the tutorial
// record, and the dialogs and save that sit a floor above. The menu scene's services fill them
// (masteryServices, made by game/hub/wiring/MenuSceneHooks.cpp); a test fills what it exercises.

#include <functional>
#include <memory>
#include <string>

#include "game/features/menus/WeaponMasteryPresenter.h"
#include "game/core/Hook.h"

namespace Framework {
class ChargeMasteryView;
namespace Menus {
class MenuScenePresenter;
}
namespace Progression {
class ChargeMasteryDatabase;
}
namespace Save {
struct TutorialSave;
}
}  // namespace Framework

namespace Framework::Menus {

struct MasteryScreenServices {
    PlayerData* playerData = nullptr;
    Progression::WeaponMasteryDatabase* weaponMasteries = nullptr;
    Progression::ChargeMasteryDatabase* chargeMasteries = nullptr;
    Save::TutorialSave* tutorialSave = nullptr;
    Hook<void(CurrencyType, float)> notEnoughNotice{"notEnoughNotice"};
    Hook<void(const std::string&)> autoHideNotice{"autoHideNotice"};
    Hook<bool(float min, float max, float price, const std::string& content, std::function<std::string(float)> changed,
              std::function<void(float)> yes)>
        openPriceSlider{"openPriceSlider"};
    Hook<bool(const std::string& content, const std::string& yesText, std::function<void()> yes)> showYesNo{"showYesNo"};
    Hook<void()> saveGame{"saveGame"};
    // Loads the weapon mastery overlay and lays it over the screen; `done(true)` runs once it exits,
    // `done(false)` when it could not be opened.
    Hook<void(MenuScenePresenter& scene, std::weak_ptr<WeaponMasteryPresenter> mastery, std::function<void(bool shown)> done)> openWeaponTutorial{"openWeaponTutorial"};
    // Lays the charge mastery overlay over the charge screen's view; `done(true)` runs once it exits,
    // `done(false)` when it could not be opened.
    Hook<void(MenuScenePresenter& scene, ChargeMasteryView& view, std::function<void(bool shown)> done)> openChargeTutorial{"openChargeTutorial"};
};

}  // namespace Framework::Menus
