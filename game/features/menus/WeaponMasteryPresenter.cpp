/*
 * Runs the screen where a hero's weapon masteries are unlocked and their skills learnt, levelled
 * and reset. The widgets show what they are given and report clicks; the presenter joins those
 * clicks in AddViews and does the checking, paying and refreshing. Picking an entry in the list
 * fills both skill pages, which binds skills to their buttons, and then selects the open page's
 * first skill, which fills the panel. A purchase takes its price, changes the skill or the mastery
 * and redraws from it. Dialogs, notices and saving go out through callbacks that are tested before
 * use.
 */
#include "game/features/menus/WeaponMasteryPresenter.h"

#include <cmath>
#include <cstdio>

#include "framework/events/Messenger.h"
#include "framework/localization/LocalizationService.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/util/TextCase.h"
#include "framework/util/TextFormat.h"
#include "framework/ui/DialogEvent.h"
#include "game/core/TemplateFields.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/menus/ChargeMasteryPresenter.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/MenuTabs.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/SwapSkillPresenter.h"
#include "host/audio/Audio.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Selectable.h"

namespace Framework {

using Data::ItemType;
using Data::SkillSlotType;
using Progression::WeaponMasteryRuntime;
using Progression::WeaponSkillPtr;

namespace {

// Passed with each currency change made here, beside a reason such as "LevelUp".
constexpr const char* kMasteryLocation = "WeaponMastery";

// An unset handle is skipped, so a screen may leave out an object.
void MasteryShow(const Host::Handle<Host::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
// For handles to components: the switch is made on the component's game object, so the whole
// widget disappears and not the one component.
template <class W> void MasteryShowWidget(const Host::Handle<W>& widget, bool on) {
    if (widget) widget->gameObject().SetActive(on);
}
void MasterySetText(Host::UI::TextLabel* label, const std::string& text) {
    if (label) label->SetText(text);
}
Host::ListenerToken MasteryAddClick(const Host::Handle<Host::UI::Button>& button,
                                    std::function<void()> callback) {
    // An unset button or an empty callback gives an empty token and no listener.
    if (button && callback) return button->onClick.AddListener(std::move(callback));
    return {};
}
std::string MasteryColored(bool met, const std::string& value) {
    return Tallowpine::Util::Format("<color={0}>{1}</color>", met ? kMasteryMetColor : kMasteryUnmetColor, value);
}

std::string MasteryFormat(const std::string& key, std::span<const Tallowpine::Util::FormatArg> args) {
    // Without a localization service the key itself serves as the pattern, so the caller still
    // gets some text.
    if (auto manager = Tallowpine::Localization::LocalizationService::Current()) return manager->GetLocalizedString(key, args);
    return Tallowpine::Util::Format(key, args);
}

// The currency's amount as rich text with its icon (gold sprite 0, gems sprite 1).
std::string MasteryCurrencyText(float amount, CurrencyType currency) {
    // The cast cuts the fraction off: 12.5 reads as 12.
    return std::to_string(static_cast<long long>(amount)) + (currency == CurrencyType::Gem ? "<sprite=1>" : "<sprite=0>");
}

bool MasteryEntryVisible(ItemType type, Data::CharacterType hero) {
    // Only Orb and Fighter are tied to heroes of their own. Every other type falls to the Warrior,
    // so a new weapon type appears in his list unless it gets a case here.
    switch (type) {
        case ItemType::Orb: return hero == Data::CharacterType::Witch;
        case ItemType::Fighter: return hero == Data::CharacterType::Fighter;
        default: return hero == Data::CharacterType::Warrior;
    }
}

}  // namespace

// ---- list entry and skill button ----

void WeaponMasteryListItem::SetData(WeaponMasteryRuntime& mastery) {
    if (icon) icon->sprite = mastery.Icon;
    if (nameText) {
        nameText->SetText(Tallowpine::Util::TextCase::ToUpper(mastery.MasteryName()));
    }
    // Ties the entry to its mastery: MasteryOf and GetMasteryListItem go by this value, and an
    // entry that never gets it, like the charge one, counts as having no mastery.
    MasteryType = mastery.MasteryType;
}

void WeaponMasteryListItem::SetLockLevelText(int level) {
    if (lockLevelText) lockLevelText->SetText("Lv " + std::to_string(level));
}

void WeaponMasteryListItem::SetLock(bool locked) {
    _locked = locked;
    MasteryShow(lockImage, locked);
    if (lockLevelText) lockLevelText->gameObject().SetActive(locked);
    if (icon) icon->gameObject().SetActive(!locked);
    // The overlay goes off whether the entry is locked or unlocked, so a caller that wants the
    // entry marked must do that after this call.
    MasteryShow(selectOverlay, false);
}

void WeaponMasteryListItem::SetActiveSelectOverlay(bool on) { MasteryShow(selectOverlay, on); }

void WeaponMasteryListItem::SetColorIcon(const Host::Color& color) {
    if (icon) icon->color = color;
}

void WeaponMasteryListItem::Press() {
    // The lock is tested here and not on the button, so a locked entry still takes the press but
    // tells no listener.
    if (!_locked) OnClick.Invoke(*this);
}

void WeaponMasteryListItem::Awake() {
    if (button) KeepListener(button->onClick.AddListener([this] { Press(); }));
}

void WeaponMasteryListItem::DeclareFields(Host::TypeBuilder<WeaponMasteryListItem>& builder) {
    builder.Field("button", &WeaponMasteryListItem::button)
        .Field("nameText", &WeaponMasteryListItem::nameText)
        .Field("lockLevelText", &WeaponMasteryListItem::lockLevelText)
        .Field("icon", &WeaponMasteryListItem::icon)
        .Field("lockImage", &WeaponMasteryListItem::lockImage)
        .Field("selectOverlay", &WeaponMasteryListItem::selectOverlay);
}

void WeaponMasteryListItem::SetName(const std::string& text) { MasterySetText(nameText.get(), text); }

void WeaponMasterySkillButton::Awake() {
    // The button passes itself, which lets one presenter handler serve a whole page and read the
    // skill from WeaponSkillData.
    if (button) KeepListener(button->onClick.AddListener([this] { OnClickEvent.Invoke(*this); }));
}

void WeaponMasterySkillButton::SetData(const ImageHandle& picture, const std::string& name, int level) {
    if (icon) icon->sprite = picture;
    MasterySetText(nameText.get(), name);
    // Level 0 hides both the panel and the label; level 3 shows them with "Lv 3".
    MasteryShow(levelPanel, level > 0);
    if (levelText) {
        levelText->gameObject().SetActive(level > 0);
        if (level > 0) levelText->SetText("Lv " + std::to_string(level));
    }
}

void WeaponMasterySkillButton::SetLock(bool locked) {
    _lock = locked;
    MasteryShow(lockEffect, locked);
}

void WeaponMasterySkillButton::SetActiveNotiIcon(bool on) { MasteryShow(notiIcon, on); }
void WeaponMasterySkillButton::SetActiveSelectOverlay(bool on) { MasteryShow(selectOverlay, on); }

void WeaponMasterySkillButton::DeclareFields(Host::TypeBuilder<WeaponMasterySkillButton>& builder) {
    builder.Field("button", &WeaponMasterySkillButton::button)
        .Field("icon", &WeaponMasterySkillButton::icon)
        .Field("nameText", &WeaponMasterySkillButton::nameText)
        .Field("levelText", &WeaponMasterySkillButton::levelText)
        .Field("notiIcon", &WeaponMasterySkillButton::notiIcon)
        .Field("selectOverlay", &WeaponMasterySkillButton::selectOverlay)
        .Field("lockEffect", &WeaponMasterySkillButton::lockEffect)
        .Field("levelPanel", &WeaponMasterySkillButton::levelPanel);
}

// ---- skill panel ----

void WeaponSkillInfoView::CleanUpSkillInfo() {
    // Blanks the texts and hides both action buttons, but leaves the cost groups, the point group
    // and the maximum text as they were. UpdateSkillInfo sets those itself in each of its
    // branches.
    SetSkillName("");
    SetDescription("");
    MasterySetText(currentLevelText.get(), "");
    MasterySetText(nextLevelText.get(), "");
    MasteryShow(nextLevelLabel, false);
    SetActiveLevelUpButton(false);
    SetActiveLearnButton(false);
    SetActiveRequireLevelText(false);
}

void WeaponSkillInfoView::SetSkillName(const std::string& text) { MasterySetText(skillName.get(), text); }
void WeaponSkillInfoView::SetDescription(const std::string& text) { MasterySetText(description.get(), text); }
void WeaponSkillInfoView::SetCurrentLevelText(int level) { MasterySetText(currentLevelText.get(), "Lv " + std::to_string(level)); }

// A value of 0.125 shows as "0.12%" and 0.375 as "0.38%", since both lie exactly on a tie; 3 shows
// as "3%".
void WeaponSkillInfoView::SetNextLevelStatText(float value) {
    // Hundredths, a tie to the even one (the default rounding mode), then the shortest digits.
    const double rounded = std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.2f", rounded);
    // Two decimals are always printed, so stripping zeros stops at the point and can't eat into
    // the whole number: 100 goes from "100.00" to "100." and then "100", while 12.5 goes from
    // "12.50" to "12.5".
    std::string text = digits;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative such as -0.001 rounds to minus zero and would otherwise read "-0".
    if (text == "-0") text = "0";
    MasterySetText(nextLevelText.get(), text + "%");
}

void WeaponSkillInfoView::SetActiveNextLevelText(bool on) {
    MasteryShowWidget(nextLevelText, on);
    MasteryShow(nextLevelLabel, on);
}

void WeaponSkillInfoView::SetUpgradeCost(float cost, CurrencyType currency, bool met) {
    // The cast drops a fraction, so the caller rounds first: UpdateSkillInfo passes 99.2 as 100,
    // where the bare cast would show 99.
    MasterySetText(upgradeCostText.get(), MasteryColored(met, std::to_string(static_cast<long long>(cost))));
    // A currency that is neither of these two leaves the unit as it was last set.
    if (currency == CurrencyType::Gem) MasterySetText(currencyUnit.get(), "<sprite=1>");
    if (currency == CurrencyType::Gold) MasterySetText(currencyUnit.get(), "<sprite=0>");
}

void WeaponSkillInfoView::SetUnlockCost(int cost, bool met) { MasterySetText(unlockCostText.get(), MasteryColored(met, std::to_string(cost))); }
void WeaponSkillInfoView::SetRequirePointText(int points, bool met) {
    MasterySetText(requirePointText.get(), MasteryColored(met, std::to_string(points)));
}

void WeaponSkillInfoView::SetRequireLevelText(const std::string& requireLvl, int level, bool met) {
    // Only the level is coloured; the translated label before it keeps the text's own colour.
    MasterySetText(requireLevelText.get(), requireLvl + ": <color=" + (met ? kMasteryMetColor : kMasteryUnmetColor) + ">" +
                                               std::to_string(level) + "</color>");
}

void WeaponSkillInfoView::SetActiveLevelUpButton(bool on) { MasteryShowWidget(levelUpButton, on); }
void WeaponSkillInfoView::SetActiveLearnButton(bool on) { MasteryShowWidget(learnButton, on); }
void WeaponSkillInfoView::SetActiveUnlockCostGroup(bool on) { MasteryShow(unlockCostGroup, on); }
void WeaponSkillInfoView::SetActiveUpgradeCostGroup(bool on) { MasteryShow(upgradeCostGroup, on); }
void WeaponSkillInfoView::SetActiveRequirePointGroup(bool on) { MasteryShow(requirePointGroup, on); }
void WeaponSkillInfoView::SetActiveRequireLevelText(bool on) { MasteryShowWidget(requireLevelText, on); }
void WeaponSkillInfoView::SetActiveMaxLevelText(bool on) { MasteryShow(maxLevelText, on); }
void WeaponSkillInfoView::SetActiveCurrentLevelText(bool on) { MasteryShowWidget(currentLevelText, on); }

void WeaponSkillInfoView::SetInteractableLevelUpButton(bool on) {
    if (levelUpButton) levelUpButton->SetInteractable(on);
}
void WeaponSkillInfoView::SetInteractableLearnButton(bool on) {
    if (learnButton) learnButton->SetInteractable(on);
}
Host::ListenerToken WeaponSkillInfoView::SetLevelUpButtonCallback(std::function<void()> callback) {
    return MasteryAddClick(levelUpButton, std::move(callback));
}
Host::ListenerToken WeaponSkillInfoView::SetLearnButtonCallback(std::function<void()> callback) {
    return MasteryAddClick(learnButton, std::move(callback));
}

void WeaponSkillInfoView::DeclareFields(Host::TypeBuilder<WeaponSkillInfoView>& builder) {
    builder.Field("skillName", &WeaponSkillInfoView::skillName)
        .Field("currentLevelText", &WeaponSkillInfoView::currentLevelText)
        .Field("description", &WeaponSkillInfoView::description)
        .Field("nextLevelText", &WeaponSkillInfoView::nextLevelText)
        .Field("requireLevelText", &WeaponSkillInfoView::requireLevelText)
        .Field("unlockCostText", &WeaponSkillInfoView::unlockCostText)
        .Field("upgradeCostText", &WeaponSkillInfoView::upgradeCostText)
        .Field("currencyUnit", &WeaponSkillInfoView::currencyUnit)
        .Field("requirePointText", &WeaponSkillInfoView::requirePointText)
        .Field("nextLevelLabel", &WeaponSkillInfoView::nextLevelLabel)
        .Field("maxLevelText", &WeaponSkillInfoView::maxLevelText)
        .Field("unlockCostGroup", &WeaponSkillInfoView::unlockCostGroup)
        .Field("upgradeCostGroup", &WeaponSkillInfoView::upgradeCostGroup)
        .Field("requirePointGroup", &WeaponSkillInfoView::requirePointGroup)
        .Field("levelUpButton", &WeaponSkillInfoView::levelUpButton)
        .Field("learnButton", &WeaponSkillInfoView::learnButton);
}

// ---- view ----

void WeaponMasteryView::Initialize() {
    BaseView::Initialize();
    Menus::AddLayoutTabs(tabBar.get(), tabSelectedButtons, tabUnselectedButtons);
    if (tabBar) KeepListener(tabBar->onTabSelected.AddListener([this](int index) { OnSelectTab(index); }));
}

void WeaponMasteryView::OnSelectTab(int index) {
    // Written before the event goes out, so a listener that reads CurrentTabIndex sees the new
    // page.
    CurrentTabIndex = index;
    SelectTabEvent.Invoke(index);
}

void WeaponMasteryView::SelectTab(int index) {
    // The bar tells its listeners only of a change; without a bar the selection is made here.
    if (tabBar && tabBar->tabCount() > index) return tabBar->Select(index);
    // Also reached when the bar has too few tabs: with 2 tabs, index 1 goes to the bar and index 2
    // comes here.
    OnSelectTab(index);
}

void WeaponMasteryView::SetActiveTabNewIcon(int index, bool on) {
    // An index outside the list is ignored, so a screen with fewer icons than tabs needs no
    // special case.
    if (index >= 0 && index < static_cast<int>(tabNewIcons.size())) MasteryShow(tabNewIcons[static_cast<std::size_t>(index)], on);
}

void WeaponMasteryView::SetTabName(int index, const std::string& text) {
    if (index >= 0 && index < static_cast<int>(tabNames.size())) MasterySetText(tabNames[static_cast<std::size_t>(index)].get(), text);
}

void WeaponMasteryView::SetWeaponInfo(const std::string& text) { MasterySetText(weaponInfoText.get(), text); }
void WeaponMasteryView::SetActiveMasteryLockPanel(bool on) { MasteryShow(lockPanel, on); }
void WeaponMasteryView::SetUnlockMasteryPriceText(int cost) { MasterySetText(unlockPriceText.get(), std::to_string(cost)); }

void WeaponMasteryView::SetLevelText(const std::string& level, int value) {
    MasterySetText(levelText.get(), Tallowpine::Util::Format("{0}: {1}", level, value));
}

void WeaponMasteryView::SetLevelProgressBar(float fraction) {
    if (levelProgressBar) levelProgressBar->SetFillAmount(fraction);
}

void WeaponMasteryView::SetRemainingPointText(const std::string& point, int points) {
    if (!remainingPointText) return;
    remainingPointText->SetText(Tallowpine::Util::Format("{0}: {1}", point, points));
    // Red at 0 or less, green from 1 up.
    remainingPointText->color = points < 1 ? Data::ColorValue::Red : Data::ColorValue::Green;
}

void WeaponMasteryView::SetActiveBuyPointButton(bool on) { MasteryShowWidget(buyPointButton, on); }

// Rounded up, so a bonus of 12.1 reads "+13"; the damage and armor bonuses do the same.
void WeaponMasteryView::SetHpBonus(float value) { MasterySetText(hpBonusText.get(), "+" + std::to_string(static_cast<long long>(std::ceil(value)))); }
void WeaponMasteryView::SetDamageBonus(float value) {
    MasterySetText(damageBonusText.get(), "+" + std::to_string(static_cast<long long>(std::ceil(value))));
}
void WeaponMasteryView::SetArmorBonus(float value) {
    MasterySetText(armorBonusText.get(), "+" + std::to_string(static_cast<long long>(std::ceil(value))));
}

void WeaponMasteryView::PlayLearnSkillSound() const {
    if (!learnSound.empty()) Host::Audio::Current().Play(learnSound, 1.f);
}

WeaponSkillInfoView* WeaponMasteryView::GetSkillInfoView(MasterySkillSet set) const {
    // Only Passive has an answer of its own; any other set gets the active panel. The result is
    // null when that handle is unset, so a caller has to test it.
    return set == MasterySkillSet::Passive ? passivePanel.get() : activePanel.get();
}

Host::ListenerToken WeaponMasteryView::SetSwapSkillCallback(std::function<void()> callback) {
    return MasteryAddClick(swapSkillButton, std::move(callback));
}
void WeaponMasteryView::SetResetCallback(std::function<void()> callback) {
    // Both reset buttons run the same action. The first gets a copy and the second the moved
    // original; moving in the first call would leave the second with nothing to run.
    KeepListener(MasteryAddClick(resetButton, callback));
    KeepListener(MasteryAddClick(passiveResetButton, std::move(callback)));
}
Host::ListenerToken WeaponMasteryView::SetUnlockCallback(std::function<void()> callback) {
    return MasteryAddClick(unlockButton, std::move(callback));
}
Host::ListenerToken WeaponMasteryView::SetBuyPointCallback(std::function<void()> callback) {
    return MasteryAddClick(buyPointButton, std::move(callback));
}

void WeaponMasteryView::DeclareFields(Host::TypeBuilder<WeaponMasteryView>& builder) {
    builder.Field("learnSound", &WeaponMasteryView::learnSound)
        .Field("lockPanel", &WeaponMasteryView::lockPanel)
        .Field("entryTemplate", &WeaponMasteryView::entryTemplate)
        .Field("learnEffect", &WeaponMasteryView::learnEffect)
        .Field("buyPointButton", &WeaponMasteryView::buyPointButton)
        .Field("swapSkillButton", &WeaponMasteryView::swapSkillButton)
        .Field("resetButton", &WeaponMasteryView::resetButton)
        .Field("passiveResetButton", &WeaponMasteryView::passiveResetButton)
        .Field("unlockButton", &WeaponMasteryView::unlockButton)
        .Field("listRoot", &WeaponMasteryView::listRoot)
        .Field("unlockPriceText", &WeaponMasteryView::unlockPriceText)
        .Field("weaponInfoText", &WeaponMasteryView::weaponInfoText)
        .Field("levelText", &WeaponMasteryView::levelText)
        .Field("hpBonusText", &WeaponMasteryView::hpBonusText)
        .Field("damageBonusText", &WeaponMasteryView::damageBonusText)
        .Field("armorBonusText", &WeaponMasteryView::armorBonusText)
        .Field("levelProgressBar", &WeaponMasteryView::levelProgressBar)
        .Field("remainingPointText", &WeaponMasteryView::remainingPointText)
        .Field("tabBar", &WeaponMasteryView::tabBar)
        .Field("masteryListGroup", &WeaponMasteryView::masteryListGroup)
        .Field("experienceGroup", &WeaponMasteryView::experienceGroup)
        .Field("tabHeaderGroup", &WeaponMasteryView::tabHeaderGroup)
        .Field("skillGroup", &WeaponMasteryView::skillGroup)
        .Field("swapSkillGroup", &WeaponMasteryView::swapSkillGroup)
        .Field("activePanel", &WeaponMasteryView::activePanel)
        .Field("passivePanel", &WeaponMasteryView::passivePanel)
        .Field("chargeEntry", &WeaponMasteryView::chargeEntry);
    // Lists of handles go through HandleListField. The order inside each list matters, since
    // buttons are matched to skills, and icons and names to tabs, by index.
    HandleListField(builder, "activeButtons", &WeaponMasteryView::activeButtons);
    HandleListField(builder, "passiveButtons", &WeaponMasteryView::passiveButtons);
    HandleListField(builder, "tabNewIcons", &WeaponMasteryView::tabNewIcons);
    HandleListField(builder, "tabNames", &WeaponMasteryView::tabNames);
    HandleListField(builder, "tabSelectedButtons", &WeaponMasteryView::tabSelectedButtons);
    HandleListField(builder, "tabUnselectedButtons", &WeaponMasteryView::tabUnselectedButtons);
}

// ---- presenter ----

WeaponMasteryPresenter::WeaponMasteryPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                               PlayerData& playerData, std::shared_ptr<Progression::SwapSkillPresenter> swapSkillPresenter,
                                               std::shared_ptr<ChargeMasteryPresenter> chargePresenter,
                                               Progression::WeaponMasteryDatabase& database)
    : BaseViewPresenter(scenePresenter, transform),
      _playerData(playerData),
      _swapSkillPresenter(std::move(swapSkillPresenter)),
      _chargePresenter(std::move(chargePresenter)),
      _database(database) {
    // The swap screen asks back through these two callbacks. Both look things up at the moment of
    // the call, so the current mastery may change, and AutoHideNotice may be set, after this
    // constructor has run.
    if (_swapSkillPresenter) {
        _swapSkillPresenter->AllowBackTransition();
        _swapSkillPresenter->MasterySource = [this] { return CurrentMastery(); };
        _swapSkillPresenter->AutoHideNotice = [this](const std::string& text) {
            if (AutoHideNotice) AutoHideNotice(text);
        };
    }
}

void WeaponMasteryPresenter::AddViews() {
    // The screen itself: shown with the presenter, and left by going back a screen, not by closing it.
    _view = AddView<WeaponMasteryView>(true);
    // Without a view nothing is wired and the entry list stays empty, so OnShow finds no entry to
    // pick.
    if (!_view) return;
    KeepListener(_view->SetSwapSkillCallback([this] { OnOpenSwapSkillPanel(); }));
    _view->SetResetCallback([this] { OnResetSkillPoints(); });
    _subscriptions.push_back(_view->SelectTabEvent.Subscribe([this](int index) { OnSelectTab(index); }));
    KeepListener(_view->SetUnlockCallback([this] { OnUnlockMastery(); }));
    for (ItemType type : Data::EnumCollection::WeaponTypes()) {
        WeaponMasteryRuntime* mastery = _database.GetMastery(type);
        if (!mastery || !_view->entryTemplate) continue;  // every weapon type is expected to have one
        // Entries are spawned in the order of WeaponTypes, which becomes the order of _entries and
        // so decides which one front() gives later.
        auto spawned = Tallowpine::Pooling::PoolFactory::Spawn(*_view->entryTemplate, _view->listRoot.get());
        auto* entry = spawned ? spawned->GetComponent<WeaponMasteryListItem>() : nullptr;
        if (!entry) continue;
        entry->SetLockLevelText(mastery->UnlockLevel);
        entry->SetData(*mastery);
        _subscriptions.push_back(entry->OnClick.Subscribe([this](WeaponMasteryListItem& e) { OnClickMasteryItem(e); }));
        _entries.push_back(entry);
    }
    // The charge entry is part of the view and joins the list last. So front() is a weapon
    // whenever at least one was spawned, which SelectFirstWeaponTab relies on.
    if (WeaponMasteryListItem* charge = _view->chargeEntry.get()) {
        if (_view->listRoot) charge->transform().SetParent(_view->listRoot.get(), false);
        _subscriptions.push_back(charge->OnClick.Subscribe([this](WeaponMasteryListItem& e) { OnClickChargeTab(e); }));
        _entries.push_back(charge);
    }
    for (const auto& button : _view->activeButtons)
        if (button) _subscriptions.push_back(button->OnClickEvent.Subscribe([this](WeaponMasterySkillButton& b) { OnClickActiveSkill(b); }));
    for (const auto& button : _view->passiveButtons)
        if (button) _subscriptions.push_back(button->OnClickEvent.Subscribe([this](WeaponMasterySkillButton& b) { OnClickPassiveSkill(b); }));
    // Both panels run the same two handlers. These act on _selected, so the skill picked last
    // decides what is bought, not the panel whose button was pressed.
    for (const auto& panel : {_view->activePanel, _view->passivePanel}) {
        if (!panel) continue;
        KeepListener(panel->SetLevelUpButtonCallback([this] { OnLevelUpSkill(); }));
        KeepListener(panel->SetLearnButtonCallback([this] { OnLearnSkill(); }));
    }
    KeepListener(_view->SetBuyPointCallback([this] { OnClickBuyPoint(); }));
    // A first choice for each page, so that switching tabs before any click has a button to show.
    if (!_view->activeButtons.empty()) _selectedActive = _view->activeButtons.front().get();
    if (!_view->passiveButtons.empty()) _selectedPassive = _view->passiveButtons.front().get();
}

void WeaponMasteryPresenter::AddChildren() {
    // Neither is opened here: OnOpenSwapSkillPanel and OnClickChargeTab call Show on them when the
    // player asks.
    if (_swapSkillPresenter) AddChild(_swapSkillPresenter, false);
    if (_chargePresenter) AddChild(_chargePresenter, false);
}

void WeaponMasteryPresenter::ShowMenuFrame() {
    // Under any other scene presenter the cast gives null, and the top bar, player graphic and
    // background are left alone.
    auto* menu = dynamic_cast<Menus::MenuScenePresenter*>(ScenePresenter());
    if (!menu) return;
    if (auto topBar = menu->GetViewPresenter<Menus::TopBarPresenter>()) topBar->SetActiveBackControl(true, true, false);
    menu->SetActivePlayerGraphic(false);
    menu->SetActiveHomeBackground(true);
}

void WeaponMasteryPresenter::OnShow() {
    ShowMenuFrame();
    // The mastery in use is opened first. When it has no entry the first in the list stands in,
    // and with an empty list nothing is picked.
    WeaponMasteryListItem* entry = GetMasteryListItem(_playerData.CurrentMasteryType());
    if (!entry && !_entries.empty()) entry = _entries.front();
    if (entry) OnClickMasteryItem(*entry);
    // The hero is read anew at every show, so the list follows a change of hero. An entry without
    // a MasteryType, such as the charge one, is visible for every hero.
    const Data::CharacterType hero = Data::Constant::CurrentCharacter;
    for (WeaponMasteryListItem* e : _entries)
        e->gameObject().SetActive(!e->MasteryType || MasteryEntryVisible(*e->MasteryType, hero));
    if (_view) RefreshNewTabIcon(*_view);
}

void WeaponMasteryPresenter::OnHide() {
    // Learning, levelling, resetting and buying make no save call of their own here; this one, on
    // leaving the screen, covers them when SaveGame is set.
    if (SaveGame) SaveGame();
}

void WeaponMasteryPresenter::SetWeaponInfoText(const WeaponMasteryRuntime& mastery) {
    // The key is built from the enum value's text, so a weapon type added later needs a localized
    // text under "WeaponInfo_" followed by that.
    if (_view) _view->SetWeaponInfo(GetLocalizedString("WeaponInfo_" + Tallowpine::Util::EnumToString(mastery.MasteryType)));
}

void WeaponMasteryPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage) {
    if (!_view) return;
    if (auto* menu = dynamic_cast<Menus::MenuScenePresenter*>(ScenePresenter()))
        if (auto topBar = menu->GetViewPresenter<Menus::TopBarPresenter>()) topBar->SetViewName(GetLocalizedString("WeaponMastery"));
    _view->SetTabName(0, GetLocalizedString("ActiveSkill"));
    _view->SetTabName(1, GetLocalizedString("PassiveSkill"));
    if (WeaponMasteryRuntime* mastery = CurrentMastery()) SetWeaponInfoText(*mastery);
    // Picking the entry again rewrites the level, point and skill texts in the new language. It
    // also takes the player back to the entry of the current mastery and to the first skill of the
    // open page.
    WeaponMasteryListItem* entry = GetMasteryListItem(_playerData.CurrentMasteryType());
    if (!entry && !_entries.empty()) entry = _entries.front();
    if (entry) OnClickMasteryItem(*entry);
    // The charge entry has no mastery to take a name from, so the loop below passes it by and it
    // is named here.
    if (_view->chargeEntry) _view->chargeEntry->SetName(GetLocalizedString("ChargeMastery"));
    for (WeaponMasteryListItem* e : _entries)
        if (WeaponMasteryRuntime* mastery = MasteryOf(e)) e->SetData(*mastery);
}

