#pragma once
// Thin stand-ins for the arena module: an opponent's downloaded record and the helpers that
// rebuild it, with the names the battle loadout uses. When the module lands, delete this file.

#include <memory>
#include <optional>
#include <string>

#include "framework/util/DateTimeExtension.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/features/items/ItemStandIns.h"
#include "game/features/items/LootCreators.h"
#include "game/features/progression/ProgressionStandIns.h"
#include "game/data/save/EquipmentRecords.h"
#include "game/data/save/ProgressionRecords.h"

namespace Framework {
class GameSceneManager;
}

namespace Framework::Arena {

struct ArenaPlayerBasicInfo {
    std::string PlayerName, AccountName, AvatarName;
    int Exp = 0;  // the arena writer puts the player's level here
    int Power = 0;
};

struct ArenaPlayerCompleteInfo {
    ArenaPlayerBasicInfo PlayerInfo;
    Save::WeaponMasterySave WeaponMasterySaveRoot;  // the one mastery the opponent fights with
    Save::ChargeMasterySave ChargeMasterySave;
    Save::InventorySave InventorySave;
    std::optional<Save::PetSave> PetSave;
    Save::StatGroupSave StatGroupSave;
};

struct ArenaStatAndEquipment {
    std::unique_ptr<PlayerStat> Stats;
    std::unique_ptr<Items::EquipmentHandler> Equipment;
    std::unique_ptr<Progression::CostumeHandler> Costumes;
};

struct ArenaUtils {
    // Without double quotes, apostrophes and ampersands; none gives the empty text.
    static std::string RemoveIllegalCharacter(const std::optional<std::string>& value);
    // A default stat group set for the info's level, and the Warrior's handlers wearing the items
    // of its inventory record (costume items on the costume handler).
    static ArenaStatAndEquipment CreateTupleStatAndEquipment(const ArenaPlayerCompleteInfo& info, GameSceneManager& hub);
};

// The server's record of one arena user and the arena's server state, as far as the manager
// reads them.
struct ArenaData {
    std::string userId;
    std::shared_ptr<ArenaPlayerBasicInfo> basicPlayerInfo;  // none when the row had none
    int point = 0;
};

struct ArenaServerData {
    int currentSeason = 0;
};

}  // namespace Framework::Arena
