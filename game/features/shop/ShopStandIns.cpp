#include "game/features/shop/ShopStandIns.h"

#include "framework/events/Messenger.h"
#include "game/features/items/LootCreators.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework {

}  // namespace Framework

