/*
 * Fills and toggles one bundle line of an offer and the reward icons under it. The setters write
 * through handles that a layout may leave empty, and a missing part is skipped. Sold out and on
 * sale are two settings of the same pair of objects. Icons come from PoolBundleIconSlots, which
 * grows the caller's list and hides what is over, so icon objects are kept from one filling to the
 * next.
 */
#include "game/features/shop/screens/OfferWidgets.h"

#include "framework/pooling/PoolExtension.h"
#include "game/battle/skills/addons/AddonFields.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework {

namespace OfferWidgetsFile {

void SetOfferActive(const Host::Handle<Host::GameObject>& handle, bool active) {
    if (Host::GameObject* go = handle.get()) go->SetActive(active);
}

void SetOfferLabel(const Host::Handle<Host::UI::Text>& handle, const std::string& text) {
    if (Host::UI::Text* label = handle.get()) label->SetText(text);
}

}  // namespace OfferWidgetsFile

using OfferWidgetsFile::SetOfferActive;
using OfferWidgetsFile::SetOfferLabel;

void UIBundleItem::ShowSoldOut() {
    SetOfferActive(salePart, false);
    SetOfferActive(soldOutMark, true);
}

void UIBundleItem::ShowSaleText() {
    // Both switches are set, not just one, so a line that was marked sold out can go back on sale.
    SetOfferActive(salePart, true);
    SetOfferActive(soldOutMark, false);
}

void UIBundleItem::HideSaleObjectPrice() { SetOfferActive(saleObjectPrice, false); }

void UIBundleItem::SetFakePriceText(const std::string& percentage, const std::string& fakePrice) {
    SetOfferLabel(percentageText, percentage);
    SetOfferLabel(fakePriceText, fakePrice);
}

void UIBundleItem::SetPrice(const std::string& text) { SetOfferLabel(priceText, text); }
void UIBundleItem::SetBuyButtonText(const std::string& text) { SetOfferLabel(buyButtonText, text); }
void UIBundleItem::SetLimitText(int n) { SetOfferLabel(limitText, "Limit: " + std::to_string(n)); }

Host::ListenerToken UIBundleItem::AddOnBuyAction(std::function<void()> action) {
    Host::UI::Button* button = buyButton.get();
    if (!button) return {};
    // Runs before the action is tested: an empty action therefore still clears the button, and the
    // caller gets an empty token.
    button->onClick.RemoveAllListeners();
    if (action) return button->onClick.AddListener(std::move(action));
    return {};
}

const std::vector<Host::Handle<BundleItemIconSlot>>& UIBundleItem::PoolIconSlots(int n) {
    // Without an icon root the icons go under the widget's own transform. The list stays in
    // iconSlots_, so a later call with another n works on the same icons.
    PoolBundleIconSlots(iconSlots_.value(), n, iconRoot ? *iconRoot : transform(), iconSlotTemplate.get());
    return iconSlots_.value();
}

void PoolBundleIconSlots(std::vector<Host::Handle<BundleItemIconSlot>>& slots, int n, Host::Transform& root,
                         BundleItemIconSlot* slotTemplate) {
    if (slotTemplate) {
        // The template is laid out with the list; it is no icon of its own.
        if (slotTemplate->gameObject().activeSelf()) slotTemplate->gameObject().SetActive(false);
        Tallowpine::Pooling::PoolExtension::PoolPrefabContent(slots, n, *slotTemplate, root);
        return;
    }
    // The size is cast to int so that a negative n compares as signed: with n at -1 nothing is
    // made and the loop below hides all slots.
    while (static_cast<int>(slots.size()) < n)
        slots.emplace_back(Host::GameObject::CreateWithRect("RewardIcon", &root).AddComponent<BundleItemIconSlot>());
    // With five slots and n at 3, indexes 0 to 2 are shown and 3 and 4 hidden. The shown ones are
    // switched on explicitly because a smaller n may have hidden them before.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (BundleItemIconSlot* slot = slots[i].get()) slot->gameObject().SetActive(static_cast<int>(i) < n);
}

void UIBundleItem::DeclareFields(Host::TypeBuilder<UIBundleItem>& builder) {
    builder.Field("titleText", &UIBundleItem::titleText)
        .Field("buyButton", &UIBundleItem::buyButton)
        .Field("buyButtonText", &UIBundleItem::buyButtonText)
        .Field("priceText", &UIBundleItem::priceText)
        .Field("salePart", &UIBundleItem::salePart)
        .Field("soldOutMark", &UIBundleItem::soldOutMark)
        .Field("saleObjectPrice", &UIBundleItem::saleObjectPrice)
        .Field("percentageText", &UIBundleItem::percentageText)
        .Field("fakePriceText", &UIBundleItem::fakePriceText)
        .Field("limitText", &UIBundleItem::limitText)
        .Field("iconRoot", &UIBundleItem::iconRoot)
        .Field("iconSlotTemplate", &UIBundleItem::iconSlotTemplate);
}

// ---- BundleItemIconSlot ----

void BundleItemIconSlot::SetHighLight(bool active) {
    for (const auto& effect : highlightEffects) SetOfferActive(effect, active);
}

void BundleItemIconSlot::ShowGoldFrame(std::string_view runeLevelText) {
    SetOfferActive(goldFrame, true);
    SetRuneLevelText(runeLevelText);
}

void BundleItemIconSlot::Reset() {
    GeneralItemIconSlot::Reset();
    SetOfferActive(goldFrame, false);
}

bool BundleItemIconSlot::HighLighted() const {
    // One active effect is enough. A slot with no effects answers false even after
    // SetHighLight(true).
    for (const auto& effect : highlightEffects)
        if (effect && effect->activeSelf()) return true;
    return false;
}

bool BundleItemIconSlot::GoldFrameShown() const { return goldFrame && goldFrame->activeSelf(); }

void BundleItemIconSlot::DeclareFields(Host::TypeBuilder<BundleItemIconSlot>& builder) {
    builder.Field("goldFrame", &BundleItemIconSlot::goldFrame);
    // A list of handles is declared through the list helper, where the single handle above uses
    // Field.
    Skills::AddonFields::HandleListField(builder, "highlightEffects", &BundleItemIconSlot::highlightEffects);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::UIBundleItem, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::BundleItemIconSlot, Framework::GeneralItemIconSlot);
