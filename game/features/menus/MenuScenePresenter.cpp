/*
 * Puts the hero and pet figures on the home background and dresses them. The background supplies
 * the two markers, which are read only when a figure is first spawned, so it has to be set before
 * the first load. Loading the hero spawns the figure, waits for the skeleton and makes the
 * equipment mixer that later costume refreshes and skin reloads share. The pet takes a similar
 * path without a mixer and reports its end through a callback. After each wait the coroutines
 * check that the scene and the figure still exist before they touch them.
 */
#include "game/features/menus/MenuScenePresenter.h"

#include <stdexcept>
#include <string>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/AsyncViewLoader.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/animation/EquipmentMixers.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/battle/actors/animation/SpineGraphicEngine.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/menus/MenuActorReposition.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"
#include "host/assets/Assets.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonDataCache.h"

namespace Framework::Menus {

namespace {

// A figure template without the reposition component keeps its spawn position. With one, a hero
// that has no profile throws out of here, which is why both callers do this last, when the figure
// is already dressed.
void ApplyReposition(Character::Actor& figure, Data::ItemType masteryType) {
    if (auto* reposition = figure.GetComponent<MenuActorReposition>())
        reposition->ApplyProfile(Data::EnumCollection::ToCharacter(masteryType));
}

}  // namespace

// ---- home background ----

void MenuScenePresenter::SetHomeBackground(Host::GameObject* background) {
    _homeBackground = Host::Handle<Host::GameObject>(background);
    // Both markers are dropped before the new ones are looked up, so a null background, or one
    // with too few children, leaves none pointing into the old background. With a single child the
    // hero gets a marker and the pet has none.
    _playerPositionTrans = Host::Handle<Host::Transform>{};
    _petPositionTrans = Host::Handle<Host::Transform>{};
    if (!background) return;
    Host::Transform& root = background->transform();
    if (root.childCount() > 0) _playerPositionTrans = Host::Handle<Host::Transform>(root.GetChild(0));
    if (root.childCount() > 1) _petPositionTrans = Host::Handle<Host::Transform>(root.GetChild(1));
}

void MenuScenePresenter::SetActiveHomeBackground(bool active) {
    HomeBackgroundShown = active;
    if (auto* background = _homeBackground.get()) background->SetActive(active);
}

// ---- figures ----

Character::Actor* MenuScenePresenter::PlayerUI() const { return _playerUI.get(); }
Character::Actor* MenuScenePresenter::PetUI() const { return _petUI.get(); }

// Throws when the template is missing or holds no actor. Without a marker the figure stands at a
// default-constructed position. The marker is read just once here, so changing the background
// later does not move a figure that already exists.
Character::Actor* MenuScenePresenter::SpawnFigure(Host::GameObject* figureTemplate, const Host::Handle<Host::Transform>& marker,
                                                 const char* what) {
    if (!figureTemplate) throw std::logic_error(std::string("The menu scene has no ") + what + " figure template");
    const Host::Vector3 at = marker ? marker->position() : Host::Vector3{};
    auto figure = Tallowpine::Pooling::PoolFactory::Spawn<Character::Actor>(*figureTemplate, at, Host::Rotation::identity());
    if (!figure) throw std::logic_error(std::string("The ") + what + " figure template holds no actor");
    figure->InitializeActor(Combat::TeamModel::NullModel());
    return figure.get();
}

Host::Task<void> MenuScenePresenter::LoadPlayerUI() {
    const Host::Handle<MenuScenePresenter> self(this);
    PlayerData* player = _services.playerData;
    if (!player) throw std::logic_error("The menu's hero figure needs the player data");
    // A later call keeps the existing figure. The spawn also comes before the mastery check, so
    // when that check throws, the figure is already there and the next call dresses it.
    if (!_playerUI.get()) _playerUI = Host::LifeHandle<Character::Actor>(SpawnFigure(playerFigureTemplate.get(), _playerPositionTrans, "hero"));
    Progression::WeaponMasteryRuntime* mastery = player->CurrentMasteryData();
    if (!mastery) throw std::logic_error("The current hero has no weapon mastery");
    SkeletonDataHandle data = co_await mastery->GetSkeletonData();
    // The menu can go away during the wait. The handle lives in the coroutine's own frame, so it
    // can be tested without touching the presenter; the members may be read only after this test.
    if (!self) co_return;
    Character::Actor* figure = _playerUI.get();
    auto* animation = figure ? figure->GetComponent<Character::PlayerAnimationEngine>() : nullptr;
    if (!animation) co_return;
    animation->SetSkeletonDataAsset(std::move(data));
    // Every load starts from a fresh mixer; the reload and the costume refresh reuse it.
    _equipmentMixer = std::make_shared<Character::SkinEquipmentMixer>(*animation);
    const Data::CharacterType hero = Data::Constant::CurrentCharacter;
    // Has to follow the making of the mixer: without one, RefreshCostumes returns and changes
    // nothing.
    RefreshCostumes(player->GetEquipmentHandler(hero), player->GetCostumeHandler(hero));
    animation->AddAnimationPrefix("default", mastery->AnimationPrefix);
    animation->ForceChangeAnimation("idle", true, true);
    ApplyReposition(*figure, mastery->MasteryType);
}

Host::Task<void> MenuScenePresenter::ReloadPlayerSkinMenu(Progression::WeaponMasteryRuntime& mastery) {
    const Host::Handle<MenuScenePresenter> self(this);
    PlayerData* player = _services.playerData;
    if (!player) throw std::logic_error("The menu's hero figure needs the player data");
    // The hero comes from the mastery passed in, not from the current character, so the equipment
    // and costumes match the weapon being shown even when it belongs to another hero.
    const Data::CharacterType hero = Data::EnumCollection::ToCharacter(mastery.MasteryType);
    Items::EquipmentHandler& equipment = player->GetEquipmentHandler(hero);
    Progression::CostumeHandler& costumes = player->GetCostumeHandler(hero);
    if (!_playerUI.get()) {
        Host::Log::Warning("Player animation have not been loaded in yet. This happen in tutorial mode");
        co_return;
    }
    SkeletonDataHandle data = co_await mastery.GetSkeletonData();
    if (!self) co_return;
    Character::Actor* figure = _playerUI.get();
    auto* animation = figure ? figure->GetComponent<Character::PlayerAnimationEngine>() : nullptr;
    if (!animation) co_return;
    animation->SetSkeletonDataAsset(std::move(data));
    animation->Initialize();
    animation->AddAnimationPrefix("default", mastery.AnimationPrefix);
    // Uses the mixer LoadPlayerUI made. If that load has spawned the figure but is still waiting
    // for its skeleton, there may be no mixer yet, and this step then does nothing.
    RefreshCostumes(equipment, costumes);
    animation->ForceChangeAnimation("idle", true, false);
    ApplyReposition(*figure, mastery.MasteryType);
}

void MenuScenePresenter::RefreshCostumes(const Items::EquipmentHandler& equipment, const Progression::CostumeHandler& costumes) {
    Character::SkinEquipmentMixer* mixer = _equipmentMixer.get();
    if (!mixer) return;
    // Goes back to the base look first, so an item taken off since the last refresh is not carried
    // over. For example, with a worn armour and an active costume of the same type, the armour is
    // set first and the costume second; with the costume inactive only the armour is set.
    mixer->SetToMixedSkin();
    for (const auto& item : equipment.EquipedItems())
        if (item) mixer->SetItemSlot(item->SetId(), item->ItemType, true);
    // After the equipment, so an active costume covers the worn item of its type.
    for (const auto& item : costumes.EquipedItems())
        if (item && costumes.IsCostumeActive(item->Slot)) mixer->SetItemSlot(item->SetId(), item->ItemType, true);
}

// False without a pet manager as well as without a pet, so LoadPetUI can use the manager once this
// has answered true.
bool MenuScenePresenter::PetEquipped() const {
    return _services.petManager && _services.petManager->CurrentEquipPet;
}

void MenuScenePresenter::LoadPetUI(std::function<void()> onComplete) {
    if (!_petUI.get()) _petUI = Host::LifeHandle<Character::Actor>(SpawnFigure(petFigureTemplate.get(), _petPositionTrans, "pet"));
    if (!PetEquipped()) {
        if (auto* pet = _petUI.get()) pet->gameObject().SetActive(false);
        return;
    }
    // Not awaited: LoadPetUI may return before the pet has its look, and onComplete is the sign
    // that it does.
    Detach(LoadPetSkeleton(_services.petManager->CurrentEquipPet, std::move(onComplete)));
}

// Takes the pet as a shared pointer by value, so it stays alive through the wait even if the
// player equips another one meanwhile. onComplete is not called when the scene or the figure has
// gone by then.
Host::Task<void> MenuScenePresenter::LoadPetSkeleton(std::shared_ptr<Progression::PetRuntime> pet, std::function<void()> onComplete) {
    const Host::Handle<MenuScenePresenter> self(this);
    SkeletonDataHandle data;
    if (_services.loadPetSkeleton) data = co_await _services.loadPetSkeleton(*pet);
    else
        data = co_await pet->LoadSkeletonDataAsset();
    if (!self) co_return;
    Character::Actor* figure = _petUI.get();
    if (!figure) co_return;
    if (auto* graphic = figure->GetComponent<Character::SpineGraphicEngine>()) graphic->SetSkeletonDataAsset(std::move(data));
    figure->AnimationEngine().ForceEnsureSetAnimation("idle", true, false);
    // Not switched on here: the caller shows the figures once both are dressed.
    if (onComplete) onComplete();
}

void MenuScenePresenter::SetActivePlayerGraphic(bool active) {
    // Recorded even while no figure exists yet; the loads in this file do not read it, so whoever
    // loads a figure applies the visibility afterwards.
    PlayerGraphicShown = active;
    if (auto* player = _playerUI.get()) player->gameObject().SetActive(active);
    if (auto* pet = _petUI.get()) pet->gameObject().SetActive(active && PetEquipped());
}

// Leaves PlayerGraphicShown as it is, so the pet can be hidden alone while the hero still counts
// as shown. Asking for true with no pet equipped still switches the figure off.
void MenuScenePresenter::SetActivePetGraphic(bool active) {
    if (auto* pet = _petUI.get()) pet->gameObject().SetActive(active && PetEquipped());
}

void MenuScenePresenter::DeclareFields(Host::TypeBuilder<MenuScenePresenter>& t) {
    using P = MenuScenePresenter;
    // Each string is the name its field is stored under and matches the member's spelling, leading
    // underscore included. Renaming one means changing the scene data that uses it too.
    t.Field("playerFigureTemplate", &P::playerFigureTemplate)
        .Field("petFigureTemplate", &P::petFigureTemplate)
        .Field("_loadingPanel", &P::_loadingPanel)
        .Field("_inventoryLoader", &P::_inventoryLoader)
        .Field("_weaponMasteryLoader", &P::_weaponMasteryLoader)
        .Field("_blacksmithLoader", &P::_blacksmithLoader)
        .Field("_shopLoader", &P::_shopLoader)
        .Field("_secretShopLoader", &P::_secretShopLoader)
        .Field("_storageLoader", &P::_storageLoader)
        .Field("_towerLoader", &P::_towerLoader)
        .Field("_arenaLoader", &P::_arenaLoader)
        .Field("_petLoader", &P::_petLoader)
        .Field("_vipLoader", &P::_vipLoader)
        .Field("craftingViewLoader", &P::craftingViewLoader)
        .Field("characterSelectionLoader", &P::characterSelectionLoader)
        .Field("specialEventLoader", &P::specialEventLoader)
        .Field("missionViewLoader", &P::missionViewLoader);
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::MenuScenePresenter, Tallowpine::UI::BaseScenePresenter);
