#pragma once
// The menu scene's presenter: the hub between battles. Every menu screen reaches it for the home
// background and the hero and pet figures standing on it, and for the mastery screens it builds.

#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/BaseScenePresenter.h"
#include "game/core/AssetHandles.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"

namespace Host {
class GameObject;
class Transform;
}  // namespace Host

namespace Framework {
class PlayerData;
class WeaponMasteryPresenter;
namespace Character {
class Actor;
class SkinEquipmentMixer;
}  // namespace Character
namespace Items {
class EquipmentHandler;
}
namespace Progression {
class CostumeHandler;
class PetManager;
class PetRuntime;
class WeaponMasteryRuntime;
}  // namespace Progression
}  // namespace Framework

namespace Framework::Menus {

struct MasteryScreenServices;

// What the menu scene takes from the hub; the hub fills it (game/hub/boot/MenuSceneHooks.cpp).
struct MenuSceneServices {
    PlayerData* playerData = nullptr;
    Progression::PetManager* petManager = nullptr;
    // The equipped pet's skeleton; by default its skeleton file through the asset loader.
    std::function<Host::Task<SkeletonDataHandle>(const Progression::PetRuntime&)> loadPetSkeleton;
};

class MenuScenePresenter : public Tallowpine::UI::BaseScenePresenter {
public:
    MenuScenePresenter() = default;
    MenuScenePresenter(const MenuScenePresenter&) = default;

    // The figure templates: the hero with a player animation engine (and, where wanted, a
    // MenuActorReposition), the pet with a spine graphic engine.
    Host::Handle<Host::GameObject> playerFigureTemplate;
    Host::Handle<Host::GameObject> petFigureTemplate;

    void SetServices(MenuSceneServices services) { _services = std::move(services); }
    const MenuSceneServices& Services() const { return _services; }

    // The weapon mastery screen with its swap-skill and charge children and their tutorials, built
    // from the views under this presenter; none when the scene holds no weapon mastery view.
    std::shared_ptr<WeaponMasteryPresenter> InitializeWeaponMasteryView(const MasteryScreenServices& services);

    // ---- home background ----
    // The two markers where the figures stand: the background's first and second child.
    void SetHomeBackground(Host::GameObject* background);
    void SetActiveHomeBackground(bool active);
    Host::RuntimeOnly<bool> HomeBackgroundShown;

    // ---- hero and pet figures ----
    // Spawns the hero figure on first need and dresses it for the current hero and weapon.
    Host::Task<void> LoadPlayerUI();
    // Dresses the figure for that mastery's hero and weapon; only a warning before the figure
    // exists (the first run names the hero before it loads).
    Host::Task<void> ReloadPlayerSkinMenu(Progression::WeaponMasteryRuntime& mastery);
    // Default skins, then the worn items, then the active costumes over them.
    void RefreshCostumes(const Items::EquipmentHandler& equipment, const Progression::CostumeHandler& costumes);
    // Spawns the pet figure on first need and gives it the equipped pet's look; with no pet
    // equipped the figure is switched off and onComplete is not called.
    void LoadPetUI(std::function<void()> onComplete);
    // Both figures, each only if it exists; the pet only while one is equipped, so an unequipped
    // pet never shows its old look.
    void SetActivePlayerGraphic(bool active);
    void SetActivePetGraphic(bool active);
    Character::Actor* PlayerUI() const;
    Character::Actor* PetUI() const;
    Character::SkinEquipmentMixer* EquipmentMixer() const { return _equipmentMixer.get(); }
    Host::RuntimeOnly<bool, true> PlayerGraphicShown;

    static void DeclareFields(Host::TypeBuilder<MenuScenePresenter>& t);

private:
    Character::Actor* SpawnFigure(Host::GameObject* figureTemplate, const Host::Handle<Host::Transform>& marker, const char* what);
    Host::Task<void> LoadPetSkeleton(std::shared_ptr<Progression::PetRuntime> pet, std::function<void()> onComplete);
    bool PetEquipped() const;

    Host::RuntimeOnly<MenuSceneServices> _services;
    Host::RuntimeOnly<Host::Handle<Host::GameObject>> _homeBackground;
    Host::RuntimeOnly<Host::Handle<Host::Transform>> _playerPositionTrans, _petPositionTrans;
    Host::RuntimeOnly<Host::LifeHandle<Character::Actor>> _playerUI, _petUI;
    Host::RuntimeOnly<std::shared_ptr<Character::SkinEquipmentMixer>> _equipmentMixer;

    // The mastery tutorials' show hooks (weapon first, then charge) and the weapon walk's exit.
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> _masteryTutorialHooks;
    Host::RuntimeOnly<Host::EventSubscription> _masteryTutorialExit;
    Host::RuntimeOnly<bool> _weaponTutorialOpen, _chargeTutorialOpen;
};

}  // namespace Framework::Menus
