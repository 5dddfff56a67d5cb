/*
 * Draws the shop's gold and gem banks and starts a store purchase for the one the player picks.
 * The presenter adds the view and hands it the services through SetupItemData, which must come
 * before the first Show because it fetches the store items and wires the buttons. A click on a box
 * goes through Pick, which remembers the store item id and opens the confirmation panel;
 * ConfirmBuy then sends that id to the platform store. While the tab is shown, a "buinshop" event
 * redraws both boxes.
 */
#include "game/features/shop/tabs/PiggyBankTab.h"

#include <climits>
#include <cmath>
#include <utility>

#include "framework/events/Messenger.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/shop/piggybank/PiggyBankManager.h"
#include "game/features/shop/piggybank/PiggyBankStoreItems.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"

namespace Framework {

namespace PiggyBankTabFile {

// Truncated toward zero; a capacity left at the largest float reads as the largest int.
int WholePiggyAmount(float value) {
    // Written as a negated test so that NaN, which fails every ordered comparison, also lands here
    // and gives 0 instead of reaching the cast, where its result would be undefined.
    if (!(value > static_cast<float>(INT_MIN))) return value < 0 ? INT_MIN : 0;
    // INT_MAX as a float rounds up to 2147483648, so >= stops the first float that no longer fits
    // an int. The next float below, 2147483520, still casts.
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

}  // namespace PiggyBankTabFile

using PiggyBankTabFile::WholePiggyAmount;

// ---- PiggyBox ----

Host::ListenerToken PiggyBox::AddBuyButtonListener(std::function<void()> action) {
    // With no button or no action the caller gets an empty token and nothing is attached.
    if (auto* b = buyButton.get(); b && action) return b->onClick.AddListener(std::move(action));
    return {};
}
void PiggyBox::SetBuyButtonText(const std::string& text) {
    if (auto* t = buyButtonText.get()) t->SetText(text);
}
void PiggyBox::SetComplete() {
    if (auto* b = buyButton.get()) b->gameObject().SetActive(false);
    if (auto* bar = ProgressBar.get()) bar->gameObject().SetActive(false);
    if (auto* mark = completed.get()) mark->SetActive(true);
}
void PiggyBox::SetProgress(int current, int max, std::string progressText) {
    // Undoes what SetComplete did, so the same box can go back from completed to filling on a
    // later redraw.
    if (auto* b = buyButton.get()) b->gameObject().SetActive(true);
    if (auto* mark = completed.get()) mark->SetActive(false);
    if (auto* bar = ProgressBar.get()) {
        bar->gameObject().SetActive(true);
        bar->SetProgress(current, max, std::move(progressText));
    }
}
void PiggyBox::DeclareFields(Host::TypeBuilder<PiggyBox>& builder) {
    builder.Field("ProgressBar", &PiggyBox::ProgressBar)
        .Field("buyButton", &PiggyBox::buyButton)
        .Field("buyButtonText", &PiggyBox::buyButtonText)
        .Field("completed", &PiggyBox::completed);
}

// ---- PiggyView ----

void PiggyView::SetupItemData(const ShopTabServices& services) {
    // The view keeps its own copy, since PriceOf, ResetBox and ShowPreviewItem need the database
    // and the hooks long after this call.
    services_ = services;
    if (StoreManager* store = services.storeManager) {
        goldPiggyItem = store->GetStoreItem<Shop::PiggyBankGoldStoreItem>();
        gemPiggyItem = store->GetStoreItem<Shop::PiggyBankGemStoreItem>();
    }
    // The handlers read the items and pigManager at click time, so the manager may be set after
    // the wiring. Each call attaches another set of listeners, so run this once per view.
    SetupClickBuyButton();
    pigManager = services.piggyBankManager;
}

void PiggyView::Show() {
    BaseView::Show();
    SetupPriceTag();
    ResetView();
}

// The platform store's localized price wins when it has one. Otherwise the store database's price
// is shown after a dollar sign, with 0 for an unknown id; a missing item gives an empty string.
std::string PiggyView::PriceOf(const Shop::IStoreItem* item) const {
    if (!item) return {};
    const std::string id = item->ItemId();
    if (auto product = Host::Platform::Get<Host::Platform::IStorePurchases>().Product(id);
        product && product->hasPriceDetails && !product->localizedPriceString.empty())
        return product->localizedPriceString;
    const StoreDatabase* database = services_.storeDatabase;
    const auto row = database ? database->GetItem(id) : nullptr;
    return "$" + Tallowpine::Util::ToInvariantString(row ? row->Price : 0.f);
}

void PiggyView::SetupPriceTag() {
    // The {0} stays in the text for the Format calls below: a label "Smash" and a price of "$2"
    // give "Smash ($2)".
    const std::string format = ServiceLocatorUtils::Localize("Smash") + " ({0})";
    if (auto* box = goldPigBox.get()) box->SetBuyButtonText(Tallowpine::Util::Format(format, PriceOf(goldPiggyItem.get())));
    if (auto* box = gemPigBox.get()) box->SetBuyButtonText(Tallowpine::Util::Format(format, PriceOf(gemPiggyItem.get())));
    // The preview label belongs to the picked bank, so before a pick only the two boxes get a
    // price. The id is matched against both items to find the one to price.
    if (selectedPigId.empty()) return;
    const Shop::IStoreItem* picked = nullptr;
    for (const Shop::IStoreItem* item : {goldPiggyItem.get(), gemPiggyItem.get()})
        if (item && item->ItemId() == selectedPigId.value()) picked = item;
    if (auto* label = pricePreview.get(); label && picked) label->SetText(Tallowpine::Util::Format(format, PriceOf(picked)));
}

// The item's CanShow chooses the look: progress while it holds, completed when it does not or when
// there is no item. A saved 120.7 of 500 reads "120/500" followed by the currency's icon tag.
void PiggyView::ResetBox(PiggyBox* box, const Shop::IStoreItem* item, float saved, float max, Data::CurrencyType type) {
    if (!box) return;
    if (item && item->CanShow()) {
        const int current = WholePiggyAmount(saved);
        const int capacity = WholePiggyAmount(max);
        const std::string icon = services_.currencyIconTag(type);
        box->SetProgress(current, capacity, Tallowpine::Util::Format("{0}/{1}{2}", current, capacity, icon));
    } else {
        box->SetComplete();
    }
}

// Closes the confirmation panel but keeps selectedPigId, so the last pick survives a redraw.
// Without a manager both amounts and capacities count as 0.
void PiggyView::ResetView() {
    if (auto* box = confirmBox.get()) box->SetActive(false);
    const PiggyBankManager* bank = pigManager.get();
    ResetBox(goldPigBox.get(), goldPiggyItem.get(), bank ? bank->GoldSaved() : 0.f, bank ? bank->MaxGold : 0.f, Data::CurrencyType::Gold);
    ResetBox(gemPigBox.get(), gemPiggyItem.get(), bank ? bank->GemSaved() : 0.f, bank ? bank->MaxGem : 0.f, Data::CurrencyType::Gem);
}

// The id must be set before the preview opens, because ShowPreviewItem calls SetupPriceTag, which
// finds the price to show through selectedPigId.
void PiggyView::Pick(const Shop::IStoreItem* item, Data::CurrencyType type, float saved) {
    if (!item) return;
    selectedPigId = item->ItemId();
    ShowPreviewItem(type, WholePiggyAmount(saved));
}

void PiggyView::SetupClickBuyButton() {
    // The handlers capture a handle instead of the bare pointer, so a click that arrives after the
    // view is gone finds null and does nothing.
    const Host::Handle<PiggyView> self(this);
    if (auto* box = goldPigBox.get())
        KeepListener(box->AddBuyButtonListener([self] {
            if (PiggyView* view = self.get())
                view->Pick(view->goldPiggyItem.get(), Data::CurrencyType::Gold, view->pigManager.get() ? view->pigManager->GoldSaved() : 0.f);
        }));
    if (auto* box = gemPigBox.get())
        KeepListener(box->AddBuyButtonListener([self] {
            if (PiggyView* view = self.get())
                view->Pick(view->gemPiggyItem.get(), Data::CurrencyType::Gem, view->pigManager.get() ? view->pigManager->GemSaved() : 0.f);
        }));
    if (auto* button = confirmBuyBtn.get())
        KeepListener(button->onClick.AddListener([self] {
            if (PiggyView* view = self.get()) view->ConfirmBuy();
        }));
}

void PiggyView::ShowPreviewItem(Data::CurrencyType type, int amount) {
    if (auto* slot = previewIconSlot.get()) services_.fillCurrencySlot(*slot, type, amount);
    if (auto* box = confirmBox.get()) box->SetActive(true);
    SetupPriceTag();
}

// Only starts the purchase and does not wait for its outcome; the boxes change when the presenter
// next calls ResetView.
void PiggyView::ConfirmBuy() {
    if (auto* box = confirmBox.get()) box->SetActive(false);
    if (selectedPigId.empty()) return;
    Host::Platform::Get<Host::Platform::IStorePurchases>().StartPurchase(selectedPigId.value());
}

void PiggyView::DeclareFields(Host::TypeBuilder<PiggyView>& builder) {
    builder.Field("goldPigBox", &PiggyView::goldPigBox)
        .Field("gemPigBox", &PiggyView::gemPigBox)
        .Field("confirmBox", &PiggyView::confirmBox)
        .Field("confirmBuyBtn", &PiggyView::confirmBuyBtn)
        .Field("previewIconSlot", &PiggyView::previewIconSlot)
        .Field("pricePreview", &PiggyView::pricePreview);
}

// ---- PiggyBankPresenter ----

PiggyBankPresenter::PiggyBankPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root, ShopTabServices services)
    : BaseViewPresenter(scene, root), services_(std::move(services)) {}

void PiggyBankPresenter::AddViews() {
    view = AddView<PiggyView>(true);
    if (view) view->SetupItemData(services_);
}

void PiggyBankPresenter::OnShow() {
    Tallowpine::EventSystem::Messenger::Broadcast("piggy_click");
    using Tallowpine::EventSystem::Callback;
    // The subscription is held in purchased_ from here until OnHide replaces it with an empty one,
    // so it spans one showing of the tab.
    purchased_ = Tallowpine::EventSystem::Subscription("buinshop", Callback<>::Lambda(this, 0, [this] {
                                                           if (view) view->ResetView();
                                                       }));
}

void PiggyBankPresenter::OnHide() {
    Tallowpine::EventSystem::Messenger::Broadcast("piggy_click");
    purchased_ = {};
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::PiggyBox, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::PiggyView, Tallowpine::UI::BaseView);