WeaponMasteryRuntime* WeaponMasteryPresenter::MasteryOf(const WeaponMasteryListItem* entry) const {
    return entry && entry->MasteryType ? _database.GetMastery(*entry->MasteryType) : nullptr;
}

WeaponMasteryListItem* WeaponMasteryPresenter::GetMasteryListItem(ItemType type) const {
    // An empty MasteryType equals no type, so the charge entry can't be found this way.
    for (WeaponMasteryListItem* e : _entries)
        if (e->MasteryType == type) return e;
    return nullptr;
}

bool WeaponMasteryPresenter::AskBuyMore(CurrencyType currency, float amount) {
    // Only tests the wallet: nothing is taken or set aside, so a caller that gets true still has
    // to subtract the amount. On false the notice, if one is set, has already gone out and the
    // caller just stops.
    if (_playerData.CurrencyBag.HasEnough(currency, amount)) return true;
    if (NotEnoughNotice) NotEnoughNotice(currency, amount);
    return false;
}

// Runs at each pick of a weapon entry, before the remaining points are shown or compared, so that
// both work with the figure this step leaves.
void WeaponMasteryPresenter::ForceCaculateMasteryPoint(WeaponMasteryRuntime& mastery) {
    Progression::WeaponMasteryDatabase::CheckAndCompensateSkillPointsFromOldVersion(mastery, _playerData.PlayerLevel());
}

