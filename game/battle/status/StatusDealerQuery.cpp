/*
 * Finds the damage dealer behind a status by trying three classes in turn; a shield without a
 * dealer, a status of another class or an absent one gives null.
 */
#include "game/core/StatusDealerQuery.h"

#include "game/battle/status/DamageOverTimeStatuses.h"

namespace Framework::Character {

Damage::DamageDealer* StatusDamageDealer(const StatusHandle& handle) {
    Status::BaseStatus* status = handle.get();
    if (auto* dot = dynamic_cast<Status::DamageOvertime*>(status)) return &dot->DamageDealer();
    if (auto* bleeding = dynamic_cast<Status::Bleeding*>(status)) return &bleeding->DamageDealer();
    if (auto* shield = dynamic_cast<Status::DamageOvertimeShield*>(status))
        return shield->_hasDamageDealer ? &shield->DamageDealer() : nullptr;
    return nullptr;
}

}  // namespace Framework::Character
