/*
 * Runs the rune panel from a picked rune to a finished sale or combine. UpdateInfoView stores the
 * rune's kind in _selected and fills the info view; selling works from that kind, while opening
 * the combine view copies it to _combining and looks up the next level as _next. Each handler
 * finds its rune in the bag anew and returns early when a view or rune is absent. Both paths check
 * that the runes suffice before they touch the wallet or the stack, and refresh the views
 * afterwards.
 */
#include "game/features/items/ui/RuneStoragePresenter.h"

#include <cmath>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogs.h"
#include "framework/util/EnumNames.h"
#include "framework/util/FormatExtensions.h"
#include "framework/util/TextFormat.h"
#include "game/data/tables/FormulaHelper.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/items/ui/SlotIconSource.h"

namespace Framework {

namespace {

using Data::CurrencyType;
using Data::FormulaHelper;

// Serves both the price label and the charge, so the two agree. Rounds up to a whole amount: a
// formula result of 120.2 costs 121. Currencies other than Gem use the gold formula.
float RuneCombinePrice(int level, CurrencyType currency) {
    return std::ceil(currency == CurrencyType::Gem ? FormulaHelper::GetRuneCombineGemPrice(level)
                                                   : FormulaHelper::GetRuneCombineGoldPrice(level));
}

void RunePanelShow(const Host::Handle<Host::GameObject>& part, bool on) {
    if (auto* go = part.get()) go->SetActive(on);
}

// For widget handles, whose owning object is switched. A Handle<GameObject> matches this template
// too, but the plain overload above wins the tie.
template <class W> void RunePanelShow(const Host::Handle<W>& part, bool on) {
    if (auto* w = part.get()) w->gameObject().SetActive(on);
}

}  // namespace

// The collaborators are kept as references, so they must outlive the presenter.
RuneStoragePresenter::RuneStoragePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                           Items::RuneBag& runeBag, Items::ItemSlotFactory& itemSlotFactory, Items::CurrencyBag& currencyBag,
                                           Tallowpine::UI::ModalDialogManager& dialogs, Items::ISlotIconSource& iconDatabase)
    : BaseViewPresenter(scenePresenter, transform),
      _runeBag(runeBag),
      _itemSlotFactory(itemSlotFactory),
      _currencyBag(currencyBag),
      _dialogs(dialogs),
      _iconDatabase(iconDatabase) {}

void RuneStoragePresenter::AddViews() {
    _infoView = AddView<RuneStorageInfoView>(true);
    _detailsView = AddView<RuneDetailsView>(false);
    if (_infoView) {
        if (auto* slider = _infoView->sellSlider.get())
            KeepListener(slider->onValueChanged.AddListener([this](float a) { OnSellAmountChanged(a); }));
        if (auto* sell = _infoView->sellButton.get())
            KeepListener(sell->onClick.AddListener([this] { OnClickSell(); }));
        if (auto* combine = _infoView->combineButton.get())
            KeepListener(combine->onClick.AddListener([this] { OnClickOpenCombine(); }));
        if (auto* shop = _infoView->runeRedirectBtn.get())
            KeepListener(shop->onClick.AddListener([this] {
                // The hook is tested at click time, so the screen may set it after the views are
                // added or leave it empty; calling an empty std::function would throw.
                if (ShowRuneShop) ShowRuneShop();
            }));
    }
    if (_detailsView) {
        // RuneDetailsView::Initialize puts its own listener on this button to hide the view; this
        // one only brings the panel behind it up to date.
        if (auto* close = _detailsView->closeButton.get())
            KeepListener(close->onClick.AddListener([this] { OnCloseCombine(); }));
        if (auto* combine = _detailsView->combineButton.get())
            KeepListener(combine->onClick.AddListener([this] { OnClickCombine(); }));
    }
}

void RuneStoragePresenter::OnShow() { ResetSellControls(); }

// An empty id gives null without asking the bag. Use the pointer at once and don't store it; keep
// the RuneId instead.
Items::RuneRuntime* RuneStoragePresenter::Find(const std::optional<Items::RuneId>& id) const {
    Items::RuneRuntime* rune = nullptr;
    if (id) _runeBag.TryGetRuneItem(id->Type, id->Level, rune);
    return rune;
}

void RuneStoragePresenter::OnHide() {
    // Handles whose cell is already gone give null and are skipped. Clearing the list afterwards
    // keeps a second hide from despawning the same cells again.
    for (auto& slot : RuneSlots)
        if (auto* s = slot.get()) Tallowpine::Pooling::PoolFactory::Despawn(&s->gameObject());
    RuneSlots.clear();
}

// ResetSlider moves the slider without notifying, so OnSellAmountChanged does not run and the
// button has to be disabled here by hand.
void RuneStoragePresenter::ResetSellControls() {
    if (!_infoView) return;
    _infoView->ResetSlider();
    _infoView->SetSellInteractable(false);
}

