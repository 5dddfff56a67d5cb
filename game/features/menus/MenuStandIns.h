#pragma once
// The menu's scene memories (the records other scenes leave for the menu scene, read when it
// starts) and the not-enough-currency dialog.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/util/TextCase.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Selectable.h"

namespace Framework::Menus {

// The menu opens on the screen of this presenter class when it comes back.
class MainShowViewMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit MainShowViewMemory(std::type_index presenter) : Presenter(presenter) {}
    std::type_index Presenter;
};

// Reopens the arena screen; left by the arena battle's pause and result screens.
class OpenArenaMemory : public Tallowpine::SceneManagement::ISceneMemory {};
// Reopen the weapon mastery, the inventory, the chest shop; left by the lose screens.
class MemoryOpenSkillMastery : public Tallowpine::SceneManagement::ISceneMemory {};
class MemoryOpenInventory : public Tallowpine::SceneManagement::ISceneMemory {};
class MemoryOpenChestShop : public Tallowpine::SceneManagement::ISceneMemory {};
// Run by the main page the next time it shows.
class DoActionMainMenuMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit DoActionMainMenuMemory(std::function<void(MainMenuPresenter&)> onOpenMenuScene) : OnOpenMenuScene(std::move(onOpenMenuScene)) {}
    std::function<void(MainMenuPresenter&)> OnOpenMenuScene;
};
// The daily quests were renewed while away: the main page says so once.
class RefreshDailyQuestMemory : public Tallowpine::SceneManagement::ISceneMemory {};

// Read by the menu after a scene change: it opens the shop screen and applies the action.
class MemoryOpenShop : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit MemoryOpenShop(std::function<void(ShopPresenter&)> openShop) : openShop(std::move(openShop)) {}
    std::function<void(ShopPresenter&)> openShop;
};

// Not enough gold or gems: OK hides it and runs OnOk (the shop), the ad button hides it and runs
// onAdsREward (the fixed top-up for an ad). Each opening is a fresh copy: once hidden it is
// destroyed, not pooled.
class DialogNotEnoughMoney : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::Button> okBtn, adsBtn;
    Host::RuntimeOnly<std::function<void()>> OnOk, onAdsREward;
    Host::RuntimeOnly<std::string> descText, adsText;
    void PressOk() {
        Hide();
        if (const auto& ok = OnOk.value()) ok();
    }
    void PressAds() {
        Hide();
        if (const auto& ads = onAdsREward.value()) ads();
    }
    static void DeclareFields(Host::TypeBuilder<DialogNotEnoughMoney>& builder);

    // Its layout (the dialog shell, the OK and ad buttons) and its row of the dialog table.
    static const char* TemplateKey() { return "dialogs/DialogNotEnoughMoney"; }
    static void RegisterTemplate();
    static Tallowpine::UI::ModalDialogData DialogData();

protected:
    void Awake() override;
    void OnHideComplete() override;
};

}  // namespace Framework::Menus
