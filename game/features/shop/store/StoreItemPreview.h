#pragma once
// The widgets of shop-list entries: one store row (icon, title, texts, prices, buy and preview
// buttons), the gem-pack variant with its VIP points and double-value badge, and the chest entry.

#include <functional>
#include <string>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"

namespace Host {
class GameObject;
namespace UI {
class Button;
class Image;
class RichText;
}  // namespace UI
}  // namespace Host

namespace Framework::Shop {

class StoreItemPreview : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Button> _buyButton, _previewButton;
    Host::Handle<Host::UI::Image> _image, _CurrencyIcon;
    Host::Handle<Host::UI::RichText> _titleText, _descText;
    Host::Handle<Host::UI::RichText> _normalPriceText;    // gems or gold, beside the currency icon
    Host::Handle<Host::UI::RichText> _cashPriceText;      // real money
    Host::Handle<Host::UI::RichText> _originalPriceText;  // struck through
    Host::Handle<Host::UI::RichText> _viewText;           // in place of the prices
    Host::Handle<Host::GameObject> currencyGo, hotGo;

    void SetIcon(const std::string& sprite);
    void SetTitleText(const std::string& text);
    void SetDescriptionText(const std::string& text);
    void ShowNormalPriceWithIcon(const std::string& text);
    void ShowCashText(const std::string& text);
    void SetOriginalPrice(const std::string& text);
    void HidePriceShowText();
    void HideAllPrice();
    void SetBuyButtonText(const std::string& text);
    void SetHotActive(bool active);
    Host::ListenerToken AddActionOnClickBuy(std::function<void()> action);
    Host::ListenerToken AddActionOnClickPreview(std::function<void()> action);

    static void DeclareFields(Host::TypeBuilder<StoreItemPreview>& builder);

private:
    void HidePrices();
};

class StoreItemPreviewGem : public StoreItemPreview {
public:
    Host::Handle<Host::UI::RichText> vipPointText;
    Host::Handle<Host::GameObject> x2;  // while the pack's first purchase is still to make

    static void DeclareFields(Host::TypeBuilder<StoreItemPreviewGem>& builder);
};

class ChestItemInfoPreview : public Host::Behaviour {
public:
    Host::Handle<Host::UI::RichText> titleText, descText, countDownText, priceText;
    Host::Handle<Host::UI::Image> chestIcon;
    Host::Handle<Host::UI::Button> freeBtn, buyBtn;

    static void DeclareFields(Host::TypeBuilder<ChestItemInfoPreview>& builder);
};

// A scene-memory record without fields; nothing writes or reads it yet.
struct OpenGoldPackageMemory {};

}  // namespace Framework::Shop