void WeaponMasteryPresenter::MakeCurrent(WeaponMasteryListItem& entry) {
    // The old entry is greyed before the new one is lit. When both are the same entry, as after a
    // purchase of points, the reverse order would leave it grey and unmarked.
    if (_current) {
        _current->SetColorIcon(Data::ColorValue::Gray);
        _current->SetActiveSelectOverlay(false);
    }
    entry.SetColorIcon(Data::ColorValue::White);
    entry.SetActiveSelectOverlay(true);
    _current = &entry;
}

void WeaponMasteryPresenter::OnClickMasteryItem(WeaponMasteryListItem& entry) {
    if (_chargePresenter && _chargePresenter->IsShowing()) _chargePresenter->Hide();
    MakeCurrent(entry);
    WeaponMasteryRuntime* mastery = MasteryOf(&entry);
    // An entry without a mastery is still marked as current, but the pages keep their earlier
    // contents.
    if (!mastery || !_view) return;
    ForceCaculateMasteryPoint(*mastery);
    _view->SetActiveMasteryLockPanel(!mastery->Unlocked);
    _view->SetUnlockMasteryPriceText(mastery->UnlockCost);
    UpdateMasteryInfo(*mastery);
    // Must come before the tab icons and the skill pick: it sets the buttons' notification icons
    // and binds the skills of this mastery, which SelectSkill then reads.
    UpdatePagesInfo(*mastery);
    RefreshNewTabIcon(*_view);
    // The open page starts again at its first skill. The other page keeps its remembered button,
    // which by now carries a skill of the new mastery, until its tab is opened.
    const bool passive = _view->CurrentTabIndex != 0;
    const auto& page = passive ? _view->passiveButtons : _view->activeButtons;
    if (page.empty() || !page[0]) return;
    if (passive)
        OnClickPassiveSkill(*page[0]);
    else
        OnClickActiveSkill(*page[0]);
}

