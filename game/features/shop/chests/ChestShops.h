#pragma once
// The seven chest shops of the secret shop: each a page with a chest of one on the left and a
// chest of ten on the right, sold for gems; the weapon, armor and accessory pages also give a free
// chest after the page's own rewarded ad once its wait is over.
//
// A chest bought with gems is granted at the purchase, before the game is saved, so a run cut off
// before the chest is tapped keeps it; the chest dialog's tap only reveals the cards. The wallet
// test, the questions and the chest loot's items live on floors above: the screen's builder hands
// them in as ChestShopServices.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/StockDialogs.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ui/RewardDialogs.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreItemPreview.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/core/Handle.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Tallowpine::UI {
class ModalDialogManager;
}

namespace Framework {

class IAdsManager;
class LootFactory;
class LootHandler;
class ChestLoot;
class ChestRewardDialog;
class GeneralItemIconSlotHandler;
struct ShopItemData;
namespace Items {
class CurrencyBag;
class EquipmentBag;
class MaterialBag;
class RuneBag;
class ISlotIconSource;
}  // namespace Items

// One chest offer (title, chest icon, description, free and buy buttons, countdown, price) is the
// shop's Shop::ChestItemInfoPreview.
using Shop::ChestItemInfoPreview;

class ChestShopView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<ChestItemInfoPreview> chestLeft, chestRight;
    static void DeclareFields(Host::TypeBuilder<ChestShopView>& builder);
};
// One page layout per tab.
class WeaponChestShopView : public ChestShopView {};
class ArmorChestShopView : public ChestShopView {};
class AccessoryChestShopView : public ChestShopView {};
class CostumeChestShopView : public ChestShopView {};
class RuneChestShopView : public ChestShopView {};
class DesignScrollChestShopView : public ChestShopView {};
class EssenceChestShopView : public ChestShopView {};

// What the chest shops reach on the floors above. An unset pointer or hook refuses what needs it.
struct ChestShopServices {
    Items::CurrencyBag* currencyBag = nullptr;
    StoreManager* storeManager = nullptr;
    IAdsManager* adsManager = nullptr;
    LootFactory* lootFactory = nullptr;
    LootHandler* lootHandler = nullptr;
    Items::EquipmentBag* equipmentBag = nullptr;
    Items::RuneBag* runeBag = nullptr;
    Items::MaterialBag* materialBag = nullptr;
    Items::ISlotIconSource* icons = nullptr;
    Tallowpine::UI::ModalDialogManager* dialogManager = nullptr;
    std::shared_ptr<GeneralItemIconSlotHandler> iconSlots;
    // The shared wallet test: false after it told the player.
    Hook<bool(float gems)> hasEnoughGem{"hasEnoughGem"};
    // "Noti_BuyConfirmGem" with the price, "BUY" and "Cancel".
    Hook<Tallowpine::UI::YesNoDialog*(int gems)> confirmWithGems{"confirmWithGems"};
    // The items a chest loot makes (nothing goes into the bag).
    Hook<std::vector<Items::ItemPtr>(const ChestLoot&)> createItemsFromChest{"createItemsFromChest"};
    // The game saved asynchronously.
    Hook<void()> saveGame{"saveGame"};
    // Where the goods are shown when no card popup can open.
    Hook<void(const Data::LootParams&)> queueReward{"queueReward"};
};

