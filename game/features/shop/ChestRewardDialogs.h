#pragma once
// The chest-opening dialogs: the chest shows, a tap opens it and OnAfterChestOpen fires
// FireOpenChestEventAfter seconds later. A chest shop then offers the same chest again through the
// hidden buy and OK buttons. The kinds differ only in their art.

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/DialogEvent.h"
#include "framework/ui/ModalDialogManager.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Host::Skeleton {
class SkeletonGraphic;
}
namespace Host::UI {
class Button;
class Text;
}

namespace Framework {

class ChestRewardDialog : public Tallowpine::UI::BaseModalDialog {
public:
    Host::Handle<Host::Skeleton::SkeletonGraphic> skeletonGraphic;
    Host::Handle<Host::UI::Button> openButton;
    // Hidden until the dialog offers the chest again.
    Host::Handle<Host::UI::Button> buyButton, okButton;
    Host::Handle<Host::UI::Text> priceText;
    float FireOpenChestEventAfter = 0.4f;
    Host::RuntimeOnly<Tallowpine::UI::DialogEvent> OnAfterChestOpen;

    void Show() override;
    void Hide() override;
    // The tap: plays "open", then raises OnAfterChestOpen.
    void OpenChest();
    // The offer to buy again: the price, and the two buttons shown with their actions.
    void ShowReopenText(const std::string& price, std::function<void()> onOk, std::function<void()> onBuy);

    static void DeclareFields(Host::TypeBuilder<ChestRewardDialog>& builder);
    // The six kinds' templates ("dialogs/<Kind>") and table rows (ReceiveLootPopup).
    static std::vector<Tallowpine::UI::ModalDialogData> DialogData();

protected:
    void Awake() override;

private:
    void HideReopen();

    Host::RuntimeOnly<bool> opening_;
    Host::RuntimeOnly<std::function<void()>> onOk_, onBuy_;
};

class WeaponChestRewardDialog : public ChestRewardDialog {};
class ArmorChestRewardDialog : public ChestRewardDialog {};
class JewelChestRewardDialog : public ChestRewardDialog {};
class ScrollChestRewardDialog : public ChestRewardDialog {};
class EssenceChestRewardDialog : public ChestRewardDialog {};

}  // namespace Framework
