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
struct PiggyBankSettingData;
struct BlackMarketItemData;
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

class PiggyBankManager {
public:
    PiggyBankManager(Items::CurrencyBag& currencyBag, const std::vector<std::shared_ptr<PiggyBankSettingData>>& rows,
                     RewardsEffectManager& rewardsEffectManager)
        : currencyBag_(currencyBag), Rows(rows), rewardsEffectManager_(rewardsEffectManager) {}
    Items::CurrencyBag& currencyBag_;
    std::vector<std::shared_ptr<PiggyBankSettingData>> Rows;
    RewardsEffectManager& rewardsEffectManager_;
};

class BlackMarketManager {
public:
    BlackMarketManager(const std::vector<std::shared_ptr<BlackMarketItemData>>& rows, LootFactory& lootFactory,
                       Items::ItemFactory& itemFactory, PlayerData& playerData, Save::ISaveLoadManager& saveLoadManager)
        : Rows(rows), lootFactory_(lootFactory), itemFactory_(itemFactory), playerData_(playerData),
          saveLoadManager_(saveLoadManager) {}
    std::vector<std::shared_ptr<BlackMarketItemData>> Rows;
    LootFactory& lootFactory_;
    Items::ItemFactory& itemFactory_;
    PlayerData& playerData_;
    Save::ISaveLoadManager& saveLoadManager_;

    // ---- the black market record ----
    std::vector<int> PurchasedItemsIndex;
    int RandomSeed = 0;
    int TotalUnlockedSlot = 0;
    int AdCounter = 0;
    Tallowpine::Util::DateTime LastRefreshTime{};
    Tallowpine::Util::DateTime NextTimeRefreshAdsCount{};
    int OfferCount = 6;
    // Hours from one timed refresh to the next (the settings rows' first entry).
    float RefreshHour = 0.f;
    // The timed refresh is due: the last one plus RefreshHour hours lies strictly before now.
    bool CanRefresh() const {
        const auto hours = std::chrono::duration<double, std::ratio<3600>>(RefreshHour);
        return LastRefreshTime + std::chrono::duration_cast<Tallowpine::Util::Ticks>(hours) < Tallowpine::Util::DateTimeExtension::UtcNow();
    }
    // The offer of the current roll: an index into the market's table per slot.
    std::vector<int> RolledItems;

    // Rolls the offer from RandomSeed; the gameplay generator's state is put back afterwards.
    void InitRollItem() {
        const Host::RandomState saved = Host::Random::state();
        Host::Random::InitState(RandomSeed);
        RolledItems.clear();
        for (int i = 0; i < OfferCount; ++i) RolledItems.push_back(Host::Random::Range(0, 100));
        Host::Random::setState(saved);
    }
};

}  // namespace Framework