// The view is used without a test here, as in UpdatePagesInfo and RefreshAfterChange; the click
// handlers that lead to them check it first, and a new caller has to do the same.
void WeaponMasteryPresenter::UpdateMasteryInfo(WeaponMasteryRuntime& mastery) {
    SetWeaponInfoText(mastery);
    _view->SetLevelText(GetLocalizedString("Level"), _playerData.PlayerLevel());
    _view->SetLevelProgressBar(_playerData.ExpProgress());
    _view->SetRemainingPointText(GetLocalizedString("Point"), mastery.RemainingPoint);
    // Hidden once the limit is used up: with a limit of 10 and 10 points bought the difference is
    // 0.
    _view->SetActiveBuyPointButton(mastery.MaxBuyPoint() - mastery.PurchasedSkillPoint > 0);
}

void WeaponMasteryPresenter::OnClickChargeTab(WeaponMasteryListItem& entry) {
    if (_chargePresenter) _chargePresenter->Show();
    MakeCurrent(entry);
    // This entry has no mastery to unlock, so a lock panel left on by a locked weapon has to go.
    if (_view) _view->SetActiveMasteryLockPanel(false);
}

void WeaponMasteryPresenter::OnSelectTab(int index) {
    if (index == 0) {
        // Each page remembers its own button. Selecting it again also makes it _selected, so
        // learning and levelling act on the page that is now visible.
        if (_selectedActive) OnClickActiveSkill(*_selectedActive);
    } else if (_selectedPassive) {
        OnClickPassiveSkill(*_selectedPassive);
    }
}

