/*
 * Sells store rows for gems, from a popup of rows or from a single button. In both, a tap tests
 * the wallet, asks a question and, on yes, runs ShopGemPurchase::Complete, which tests the wallet
 * again before it takes anything. The popup is filled by AppendContent after its purchase data is
 * set, and is emptied both when enabled and when hidden. Callbacks that may run later hold a
 * handle to their owner and do nothing once it is gone. The layouts of both dialogs are built in
 * code and registered as templates.
 */
#include "game/features/shop/screens/ShopBuyDialogs.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolExtension.h"
#include "framework/pooling/PoolFactory.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/log/Log.h"

namespace Framework {

namespace ShopBuyDialogsFile {

template <class T> void SetShopLabel(const Host::Handle<T>& label, const std::string& text) {
    if (T* l = label.get()) l->SetText(text);
}

// A whole number and nothing else ("12.5", "", "12 gems" are none).
bool ParseWholeGemPrice(const std::string& text, int& price) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no digit: "12.5" stops at the dot, so `at`
    // is not the end and the text is refused. A number too large for int comes back as an error. A
    // leading minus is accepted here, so the caller has to reject negative prices.
    const auto [at, error] = std::from_chars(text.data(), end, price);
    // On a false return price may still have been written: "12 gems" leaves 12 in it.
    return error == std::errc() && at == end && !text.empty();
}

constexpr int kShopDialogSortingOrder = 100;  // with the stock dialogs, above every screen

Host::GameObject& ShopDialogChild(Host::GameObject& parent, const std::string& name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform());
}

template <class L> L& ShopDialogLabel(Host::GameObject& parent, const std::string& name) {
    return ShopDialogChild(parent, name).AddComponent<L>();
}

Host::UI::Button& ShopDialogButton(Host::GameObject& parent, const std::string& name, Host::UI::Text** label = nullptr) {
    Host::GameObject& go = ShopDialogChild(parent, name);
    auto& image = go.AddComponent<Host::UI::Image>();
    auto& button = go.AddComponent<Host::UI::Button>();
    // The image is added first because the button needs it as its target graphic.
    button.targetGraphic = Host::Handle<Host::UI::Graphic>(image);
    auto& text = ShopDialogLabel<Host::UI::Text>(go, name + "Text");
    // Callers that later write the caption ask for the label; the preview button passes nothing.
    if (label) *label = &text;
    return button;
}

// The root's canvas and the fading panel; the dialog on the root.
template <class D> D& ShopDialogRoot(Host::GameObject& root, Host::GameObject*& panel) {
    auto& canvas = root.AddComponent<Host::UI::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = kShopDialogSortingOrder;
    root.AddComponent<Host::UI::GraphicRaycaster>();
    // The panel goes back to the caller through the reference, since the visible parts hang under
    // it while the dialog component sits on the root.
    panel = &ShopDialogChild(root, "Panel");
    panel->AddComponent<Host::UI::Image>();
    auto& group = panel->AddComponent<Host::UI::CanvasGroup>();
    auto& dialog = root.AddComponent<D>();
    dialog.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(group);
    return dialog;
}

void BuildQuickBuy(Host::GameObject& root) {
    Host::GameObject* panel = nullptr;
    auto& dialog = ShopDialogRoot<DialogPopupBuyShopItem>(root, panel);
    dialog.title = Host::Handle<Host::UI::Text>(ShopDialogLabel<Host::UI::Text>(*panel, "Title"));
    Host::GameObject& list = ShopDialogChild(*panel, "Rows");
    // The same list object holds the template row and is the parent for the copies AppendContent
    // makes.
    dialog.root = Host::Handle<Host::Transform>(list.transform());
    Host::GameObject& rowObject = ShopDialogChild(list, "Row");
    auto& row = rowObject.AddComponent<ShopItemCurrency>();
    row.icon = Host::Handle<Host::UI::Image>(ShopDialogChild(rowObject, "Icon").AddComponent<Host::UI::Image>());
    row.amountText = Host::Handle<Host::UI::Text>(ShopDialogLabel<Host::UI::Text>(rowObject, "Amount"));
    row.bonusText = Host::Handle<Host::UI::Text>(ShopDialogLabel<Host::UI::Text>(rowObject, "Bonus"));
    Host::UI::Text* price = nullptr;
    row.buyButton = Host::Handle<Host::UI::Button>(ShopDialogButton(rowObject, "Buy", &price));
    row.priceText = Host::Handle<Host::UI::Text>(*price);
    row.previewButton = Host::Handle<Host::UI::Button>(ShopDialogButton(rowObject, "Preview"));
    rowObject.SetActive(false);  // the rows start hidden; the template row is never shown
    dialog.rowTemplate = Host::Handle<ShopItemCurrency>(row);
}

