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
#include "game/features/shop/GameStoreAdsManager.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/ThinStoreItems.h"
#include "game/features/shop/vip/VipManager.h"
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

// The free-chest widget of a shop tab (the free stamina chest); claimable once now reaches its
// next chest time.
class FreeChestView : public Host::Behaviour {
public:
    Tallowpine::Util::DateTime NextChestTime = Tallowpine::Util::DateTimeExtension::MinValue();
    bool CanClaim() const { return Tallowpine::Util::DateTimeExtension::UtcNow() >= NextChestTime; }
};

// ---- Dialogs and screens the dialog facade opens ----

class DialogPopupBuyShopItem : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    std::string title;
    struct Entry {
        std::string id, gameLocation, gameProduct;
    };
    std::vector<Entry> Entries;
    void AppendContent(const std::string& id, const std::string& gameLocation, const std::string& gameProduct) {
        Entries.push_back({id, gameLocation, gameProduct});
    }
    template <class T> void AppendContent(const std::string& gameLocation, const std::string& gameProduct) {
        AppendContent(T().ItemId(), gameLocation, gameProduct);
    }
};

// The shop purchase question.
class ShopBuyDialog : public Tallowpine::UI::YesNoDialog {};

// The shop screen; the menu loads it on first use and registers it by class.
class ShopPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;
    bool GemPageSelected = false;
    std::string SelectedTab;  // the tab last selected, by its selector's name
    void SelectGemShop() {
        GemPageSelected = true;
        SelectedTab = "Gem";
    }
    void SelectStaminaShop() { SelectedTab = "Stamina"; }
    void SelectOtherMiscShop() { SelectedTab = "OtherMisc"; }
    void SelectCostumeShop() { SelectedTab = "Costume"; }
    void SelectBundleShop() { SelectedTab = "Bundle"; }
    void SelectPetShop() { SelectedTab = "Pet"; }
    // The store popup of a shop item (the store manager's, once the hub gives it); the id asked last stays.
    std::string ShownPopupId;
    std::function<void(const std::string&)> StorePopup;
    void ShowStorePopup(const std::string& shopItemId) {
        ShownPopupId = shopItemId;
        if (StorePopup) StorePopup(shopItemId);
    }

protected:
    void AddViews() override {}
    void AddChildren() override {}
};

}  // namespace Framework
