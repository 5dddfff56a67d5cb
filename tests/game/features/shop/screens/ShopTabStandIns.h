#pragma once
// Blank pages for a shop tested without the hub's services: each is a page the shop frame shows
// and hides. The real pages are game/features/shop/tabs/ (MakeShopTabs); the growth-fund tab is the
// level-up package's page either way.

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

// Eleven blank pages and the growth fund over the shop's view.
inline ShopTabs MakeShopTabStandIns(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& view) {
    ShopTabs tabs;
    for (auto* tab : {&tabs.bundle, &tabs.gem, &tabs.gold, &tabs.material, &tabs.item, &tabs.booster, &tabs.stamina, &tabs.costume,
                      &tabs.pet, &tabs.hot, &tabs.piggyBank})
        *tab = std::make_shared<ShopTabStandIn>(scene, view);
    tabs.growthFund1 = std::make_shared<Shop::LevelUpPackagePresenter1>(scene, view);
    return tabs;
}

}  // namespace Framework
