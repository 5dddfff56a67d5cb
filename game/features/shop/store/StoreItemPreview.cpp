/*
 * Fills and toggles the widgets of shop-list entries through handles, skipping a widget whose
 * handle yields nothing. The price setters show their own label and hide no other, so an entry
 * that changes its kind of price has to be cleared first with HideAllPrice or HidePriceShowText.
 * The rest names the widget fields for the host and registers the types.
 */
#include "game/features/shop/store/StoreItemPreview.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Shop {

namespace {
// Switches the label's whole game object, not just its text component.
void PreviewShow(const Host::Handle<Host::UI::RichText>& label, bool active) {
    if (auto* text = label.get()) text->gameObject().SetActive(active);
}
void PreviewShow(const Host::Handle<Host::GameObject>& handle, bool active) {
    if (auto* object = handle.get()) object->SetActive(active);
}
// Changes the text alone; a hidden label stays hidden until PreviewShow is called.
void PreviewSet(const Host::Handle<Host::UI::RichText>& label, const std::string& value) {
    if (auto* text = label.get()) text->SetText(value);
}
}  // namespace

void StoreItemPreview::SetIcon(const std::string& sprite) {
    if (auto* image = _image.get()) image->sprite = sprite;
}
void StoreItemPreview::SetTitleText(const std::string& text) { PreviewSet(_titleText, text); }
void StoreItemPreview::SetDescriptionText(const std::string& text) {
    PreviewSet(_descText, text);
    PreviewShow(_descText, true);
}
// The amount and the currency object appear together; a cash price already showing stays visible.
void StoreItemPreview::ShowNormalPriceWithIcon(const std::string& text) {
    PreviewSet(_normalPriceText, text);
    PreviewShow(_normalPriceText, true);
    PreviewShow(currencyGo, true);
}
void StoreItemPreview::ShowCashText(const std::string& text) {
    PreviewSet(_cashPriceText, text);
    PreviewShow(_cashPriceText, true);
}
// Meant to stand beside a current price: HideAllPrice, ShowNormalPriceWithIcon("80") and
// SetOriginalPrice("100") leave 80, the currency object and 100 showing.
void StoreItemPreview::SetOriginalPrice(const std::string& text) {
    PreviewSet(_originalPriceText, text);
    PreviewShow(_originalPriceText, true);
}
// Leaves _viewText alone, because its two callers differ in just that.
void StoreItemPreview::HidePrices() {
    PreviewShow(_normalPriceText, false);
    PreviewShow(_originalPriceText, false);
    PreviewShow(currencyGo, false);
    PreviewShow(_cashPriceText, false);
}
// Shows the view text with whatever it last held; SetBuyButtonText changes the wording.
void StoreItemPreview::HidePriceShowText() {
    HidePrices();
    PreviewShow(_viewText, true);
}
void StoreItemPreview::HideAllPrice() {
    HidePrices();
    PreviewShow(_viewText, false);
}
// Writes to _viewText, not to a label of _buyButton, and leaves visible prices in place.
void StoreItemPreview::SetBuyButtonText(const std::string& text) {
    PreviewShow(_viewText, true);
    PreviewSet(_viewText, text);
}
void StoreItemPreview::SetHotActive(bool active) { PreviewShow(hotGo, active); }
// Without a button or with an empty action nothing is registered and a default token comes back.
// Calling an empty std::function would throw at the click.
Host::ListenerToken StoreItemPreview::AddActionOnClickBuy(std::function<void()> action) {
    if (auto* button = _buyButton.get(); button && action)
        return button->onClick.AddListener(std::move(action));
    return {};
}
Host::ListenerToken StoreItemPreview::AddActionOnClickPreview(std::function<void()> action) {
    if (auto* button = _previewButton.get(); button && action)
        return button->onClick.AddListener(std::move(action));
    return {};
}

// The strings are separate from the member names, so renaming a member does not rename its field
// by itself.
void StoreItemPreview::DeclareFields(Host::TypeBuilder<StoreItemPreview>& builder) {
    builder.Field("_buyButton", &StoreItemPreview::_buyButton)
        .Field("_previewButton", &StoreItemPreview::_previewButton)
        .Field("_image", &StoreItemPreview::_image)
        .Field("_CurrencyIcon", &StoreItemPreview::_CurrencyIcon)
        .Field("_titleText", &StoreItemPreview::_titleText)
        .Field("_descText", &StoreItemPreview::_descText)
        .Field("_normalPriceText", &StoreItemPreview::_normalPriceText)
        .Field("_cashPriceText", &StoreItemPreview::_cashPriceText)
        .Field("_originalPriceText", &StoreItemPreview::_originalPriceText)
        .Field("_viewText", &StoreItemPreview::_viewText)
        .Field("currencyGo", &StoreItemPreview::currencyGo)
        .Field("hotGo", &StoreItemPreview::hotGo);
}

// Lists just the two added fields; the inherited ones are declared by StoreItemPreview, named as
// the base at registration.
void StoreItemPreviewGem::DeclareFields(Host::TypeBuilder<StoreItemPreviewGem>& builder) {
    builder.Field("vipPointText", &StoreItemPreviewGem::vipPointText).Field("x2", &StoreItemPreviewGem::x2);
}

// Derives from Host::Behaviour directly, so it declares its complete set of widgets.
void ChestItemInfoPreview::DeclareFields(Host::TypeBuilder<ChestItemInfoPreview>& builder) {
    builder.Field("titleText", &ChestItemInfoPreview::titleText)
        .Field("chestIcon", &ChestItemInfoPreview::chestIcon)
        .Field("descText", &ChestItemInfoPreview::descText)
        .Field("freeBtn", &ChestItemInfoPreview::freeBtn)
        .Field("buyBtn", &ChestItemInfoPreview::buyBtn)
        .Field("countDownText", &ChestItemInfoPreview::countDownText)
        .Field("priceText", &ChestItemInfoPreview::priceText);
}

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::StoreItemPreview, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Shop::StoreItemPreviewGem, Framework::Shop::StoreItemPreview);
HOST_REGISTER_TYPE(Framework::Shop::ChestItemInfoPreview, Host::Behaviour);
