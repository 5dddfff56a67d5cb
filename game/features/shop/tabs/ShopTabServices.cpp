#include "game/features/shop/tabs/ShopTabServices.h"

#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/packages/LevelUpPackageScreens.h"
#include "game/features/shop/tabs/CashShopTabs.h"
#include "game/features/shop/tabs/GoodsShopTabs.h"
#include "game/features/shop/tabs/PiggyBankTab.h"

namespace Framework {

ShopTabs MakeShopTabs(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& view, const ShopTabServices& services) {
    ShopTabs tabs;
    tabs.bundle = std::make_shared<BundleShopPresenter>(scene, view, services);
    tabs.gem = std::make_shared<GemShopPresenter>(scene, view, services);
    tabs.gold = std::make_shared<GoldShopPresenter>(scene, view, services);
    tabs.material = std::make_shared<MaterialShopPresenter>(scene, view, services);
    tabs.item = std::make_shared<ItemShopPresenter>(scene, view, services);
    tabs.booster = std::make_shared<BoosterShopPresenter>(scene, view, services);
    tabs.stamina = std::make_shared<StaminaShopPresenter>(scene, view, services);
    tabs.costume = std::make_shared<CostumeShopPresenter>(scene, view, services);
    tabs.pet = std::make_shared<PetShopPresenter>(scene, view, services);
    tabs.hot = std::make_shared<HotShopPresenter>(scene, view, services);
    tabs.growthFund1 = std::make_shared<Shop::LevelUpPackagePresenter1>(scene, view);
    tabs.piggyBank = std::make_shared<PiggyBankPresenter>(scene, view, services);
    return tabs;
}

}  // namespace Framework
