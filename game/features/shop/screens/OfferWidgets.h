#pragma once
// The list widgets of the group and limited-sale offers: one purchasable bundle line with its
// price, crossed-out price, discount, sale limit, sold-out mark and reward icons, and the reward
// icon the offer popups share.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/features/items/ui/IconSlots.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

// A reward icon of an offer: a general slot with a gold frame (shown with a rune-level text) and
// highlight effects for the rewards worth pointing at.
class BundleItemIconSlot : public GeneralItemIconSlot {
public:
    Host::Handle<Host::GameObject> goldFrame;
    std::vector<Host::Handle<Host::GameObject>> highlightEffects;

    void SetHighLight(bool active);
    void ShowGoldFrame(std::string_view runeLevelText);
    // The general reset, and the gold frame hidden.
    void Reset() override;
    bool HighLighted() const;
    bool GoldFrameShown() const;

    static void DeclareFields(Host::TypeBuilder<BundleItemIconSlot>& builder);
};

class UIBundleItem : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Text> titleText;
    Host::Handle<Host::UI::Button> buyButton;
    Host::Handle<Host::UI::Text> buyButtonText, priceText;
    // The buy part, hidden when sold out; the sold-out mark.
    Host::Handle<Host::GameObject> salePart, soldOutMark;
    // The crossed-out price with its discount label.
    Host::Handle<Host::GameObject> saleObjectPrice;
    Host::Handle<Host::UI::Text> percentageText, fakePriceText, limitText;
    // Where the reward icons go, and the icon they are copied from (a plain slot when none).
    Host::Handle<Host::Transform> iconRoot;
    Host::Handle<BundleItemIconSlot> iconSlotTemplate;

    void ShowSoldOut();
    void ShowSaleText();
    void HideSaleObjectPrice();
    void SetFakePriceText(const std::string& percentage, const std::string& fakePrice);
    void SetPrice(const std::string& text);
    void SetBuyButtonText(const std::string& text);
    // "Limit: " and n.
    void SetLimitText(int n);
    // The one buy listener: every earlier one goes.
    Host::ListenerToken AddOnBuyAction(std::function<void()> action);
    // Exactly n icons shown under the icon root, made when missing; the rest hidden.
    const std::vector<Host::Handle<BundleItemIconSlot>>& PoolIconSlots(int n);
    const std::vector<Host::Handle<BundleItemIconSlot>>& IconSlots() const { return iconSlots_.value(); }

    static void DeclareFields(Host::TypeBuilder<UIBundleItem>& builder);

private:
    Host::RuntimeOnly<std::vector<Host::Handle<BundleItemIconSlot>>> iconSlots_;
};

// Brings `slots` to exactly n shown icons under `root`: reuses those it has, copies the missing
// ones from `slotTemplate` (a plain slot without one) and hides the rest.
void PoolBundleIconSlots(std::vector<Host::Handle<BundleItemIconSlot>>& slots, int n, Host::Transform& root,
                         BundleItemIconSlot* slotTemplate);

}  // namespace Framework
