#pragma once
// Thin stand-ins for the shops, offers and VIP module with the names, constructors and the few
// behaviours start-up, the hub and the dialogs rely on: the store items kept thin, the ad gifts' refresh timer. The ad mediation lives beside
// them (IAdsManager, AdsGiftManager, GameStoreAdsManager, AdsRewardsDialog). When the module lands, delete this file and include its headers.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/stat/Stat.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/StockDialogs.h"
#include "game/battle/actors/stats/ResourceValue.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/CellRecords.h"
#include "game/features/items/LootStandIns.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/AdsRewardsDialog.h"
#include "game/features/shop/FreeChestView.h"
#include "game/features/shop/GameStoreAdsManager.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/ThinStoreItems.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/screens/ShopTabStandIns.h"
#include "host/events/MulticastEvent.h"
#include "host/random/Random.h"

namespace Framework {

class GameSceneManager;
class PlayerData;
class PlayerStat;
class IAdsManager;
class RewardsEffectManager;
struct ShopItemData;
struct VipPlayerData;
namespace Save {
class ISaveLoadManager;
struct TutorialSave;
}  // namespace Save
namespace Items {
class CurrencyBag;
class ItemFactory;
}  // namespace Items
}  // namespace Framework

namespace Tallowpine::SceneManagement {
class ShortTermMemory;
}

namespace Framework {

}  // namespace Framework
