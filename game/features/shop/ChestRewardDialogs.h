#pragma once
// Thin stand-ins for the chest-opening dialogs of the shops: the chest shows, a tap opens it and
// OnAfterChestOpen fires FireOpenChestEventAfter seconds later. The kinds differ only in their
// art. Replace with the shop's own when it lands.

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
}

namespace Framework {

class ChestRewardDialog : public Tallowpine::UI::BaseModalDialog {
public:
    Host::Handle<Host::Skeleton::SkeletonGraphic> skeletonGraphic;
    Host::Handle<Host::UI::Button> openButton;
    float FireOpenChestEventAfter = 0.4f;
    Host::RuntimeOnly<Tallowpine::UI::DialogEvent> OnAfterChestOpen;

    void Show() override;
    void Hide() override;
    // The tap: plays "open", then raises OnAfterChestOpen.
    void OpenChest();

    static void DeclareFields(Host::TypeBuilder<ChestRewardDialog>& builder);
    // The four kinds' templates ("dialogs/<Kind>") and table rows (ReceiveLootPopup).
    static std::vector<Tallowpine::UI::ModalDialogData> DialogData();

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<bool> opening_;
};

class WeaponChestRewardDialog : public ChestRewardDialog {};
class ArmorChestRewardDialog : public ChestRewardDialog {};
class JewelChestRewardDialog : public ChestRewardDialog {};

}  // namespace Framework
