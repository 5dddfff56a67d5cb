/*
 * Generates the JSON conversions for the wallet, bag, store and energy records, one macro line per
 * record. The lines match the FRAMEWORK_SAVE_RECORD declarations of the header one to one, so keep
 * both lists in step.
 */
#include "game/data/save/EconomyRecords.h"

#include "game/data/save/SaveJsonFields.h"

// The JSON conversions of the economy records, instantiated here once.
namespace Framework::Save {

FRAMEWORK_SAVE_RECORD_JSON(CurrencySave)
FRAMEWORK_SAVE_RECORD_JSON(MaterialItemSave)
FRAMEWORK_SAVE_RECORD_JSON(MaterialBagSave)
FRAMEWORK_SAVE_RECORD_JSON(RuneItemSave)
FRAMEWORK_SAVE_RECORD_JSON(RuneBagSave)
FRAMEWORK_SAVE_RECORD_JSON(BoosterSave)
FRAMEWORK_SAVE_RECORD_JSON(BoosterDatabaseSave)
FRAMEWORK_SAVE_RECORD_JSON(ShopSave)
FRAMEWORK_SAVE_RECORD_JSON(BlackMarketSave)
FRAMEWORK_SAVE_RECORD_JSON(VipSave)
FRAMEWORK_SAVE_RECORD_JSON(EnergySave)
FRAMEWORK_SAVE_RECORD_JSON(AdsGiftSave)

}  // namespace Framework::Save
