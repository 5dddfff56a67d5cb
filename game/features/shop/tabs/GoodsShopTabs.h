#pragma once
// The tabs that sell goods for gems from the page's own lists rather than from the store table:
// gold (with free gold for the tab's own rewarded ads, five a day), materials and boosters. Each
// purchase is asked in the shop's buy question, paid in gems and given at once with its popup.

#include <memory>
#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/store/StoreItemPreview.h"
#include "game/features/shop/tabs/ShopTabServices.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

namespace Shop {
class FreeGoldItem;
}

// One gold pack of the gold page: gold for gems.
struct CurrencyShopItemData {
    std::string Image;
    int Amount = 0;
    int BonusAmount = 0;
    float Price = 0.f;  // gems
};
struct MaterialShopItemData {
    std::string Image;
    Data::MaterialType MaterialType = Data::MaterialType::Alteration;
    int Amount = 0;
    float Price = 0.f;  // gems
};
struct BoosterShopItemData {
    std::string Id;  // of the booster database
    std::string Image;
    int Amount = 0;
    int BonusAmount = 0;
    float Price = 0.f;  // gems
};

// ---- pages ----

class GoldShopView : public BaseShopView {
public:
    Host::Handle<Shop::StoreItemPreview> freeGoldItem;
    std::vector<CurrencyShopItemData> DataItems;
    static void DeclareFields(Host::TypeBuilder<GoldShopView>& builder);
};
class MaterialShopView : public BaseShopView {
public:
    std::vector<MaterialShopItemData> DataItems;
    static void DeclareFields(Host::TypeBuilder<MaterialShopView>& builder);
};
class BoosterShopView : public BaseShopView {
public:
    std::vector<BoosterShopItemData> DataItems;
    static void DeclareFields(Host::TypeBuilder<BoosterShopView>& builder);
};

// ---- entries ----

// A material: its name, icon, amount and price; a tap anywhere on it raises OnClick.
class MaterialShopItem : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> nameText, amountText, priceText;
    MaterialShopItemData ShopItemData;
    Host::RuntimeOnly<Host::MulticastEvent<MaterialShopItem&>> OnClick;

    // Every field hidden until it is set.
    void ResetValue();
    void SetIcon(const std::string& sprite);
    void SetName(const std::string& text);
    // "(+n)".
    void SetAmount(int amount);
    void SetPrice(const std::string& text);

    static void DeclareFields(Host::TypeBuilder<MaterialShopItem>& builder);

protected:
    void Awake() override;
};

class ShopItemBooster : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Button> buyButton;
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> amountText, bonusText, priceText;
    BoosterShopItemData ShopItemData;
    Host::RuntimeOnly<Host::MulticastEvent<ShopItemBooster&>> OnClick;

    void SetIcon(const std::string& sprite);
    void SetAmountText(const std::string& text);
    // "(+n)"; hidden at 0.
    void SetBonus(int bonus);
    void SetPrice(const std::string& text);

    static void DeclareFields(Host::TypeBuilder<ShopItemBooster>& builder);

protected:
    void Awake() override;
};

// ---- tabs ----

class GoldShopPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    GoldShopPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root, ShopTabServices services);

    // The free gold by the highest unlocked difficulty: 300, 500, 700, 1000.
    static int FreeGoldAmount(Data::Difficulty highest);
    int FreeGoldAmount() const;
    // The gold purchase of a pack: the question, then on yes the gems out and the gold in.
    void Buy(const CurrencyShopItemData& data);
    void ClickFreeGold();
    // The free row's button text: "WatchAds" while free gold is there, else the time left.
    void RefreshFreeButton();
    const std::vector<Host::Handle<ShopItemCurrency>>& Rows() const { return rowItems_; }
    GoldShopView* View() const { return view_; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;

private:
    void OnRewardedAd();
    Shop::FreeGoldItem* freeGold_ = nullptr;
    GoldShopView* view_ = nullptr;
    ShopTabServices services_;
    std::vector<Tallowpine::Pooling::Spawned> spawned_;
    std::vector<Host::Handle<ShopItemCurrency>> rowItems_;
    std::vector<Host::EventSubscription> clicks_;
    Host::EventSubscription adCompleted_;
    long long shownSeconds_ = -1;  // the countdown's last second written
};

class MaterialShopPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    MaterialShopPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root, ShopTabServices services);
    void Purchase(const MaterialShopItemData& data);
    const std::vector<Host::Handle<MaterialShopItem>>& Entries() const { return entries_; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnHide() override;

private:
    ShopTabServices services_;
    std::vector<Tallowpine::Pooling::Spawned> spawned_;
    std::vector<Host::Handle<MaterialShopItem>> entries_;
    std::vector<Host::EventSubscription> clicks_;
};

class BoosterShopPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    BoosterShopPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root, ShopTabServices services);
    // An id the booster database lacks is refused before any gem is taken.
    void Purchase(const BoosterShopItemData& data);
    const std::vector<Host::Handle<ShopItemBooster>>& Entries() const { return entries_; }

protected:
    void AddViews() override;
    void AddChildren() override {}

private:
    std::string BoosterName(const std::string& id) const;
    ShopTabServices services_;
    std::vector<Tallowpine::Pooling::Spawned> spawned_;
    std::vector<Host::Handle<ShopItemBooster>> entries_;
    std::vector<Host::EventSubscription> clicks_;
};

}  // namespace Framework
