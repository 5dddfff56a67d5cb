#pragma once
// The weapon and charge masteries, for code that still includes them by this name.

#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/WeaponMastery.h"
