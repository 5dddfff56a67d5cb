/*
 * Builds the layouts of the package popups and their host in code and registers them by template
 * path. The popup builders add the popup component to the root, build the shared frame, then point
 * the component's handles at the new labels, buttons and images, which the popup code fills later.
 * Icon and line templates are left inactive, to be copied when an offer's data arrives.
 * HostDialogData registers the whole set if it is missing and returns the host's dialog row.
 */
#include "game/features/shop/offers/PackagePopupLayouts.h"

#include <string>

#include "framework/ui/DialogId.h"
#include "framework/ui/DialogShell.h"
#include "game/features/shop/offers/PackageModalController.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "game/features/shop/screens/OfferWidgets.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "host/core/GameObject.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace Framework::Shop {

namespace PackagePopupLayoutsFile {

Host::UI::Text& LayoutLabel(Host::GameObject& parent, const std::string& name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform()).AddComponent<Host::UI::Text>();
}

Host::GameObject& LayoutPart(Host::GameObject& parent, const std::string& name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform());
}

// The parts every popup has: its own canvas, the dimmed background, the panel that fades and
// scales, and the close button.
Host::GameObject& BuildPopupFrame(Host::GameObject& root, BaseModalStorePackage& popup) {
    // The canvas group and background image are what BaseModalStorePackage fades, and the group's
    // transform is what it scales.
    const Tallowpine::UI::DialogShell shell = Tallowpine::UI::BuildDialogShell(root);
    popup.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(shell.group);
    popup.backGround = Host::Handle<Host::UI::Image>(shell.panel.GetComponent<Host::UI::Image>());
    popup.CloseButton = &Tallowpine::UI::AddShellButton(shell.panel, "CloseButton");
    return shell.panel;
}

// A reward icon to copy: the slot with its gold frame and highlight, both off.
BundleItemIconSlot& BuildRewardIconTemplate(Host::GameObject& parent) {
    Host::GameObject& go = LayoutPart(parent, "RewardIcon");
    auto& slot = go.AddComponent<BundleItemIconSlot>();
    Host::GameObject& gold = LayoutPart(go, "GoldFrame");
    gold.AddComponent<Host::UI::Image>();
    gold.SetActive(false);
    slot.goldFrame = &gold;
    Host::GameObject& shine = LayoutPart(go, "Highlight");
    shine.SetActive(false);
    slot.highlightEffects.emplace_back(&shine);
    // Left inactive so that the template itself does not show as a reward.
    go.SetActive(false);
    return slot;
}

void BuildOneItemSale(Host::GameObject& root) {
    auto& popup = root.AddComponent<StorePackage>();
    Host::GameObject& panel = BuildPopupFrame(root, popup);
    LayoutLabel(panel, "Title");
    popup.Price = &LayoutLabel(panel, "Price");
    Host::GameObject& badge = LayoutPart(panel, "SaleBadge");
    popup.saleBadge = &badge;
    // The percentage label is a child of the badge, so hiding the badge for a small discount hides
    // the label too.
    popup.SalePercentage = &LayoutLabel(badge, "SalePercentage");
    popup.OriginalPrice = &LayoutLabel(panel, "OriginalPrice");
    popup.BuyButton = &Tallowpine::UI::AddShellButton(panel, "BuyButton");
    // The same offer for gems, beside the price; hidden for a row without a gem price.
    Host::GameObject& gemSale = LayoutPart(panel, "GemSale");
    auto& gems = gemSale.AddComponent<TryBuyItemWithGem>();
    gems.buyButton = &Tallowpine::UI::AddShellButton(gemSale, "GemButton");
    gems.priceText = &LayoutLabel(gems.buyButton->gameObject(), "Price");
    popup.gemSale = &gems;
    Host::GameObject& rewards = LayoutPart(panel, "Rewards");
    // Without this flag SetupItemData stops before it makes any icons.
    popup.spawnSlotIconBasedOnData = true;
    // The copies go under Rewards while the template stays outside it under the panel, so the row
    // holds nothing but real rewards.
    popup.slotRoot = &rewards.transform();
    popup.slotTemplate = &BuildRewardIconTemplate(panel);
}