// The shared logic of the seven pages; BaseChestShopPresenter<View> adds the page's view.
class ChestShopPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr const char* kGemLocation = "SecretShop";

    ChestShopPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& transform, ChestShopServices services);
    ~ChestShopPresenter() override;

    virtual std::string AdsPlacement() const = 0;
    // The free chest shown on the left; none on most pages.
    virtual Shop::FreeChestItemBase* GetFreeItemBase() const { return nullptr; }
    virtual std::shared_ptr<ShopItemData> GetChestOneData() const = 0;
    virtual std::shared_ptr<ShopItemData> GetChestTwoData() const = 0;
    // Grants the row's contents and returns one card per good shown. Empty and nothing granted
    // when the row cannot be made into goods (logged).
    virtual std::vector<CardSetup> HandleLootsAndCreateLootIcons(const ShopItemData& row);
    // Whether the row can be made into goods at all; a purchase is refused before any gem is
    // taken when not (logged).
    virtual bool CanMakeGoods(const ShopItemData& row) const;

    void RefreshViewChest(Shop::FreeChestItemBase* freeItem, const std::shared_ptr<ShopItemData>& first,
                          const std::shared_ptr<ShopItemData>& second);
    void TryShowAds();
    void OnRewardAdComplete();
    void AskConfirmBuy(const std::shared_ptr<ShopItemData>& row);
    // The purchase itself (the gem check again, no question): pays, grants, opens the chest dialog
    // and saves. False when nothing was bought.
    bool BuyChest(const std::shared_ptr<ShopItemData>& row);

    ChestShopView* View() const { return _view; }
    Shop::FreeChestItemBase* CurrentFreeItem() const { return _currentFreeItem; }
    const std::shared_ptr<ShopItemData>& LastShopItem() const { return _lastShopItem; }

protected:
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;
    // Whether the left free button stays on the page.
    virtual bool KeepsFreeButton() const { return true; }

    const ChestShopServices& Services() const { return _services; }
    ChestShopView* _view = nullptr;

    // Base contents: chest loots become items (one card each), any other loot is granted.
    std::vector<CardSetup> GrantItemsAndLoots(const ShopItemData& row);

private:
    void RefreshChest(ChestItemInfoPreview& panel, const std::shared_ptr<ShopItemData>& row);
    void RefreshFreeChest(ChestItemInfoPreview& panel, const std::shared_ptr<ShopItemData>& row);
    void ResetChest(ChestItemInfoPreview& panel);
    void ShowPopupChest(const std::shared_ptr<ShopItemData>& row, std::vector<CardSetup> cards);
    void OpenCards(ChestRewardDialog& chest, std::vector<CardSetup> cards);
    ChestRewardDialog* OpenChestDialog(const std::string& path) const;

    ChestShopServices _services;
    Shop::FreeChestItemBase* _currentFreeItem = nullptr;
    std::shared_ptr<ShopItemData> _lastShopItem;
    bool _isShowAdsSelf = false;
    std::string _freeText;  // localized once a showing: the countdown runs every frame
    Host::EventSubscription _adSubscription, _adClosedSubscription;
    std::vector<Host::EventSubscription> _panelClicks;
};

template <class TView>
class BaseChestShopPresenter : public ChestShopPresenter {
public:
    using ChestShopPresenter::ChestShopPresenter;

protected:
    void AddViews() override { _view = this->template AddView<TView>(true); }
};

// A page whose rows are the store items X1 and X10.
template <class TView, class X1, class X10>
class RowsChestShopPresenter : public BaseChestShopPresenter<TView> {
public:
    using BaseChestShopPresenter<TView>::BaseChestShopPresenter;
    std::shared_ptr<ShopItemData> GetChestOneData() const override;
    std::shared_ptr<ShopItemData> GetChestTwoData() const override;
};

template <class TView, class X1, class X10>
std::shared_ptr<ShopItemData> RowsChestShopPresenter<TView, X1, X10>::GetChestOneData() const {
    return this->Services().storeManager ? this->Services().storeManager->template GetShopItemData<X1>() : nullptr;
}
template <class TView, class X1, class X10>
std::shared_ptr<ShopItemData> RowsChestShopPresenter<TView, X1, X10>::GetChestTwoData() const {
    return this->Services().storeManager ? this->Services().storeManager->template GetShopItemData<X10>() : nullptr;
}

// A page with a free chest after its own ad.
template <class TView, class X1, class X10, class Free>
class FreeChestShopPresenter : public RowsChestShopPresenter<TView, X1, X10> {
public:
    using RowsChestShopPresenter<TView, X1, X10>::RowsChestShopPresenter;
    Shop::FreeChestItemBase* GetFreeItemBase() const override {
        return this->Services().storeManager ? this->Services().storeManager->template GetStoreItem<Free>() : nullptr;
    }
};

