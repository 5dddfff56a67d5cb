/*
 * Builds the shop's tab pages over one view and hands each the same services.
 */
#include "game/features/shop/tabs/ShopTabServices.h"

#include "game/core/HookWalk.h"

#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/screens/ShopTabFrame.h"
#include "game/features/shop/packages/LevelUpPackageScreens.h"
#include "game/features/shop/tabs/CashShopTabs.h"
#include "game/features/shop/tabs/GoodsShopTabs.h"
#include "game/features/shop/tabs/PiggyBankTab.h"

namespace Framework {

ShopTabs MakeShopTabs(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& view, const ShopTabServices& services) {
    // The hooks are checked before any page is built. PiggyBankPresenter, for one, takes the
    // services by value, so a hook filled in after this call would not reach its copy.
    RequireHooks(services, "ShopTabServices");
    return MakeShopPages<ShopTabs, BundleShopPresenter, GemShopPresenter, GoldShopPresenter, MaterialShopPresenter, ItemShopPresenter,
                         BoosterShopPresenter, StaminaShopPresenter, CostumeShopPresenter, PetShopPresenter, HotShopPresenter,
                         Shop::LevelUpPackagePresenter1, PiggyBankPresenter>(scene, view, services);
}

}  // namespace Framework