void WeaponMasteryPresenter::SelectActiveSkillTab() {
    // Goes through the view, so the tab bar changes along with the page.
    if (_view) _view->SelectTab(0);
}

void WeaponMasteryPresenter::SelectFirstWeaponTab() {
    if (!_entries.empty()) OnClickMasteryItem(*_entries.front());
}

void WeaponMasteryPresenter::OnOpenSwapSkillPanel() {
    if (_swapSkillPresenter) _swapSkillPresenter->Show();
}

void WeaponMasteryPresenter::UpdatePagesInfo(WeaponMasteryRuntime& mastery) {
    // The result of GetSkillSet is dereferenced at once, so a mastery must have both sets, even if
    // one is empty.
    UpdatePageSkillCollection(_view->activeButtons, *mastery.GetSkillSet(MasterySkillSet::Active), mastery);
    UpdatePageSkillCollection(_view->passiveButtons, *mastery.GetSkillSet(MasterySkillSet::Passive), mastery);
}

void WeaponMasteryPresenter::UpdatePageSkillCollection(const std::vector<Host::Handle<WeaponMasterySkillButton>>& buttons,
                                                       const std::vector<WeaponSkillPtr>& skills, const WeaponMasteryRuntime& mastery) {
    const int playerLevel = _playerData.PlayerLevel();
    const Items::CurrencyBag& wallet = _playerData.CurrencyBag;
    // Buttons and skills are paired by index up to the end of the shorter list, so the order of
    // the buttons in the view decides which skill each one shows.
    for (std::size_t i = 0; i < buttons.size() && i < skills.size(); ++i) {
        WeaponMasterySkillButton* button = buttons[i].get();
        auto& skill = *skills[i];
        if (!button) continue;
        const bool shortOfPoints = mastery.RemainingPoint < skill.RequirePoint;
        // The icon means that the player can act right now. A learnt skill needs the points and
        // the currency for its next level and must not be at its maximum; one not yet learnt needs
        // the points, the player level and the gems to unlock it. With 1 point left and a skill
        // that takes 2, the icon stays off whatever the wallet holds.
        const bool noti = skill.Learnt ? !shortOfPoints && wallet.HasEnough(skill.UpgradeCurrency, skill.NextUpgradeCost()) && !skill.ReachMaxLevel()
                                       : !shortOfPoints && playerLevel >= skill.RequiredMasteryLevel &&
                                             wallet.HasEnough(CurrencyType::Gem, static_cast<float>(skill.UnlockCost));
        button->SetActiveNotiIcon(noti);
        button->SetData(skill.Icon, skill.LocalizedName(), skill.CurrentLevel);
        button->SetLock(!skill.Learnt);
        // SelectSkill and SelectedSkill read the skill from here, so a change of mastery has to
        // pass through this loop before a button is used.
        button->WeaponSkillData = &skill;
    }
}

