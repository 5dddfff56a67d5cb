#include "game/features/menus/InventoryBlacksmithRules.h"

#include "framework/util/EnumNames.h"
#include "host/log/Log.h"

namespace Framework::Menus {

Data::MaterialType MatchingOreOf(const std::string& materialName, const Items::EquipableItem& item) {
    std::string name = materialName;
    const char* kind = item.IsWeaponItem() ? "Weapon" : item.IsArmorItem() ? "Armor" : "Accessory";
    if (const auto at = name.find("Weapon"); at != std::string::npos) name.replace(at, 6, kind);
    if (const auto type = Tallowpine::Util::EnumParse<Data::MaterialType>(name, false)) return *type;
    Host::Log::Warning("No material named " + name);
    return static_cast<Data::MaterialType>(0);
}

LegendaryEnhanceCost LegendaryEnhanceCostOf(const Progression::BlacksmithDatabase& database, const Items::EquipableItem& item) {
    LegendaryEnhanceCost cost;
    if (item.Rarity != Data::ItemRarity::Legendary) return cost;
    const BlackSmithLegendSetting* setting = LegendSettingOf(database, item.EnhanceLevel() + 1);
    if (!setting) return cost;
    cost.found = true;
    cost.gold = static_cast<int>(setting->EnhanceGoldCost);
    const auto& params = setting->MaterialCost.Params;
    if (!params.empty()) {
        try {
            cost.amount = std::stoi(params[0]);
        } catch (const std::exception&) {
            Host::Log::Warning("Bad material amount in a legendary setting: " + params[0]);
        }
    }
    if (params.size() > 1) cost.material = MatchingOreOf(params[1], item);
    return cost;
}

}  // namespace Framework::Menus
