#pragma once
// A damage dealer as templates carry it in data: {"Value", "DamageHealthPercentage", "Type",
// "Method", "CannotEvade", "CannotHurt", "Tags"}. Types and methods are their names ("MAGIC",
// "OVERTIME") or their numbers; keys left out keep the dealer's own values.

#include <nlohmann/json_fwd.hpp>

#include "game/battle/combat/DamageDealer.h"

namespace Framework::Damage {

void ReadDealerData(DamageDealer& dealer, const nlohmann::json& data);
nlohmann::json DealerData(const DamageDealer& dealer);
// A damage type by name or number; `fallback` for anything else.
DamageType ReadDamageType(const nlohmann::json& data, DamageType fallback);

}  // namespace Framework::Damage
