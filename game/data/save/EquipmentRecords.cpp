#include "game/data/save/EquipmentRecords.h"

#include "game/data/save/SaveJsonFields.h"

// The JSON conversions of the equipment records, instantiated here once.
namespace Framework::Save {

FRAMEWORK_SAVE_RECORD_JSON(AffixSave)
FRAMEWORK_SAVE_RECORD_JSON(SocketSave)
FRAMEWORK_SAVE_RECORD_JSON(EquipmentSave)
FRAMEWORK_SAVE_RECORD_JSON(InventorySave)
FRAMEWORK_SAVE_RECORD_JSON(StatGroupSave)
FRAMEWORK_SAVE_RECORD_JSON(StorageSave)
FRAMEWORK_SAVE_RECORD_JSON(SkillSlotSave)
FRAMEWORK_SAVE_RECORD_JSON(SkillSave)

}  // namespace Framework::Save
