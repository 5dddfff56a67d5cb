/*
 * Generates the JSON conversions for the profile, adventure, tower, raid, mastery, costume, pet
 * and crafting records, one macro line for each record declared in the header.
 */
#include "game/data/save/ProgressionRecords.h"

#include "game/data/save/SaveJsonFields.h"

// The JSON conversions of the progression records, instantiated here once.
namespace Framework::Save {

// EquipmentSave, EnergySave, SkillSave and SkillSlotSave are nested in these records but have
// their lines beside their own headers, so they are not listed again here.
FRAMEWORK_SAVE_RECORD_JSON(CharacterInfo)
FRAMEWORK_SAVE_RECORD_JSON(PlayerInfoSave)
FRAMEWORK_SAVE_RECORD_JSON(AdventureStageSave)
FRAMEWORK_SAVE_RECORD_JSON(AdventureMapSave)
FRAMEWORK_SAVE_RECORD_JSON(AdventureDifficultySave)
FRAMEWORK_SAVE_RECORD_JSON(AdventureSave)
FRAMEWORK_SAVE_RECORD_JSON(TowerFloorSave)
FRAMEWORK_SAVE_RECORD_JSON(TowerSave)
FRAMEWORK_SAVE_RECORD_JSON(RaidModeSave)
FRAMEWORK_SAVE_RECORD_JSON(MasterySkillSave)
FRAMEWORK_SAVE_RECORD_JSON(WeaponMasterySave)
FRAMEWORK_SAVE_RECORD_JSON(WeaponMasterySaveRoot)
FRAMEWORK_SAVE_RECORD_JSON(ChargeLevelSave)
FRAMEWORK_SAVE_RECORD_JSON(ChargeMasterySave)
FRAMEWORK_SAVE_RECORD_JSON(CostumeSlotSave)
FRAMEWORK_SAVE_RECORD_JSON(CostumeSave)
FRAMEWORK_SAVE_RECORD_JSON(PetSave)
FRAMEWORK_SAVE_RECORD_JSON(PetRootSave)
FRAMEWORK_SAVE_RECORD_JSON(CraftingItemOrder)
FRAMEWORK_SAVE_RECORD_JSON(CraftingSave)

}  // namespace Framework::Save