void WeaponMasteryPresenter::RefreshNewTabIcon(WeaponMasteryView& view) {
    // Stops at the first button with a notification and passes over unset handles. It is run after
    // UpdatePagesInfo has set the icons; run earlier, the tabs would show the former state.
    auto anyNew = [](const std::vector<Host::Handle<WeaponMasterySkillButton>>& buttons) {
        for (const auto& button : buttons)
            if (button && button->HasNotification()) return true;
        return false;
    };
    view.SetActiveTabNewIcon(0, anyNew(view.activeButtons));
    view.SetActiveTabNewIcon(1, anyNew(view.passiveButtons));
}

// The reference is to _selectedActive or _selectedPassive, so each page keeps its own marked
// button while _selected holds the latest pick of either page.
void WeaponMasteryPresenter::SelectSkill(WeaponMasterySkillButton& button, WeaponMasterySkillButton*& pageSelected, WeaponSkillInfoView* panel) {
    // Off before on, so that picking the same button twice leaves it marked.
    if (pageSelected) pageSelected->SetActiveSelectOverlay(false);
    button.SetActiveSelectOverlay(true);
    pageSelected = &button;
    _selected = &button;
    _currentPanel = panel;
    // A button without a skill is marked all the same, but the panel keeps its earlier text.
    if (panel && button.WeaponSkillData) UpdateSkillInfo(*button.WeaponSkillData, *panel);
}

void WeaponMasteryPresenter::OnClickActiveSkill(WeaponMasterySkillButton& button) {
    SelectSkill(button, _selectedActive, _view ? _view->activePanel.get() : nullptr);
}

void WeaponMasteryPresenter::OnClickPassiveSkill(WeaponMasterySkillButton& button) {
    SelectSkill(button, _selectedPassive, _view ? _view->passivePanel.get() : nullptr);
}

void WeaponMasteryPresenter::UpdateSkillInfo(Progression::WeaponSkillRuntime& skill, WeaponSkillInfoView& panel) {
    WeaponMasteryRuntime* mastery = CurrentMastery();
    // Without a current mastery the points count as 0, so a skill that needs 1 or more shows its
    // requirement as unmet.
    const int remaining = mastery ? mastery->RemainingPoint : 0;
    const bool points = remaining >= skill.RequirePoint;
    const int playerLevel = _playerData.PlayerLevel();
    panel.CleanUpSkillInfo();
    panel.SetSkillName(skill.LocalizedName());
    panel.SetCurrentLevelText(skill.CurrentLevel);
    panel.SetRequirePointText(skill.RequirePoint, points);
    if (skill.Learnt) {
        panel.SetDescription(skill.Description());
        panel.SetActiveLearnButton(false);
        panel.SetActiveUnlockCostGroup(false);
        panel.SetActiveRequireLevelText(false);
        panel.SetActiveCurrentLevelText(true);
        panel.SetActiveRequirePointGroup(true);
        // At the maximum there is nothing left to buy: the point group switched on just above goes
        // off again, and the maximum text takes the place of the cost and the next value.
        if (skill.ReachMaxLevel()) {
            panel.SetActiveLevelUpButton(false);
            panel.SetActiveNextLevelText(false);
            panel.SetActiveUpgradeCostGroup(false);
            panel.SetActiveRequirePointGroup(false);
            panel.SetActiveMaxLevelText(true);
            return;
        }
        panel.SetActiveUpgradeCostGroup(true);
        panel.SetActiveLevelUpButton(true);
        panel.SetActiveNextLevelText(true);
        panel.SetActiveMaxLevelText(false);
        // Missing points disable the button. Missing currency only changes the colour of the cost,
        // and the click then ends in the notice of AskBuyMore.
        panel.SetInteractableLevelUpButton(points);
        const float cost = std::ceil(skill.NextUpgradeCost());
        panel.SetUpgradeCost(cost, skill.UpgradeCurrency, _playerData.CurrencyBag.HasEnough(skill.UpgradeCurrency, cost));
        panel.SetNextLevelStatText(skill.GetUpgradeValue(skill.NextLevel()));
        return;
    }
    const bool levelMet = playerLevel >= skill.RequiredMasteryLevel;
    // For a skill not yet learnt the text describes level 1, which learning would give, and the
    // next value further down is that of level 2.
    panel.SetDescription(skill.GetDescriptionByLevel(1));
    panel.SetActiveCurrentLevelText(false);
    panel.SetActiveMaxLevelText(false);
    panel.SetActiveLevelUpButton(false);
    panel.SetActiveRequirePointGroup(true);
    panel.SetActiveUnlockCostGroup(true);
    panel.SetUnlockCost(skill.UnlockCost, _playerData.CurrencyBag.HasEnough(CurrencyType::Gem, static_cast<float>(skill.UnlockCost)));
    panel.SetActiveUpgradeCostGroup(false);
    panel.SetActiveRequireLevelText(true);
    panel.SetRequireLevelText(GetLocalizedString("RequireLvl"), skill.RequiredMasteryLevel, levelMet);
    panel.SetActiveLearnButton(true);
    // With level 10 required and the player at 8, the button is visible but can't be clicked, and
    // too few points have the same effect. Too few gems only colour the unlock cost.
    panel.SetInteractableLearnButton(levelMet && points);
    panel.SetNextLevelStatText(skill.GetUpgradeValue(2));
}

