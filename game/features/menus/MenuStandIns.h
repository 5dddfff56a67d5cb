#pragma once
// Thin stand-ins for the menus module: the main menu screen (showing it broadcasts "mainmenu"
// with the presenter), the menu's scene presenter, the top bar, the shop record the menu reads
// after a scene change, and the not-enough-currency dialog. When the module lands, delete this file.

#include <functional>
#include <memory>
#include <vector>

#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/util/TextCase.h"
#include "game/features/shop/ShopStandIns.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
class WeaponMasteryPresenter;
}

namespace Framework::Menus {

struct MasteryScreenServices;

class MainMenuPresenter {};

// The menu scene's presenter; the not-enough-currency flow asks whether the scene's presenter is one.
class MenuScenePresenter : public Tallowpine::UI::BaseScenePresenter {
public:
    // The weapon mastery screen with its swap-skill and charge children and their tutorials, built
    // from the views under this presenter; none when the scene holds no weapon mastery view.
    std::shared_ptr<WeaponMasteryPresenter> InitializeWeaponMasteryView(const MasteryScreenServices& services);
    Host::RuntimeOnly<bool, true> PlayerGraphicShown;
    Host::RuntimeOnly<bool> HomeBackgroundShown;
    void SetActivePlayerGraphic(bool on) { PlayerGraphicShown = on; }
    void SetActiveHomeBackground(bool on) { HomeBackgroundShown = on; }

private:
    // The mastery tutorials' show hooks (weapon first, then charge) and the weapon walk's exit.
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> _masteryTutorialHooks;
    Host::RuntimeOnly<Host::EventSubscription> _masteryTutorialExit;
    Host::RuntimeOnly<bool> _weaponTutorialOpen, _chargeTutorialOpen;
};

// A view presenter, so the menu's scene presenter hands it out by class (GetViewPresenter).
class TopBarPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;
    int GoldPackageShown = 0, GemShopShown = 0;
    void ShowGoldPackage() { ++GoldPackageShown; }
    void ShowGemShop() { ++GemShopShown; }

    bool BackControlShown = false, BackBackgroundShown = false, BackBlur = false;
    std::string ViewName;
    void SetActiveBackControl(bool active, bool withBackground, bool blur) {
        BackControlShown = active;
        BackBackgroundShown = withBackground;
        BackBlur = blur;
    }
    // The title, in upper case.
    void SetViewName(const std::string& text) { ViewName = Tallowpine::Util::TextCase::ToUpper(text); }

protected:
    void AddViews() override {}
    void AddChildren() override {}
};

// Read by the menu after a scene change: it opens the shop screen and applies the action.
class MemoryOpenShop : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit MemoryOpenShop(std::function<void(ShopPresenter&)> openShop) : openShop(std::move(openShop)) {}
    std::function<void(ShopPresenter&)> openShop;
};

// OK hides it and runs OnOk; the ad button hides it and runs onAdsREward.
class DialogNotEnoughMoney : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    std::function<void()> OnOk, onAdsREward;
    std::string descText, adsText;
    void PressOk() {
        Hide();
        if (OnOk) OnOk();
    }
    void PressAds() {
        Hide();
        if (onAdsREward) onAdsREward();
    }
};

}  // namespace Framework::Menus
