/*
 * Keeps one shown flag per costume slot in a small array searched by slot, beside what the
 * equipment base class holds. The constructor fixes the set of slots, so the setter can only flip
 * a flag that exists and the getter reads the same pairs.
 */
#include "game/features/progression/costume/CostumeHandler.h"

#include "framework/util/EnumNames.h"
#include "host/log/Log.h"

namespace Framework::Progression {

CostumeHandler::CostumeHandler(Data::CharacterType hero, Items::SetBonusManager* setBonusManager, Attributes::IStatGroup* statGroup)
    : EquipmentHandler(hero, setBonusManager, statGroup),
      _shown{{{Data::SlotType::CostumeHelm, true},
              {Data::SlotType::CostumeChest, true},
              {Data::SlotType::CostumeGloves, true},
              {Data::SlotType::CostumeBoots, true},
              {Data::SlotType::CostumeWeapon, true}}} {}

void CostumeHandler::SetActiveCostume(Data::SlotType slot, bool shown) {
    // Bound by reference, so the new value lands in the array and not in a copy.
    for (auto& [type, flag] : _shown)
        if (type == slot) {
            flag = shown;
            return;
        }
    Host::Log::Error("Cannot find costume of slot " + Tallowpine::Util::EnumToString(slot));
}

bool CostumeHandler::IsCostumeActive(Data::SlotType slot) const {
    for (const auto& [type, flag] : _shown)
        if (type == slot) return flag;
    return false;
}

}  // namespace Framework::Progression