void BuildShopBuy(Host::GameObject& root) {
    Host::GameObject* panel = nullptr;
    auto& dialog = ShopDialogRoot<ShopBuyDialog>(root, panel);
    dialog._contentText = Host::Handle<Host::UI::RichText>(ShopDialogLabel<Host::UI::RichText>(*panel, "ContentText"));
    dialog.image = Host::Handle<Host::UI::Image>(ShopDialogChild(*panel, "Image").AddComponent<Host::UI::Image>());
    // The object is called "Amount", but it is bound to titleText, the line that SetTitleText
    // writes.
    dialog.titleText = Host::Handle<Host::UI::Text>(ShopDialogLabel<Host::UI::Text>(*panel, "Amount"));
    Host::UI::Text* yes = nullptr;
    Host::UI::Text* no = nullptr;
    dialog._yesButton = Host::Handle<Host::UI::Button>(ShopDialogButton(*panel, "YesButton", &yes));
    dialog._noButton = Host::Handle<Host::UI::Button>(ShopDialogButton(*panel, "NoButton", &no));
    // ShopDialogButton has set both label pointers by now, so they can be dereferenced.
    dialog._yestText = Host::Handle<Host::UI::Text>(*yes);
    dialog._noText = Host::Handle<Host::UI::Text>(*no);
}

}  // namespace ShopBuyDialogsFile

using ShopBuyDialogsFile::SetShopLabel;

// ---- ShopGemPurchase ----

bool ShopGemPurchase::Complete(const std::string& rowId, int gems, const std::string& gameLocation, const std::string& gameProduct) const {
    // All refusals come before the first change, so a false return leaves wallet and store as they
    // were. The icons are not needed here and are not tested.
    if (!storeDatabase || !currencyBag) {
        Host::Log::Error("A gem purchase needs the store database and the wallet");
        return false;
    }
    if (!storeDatabase->GetItem(rowId)) {
        Host::Log::Error("No store row " + rowId + " to buy with gems");
        return false;
    }
    // The wallet counts in float, which holds whole numbers exactly up to 16,777,216.
    const float price = static_cast<float>(gems);
    if (!currencyBag->HasEnough(Data::CurrencyType::Gem, price)) return false;
    // The gems go first, then the row is granted, and the broadcast comes last, so it is sent only
    // for a finished purchase.
    currencyBag->SubstractAmount(Data::CurrencyType::Gem, price, gameLocation, gameProduct);
    storeDatabase->ForceRetrievePurchaseItem(rowId);
    Tallowpine::EventSystem::Messenger::Broadcast("buinshop");
    return true;
}

// ---- ShopBuyDialog ----

void ShopBuyDialog::SetImage(const std::string& icon) {
    if (auto* i = image.get()) i->sprite = icon;
}

void ShopBuyDialog::SetTitleText(const std::string& text) { SetShopLabel(titleText, text); }

void ShopBuyDialog::DeclareFields(Host::TypeBuilder<ShopBuyDialog>& builder) {
    builder.Field("image", &ShopBuyDialog::image).Field("titleText", &ShopBuyDialog::titleText);
}

// ---- ShopItemCurrency ----

void ShopItemCurrency::SetBonusText(int bonus) {
    auto* label = bonusText.get();
    if (!label) return;
    // The label is switched both ways because rows are reused: a row that showed "(+5)" hides it
    // at 0, and a later bonus brings it back.
    label->gameObject().SetActive(bonus != 0);
    if (bonus != 0) label->SetText("(+" + std::to_string(bonus) + ")");
}

void ShopItemCurrency::SetAmountText(const std::string& text) { SetShopLabel(amountText, text); }
void ShopItemCurrency::SetPriceText(const std::string& text) { SetShopLabel(priceText, text); }

void ShopItemCurrency::SetIcon(const std::string& sprite) {
    if (auto* i = icon.get()) i->sprite = sprite;
}

// The row passes itself, so one handler can serve several rows. The button listener calls this
// virtual method, so a derived row can change what a tap does without wiring its own buttons.
void ShopItemCurrency::ClickBuy() { OnClickBuy.Invoke(*this); }
void ShopItemCurrency::ClickPreview() { OnClickPreview.Invoke(*this); }

void ShopItemCurrency::SetupButtons() {
    // The listener holds a bare this, so it must not outlive the row; its token is handed to
    // KeepListener.
    if (auto* b = buyButton.get()) KeepListener(b->onClick.AddListener([this] { ClickBuy(); }));
    if (auto* b = previewButton.get()) KeepListener(b->onClick.AddListener([this] { ClickPreview(); }));
}

