#pragma once
// The dealer a status hits with, for code below the statuses' folder that hands a status damage
// data (a mark copying its skill's dealer). Defined with the statuses
// (game/battle/status/StatusDealerQuery.cpp).

#include "game/core/engines/IStatusEngine.h"

namespace Framework::Damage {
class DamageDealer;
}

namespace Framework::Character {

// Null when the status is gone or its class hits with no dealer of its own.
Damage::DamageDealer* StatusDamageDealer(const StatusHandle& status);

}  // namespace Framework::Character
