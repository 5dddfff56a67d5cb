#pragma once
// The records a shop or character screen writes to lend a hero, a costume set or a pet for one
// try stage, and the way to load that stage. They sit this low so that the shop's try button and
// the menu screens, which cannot see each other's floors, write the same records; the profile's
// scene memories (game/features/profile/SceneMemories.h) bring them in with the others.
//
// A try scene reads its record and never forgets it (a replay reads it again); the menu forgets it
// once it has led the player back to the screen the record names.

#include <string>
#include <utility>
#include <vector>

#include "framework/scenes/BaseSceneManager.h"
#include "framework/scenes/SceneData.h"
#include "framework/scenes/ShortTermMemory.h"
#include "game/data/tables/GameEnums.h"

namespace Framework::Stages {

// A hero the player does not own: its costume set for the slots, its weapon, and the active skill
// ids for Active_1, Active_2 and Active_3 in that order.
class TryCharacterMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    TryCharacterMemory(std::string setId, std::vector<Data::ItemType> costumeSlots, bool hasWeapon, Data::ItemType weaponType,
                       std::vector<int> skillIds)
        : _setId(std::move(setId)),
          _costumeSlots(std::move(costumeSlots)),
          _hasWeapon(hasWeapon),
          _weaponType(weaponType),
          _skillIds(std::move(skillIds)) {}

    const std::string& SetId() const { return _setId; }
    const std::vector<Data::ItemType>& CostumeSlots() const { return _costumeSlots; }
    bool HasWeapon() const { return _hasWeapon; }
    Data::ItemType WeaponType() const { return _weaponType; }
    const std::vector<int>& SkillIds() const { return _skillIds; }

private:
    std::string _setId;
    std::vector<Data::ItemType> _costumeSlots;
    bool _hasWeapon;
    Data::ItemType _weaponType;
    std::vector<int> _skillIds;
};

// A costume pack of the shop, by the shop item that sells it.
class TryCostumeMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    TryCostumeMemory(std::string costumePackStoreItemId, std::string setId, std::vector<Data::ItemType> costumeSlots, bool hasWeapon,
                     Data::ItemType weaponType)
        : _costumePackStoreItemId(std::move(costumePackStoreItemId)),
          _setId(std::move(setId)),
          _costumeSlots(std::move(costumeSlots)),
          _hasWeapon(hasWeapon),
          _weaponType(weaponType) {}

    const std::string& CostumePackStoreItemId() const { return _costumePackStoreItemId; }
    const std::string& SetId() const { return _setId; }
    const std::vector<Data::ItemType>& CostumeSlots() const { return _costumeSlots; }
    bool HasWeapon() const { return _hasWeapon; }
    Data::ItemType WeaponType() const { return _weaponType; }

private:
    std::string _costumePackStoreItemId;
    std::string _setId;
    std::vector<Data::ItemType> _costumeSlots;
    bool _hasWeapon;
    Data::ItemType _weaponType;
};

// A pet by its id in the pet table, and the shop item that sells it.
class TryPetMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    TryPetMemory(std::string petId, std::string petShopId) : _petId(std::move(petId)), _petShopId(std::move(petShopId)) {}

    const std::string& PetId() const { return _petId; }
    const std::string& PetShopId() const { return _petShopId; }

private:
    std::string _petId;
    std::string _petShopId;
};

// The try scenes' names in the scene table.
struct TryScenes {
    static constexpr const char* kCharacter = "TryCharacter";
    static constexpr const char* kCostume = "TryCostume";
    static constexpr const char* kPet = "TryPet";

    // Loads the scene of that name through the running scene manager's table; false (logged by the
    // caller) when there is no manager or no such scene.
    static bool Load(const char* sceneName) {
        auto* manager = Tallowpine::SceneManagement::BaseSceneManager::Instance();
        if (!manager) return false;
        for (const auto& scene : manager->_sceneData)
            if (scene && scene->SceneName() == sceneName && scene->SceneType()) {
                manager->LoadSceneTypeAsync(*scene->SceneType());
                return true;
            }
        return false;
    }
};

}  // namespace Framework::Stages
