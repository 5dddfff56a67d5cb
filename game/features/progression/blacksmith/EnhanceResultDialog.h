#pragma once
// The outcome of a legendary enhance from level 20 up, in two stages: at once the item as it was
// and the success or failure effect over its slot, with taps held back; after the effect delay the
// result text, the item as it is now, its enhance levels and base values old and new (the new one
// green with the up arrow when not lower, else red with the down arrow), taps again and, after a
// success, its extra objects. It goes back to its pool once hidden.

#include <functional>
#include <string>

#include "framework/ui/BaseModalDialog.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ui/ItemInfoViews.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"

namespace Framework::Progression {

class EnhanceResultDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<Host::Component> itemSlot;  // the inventory slot showing the item
    Host::Handle<Host::GameObject> successEffect, failEffect;
    float effectDelay = 1.5f;  // seconds of its effect, before the result shows and the screen redraws
    Host::Handle<Host::UI::RichText> resultText;
    Host::Handle<AffixChangeTMP> enhanceLevelRow;
    Host::Handle<Host::GameObject> valueRowTemplate;  // an AffixChangeTMP row
    Host::Handle<Host::Transform> valueRowRoot;
    Host::Handle<Host::GameObject> successObjects;  // switched on after a success
    Host::Color positiveColor{0.21f, 0.93f, 0.34f, 1.f};
    Host::Color neutralColor{1.f, 1.f, 1.f, 1.f};
    Host::Color negativeColor{1.f, 0.f, 0.f, 1.f};

    bool Success = false;
    Items::ItemPtr Before, After;
    // Puts an item in the slot (set by the dialog facade, which knows the slot fillers).
    Host::RuntimeOnly<std::function<void(const Items::ItemPtr&)>> FillSlot;

    void ShowSuccessItem(Items::ItemPtr before, Items::ItemPtr after) { Open(true, std::move(before), std::move(after)); }
    void ShowFailItem(Items::ItemPtr before, Items::ItemPtr after) { Open(false, std::move(before), std::move(after)); }
    // The second stage: the item after takes the place of the item before.
    void ChangeToNewItem(Items::ItemPtr before, Items::ItemPtr after);
    bool Revealed() const { return _revealed; }

    // "Attack +120 (5%)" -> "Attack +": the description without its numbers and signs.
    static std::string StripNumbers(std::string_view description);

    static void DeclareFields(Host::TypeBuilder<EnhanceResultDialog>& builder);

protected:
    void OnHideComplete() override;

private:
    void Open(bool success, Items::ItemPtr before, Items::ItemPtr after);
    void SetTaps(bool on);
    void FillRow(AffixChangeTMP& row, const std::string& name, float oldValue, float newValue, const std::string& prefix);

    Host::RuntimeOnly<bool> _revealed;
    Host::RuntimeOnly<Host::LifeHandle<Host::GameObject>> _valueRow;
};

}  // namespace Framework::Progression
