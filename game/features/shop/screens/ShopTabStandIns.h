#pragma once
// Thin stand-ins for the shop's tab pages with their names: each is a page the shop frame shows
// and hides. The pages themselves (rows, prices, their own ads) come with the tabs; the growth-fund
// tab is already the level-up package's page.

#include <memory>

#include "framework/ui/BaseViewPresenter.h"
#include "game/features/shop/packages/LevelUpPackageScreens.h"
#include "game/features/shop/screens/ShopScreen.h"

namespace Framework {

// A tab page with nothing on it yet.
class ShopTabStandIn : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

protected:
    void AddViews() override {}
    void AddChildren() override {}
};

class BundleShopPresenter : public ShopTabStandIn {
public:
    using ShopTabStandIn::ShopTabStandIn;
};
class GemShopPresenter : public ShopTabStandIn {
public:
    using ShopTabStandIn::ShopTabStandIn;
};
class GoldShopPresenter : public ShopTabStandIn {
public:
    using ShopTabStandIn::ShopTabStandIn;
};
class MaterialShopPresenter : public ShopTabStandIn {
public:
    using ShopTabStandIn::ShopTabStandIn;
};
class ItemShopPresenter : public ShopTabStandIn {
public:
    using ShopTabStandIn::ShopTabStandIn;
};
class BoosterShopPresenter : public ShopTabStandIn {
public:
    using ShopTabStandIn::ShopTabStandIn;
};
class StaminaShopPresenter : public ShopTabStandIn {
public:
    using ShopTabStandIn::ShopTabStandIn;
};
class CostumeShopPresenter : public ShopTabStandIn {
public:
    using ShopTabStandIn::ShopTabStandIn;
};
class PetShopPresenter : public ShopTabStandIn {
public:
    using ShopTabStandIn::ShopTabStandIn;
};
class HotShopPresenter : public ShopTabStandIn {
public:
    using ShopTabStandIn::ShopTabStandIn;
};
class PiggyBankPresenter : public ShopTabStandIn {
public:
    using ShopTabStandIn::ShopTabStandIn;
};

// The twelve pages over the shop's view.
inline ShopTabs MakeShopTabStandIns(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& view) {
    ShopTabs tabs;
    tabs.bundle = std::make_shared<BundleShopPresenter>(scene, view);
    tabs.gem = std::make_shared<GemShopPresenter>(scene, view);
    tabs.gold = std::make_shared<GoldShopPresenter>(scene, view);
    tabs.material = std::make_shared<MaterialShopPresenter>(scene, view);
    tabs.item = std::make_shared<ItemShopPresenter>(scene, view);
    tabs.booster = std::make_shared<BoosterShopPresenter>(scene, view);
    tabs.stamina = std::make_shared<StaminaShopPresenter>(scene, view);
    tabs.costume = std::make_shared<CostumeShopPresenter>(scene, view);
    tabs.pet = std::make_shared<PetShopPresenter>(scene, view);
    tabs.hot = std::make_shared<HotShopPresenter>(scene, view);
    tabs.growthFund1 = std::make_shared<Shop::LevelUpPackagePresenter1>(scene, view);
    tabs.piggyBank = std::make_shared<PiggyBankPresenter>(scene, view);
    return tabs;
}

}  // namespace Framework
