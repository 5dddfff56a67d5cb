#pragma once
// Thin stand-ins for the menus module: the main menu screen (showing it broadcasts "mainmenu"
// with the presenter), the shop record the menu reads
// after a scene change, and the not-enough-currency dialog. When the module lands, delete this file.

#include <functional>
#include <memory>
#include <vector>

#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/util/TextCase.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/shop/ShopStandIns.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Menus {

class MainMenuPresenter {};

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