WeaponSkillPtr WeaponMasteryPresenter::SelectedSkill() const {
    WeaponMasteryRuntime* mastery = CurrentMastery();
    if (!mastery || !_selected || !_selected->WeaponSkillData) return nullptr;
    // The button's skill is looked up by address in the current mastery, which yields the
    // WeaponSkillPtr that equipping needs. A button still bound to a skill of another mastery
    // matches nothing and gives null, so the handlers stop before they take a payment.
    for (const auto& skill : mastery->Skills)
        if (skill.get() == _selected->WeaponSkillData.get()) return skill;
    return nullptr;
}

void WeaponMasteryPresenter::PlayLearnFeedback() {
    if (!_view) return;
    _view->PlayLearnSkillSound();
    // Spawned under the selected button's transform, so the effect belongs to the skill that was
    // bought.
    if (_view->learnEffect && _selected) Tallowpine::Pooling::PoolFactory::Spawn(*_view->learnEffect, &_selected->transform());
}

void WeaponMasteryPresenter::RefreshAfterChange(WeaponMasteryRuntime& mastery, Progression::WeaponSkillRuntime& skill) {
    UpdateMasteryInfo(mastery);
    UpdatePagesInfo(mastery);
    // The panel is chosen by the skill's own set and not by the open tab.
    if (WeaponSkillInfoView* panel = _view->GetSkillInfoView(skill.SkillSet)) UpdateSkillInfo(skill, *panel);
    RefreshNewTabIcon(*_view);
}

void WeaponMasteryPresenter::OnLearnSkill() {
    WeaponMasteryRuntime* mastery = CurrentMastery();
    WeaponSkillPtr skill = SelectedSkill();
    if (!mastery || !skill || !_view) return;
    // Points are tested first, then gems, and nothing has been taken at either exit. Too few
    // points open the point purchase, which does not resume the learning by itself.
    if (!mastery->EnoughPoint(skill->RequirePoint)) return OnClickBuyPoint();
    if (!AskBuyMore(CurrencyType::Gem, static_cast<float>(skill->UnlockCost))) return;
    // There is no exit between this line and Learn, so the gems, the points and the skill change
    // together.
    _playerData.CurrencyBag.SubstractAmount(CurrencyType::Gem, static_cast<float>(skill->UnlockCost), kMasteryLocation, "UnlockSkill");
    mastery->ConsumePoint(skill->RequirePoint);
    skill->Learn();
    PlayLearnFeedback();
    RefreshAfterChange(*mastery, *skill);
    // A skill that can be equipped goes into the first empty slot in the order of
    // EquippedSlotTypes. With every slot taken it is learnt but not equipped.
    if (!skill->Equipable) return;
    for (SkillSlotType slot : mastery->EquippedSlotTypes())
        if (!mastery->HasEquippedSkill(slot)) {
            mastery->EquipSkill(slot, skill);
            return;
        }
}

void WeaponMasteryPresenter::OnLevelUpSkill() {
    WeaponMasteryRuntime* mastery = CurrentMastery();
    WeaponSkillPtr skill = SelectedSkill();
    if (!mastery || !skill || !_view) return;
    if (!mastery->EnoughPoint(skill->RequirePoint)) return OnClickBuyPoint();
    const float price = skill->NextUpgradeCost();
    if (!AskBuyMore(skill->UpgradeCurrency, price)) return;
    _playerData.CurrencyBag.SubstractAmount(skill->UpgradeCurrency, price, kMasteryLocation, "LevelUp");
    // Each level takes RequirePoint once more, which is why a reset counts RequirePoint times the
    // level.
    mastery->ConsumePoint(skill->RequirePoint);
    skill->LevelUp();
    _view->PlayLearnSkillSound();
    // Sent after LevelUp, so a listener that reads the skill finds it already raised.
    Tallowpine::EventSystem::Messenger::Broadcast<Progression::WeaponSkillRuntime*>("levelupSkill", skill.get());
    if (_view->learnEffect && _selected) Tallowpine::Pooling::PoolFactory::Spawn(*_view->learnEffect, &_selected->transform());
    RefreshAfterChange(*mastery, *skill);
}

std::string WeaponMasteryPresenter::BuyPointContent(const std::string& pattern, float points, float price, int purchased, int maxBuy) {
    // The order is a contract with the localized text: {0} is the points, {1} the price, {2} the
    // number already bought and {3} the limit.
    const Tallowpine::Util::FormatArg args[] = {points, price, purchased, maxBuy};
    return MasteryFormat(pattern, args);
}

