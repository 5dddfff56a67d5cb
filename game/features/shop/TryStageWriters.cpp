/*
 * Builds a record of what the player wants to try on and carries it into a separate try scene. The
 * entry points differ in how they work out costume set, slots, weapon and skills, then share one
 * helper that puts the record into the scene manager's short-term memory and asks the scene table
 * to load. The record has to be in memory before the load starts, because it is the one thing
 * passed across the scene change. A costume pack's button takes the same path with settings stored
 * on the component. Failures are logged and come back as false.
 */
#include "game/features/shop/TryStageWriters.h"

#include <memory>
#include <optional>
#include <utility>

#include "framework/scenes/BaseSceneManager.h"
#include "game/core/TryStageMemories.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/shop/offers/PackageModalController.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/ui/Selectable.h"

namespace Framework::Shop {

namespace TryStageWritersFile {

// Returns true only when the scene table accepted the scene. Without a scene manager or its memory
// nothing is stored. When the scene name is unknown the record has already been handed over and
// stays in memory.
template <class TRecord>
bool RememberAndLoad(std::shared_ptr<TRecord> record, const char* sceneName) {
    auto* manager = Tallowpine::SceneManagement::BaseSceneManager::Instance();
    auto* memory = manager ? manager->GetShortTermMemory() : nullptr;
    if (!memory) {
        Host::Log::Error(std::string("No scene manager to try in: ") + sceneName + " is not loaded");
        return false;
    }
    // The record is moved away here, so it cannot be used after this line.
    memory->Remember(std::move(record));
    if (Stages::TryScenes::Load(sceneName)) return true;
    Host::Log::Error(std::string("The scene table has no ") + sceneName + " scene");
    return false;
}

}  // namespace TryStageWritersFile

// Maps the hero to a weapon slot and a preference key. Any other hero is turned away before the
// preference or the record is touched, so weapon and preference are always set below the branches.
bool TryStageWriters::TryCharacter(Data::CharacterType hero, const std::string& setId, std::vector<int> skillIds) {
    Data::ItemType weapon;
    const char* preference;
    if (hero == Data::CharacterType::Witch) {
        weapon = Data::ItemType::Orb;
        preference = kJustTryWitchCharacter;
    } else if (hero == Data::CharacterType::Fighter) {
        weapon = Data::ItemType::Fighter;
        preference = kJustTryFighterCharacter;
    } else {
        Host::Log::Error("Only the Witch and the Fighter can be tried");
        return false;
    }
    // Four armour slots plus the hero's weapon slot; the weapon type is also passed on its own in
    // the record.
    std::vector<Data::ItemType> slots{Data::ItemType::Chest, Data::ItemType::Boots, Data::ItemType::Gloves, Data::ItemType::Helm, weapon};
    // Written before the load is attempted, so the flag does not tell whether the scene opened.
    Host::Preferences::SetInt(preference, 1);
    return TryStageWritersFile::RememberAndLoad(
        std::make_shared<Stages::TryCharacterMemory>(setId, std::move(slots), true, weapon, std::move(skillIds)), Stages::TryScenes::kCharacter);
}

bool TryStageWriters::TryWitchPackage() { return TryCharacter(Data::CharacterType::Witch, "Set11", {0, 4, 3}); }

bool TryStageWriters::TryFighterPackage(const std::string& setId) { return TryCharacter(Data::CharacterType::Fighter, setId, {2, 1, 4}); }

bool TryStageWriters::TryCostume(const std::string& costumePackStoreItemId, const std::string& setId, std::vector<Data::ItemType> slots,
                                 bool hasWeapon, Data::ItemType weaponType) {
    return TryStageWritersFile::RememberAndLoad(
        std::make_shared<Stages::TryCostumeMemory>(costumePackStoreItemId, setId, std::move(slots), hasWeapon, weaponType),
        Stages::TryScenes::kCostume);
}

bool TryStageWriters::TryPet(const std::string& petId, const std::string& petShopId) {
    return TryStageWritersFile::RememberAndLoad(std::make_shared<Stages::TryPetMemory>(petId, petShopId), Stages::TryScenes::kPet);
}

// Each piece adds its slot, weapons included, and the first weapon piece decides the weapon type.
// Pieces Chest, Orb, Boots give three slots and Orb as the weapon.
bool TryStageWriters::TryCostumePack(const ShopItemData& pack, const std::vector<CostumePiece>& costumes) {
    std::optional<Data::ItemType> weapon;
    std::vector<Data::ItemType> slots;
    for (const CostumePiece& piece : costumes) {
        slots.push_back(piece.itemType);
        if (!weapon && Data::EnumCollection::IsWeaponType(piece.itemType)) weapon = piece.itemType;
    }
    const Data::CharacterType hero = pack.Characters;
    // Reached for packs without a weapon piece. Only these three heroes have a default looked up;
    // with another value in Characters the weapon stays empty and the try is refused below.
    if (!weapon && (hero == Data::CharacterType::Warrior || hero == Data::CharacterType::Witch || hero == Data::CharacterType::Fighter))
        weapon = Data::EnumCollection::DefaultWeapon(hero);
    // A pack without pieces can still have a weapon through its hero's default, so the empty check
    // is needed on its own: front() below must not run on an empty list.
    if (!weapon || costumes.empty()) {
        Host::Log::Error("No Weapon data in costume. cannot create try scene");
        return false;
    }
    // The first piece's set id stands for the whole pack; the set ids of later pieces are not
    // read.
    return TryCostume(pack.Id, costumes.front().setId, std::move(slots), true, *weapon);
}

// ---- the costume pack's button

void TryCostumeButton::Awake() {
    // The listener holds a handle instead of a bare this pointer and looks it up at each click, so
    // a click after the button is gone does nothing.
    if (Host::UI::Button* button = _button.get())
        KeepListener(button->onClick.AddListener([self = Host::Handle<TryCostumeButton>(this)] {
            if (TryCostumeButton* owner = self.get()) owner->OnClickTry();
        }));
}

// The row is read before the package is hidden. With no package or no current row the shop item id
// is empty, and the try still goes ahead with the button's own settings.
void TryCostumeButton::OnClickTry() {
    BaseModalStorePackage* package = _modalBase.get();
    std::shared_ptr<ShopItemData> row;
    if (package) row = package->cacheShopItemData.value();
    const std::string shopItemId = row ? row->Id : std::string();
    if (package) package->gameObject().SetActive(false);
    TryStageWriters::TryCostume(shopItemId, _setId, _itemTypes, _hasWeapon, _weaponType);
}

void TryCostumeButton::DeclareFields(Host::TypeBuilder<TryCostumeButton>& builder) {
    builder.Field("_modalBase", &TryCostumeButton::_modalBase)
        .Field("_button", &TryCostumeButton::_button)
        .Field("_hasWeapon", &TryCostumeButton::_hasWeapon);
}

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::TryCostumeButton, Host::Behaviour);
