#pragma once
// The text form of an authored item template (an EquipableItemObjectData asset): one JSON object
// whose keys are the field names; enumerations by name, absent fields at their defaults.

#include <string_view>

#include "game/features/items/ItemFactory.h"

namespace Framework::Items {

// False, and `out` unchanged, for text that is not such an object or names an unknown
// enumeration value.
bool ReadEquipableItemObjectData(std::string_view json, EquipableItemObjectData& out);

}  // namespace Framework::Items
