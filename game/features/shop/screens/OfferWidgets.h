#pragma once
// The list widgets of the group and limited-sale offers: one purchasable bundle line with its
// price, crossed-out price, discount, sale limit and sold-out mark.

#include <functional>
#include <string>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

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

    void ShowSoldOut();
    void ShowSaleText();
    void HideSaleObjectPrice();
    void SetFakePriceText(const std::string& percentage, const std::string& fakePrice);
    void SetPrice(const std::string& text);
    void SetBuyButtonText(const std::string& text);
    // "Limit: " and n.
    void SetLimitText(int n);
    // The one buy listener: every earlier one goes.
    void AddOnBuyAction(std::function<void()> action);

    static void DeclareFields(Host::TypeBuilder<UIBundleItem>& builder);
};

}  // namespace Framework