void RuneStoragePresenter::UpdateInfoView(Items::RuneRuntime& rune) {
    ResetSellControls();
    // Stored before the view check, so the selection changes even when there is no info view to
    // draw it.
    _selected = Items::RuneId{rune.Type(), rune.Level()};
    if (!_infoView) return;
    RuneStorageInfoView& view = *_infoView;
    if (auto* t = view.nameText.get()) t->SetText(rune.Name());
    if (auto* i = view.icon.get()) i->sprite = Items::SpriteKey(_iconDatabase.GetRuneIcon(rune.Type()));
    if (auto* f = view.frame.get()) f->sprite = Items::SpriteKey(_iconDatabase.GetRuneFrameIcon(rune.Type()));
    view.SetAmount(rune.Amount());
    if (auto* t = view.levelText.get()) t->SetText(Tallowpine::Util::IntExtension::ToRomanNumerals(rune.Level()));
    const Items::RuneEffect& effect = *rune.Effect();
    // The two arrays run in the same order, so index i pairs an affix with its line. A missing
    // affix writes empty text, which clears what the previous rune left there.
    const Items::AffixPtr* affixes[] = {&effect.WeaponAffix(), &effect.ArmorAffix(), &effect.AccessoryAffix()};
    const Host::Handle<RuneInfoAffixView>* lines[] = {&view.weaponAffix, &view.armorAffix, &view.accessoryAffix};
    for (int i = 0; i < 3; ++i)
        if (auto* line = lines[i]->get()) line->SetText(*affixes[i] ? std::string_view((*affixes[i])->AffixDescription()) : std::string_view());
}

// Rounds the total, not the price of one rune: 3 runes at 2.5 make 7.5 and show as 8, not 9. At
// zero the sell button is off.
void RuneStoragePresenter::OnSellAmountChanged(float amount) {
    const Items::RuneRuntime* rune = LastSelectedRune();
    if (!_infoView || !rune) return;
    _infoView->SetPrice(std::ceil(rune->SellPrice() * amount));
    _infoView->SetSellInteractable(amount > 0.f);
}

void RuneStoragePresenter::OnClickSell() {
    const Items::RuneRuntime* rune = LastSelectedRune();
    if (!_infoView || !rune) return;
    Tallowpine::UI::YesNoDialog* dialog = nullptr;
    if (!_dialogs.TryShowModalDialog(DialogId::GenericYesNo, dialog)) return;
    // Amount and price are copied now and captured by value, so the sale uses the figures the
    // dialog shows even if the slider changes before the answer.
    const int amount = _infoView->SellAmount();
    const float price = _infoView->SellPrice;
    const std::string name = _infoView->nameText ? _infoView->nameText->text() : rune->Name();
    dialog->SetContentText(Tallowpine::Util::Format("Sell <color=yellow>{0}</color> {1} for {2}", amount, name,
                                                    std::to_string(static_cast<long long>(std::ceil(price))) +
                                                        CurrencyInlineIconKey(CurrencyType::Gold)));
    // The rune is named by its kind and found again when the answer comes: the open dialog holds
    // nothing that can go before it does.
    dialog->SetYesCallback(weak_from_this(),
                           [this, type = rune->Type(), level = rune->Level(), amount, price] {
                               // If the bag no longer holds this kind, a yes does nothing. Sell
                               // compares the amount with the stack again, since it may have
                               // shrunk meanwhile.
                               Items::RuneRuntime* chosen = nullptr;
                               if (_runeBag.TryGetRuneItem(type, level, chosen)) Sell(*chosen, amount, price);
                           });
}

void RuneStoragePresenter::Sell(Items::RuneRuntime& rune, int amount, float price) {
    // With 5 held, selling 3 leaves 2 and the view stays open; selling 5 leaves 0 and hides it;
    // asking for 6 gives -1, which shows the notice and changes nothing.
    const int remaining = rune.Amount() - amount;
    if (remaining < 0) {
        Framework::AutoHideNotificationDialog* notice = nullptr;
        if (_dialogs.TryShowModalDialog(DialogId::GenericAutoHide, notice))
            notice->SetText(Tallowpine::Util::Format(GetLocalizedString("Noti_NotEnough"),
                                                     Tallowpine::Util::Format("{0} {1}", amount, Tallowpine::Util::EnumToString(rune.Type()))));
        return;
    }
    _currencyBag.AddAmount(CurrencyType::Gold, price, "Rune", "SellRune");
    rune.Use(amount);
    if (_infoView) {
        if (remaining < 1) {
            _infoView->Hide();
        } else {
            // The new limit is set first and the slider reset last, so amount and price end at
            // zero for the smaller stack.
            _infoView->SetAmount(remaining);
            _infoView->ResetSlider();
            _infoView->SetSellInteractable(false);
        }
    }
    // Runs after both the gold and the stack have changed, so the save is asked for with the whole
    // sale in place.
    if (SaveGame) SaveGame();
    if (RedrawCurrentTab) RedrawCurrentTab();
}