void ShopItemCurrency::DeclareFields(Host::TypeBuilder<ShopItemCurrency>& builder) {
    builder.Field("buyButton", &ShopItemCurrency::buyButton)
        .Field("previewButton", &ShopItemCurrency::previewButton)
        .Field("icon", &ShopItemCurrency::icon)
        .Field("amountText", &ShopItemCurrency::amountText)
        .Field("bonusText", &ShopItemCurrency::bonusText)
        .Field("priceText", &ShopItemCurrency::priceText);
}

// ---- DialogPopupBuyShopItem ----

void DialogPopupBuyShopItem::OnEnable() {
    // The dialog is pooled: what the last opening appended and wired goes before the next caller
    // appends (shown at once or filled first, a spawn enables the copy before either).
    ClearContent();
}

void DialogPopupBuyShopItem::OnHideComplete() {
    // Content goes before the despawn, so the copy returns to the pool without entries or click
    // subscriptions.
    ClearContent();
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

void DialogPopupBuyShopItem::ClearContent() {
    // Entries and subscriptions are dropped, but the row objects stay in rows_, only hidden, for
    // the next opening to use again.
    entries_.clear();
    rowClicks_.clear();
    for (const auto& handle : rows_)
        if (ShopItemCurrency* row = handle.get()) row->gameObject().SetActive(false);
}

void DialogPopupBuyShopItem::AppendContent(const std::string& id, const std::string& gameLocation, const std::string& gameProduct) {
    // The entry is stored before the layout is checked, so without a template or root Entries()
    // still grows while no row appears.
    entries_.push_back({id, gameLocation, gameProduct});
    ShopItemCurrency* prefab = rowTemplate.get();
    Host::Transform* under = root.get();
    if (!prefab || !under) return;
    if (prefab->gameObject().activeSelf()) prefab->gameObject().SetActive(false);  // the template is never a row itself
    // The pool is asked for as many rows as there are entries. On the third append that is 3, and
    // only index 2 is set up below; the earlier rows keep their content and subscriptions.
    Tallowpine::Pooling::PoolExtension::PoolPrefabContent(rows_.value(), static_cast<int>(entries_.size()), *prefab, *under);
    if (ShopItemCurrency* row = rows_[entries_.size() - 1].get()) SetupRow(*row, entries_.back());
}

std::vector<ShopItemCurrency*> DialogPopupBuyShopItem::Rows() const {
    std::vector<ShopItemCurrency*> shown;
    // rows_ can be longer than entries_: five rows left from an earlier opening and two entries
    // now give the first two. Empty handles are skipped, but whether a row is active is not
    // tested.
    for (std::size_t i = 0; i < rows_.size() && i < entries_.size(); ++i)
        if (ShopItemCurrency* row = rows_[i].get()) shown.push_back(row);
    return shown;
}

void DialogPopupBuyShopItem::SetupRow(ShopItemCurrency& row, const Entry& entry) {
    const std::shared_ptr<ShopItemData> data = purchase.storeDatabase ? purchase.storeDatabase->GetItem(entry.id) : nullptr;
    if (!data) {
        Host::Log::Error("No store row " + entry.id + " for the quick-buy popup");
        // Only the row is hidden. Its entry stays in the list, so the indexes of rows and entries
        // still match.
        row.gameObject().SetActive(false);
        return;
    }
    if (purchase.icons) row.SetIcon(Items::SpriteKey(purchase.icons->GetShopIcon(data->ShopIconName)));
    if (!data->NameKey.empty()) row.SetAmountText(ServiceLocatorUtils::Localize(data->NameKey));
    // Buy makes the same cast to int, so the number shown and the number charged are reached in
    // the same way.
    row.SetPriceText(std::to_string(static_cast<int>(data->Price)));
    const Host::Handle<DialogPopupBuyShopItem> self(this);
    // The click keeps an index, not a reference, because a later append may move the entries in
    // memory. The bounds test in the handler covers a list that has been cleared since.
    const std::size_t index = entries_.size() - 1;
    rowClicks_.push_back(row.OnClickBuy.Subscribe([self, index](ShopItemCurrency&) {
        if (DialogPopupBuyShopItem* popup = self.get(); popup && index < popup->entries_.size()) popup->Buy(popup->entries_[index]);
    }));
    // The captured data pointer keeps the store row alive for the preview. Only the first reward
    // is shown, and a row without rewards ignores the tap.
    rowClicks_.push_back(row.OnClickPreview.Subscribe([self, data](ShopItemCurrency&) {
        DialogPopupBuyShopItem* popup = self.get();
        if (popup && !data->RewardParams.empty()) popup->purchase.showPreview(data->RewardParams.front());
    }));
}

void DialogPopupBuyShopItem::Buy(const Entry& entry) {
    // The row is looked up again at the tap, and a row that is gone ends the purchase quietly.
    const std::shared_ptr<ShopItemData> data = purchase.storeDatabase ? purchase.storeDatabase->GetItem(entry.id) : nullptr;
    if (!data) return;
    const int price = static_cast<int>(data->Price);
    if (!purchase.hasEnoughGem(static_cast<float>(price))) return;
    Tallowpine::UI::YesNoDialog* confirm = purchase.confirmWithGems(price);
    if (!confirm) return;
    const Host::Handle<DialogPopupBuyShopItem> self(this);
    // Entry and price are captured by value: the popup may clear its entries while the question is
    // open, and the gems taken must be the number the player agreed to.
    confirm->SetYesCallback([self, entry, price] {
        DialogPopupBuyShopItem* popup = self.get();
        if (!popup) return;
        // The popup closes only after a completed purchase; if Complete refuses, it stays open.
        if (popup->purchase.Complete(entry.id, price, entry.gameLocation, entry.gameProduct)) popup->Hide();
    });
}

void DialogPopupBuyShopItem::DeclareFields(Host::TypeBuilder<DialogPopupBuyShopItem>& builder) {
    builder.Field("title", &DialogPopupBuyShopItem::title)
        .Field("rowTemplate", &DialogPopupBuyShopItem::rowTemplate)
        .Field("root", &DialogPopupBuyShopItem::root);
}

// ---- TryBuyItemWithGem ----

void TryBuyItemWithGem::Awake() {
    if (auto* b = buyButton.get()) KeepListener(b->onClick.AddListener([this] { OnClickBuy(); }));
}

void TryBuyItemWithGem::Setup(const std::shared_ptr<ShopItemData>& row) {
    row_ = row;
    int price = -1;
    // -1 stands for no price. "250" gives 250 and "0" gives 0, both with a button, while "-5",
    // "12.5" and a null row give -1. The reset matters because the parser may have left a number
    // behind in a text it refused.
    if (!row || !ShopBuyDialogsFile::ParseWholeGemPrice(row->DynamicValue, price) || price < 0) price = -1;
    price_ = price;
    if (auto* b = buyButton.get()) b->gameObject().SetActive(price >= 0);
    if (price >= 0) SetShopLabel(priceText, std::to_string(price));
}

void TryBuyItemWithGem::OnClickBuy() {
    // The row and price are copied here, so a Setup call while the question is open does not
    // change what is being bought.
    const std::shared_ptr<ShopItemData> row = row_.value();
    const int price = price_.get();
    // Also covers a tap before Setup, when the price still has its default of -1.
    if (!row || price < 0) return;
    if (!purchase.hasEnoughGem(static_cast<float>(price))) return;
    Tallowpine::UI::YesNoDialog* confirm = purchase.yesNoDialog();
    if (!confirm) return;
    confirm->SetYesText(ServiceLocatorUtils::Localize("OK"));
    confirm->SetNoText(ServiceLocatorUtils::Localize("Cancel"));
    confirm->SetContentText(ServiceLocatorUtils::LocalizeFormat("Noti_BuyConfirmGem", price));
    const Host::Handle<TryBuyItemWithGem> self(this);
    confirm->SetYesCallback([self, row, price] {
        TryBuyItemWithGem* button = self.get();
        // The offer is hidden only if the button still exists and Complete succeeded. The purchase
        // is tagged with the location "Shop" and the row's name key.
        if (!button || !button->purchase.Complete(row->Id, price, "Shop", row->NameKey)) return;
        button->hideOffer();
    });
}

void TryBuyItemWithGem::DeclareFields(Host::TypeBuilder<TryBuyItemWithGem>& builder) {
    builder.Field("buyButton", &TryBuyItemWithGem::buyButton).Field("priceText", &TryBuyItemWithGem::priceText);
}

// ---- templates ----

void ShopBuyDialogTemplates::Register() {
    Host::TemplateRegistry::Register(kQuickBuyKey, &ShopBuyDialogsFile::BuildQuickBuy);
    Host::TemplateRegistry::Register(kShopBuyKey, &ShopBuyDialogsFile::BuildShopBuy);
}

std::vector<Tallowpine::UI::ModalDialogData> ShopBuyDialogTemplates::Table() {
    // Both layouts are fetched by the keys that Register uses, so Register has to run before this.
    return {Tallowpine::UI::ModalDialogData::Of<DialogPopupBuyShopItem>(DialogId::GenericOk, Host::TemplateRegistry::Get(kQuickBuyKey)),
            Tallowpine::UI::ModalDialogData::Of<ShopBuyDialog>(DialogId::GenericYesNo, Host::TemplateRegistry::Get(kShopBuyKey))};
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::ShopBuyDialog, Tallowpine::UI::YesNoDialog);
HOST_REGISTER_TYPE(Framework::ShopItemCurrency, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::DialogPopupBuyShopItem, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Framework::TryBuyItemWithGem, Host::Behaviour);
