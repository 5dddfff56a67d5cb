#pragma once
// The notice that the loot does not fit the bag: how many slots are missing, the bag's count and
// capacity, and a button to buy more room. No flow opens it yet.

#include <functional>
#include <string>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/BaseModalDialog.h"
#include "host/core/Handle.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Framework {

class FullInventoryDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::Text> _contentText, _capacityText;
    Host::Handle<Host::UI::Button> _cancelButton, _addMoreSlotButton;

    void SetContentText(int missingSlotNumber) {
        if (auto* text = _contentText.get())
            text->SetText("Need " + std::to_string(missingSlotNumber) +
                          " more inventory slots to store all loots. Unlock more slot or discard loot.");
    }
    void SetCapacityText(int count, int capacity) {
        if (auto* text = _capacityText.get()) text->SetText(std::to_string(count) + "/" + std::to_string(capacity));
    }
    Host::ListenerToken SetAddMoreSlotButtonCallback(std::function<void()> action) {
        if (auto* button = _addMoreSlotButton.get(); button && action)
            return button->onClick.AddListener(std::move(action));
        return {};
    }
    void Show() override {
        SimpleAnimModalDialog::Show();
        if (auto* button = _cancelButton.get()) {
            button->onClick.RemoveAllListeners();
            KeepListener(button->onClick.AddListener([this] { Hide(); }));
        }
    }

    static void DeclareFields(Host::TypeBuilder<FullInventoryDialog>& builder);

protected:
    void OnHideComplete() override { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }
};

}  // namespace Framework
