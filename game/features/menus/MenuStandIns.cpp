#include "game/features/menus/MenuStandIns.h"

#include "host/core/TypeRegistry.h"

HOST_REGISTER_TYPE(Framework::Menus::DialogNotEnoughMoney, Tallowpine::UI::SimpleAnimModalDialog);