void WeaponMasteryPresenter::OnClickBuyPoint() {
    WeaponMasteryRuntime* mastery = CurrentMastery();
    if (!mastery) return;
    if (!mastery->CanBuyPoint()) {
        // Nothing left to buy: a slider from 1 to 0 would offer nothing.
        if (AutoHideNotice) AutoHideNotice(Tallowpine::Util::Format(GetLocalizedString("Noti_NotEnough"), GetLocalizedString("Point")));
        return;
    }
    const float unit = static_cast<float>(WeaponMasteryRuntime::PointPrice());
    // Filled in before the slider callback is tested, so the opening text for one point is there
    // even when no slider is set.
    SliderContent = BuyPointContent("Noti_BuySkillPoint", 1, unit, mastery->PurchasedSkillPoint, mastery->MaxBuyPoint());
    if (!OpenPriceSlider) return;
    auto changed = [this, mastery, unit](float value) {
        // The slider's value is cut to whole points: 3.7 asks for 3, and at a unit price of 5 the
        // text would show 15.
        const int n = static_cast<int>(value);
        SliderContent = BuyPointContent("Noti_BuySkillPoint", static_cast<float>(n), std::ceil(unit * static_cast<float>(n)),
                                        mastery->PurchasedSkillPoint, mastery->MaxBuyPoint());
        return SliderContent;
    };
    auto yes = [this, mastery, unit](float value) {
        // Charged for the whole points given, not for the slider's raw value.
        const int n = static_cast<int>(value);
        const float price = std::ceil(unit * static_cast<float>(n));
        // The wallet is tested at the confirmation, because the number of points is not known
        // until then.
        if (!AskBuyMore(CurrencyType::Gem, price)) return;
        _playerData.CurrencyBag.SubstractAmount(CurrencyType::Gem, price, kMasteryLocation, "SkillPoint");
        // The points are given and also counted as purchased; the second count is what the buy
        // button and the dialog's text go by.
        mastery->GainSkillPoint(n);
        mastery->IncreasePurchaseSkillPoint(n);
        // Redraws the points and the buy button, and returns to the first skill of the open page.
        if (_current) OnClickMasteryItem(*_current);
    };
    OpenPriceSlider(1.f, static_cast<float>(mastery->RemainingPurchasePoint()), unit, SliderContent, changed, yes);
}

void WeaponMasteryPresenter::OnResetSkillPoints() {
    WeaponMasteryRuntime* mastery = CurrentMastery();
    WeaponSkillPtr skill = SelectedSkill();
    // Only a learnt skill of the current mastery can be reset; otherwise no question is asked.
    if (!mastery || !skill || !skill->Learnt) return;
    float gold = 0, gems = 0;
    // Starts at 2, since level 1 came from learning and not from an upgrade. A skill at level 3
    // whose upgrades cost 100 and 200 gold sums to 300, of which half, 150, is refunded.
    for (int level = 2; level <= skill->CurrentLevel; ++level)
        (skill->UpgradeCurrency == CurrencyType::Gem ? gems : gold) += skill->GetUpgradeCost(level);
    gold *= 0.5f;
    // The unlock is paid in gems whatever currency the upgrades use, so an unlock cost of 20 adds
    // 10 gems even to a refund in gold.
    gems = (gems + static_cast<float>(skill->UnlockCost)) * 0.5f;
    std::string refund;
    // Only amounts above 0 are named, so a skill at level 1 that cost nothing to unlock leaves the
    // refund text empty.
    if (gold > 0) refund += " +" + MasteryCurrencyText(gold, CurrencyType::Gold);
    if (gems > 0) refund += " +" + MasteryCurrencyText(gems, CurrencyType::Gem) + " ";
    ResetRefundText = refund;
    const Tallowpine::Util::FormatArg args[] = {skill->LocalizedName(), refund};
    const std::string content = MasteryFormat("Noti_ResetSkills", args);
    if (!ShowYesNo) return;
    // The amounts are captured by value, so a confirmation pays what was worked out when the
    // question was asked.
    const auto onYes = [this, mastery, skill, gold, gems] {
        // The level is read before Unlearn can alter it. A RequirePoint of 2 at level 3 gives 6
        // points.
        int points = skill->RequirePoint * skill->CurrentLevel;
        skill->Unlearn();
        // A skill without an unlock cost is not left unlearnt: it is learnt again at once and the
        // points of that one level stay spent, so the 6 points become 4.
        if (skill->UnlockCost == 0) {
            skill->Learn();
            points -= skill->RequirePoint;
        }
        mastery->GainSkillPoint(points);
        if (!skill->Learnt) {
            SkillSlotType slot{};
            // A skill that is no longer learnt must not stay equipped, so the first slot that
            // holds it is cleared. One that was learnt again above keeps its slot.
            for (SkillSlotType s : mastery->EquippedSlotTypes())
                if (mastery->GetEquippedSkill(s) == skill) {
                    slot = s;
                    mastery->UnequipSkill(slot);
                    break;
                }
        }
        _playerData.CurrencyBag.AddAmount(CurrencyType::Gold, gold, kMasteryLocation, "ResetSkill");
        _playerData.CurrencyBag.AddAmount(CurrencyType::Gem, gems, kMasteryLocation, "ResetSkill");
        bool anySlotted = false;
        for (const auto& held : mastery->EquippedSkills()) anySlotted |= held != nullptr;
        if (!anySlotted)
            for (const auto& s : mastery->Skills)
                if (s->Learnt) {
                    mastery->EquipSkill(SkillSlotType::Active_1, s);
                    break;
                }
        // Picking the entry again redraws the points, the buttons and the panel after all the
        // changes above, and selects the first skill of the open page.
        if (WeaponMasteryListItem* entry = GetMasteryListItem(mastery->MasteryType)) OnClickMasteryItem(*entry);
    };
    // The action is tied to a weak reference, so a question left open does not by itself keep the
    // presenter alive.
    ShowYesNo(content, GetLocalizedString("Reset"), Tallowpine::UI::OwnedAction(weak_from_this(), onYes));
}

void WeaponMasteryPresenter::OnUnlockMastery() {
    WeaponMasteryRuntime* mastery = CurrentMastery();
    if (!mastery) return;
    const auto cost = static_cast<float>(mastery->UnlockCost);
    // Tested before the question is shown, so a player short of gems gets the notice in place of
    // the dialog.
    if (!AskBuyMore(CurrencyType::Gem, cost)) return;
    const Tallowpine::Util::FormatArg args[] = {GetLocalizedString(Tallowpine::Util::EnumToString(mastery->MasteryType)), mastery->UnlockCost};
    if (!ShowYesNo) return;
    const auto onYes = [this, mastery, cost] {
        _playerData.CurrencyBag.SubstractAmount(CurrencyType::Gem, cost, kMasteryLocation, "UnlockMastery");
        mastery->Unlock();
        // Picking the entry again sets the lock panel from the mastery's Unlocked flag, which has
        // to happen after Unlock.
        if (_current) OnClickMasteryItem(*_current);
    };
    ShowYesNo(MasteryFormat("Noti_UnlockWeaponMastery", args), GetLocalizedString("Unlock"),
              Tallowpine::UI::OwnedAction(weak_from_this(), onYes));
}

}  // namespace Framework

// Registration stands outside the namespace and so uses full names. The first three types are
// plain behaviours; the view is registered with BaseView as its base, whose Initialize it extends.
HOST_REGISTER_TYPE(Framework::WeaponMasteryListItem, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::WeaponMasterySkillButton, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::WeaponSkillInfoView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::WeaponMasteryView, Tallowpine::UI::BaseView);
