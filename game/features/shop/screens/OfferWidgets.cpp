#include "game/features/shop/screens/OfferWidgets.h"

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

void UIBundleItem::AddOnBuyAction(std::function<void()> action) {
    Host::UI::Button* button = buyButton.get();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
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
        .Field("limitText", &UIBundleItem::limitText);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::UIBundleItem, Host::Behaviour);