// One bundle line: title, reward icons, the buy part with its price, the crossed-out price with
// the discount, the sale limit and the sold-out mark.
UIBundleItem& BuildBundleLine(Host::GameObject& parent) {
    Host::GameObject& go = LayoutPart(parent, "BundleLine");
    auto& line = go.AddComponent<UIBundleItem>();
    line.titleText = &LayoutLabel(go, "Title");
    Host::GameObject& icons = LayoutPart(go, "Rewards");
    line.iconRoot = &icons.transform();
    line.iconSlotTemplate = &BuildRewardIconTemplate(go);
    // The buy button and price share one parent, as do the crossed-out price and its percentage
    // below, so each pair can be switched through a single object.
    Host::GameObject& sale = LayoutPart(go, "SalePart");
    line.salePart = &sale;
    line.buyButton = &Tallowpine::UI::AddShellButton(sale, "BuyButton");
    line.buyButtonText = &LayoutLabel(line.buyButton->gameObject(), "Text");
    line.priceText = &LayoutLabel(sale, "Price");
    Host::GameObject& crossed = LayoutPart(go, "SaleObjectPrice");
    line.saleObjectPrice = &crossed;
    line.percentageText = &LayoutLabel(crossed, "Percentage");
    line.fakePriceText = &LayoutLabel(crossed, "FakePrice");
    line.limitText = &LayoutLabel(go, "Limit");
    Host::GameObject& soldOut = LayoutPart(go, "SoldOut");
    soldOut.SetActive(false);
    line.soldOutMark = &soldOut;
    go.SetActive(false);
    return line;
}

// Shared by both group popups: LimitSaleGroupPackage inherits the handles set here, so its builder
// just adds the countdown.
template <class Group> Group& BuildGroupOfLines(Host::GameObject& root) {
    auto& popup = root.AddComponent<Group>();
    Host::GameObject& panel = BuildPopupFrame(root, popup);
    LayoutLabel(panel, "Title");
    popup.bundleParent = &LayoutPart(panel, "Lines").transform();
    // The line template is a sibling of Lines, not a child, so the list starts empty; GroupPackage
    // puts one copy per member under bundleParent.
    popup.bundleTemplate = &BuildBundleLine(panel);
    return popup;
}

void BuildGroupPackage(Host::GameObject& root) { BuildGroupOfLines<GroupPackage>(root); }

void BuildLimitSaleGroupPackage(Host::GameObject& root) {
    auto& popup = BuildGroupOfLines<LimitSaleGroupPackage>(root);
    // Placed under the canvas group's object, so the countdown fades and scales with the popup.
    popup.countDownText = &LayoutLabel(popup.canvasGroup->gameObject(), "CountDown");
}

// The host: the popups go under its content; the arrows come with the first popup.
void BuildPackageHost(Host::GameObject& root) {
    const Tallowpine::UI::DialogShell shell = Tallowpine::UI::BuildDialogShell(root);
    auto& host = root.AddComponent<PackageModalController>();
    host.content = &LayoutPart(shell.panel, "Content").transform();
    Host::GameObject& arrows = LayoutPart(shell.panel, "Arrows");
    // Two switches govern the arrows. This parent comes on with the first-load objects after the
    // delay, and RefreshArrow turns each arrow on or off by page, so an arrow is seen when both
    // are on.
    arrows.SetActive(false);
    host.leftArrow = &Tallowpine::UI::AddShellButton(arrows, "LeftArrow");
    host.rightArrow = &Tallowpine::UI::AddShellButton(arrows, "RightArrow");
    host.leftArrow->gameObject().SetActive(false);
    host.rightArrow->gameObject().SetActive(false);
    host.firstLoadObjects.emplace_back(&arrows);
}

}  // namespace PackagePopupLayoutsFile

void PackagePopupLayouts::Register() {
    using namespace PackagePopupLayoutsFile;
    Host::TemplateRegistry::Register(kHost, &BuildPackageHost);
    Host::TemplateRegistry::Register(kStorePackage, &BuildOneItemSale);
    // These paths get the same layout as kStorePackage; the texts, prices and icons come from the
    // offer's row.
    for (const char* path : kOneItemPopups) Host::TemplateRegistry::Register(path, &BuildOneItemSale);
    Host::TemplateRegistry::Register(kGroupPackage, &BuildGroupPackage);
    Host::TemplateRegistry::Register(kLimitSaleGroupPackage, &BuildLimitSaleGroupPackage);
}

Tallowpine::UI::ModalDialogData PackagePopupLayouts::HostDialogData() {
    // The host's entry stands for the whole set: if it is gone, as after a reset of the registry,
    // all the layouts are registered again before the template is read.
    if (!Host::TemplateRegistry::Has(kHost)) Register();
    return Tallowpine::UI::ModalDialogData::Of<PackageModalController>(DialogId::GenericOk, Host::TemplateRegistry::Get(kHost));
}

}  // namespace Framework::Shop