// Fills the current and the next block alike. The level appears twice: a level 3 rune has a name
// ending in 3 and a level label reading III.
void RuneStoragePresenter::FillCombineBlock(RuneInfoView& block, const Items::RuneRuntime& rune) {
    block.SetIcon(Items::SpriteKey(_iconDatabase.GetRuneIcon(rune.Type())));
    block.SetFrame(Items::SpriteKey(_iconDatabase.GetRuneFrameIcon(rune.Type())));
    block.SetLevel(rune.Level());
    block.SetName(Tallowpine::Util::Format("{0} {1}", rune.Name(), rune.Level()));
    block.SetStackAmount(rune.Amount());
    block.SetAffixes(rune);
}

void RuneStoragePresenter::OnClickOpenCombine() {
    const Items::RuneRuntime* rune = LastSelectedRune();
    if (!_detailsView || !rune) return;
    // Selling is off while the combine view is open; OnCloseCombine sets the button again from the
    // slider, which is left where it was.
    if (_infoView) _infoView->SetSellInteractable(false);
    _combining = _selected;
    // Clears the pair's second half from an earlier opening. At the highest level it stays empty,
    // and OnClickCombine then returns without charging.
    _next.reset();
    const int level = rune->Level();
    const CurrencyType currency = FormulaHelper::GetRuneCurrencyCostType(level);
    RuneDetailsView& view = *_detailsView;
    if (auto* block = view.currentRune.get()) FillCombineBlock(*block, *rune);
    Items::RuneRuntime* next = nullptr;
    // This lookup is also the highest-level test: when the bag gives no rune of this type at level
    // + 1, the view shows the max-level text and hides the combine button.
    const bool hasNext = _runeBag.TryGetRuneItem(rune->Type(), level + 1, next) && next;
    if (hasNext) {
        _next = Items::RuneId{next->Type(), next->Level()};
        if (auto* block = view.nextRune.get()) FillCombineBlock(*block, *next);
    }
    RunePanelShow(view.nextRuneCanvas, hasNext);
    RunePanelShow(view.maxLevelText, !hasNext);
    RunePanelShow(view.combineButton, hasNext);
    if (auto* image = view.combineCurrencyImage.get()) image->sprite = Items::SpriteKey(_iconDatabase.GetCurrencyIcon(currency));
    view.SetCombinePrice(RuneCombinePrice(level, currency));
    view.Show();
}

// The screen's hook takes precedence and may open a dialog, so ask once per click. Without it the
// wallet answers.
bool RuneStoragePresenter::CanPay(CurrencyType currency, float price) const {
    return HasEnough ? HasEnough(currency, price) : _currencyBag.HasEnough(currency, price);
}

// Works on the pair in _combining and _next, not on _selected, which line by line below may move
// to the next rune while the view stays open.
void RuneStoragePresenter::OnClickCombine() {
    Items::RuneRuntime* rune = CombiningRune();
    Items::RuneRuntime* next = NextRune();
    if (!rune || !next) return;
    const int level = rune->Level();
    const CurrencyType currency = FormulaHelper::GetRuneCurrencyCostType(level);
    const float price = RuneCombinePrice(level, currency);
    if (!CanPay(currency, price)) return;
    const int needed = Items::RuneRuntime::CombineNumber;
    if (rune->Amount() < needed) {
        Framework::AutoHideNotificationDialog* notice = nullptr;
        if (_dialogs.TryShowModalDialog(DialogId::GenericAutoHide, notice))
            notice->SetText(Tallowpine::Util::Format(GetLocalizedString("Noti_CombineRuneError"), needed));
        return;
    }
    // Payment and rune count have both passed by here, so no early return can leave a half-paid
    // combine.
    _currencyBag.SubstractAmount(currency, price, "Storage", "Combine");
    rune->Use(needed);
    next->AddAmount(1, true);
    // A stack of CombineNumber + 1 keeps 1 and stays selected; a stack of exactly CombineNumber
    // drops to 0, so the panel moves to the rune just made. The sell slider returns to zero either
    // way.
    UpdateInfoView(rune->Amount() >= 1 ? *rune : *next);
    SetAmountCurrentRune(static_cast<float>(rune->Amount()));
    SetAmountNextRune(static_cast<float>(next->Amount()));
    // Sent last, so listeners see the new amounts.
    Tallowpine::EventSystem::Messenger::Broadcast<Items::RuneRuntime*>("combineRune", next);
}

// After a combine the slider is at zero and selling stays off; if the view was closed without one,
// an amount of 4 set earlier enables it again. Combining does not redraw the tab itself, so that
// happens here.
void RuneStoragePresenter::OnCloseCombine() {
    if (_infoView) _infoView->SetSellInteractable(_infoView->SellAmount() > 0);
    if (RedrawCurrentTab) RedrawCurrentTab();
}

// Rounds to the nearest whole number. A float holds whole numbers exactly up to 16,777,216, so
// smaller stacks arrive unchanged.
void RuneStoragePresenter::SetAmountCurrentRune(float amount) {
    if (auto* block = _detailsView ? _detailsView->currentRune.get() : nullptr) block->SetStackAmount(static_cast<int>(std::lround(amount)));
}

void RuneStoragePresenter::SetAmountNextRune(float amount) {
    if (auto* block = _detailsView ? _detailsView->nextRune.get() : nullptr) block->SetStackAmount(static_cast<int>(std::lround(amount)));
}

}  // namespace Framework
