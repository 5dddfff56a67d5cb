#pragma once
// The arena's hero snapshots: made from the local player's current hero for upload, checked when
// another player's arrives, and rebuilt into that opponent's stats and worn items. Also the name
// cleaning every name sent to the server or typed by the player passes through.
//
// The makers that read the player's profile and the hub's managers are defined beside the hub
// (game/hub/scenes/ArenaSnapshotCapture.cpp), since this floor cannot see them.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/battle/actors/stats/PlayerStat.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/costume/CostumeHandler.h"

namespace Framework {
class GameSceneManager;
class PlayerData;
}

namespace Framework::Progression {
class PetManager;
}

namespace Framework::Arena {

struct ArenaStatAndEquipment {
    std::unique_ptr<PlayerStat> Stats;
    std::unique_ptr<Items::EquipmentHandler> Equipment;
    std::unique_ptr<Progression::CostumeHandler> Costumes;
};

struct ArenaUtils {
    static constexpr std::array<std::string_view, 3> CharsToRemove{"\"", "'", "&"};

    // Without double quotes, apostrophes and ampersands; none gives the empty text.
    static std::string RemoveIllegalCharacter(const std::optional<std::string>& value);

    // ---- The local hero's snapshot ----
    static ArenaPlayerBasicInfo& CreateBasicPlayerInfo(ArenaPlayerBasicInfo& info, const PlayerData& player);
    static ArenaPlayerCompleteInfo& CreateArenaPlayerCompleteInfo(ArenaPlayerCompleteInfo& info, GameSceneManager& hub);
    static Save::WeaponMasterySave& CreateWeaponMasterySave(Save::WeaponMasterySave& save, const PlayerData& player);
    static Save::ChargeMasterySave& CreateChargeMasterySave(Save::ChargeMasterySave& save, GameSceneManager& hub);
    static Save::InventorySave& CreateInventorySave(Save::InventorySave& save, const PlayerData& player);
    static Save::PetSave& CreatePetSave(Save::PetSave& save, const Progression::PetManager& petManager);
    static Save::StatGroupSave& CreateStatGroupSave(Save::StatGroupSave& save, const Attributes::StatGroup& stats, int totalMasteryLevel);

    // ---- Another player's snapshot ----
    // The hero who fights with a snapshot's weapon; nothing for a type that is no hero's weapon.
    static std::optional<Data::CharacterType> HeroOfWeapon(Data::ItemType weapon);
    // Why a downloaded snapshot cannot stand for a hero of this build (an unknown enumeration
    // value, a level or list out of bounds, a stat that is not finite), or nothing when it can.
    static std::optional<std::string> CheckDownloadedSnapshot(const ArenaPlayerCompleteInfo& info);
    // Default stats set for the snapshot's level, and the Warrior's handlers wearing its items
    // (costume items on the costume handler); items this build has no row for are left out.
    static ArenaStatAndEquipment CreateTupleStatAndEquipment(const ArenaPlayerCompleteInfo& info, GameSceneManager& hub);
};

}  // namespace Framework::Arena