class WeaponChestShopPresenter
    : public FreeChestShopPresenter<WeaponChestShopView, Shop::Chest_Weapon_x1, Shop::Chest_Weapon_x10, Shop::FreeChestWeapon> {
public:
    using FreeChestShopPresenter::FreeChestShopPresenter;
    std::string AdsPlacement() const override { return "CHEST_FREE_WEAPON"; }
};
class ArmorChestShopPresenter
    : public FreeChestShopPresenter<ArmorChestShopView, Shop::Chest_Armor_x1, Shop::Chest_Armor_x10, Shop::FreeChestArmor> {
public:
    using FreeChestShopPresenter::FreeChestShopPresenter;
    std::string AdsPlacement() const override { return "CHEST_FREE_ARMOR"; }
};
class AccessoryChestShopPresenter
    : public FreeChestShopPresenter<AccessoryChestShopView, Shop::Chest_Accessory_x1, Shop::Chest_Accessory_x10,
                                    Shop::FreeChestAccessory> {
public:
    using FreeChestShopPresenter::FreeChestShopPresenter;
    std::string AdsPlacement() const override { return "CHEST_FREE_ACCESSORY"; }
};
// Kept with the costume factory it was built with, which the costume chests do not need here.
class CostumeChestShopPresenter
    : public RowsChestShopPresenter<CostumeChestShopView, Shop::Chest_Costume_x1, Shop::Chest_Costume_x10> {
public:
    using RowsChestShopPresenter::RowsChestShopPresenter;
    std::string AdsPlacement() const override { return "CHEST_FREE_COSTUME"; }

protected:
    bool KeepsFreeButton() const override { return false; }
};
// The free button stays as laid out, with no action.
class RuneChestShopPresenter : public RowsChestShopPresenter<RuneChestShopView, Shop::Chest_Rune_x1, Shop::Chest_Rune_x10> {
public:
    using RowsChestShopPresenter::RowsChestShopPresenter;
    std::string AdsPlacement() const override { return "CHEST_FREE_RUNE"; }
    // N ("Amount") runes drawn from the weighted rune entries, one card each.
    std::vector<CardSetup> HandleLootsAndCreateLootIcons(const ShopItemData& row) override;
    bool CanMakeGoods(const ShopItemData& row) const override;
};
class DesignScrollChestShopPresenter
    : public RowsChestShopPresenter<DesignScrollChestShopView, Shop::DesignScroll_Chest_x1, Shop::DesignScroll_Chest_x10> {
public:
    using RowsChestShopPresenter::RowsChestShopPresenter;
    std::string AdsPlacement() const override { return "CHEST_FREE_DESIGN_SCROLL"; }
    // N ("Amount") design scrolls drawn from the weighted material entries, one card each.
    std::vector<CardSetup> HandleLootsAndCreateLootIcons(const ShopItemData& row) override;
    bool CanMakeGoods(const ShopItemData& row) const override;

protected:
    bool KeepsFreeButton() const override { return false; }
};
class EssenceChestShopPresenter
    : public RowsChestShopPresenter<EssenceChestShopView, Shop::Essence_Chest_x1, Shop::Essence_Chest_x10> {
public:
    using RowsChestShopPresenter::RowsChestShopPresenter;
    std::string AdsPlacement() const override { return "CHEST_FREE_ESSENCE"; }
    // The first entry's amount spread over every matching essence, a card each (some 0).
    std::vector<CardSetup> HandleLootsAndCreateLootIcons(const ShopItemData& row) override;
    bool CanMakeGoods(const ShopItemData& row) const override;

protected:
    bool KeepsFreeButton() const override { return false; }
};

// The seven pages over one transform (each finds its own view under it), made by MakeShopPages in
// this order.
struct ChestShops {
    std::shared_ptr<ChestShopPresenter> weapon, armor, accessory, costume, rune, designScroll, essence;
};
ChestShops MakeChestShops(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& transform, const ChestShopServices& services);

}  // namespace Framework
