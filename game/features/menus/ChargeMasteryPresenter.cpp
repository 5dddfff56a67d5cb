/*
 * Drives a tabbed screen of charge skills, where a skill is learnt for gems, levelled up for its
 * own currency, or applied as its page's active one. The presenter ties each page to runtime data
 * from the mastery database, listens to skill buttons and panel buttons, and pushes results back
 * through small setters that skip absent template parts. A button click and a tab change both end
 * in OnClickSkill, which moves the selection and redraws the detail panel. Skills are bound to
 * buttons by UpdatePageSkills, so that must run before a button can be looked up by its skill.
 * Learning and levelling share one refresh, AfterChange, and the save callback runs when the
 * screen hides.
 */
#include "game/features/menus/ChargeMasteryPresenter.h"

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/util/TextFormat.h"
#include "game/core/TemplateFields.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/MenuTabs.h"
#include "game/features/profile/PlayerData.h"
#include "host/audio/Audio.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Selectable.h"

namespace Framework {

using Progression::ChargeSkillRuntime;

namespace {

// Wraps a number in a rich text colour tag. The same helper serves levels and prices, so a met
// condition looks alike across the panel: a value of 5 with met true becomes a 5 in
// kChargeMetColor.
std::string ChargeColored(bool met, int value) {
    return Tallowpine::Util::Format("<color={0}>{1}</color>", met ? kChargeMetColor : kChargeUnmetColor, value);
}
// A handle that is not set is skipped, so a template may leave out any part shown through this
// helper.
void ChargeShow(const Host::Handle<Host::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
void ChargeShowButton(const Host::Handle<Host::UI::Button>& button, bool on) {
    if (button) button->gameObject().SetActive(on);
}
void ChargeSetText(Host::UI::TextLabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// ---- skill button ----

void ChargeMasterySkillButton::Awake() {
    // The click is passed on with the button itself as the argument, so one presenter handler can
    // serve a whole page of buttons.
    if (button) KeepListener(button->onClick.AddListener([this] { OnClickEvent.Invoke(*this); }));
}

// Level 0 means there is no level to show: the level group is hidden and its text is left alone.
// Level 3 shows the group with "Lv 3".
void ChargeMasterySkillButton::SetData(const ImageHandle& picture, const std::string& name, int level) {
    if (icon) icon->sprite = picture;
    ChargeSetText(nameText.get(), name);
    ChargeShow(levelGroup, level != 0);
    if (level != 0) ChargeSetText(levelText.get(), "Lv " + std::to_string(level));
}

void ChargeMasterySkillButton::SetLock(bool locked) {
    _lock = locked;
    ChargeShow(lockEffect, locked);
}

void ChargeMasterySkillButton::SetActiveNotiImage(bool on) { ChargeShow(notiImage, on); }
void ChargeMasterySkillButton::SetActiveSelectOverlay(bool on) { ChargeShow(selectOverlay, on); }
void ChargeMasterySkillButton::SetActiveApplyOverlayImage(bool on) { ChargeShow(applyOverlay, on); }

void ChargeMasterySkillButton::DeclareFields(Host::TypeBuilder<ChargeMasterySkillButton>& builder) {
    builder.Field("button", &ChargeMasterySkillButton::button)
        .Field("icon", &ChargeMasterySkillButton::icon)
        .Field("nameText", &ChargeMasterySkillButton::nameText)
        .Field("levelText", &ChargeMasterySkillButton::levelText)
        .Field("levelGroup", &ChargeMasterySkillButton::levelGroup)
        .Field("selectOverlay", &ChargeMasterySkillButton::selectOverlay)
        .Field("applyOverlay", &ChargeMasterySkillButton::applyOverlay)
        .Field("notiImage", &ChargeMasterySkillButton::notiImage)
        .Field("lockEffect", &ChargeMasterySkillButton::lockEffect);
}

// ---- detail panel ----

void ChargeMasterySkillInfoPage::CleanUpSkillInfo() {
    // Resets just the name, the description and the level-up button. The other groups keep what
    // the last skill left there, so UpdateSkillInfoPage has to set each of them on every path.
    SetSkillName("");
    SetDescription("");
    SetActiveLevelUpButton(false);
}

void ChargeMasterySkillInfoPage::SetSkillName(const std::string& text) {
    ChargeSetText(skillName.get(), text);
}
void ChargeMasterySkillInfoPage::SetDescription(const std::string& text) {
    ChargeSetText(description.get(), text);
}
void ChargeMasterySkillInfoPage::SetRequireLevelHeaderText(const std::string& text) {
    ChargeSetText(requireLevelHeader.get(), text);
}

// The number and its colour are separate inputs: the caller passes the player's level for a learnt
// skill and the skill's requirement for a locked one, and met picks the colour.
void ChargeMasterySkillInfoPage::SetRequireLevel(int level, bool met) { ChargeSetText(requireLevelText.get(), ChargeColored(met, level)); }
void ChargeMasterySkillInfoPage::SetUnlockCost(int cost, bool met) { ChargeSetText(unlockCostText.get(), ChargeColored(met, cost)); }

void ChargeMasterySkillInfoPage::SetCost(int cost, CurrencyType currency, bool met) {
    ChargeSetText(costText.get(), ChargeColored(met, cost));
    // Gem and gold have their own sprite tag here; with another currency the unit label keeps its
    // earlier text.
    if (currency == CurrencyType::Gem) ChargeSetText(currencyUnit.get(), "<sprite=1>");
    if (currency == CurrencyType::Gold) ChargeSetText(currencyUnit.get(), "<sprite=0>");
}

void ChargeMasterySkillInfoPage::SetActiveLearnButton(bool on) {
    ChargeShowButton(learnButton, on);
}
void ChargeMasterySkillInfoPage::SetActiveApplyButton(bool on) {
    ChargeShowButton(applyButton, on);
}
void ChargeMasterySkillInfoPage::SetActiveLevelUpButton(bool on) {
    ChargeShowButton(levelUpButton, on);
}
void ChargeMasterySkillInfoPage::SetActiveUnlockCostGroup(bool on) {
    ChargeShow(unlockCostGroup, on);
}
void ChargeMasterySkillInfoPage::SetActiveRequireLevelGroup(bool on) {
    ChargeShow(requireLevelGroup, on);
}
void ChargeMasterySkillInfoPage::SetActiveCostGroup(bool on) {
    ChargeShow(costGroup, on);
}
void ChargeMasterySkillInfoPage::SetActiveReachLevelText(bool on) {
    ChargeShow(reachLevelText, on);
}

// Interactable is apart from active: the button stays visible with its price beside it, but cannot
// be pressed.
void ChargeMasterySkillInfoPage::SetInteractableLevelUpButton(bool on) {
    if (levelUpButton) levelUpButton->SetInteractable(on);
}
void ChargeMasterySkillInfoPage::SetInteractableLearnButton(bool on) {
    if (learnButton) learnButton->SetInteractable(on);
}

namespace {
// Gives back the listener's token, or an empty one when the template has no such button. The
// caller has to hold on to the token; the presenter hands it to KeepListener.
Host::ListenerToken ChargeOnClick(const Host::Handle<Host::UI::Button>& button,
                                  std::function<void()> callback) {
    if (!button) return {};
    return button->onClick.AddListener(std::move(callback));
}
}  // namespace

Host::ListenerToken ChargeMasterySkillInfoPage::SetApplyButtonCallback(std::function<void()> callback) {
    return ChargeOnClick(applyButton, std::move(callback));
}
Host::ListenerToken ChargeMasterySkillInfoPage::SetLevelUpButtonCallback(std::function<void()> callback) {
    return ChargeOnClick(levelUpButton, std::move(callback));
}
Host::ListenerToken ChargeMasterySkillInfoPage::SetLearnButtonCallback(std::function<void()> callback) {
    return ChargeOnClick(learnButton, std::move(callback));
}

void ChargeMasterySkillInfoPage::DeclareFields(Host::TypeBuilder<ChargeMasterySkillInfoPage>& builder) {
    builder.Field("skillName", &ChargeMasterySkillInfoPage::skillName)
        .Field("requireLevelText", &ChargeMasterySkillInfoPage::requireLevelText)
        .Field("costText", &ChargeMasterySkillInfoPage::costText)
        .Field("currencyUnit", &ChargeMasterySkillInfoPage::currencyUnit)
        .Field("description", &ChargeMasterySkillInfoPage::description)
        .Field("requireLevelHeader", &ChargeMasterySkillInfoPage::requireLevelHeader)
        .Field("unlockCostText", &ChargeMasterySkillInfoPage::unlockCostText)
        .Field("requireLevelGroup", &ChargeMasterySkillInfoPage::requireLevelGroup)
        .Field("costGroup", &ChargeMasterySkillInfoPage::costGroup)
        .Field("unlockCostGroup", &ChargeMasterySkillInfoPage::unlockCostGroup)
        .Field("reachLevelText", &ChargeMasterySkillInfoPage::reachLevelText)
        .Field("levelUpButton", &ChargeMasterySkillInfoPage::levelUpButton)
        .Field("applyButton", &ChargeMasterySkillInfoPage::applyButton)
        .Field("learnButton", &ChargeMasterySkillInfoPage::learnButton);
}

void ChargeBonusInfoView::DeclareFields(Host::TypeBuilder<ChargeBonusInfoView>& builder) {
    builder.Field("skillName", &ChargeBonusInfoView::skillName)
        .Field("skillDesc", &ChargeBonusInfoView::skillDesc)
        .Field("skillIcon", &ChargeBonusInfoView::skillIcon);
}

// ---- page ----

ChargeMasterySkillButton* ChargeMasterySkillPage::GetSkillButton(const ChargeSkillRuntime* skill) const {
    // Compares by address, so the skill must be the same runtime object that UpdatePageSkills
    // bound to the button. A null skill matches nothing, not even a button with no skill bound.
    for (const auto& button : buttons)
        if (button && skill && button->ChargeSkill.get() == skill) return button.get();
    return nullptr;
}

// The button of the page's applied skill, worked out afresh from SelectedSkill at each call. It is
// null when the page has no data, nothing is applied, or no button carries that skill.
ChargeMasterySkillButton* ChargeMasterySkillPage::ApplyButton() const {
    return ChargeMasteryData ? GetSkillButton(ChargeMasteryData->SelectedSkill.get()) : nullptr;
}

void ChargeBonusInfoView::SetSkillName(const std::string& text) {
    ChargeSetText(skillName.get(), text);
}
void ChargeBonusInfoView::SetSkillDesc(const std::string& text) {
    ChargeSetText(skillDesc.get(), text);
}
void ChargeBonusInfoView::SetSkillIcon(const ImageHandle& icon) {
    if (skillIcon) skillIcon->sprite = icon;
}

void ChargeMasterySkillPage::SetChargeBonusInfo(const std::string& name, const ImageHandle& icon, const std::string& description) {
    if (!bonus) return;
    bonus->SetSkillName(name);
    bonus->SetSkillDesc(description);
    bonus->SetSkillIcon(icon);
}

void ChargeMasterySkillPage::UpdatePageSkills(const std::vector<Progression::ChargeSkillPtr>& skills, int playerLevel,
                                              const Items::CurrencyBag& wallet) {
    // Skills and buttons are paired by position, and the shorter list ends the loop: with 5 skills
    // and 4 buttons the fifth skill is not displayed, and with 3 skills the fourth button stays as
    // it was.
    for (std::size_t i = 0; i < skills.size() && i < buttons.size(); ++i) {
        ChargeMasterySkillButton* button = buttons[i].get();
        // The skill is dereferenced before the button is checked, so the list must hold no null
        // skills, even where a button is absent.
        ChargeSkillRuntime& skill = *skills[i];
        if (!button) continue;
        button->SetData(skill.Icon, skill.LocalizedName(), skill.CurrentLevel);
        button->SetLock(!skill.Learnt);
        // This link is what GetSkillButton searches and what SelectedSkill returns to the learn
        // and level-up handlers.
        button->ChargeSkill = &skill;
        // A learnt skill earns the badge when its next level can be bought now: enough currency,
        // below the player's level and not at its maximum. With the price in the wallet, a level 4
        // skill of maximum 10 has it at player level 5, but not at player level 4.
        const bool canLevel = skill.Learnt && wallet.HasEnough(skill.Currency, static_cast<float>(skill.NextLevelUpCost())) &&
                              skill.CurrentLevel < playerLevel && skill.CurrentLevel != skill.MaxLevel;
        // For a skill not yet learnt the level alone decides, not the gem price: with a
        // requirement of 10, a level 10 player sees the badge even with an empty wallet.
        button->SetActiveNotiImage(canLevel || (!skill.Learnt && playerLevel >= skill.LevelRequirement));
    }
}

void ChargeMasterySkillPage::DeclareFields(Host::TypeBuilder<ChargeMasterySkillPage>& builder) {
    builder.Field("chargeLevel", &ChargeMasterySkillPage::chargeLevel)
        .Field("bonus", &ChargeMasterySkillPage::bonus)
        .Field("info", &ChargeMasterySkillPage::info);
    // The order of this list matters, since UpdatePageSkills gives skill i to button i.
    HandleListField(builder, "buttons", &ChargeMasterySkillPage::buttons);
}

// ---- view ----

void ChargeMasteryView::Initialize() {
    BaseView::Initialize();
    Menus::AddLayoutTabs(tabBar.get(), tabSelectedButtons, tabUnselectedButtons);
    // Added after the tabs are in place, so a selection raised while they are being added would
    // not reach OnSelectTab.
    if (tabBar) KeepListener(tabBar->onTabSelected.AddListener([this](int index) { OnSelectTab(index); }));
    // The first page is current from the start, without a SelectTabEvent. The template must supply
    // at least one page, as the list is indexed without a check.
    _current = pages[0].get();
}

void ChargeMasteryView::OnSelectTab(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    // Set before the event is raised, because the presenter's handler goes on to ask the view for
    // its current page.
    _current = pages[static_cast<std::size_t>(index)].get();
    // Spreads the tabs over a scroll range from 1 down to 0: tab 0 gives 1, tab 1 gives 0.5, and
    // tab 2 or later gives 0.
    BonusScrollValue = index == 0 ? 1.f : index == 1 ? 0.5f : 0.f;
    if (_current) SelectTabEvent.Invoke(*_current);
}

void ChargeMasteryView::SetActiveTabNewIcon(int index, bool on) {
    // An index without an icon is ignored, so there may be fewer icons than pages.
    if (index >= 0 && index < static_cast<int>(tabNewIcons.size())) ChargeShow(tabNewIcons[static_cast<std::size_t>(index)], on);
}

void ChargeMasteryView::SetTabName(int index, const std::string& text) {
    // The presenter names a fixed set of tabs, so an index beyond the template's labels is simply
    // passed over.
    if (index >= 0 && index < static_cast<int>(tabNames.size())) ChargeSetText(tabNames[static_cast<std::size_t>(index)].get(), text);
}

void ChargeMasteryView::PlayApplySound() const {
    // An empty sound key means the view was set up without this sound, and nothing is played.
    if (!applySound.empty()) Host::Audio::Current().Play(applySound, 1.f);
}

void ChargeMasteryView::PlayUnlockSound() const {
    if (!unlockSound.empty()) Host::Audio::Current().Play(unlockSound, 1.f);
}

void ChargeMasteryView::DeclareFields(Host::TypeBuilder<ChargeMasteryView>& builder) {
    builder.Field("unlockSound", &ChargeMasteryView::unlockSound)
        .Field("applySound", &ChargeMasteryView::applySound)
        .Field("unlockEffect", &ChargeMasteryView::unlockEffect)
        .Field("bonusInfoGroup", &ChargeMasteryView::bonusInfoGroup)
        .Field("bookGroup", &ChargeMasteryView::bookGroup)
        .Field("rightPageGroup", &ChargeMasteryView::rightPageGroup)
        .Field("tabBar", &ChargeMasteryView::tabBar);
    // Tab icons, tab names and pages are matched by index, so entry i of each list must belong to
    // the same tab.
    HandleListField(builder, "tabNewIcons", &ChargeMasteryView::tabNewIcons);
    HandleListField(builder, "tabNames", &ChargeMasteryView::tabNames);
    HandleListField(builder, "tabSelectedButtons", &ChargeMasteryView::tabSelectedButtons);
    HandleListField(builder, "tabUnselectedButtons", &ChargeMasteryView::tabUnselectedButtons);
    HandleListField(builder, "pages", &ChargeMasteryView::pages);
}

// ---- presenter ----

ChargeMasteryPresenter::ChargeMasteryPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                               PlayerData& playerData, Progression::ChargeMasteryDatabase& database)
    : BaseViewPresenter(scenePresenter, transform), _playerData(playerData), _database(database) {}

void ChargeMasteryPresenter::AddViews() {
    // Shown with the presenter, which the weapon mastery screen shows for its charge entry.
    _view = AddView<ChargeMasteryView>(true);
    if (!_view) return;
    // Puts one instance of the effect in the pool ahead of time, ready for the first Spawn in
    // AfterChange.
    if (_view->unlockEffect) Tallowpine::Pooling::PoolFactory::WarmPool(*_view->unlockEffect, 1);
    // Each page remembers its own selected button, so coming back to a tab selects that skill
    // again. A page with no selection yet leaves the overlay and the panel untouched.
    _subscriptions.push_back(_view->SelectTabEvent.Subscribe([this](ChargeMasterySkillPage& page) {
        if (page.SelectedButton) OnClickSkill(*page.SelectedButton);
    }));
    for (const auto& page : _view->pages) {
        std::shared_ptr<Progression::ChargeMasteryRuntime> runtime;
        // A page whose charge level has no runtime in the database stays without data and gets no
        // listeners. The later loops test ChargeMasteryData to pass over such pages.
        if (!page || !_database.TryGetChargeMastery(page->chargeLevel, runtime)) continue;
        // The page receives just the raw pointer, and the local shared_ptr ends with this pass of
        // the loop, so another owner has to keep the runtime alive.
        page->ChargeMasteryData = runtime.get();
        for (const auto& button : page->buttons)
            if (button) _subscriptions.push_back(button->OnClickEvent.Subscribe([this](ChargeMasterySkillButton& b) { OnClickSkill(b); }));
        if (ChargeMasterySkillInfoPage* info = page->info.get()) {
            // The panels of all wired pages call the same three handlers. These act on the view's
            // current page, not on the page being wired here.
            KeepListener(info->SetApplyButtonCallback([this] { OnApplySkill(); }));
            KeepListener(info->SetLevelUpButtonCallback([this] { OnLevelUpChargeSkill(); }));
            KeepListener(info->SetLearnButtonCallback([this] { OnLearnSkill(); }));
        }
    }
}

void ChargeMasteryPresenter::OnShow() {
    if (!_view) return;
    ChargeShow(_view->bonusInfoGroup, true);
    // The figure and the background belong to the menu scene, so under another scene presenter
    // this step is skipped.
    if (auto* menu = dynamic_cast<Menus::MenuScenePresenter*>(ScenePresenter())) {
        menu->SetActivePlayerGraphic(false);
        menu->SetActiveHomeBackground(true);
    }
    // Comes before the loop below, because GetSkillButton finds a button only once its skill has
    // been bound.
    UpdateSkillPages();
    for (const auto& page : _view->pages) {
        if (!page || !page->ChargeMasteryData) continue;
        ChargeSkillRuntime* applied = page->ChargeMasteryData->SelectedSkill.get();
        ChargeMasterySkillButton* button = page->GetSkillButton(applied);
        if (!applied || !button) continue;
        // Each show puts the selection back on the applied skill, whatever was clicked last time.
        // A page with nothing applied, or no button for it, keeps its earlier selection.
        page->SelectedButton = button;
        button->SetActiveApplyOverlayImage(true);
        page->SetChargeBonusInfo(applied->LocalizedName(), applied->Icon, applied->GetDescriptionByLevel(applied->CurrentLevel));
        if (page->info) UpdateSkillInfoPage(*page->info, *page->ChargeMasteryData, *applied);
    }
    // Goes through the click handler so that the select overlay and _currentButton move together
    // with the selection.
    if (ChargeMasterySkillPage* page = _view->CurrentSkillPage(); page && page->SelectedButton) OnClickSkill(*page->SelectedButton);
    UpdateTabNewNotificationIcon();
}

void ChargeMasteryPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage) { UpdateTabHeaderName(); }

void ChargeMasteryPresenter::UpdateTabHeaderName() {
    if (!_view) return;
    // Tab numbers start at 0 and the localization keys at 1: tab 0 takes "ChargeLvl1" and tab 2
    // takes "ChargeLvl3".
    for (int i = 0; i < 3; ++i) _view->SetTabName(i, GetLocalizedString("ChargeLvl" + std::to_string(i + 1)));
}

void ChargeMasteryPresenter::OnHide() {
    // The learn, level-up and apply handlers do not call SaveGame themselves, so their changes are
    // handed over here, once per visit.
    if (SaveGame) SaveGame();
    if (_view) ChargeShow(_view->bonusInfoGroup, false);
}

// True means the caller may go on and charge the wallet. Otherwise the notice, if one is set,
// receives the full price and not the shortfall: with 60 held and a price of 100 it gets 100.
bool ChargeMasteryPresenter::AskBuyMore(CurrencyType currency, float amount) {
    if (_playerData.CurrencyBag.HasEnough(currency, amount)) return true;
    if (NotEnoughNotice) NotEnoughNotice(currency, amount);
    return false;
}

void ChargeMasteryPresenter::UpdateSkillPages() {
    // Relies on the view being there; OnShow checks it first, and AfterChange is reached only with
    // a skill taken from the view.
    for (const auto& page : _view->pages)
        if (page && page->ChargeMasteryData)
            page->UpdatePageSkills(page->ChargeMasteryData->Skills, _playerData.PlayerLevel(), _playerData.CurrencyBag);
}

void ChargeMasteryPresenter::OnClickSkill(ChargeMasterySkillButton& button) {
    ChargeMasterySkillPage* page = _view ? _view->CurrentSkillPage() : nullptr;
    if (!page || !page->ChargeMasteryData) return;
    // One button at a time carries the select overlay across all pages. Clearing the old one
    // before lighting the new one also makes a second click on the same button end with the
    // overlay on.
    if (_currentButton) _currentButton->SetActiveSelectOverlay(false);
    // Stored on the page as well as in _currentButton: the page's copy brings the selection back
    // on a tab change, while _currentButton tells which overlay to clear.
    page->SelectedButton = &button;
    button.SetActiveSelectOverlay(true);
    _currentButton = &button;
    if (page->info && button.ChargeSkill) UpdateSkillInfoPage(*page->info, *page->ChargeMasteryData, *button.ChargeSkill);
}

// Lays out the panel for one of three states: learnt and at maximum, learnt with levels left, or
// not learnt. Each path sets every group, button and the reach-level text on or off, so nothing
// shows through from the skill viewed before.
void ChargeMasteryPresenter::UpdateSkillInfoPage(ChargeMasterySkillInfoPage& panel, const Progression::ChargeMasteryRuntime& runtime,
                                                 ChargeSkillRuntime& skill) {
    const int playerLevel = _playerData.PlayerLevel();
    panel.CleanUpSkillInfo();
    panel.SetSkillName(skill.Learnt
                           ? Tallowpine::Util::Format("{0} Lv {1}", skill.LocalizedName(), skill.CurrentLevel)
                           : skill.LocalizedName());
    panel.SetDescription(skill.GetDescriptionByLevel(skill.CurrentLevel));
    if (skill.Learnt) {
        // The skill already applied offers no apply button.
        panel.SetActiveApplyButton(runtime.SelectedSkill.get() != &skill);
        panel.SetActiveLearnButton(false);
        panel.SetActiveUnlockCostGroup(false);
        if (skill.ReachMaxLevel()) {
            panel.SetActiveRequireLevelGroup(false);
            panel.SetActiveCostGroup(false);
            panel.SetActiveLevelUpButton(false);
            panel.SetActiveReachLevelText(true);
            return;
        }
        panel.SetActiveReachLevelText(false);
        panel.SetRequireLevelHeaderText(GetLocalizedString("MaxLevel"));
        // For a learnt skill the player's level is the cap. At skill level 4 and player level 5
        // the panel shows 5 in the met colour; once the skill reaches 5 too, the colour turns to
        // unmet and the button below is disabled.
        panel.SetRequireLevel(playerLevel, skill.CurrentLevel < playerLevel);
        panel.SetActiveRequireLevelGroup(true);
        panel.SetActiveCostGroup(true);
        panel.SetActiveLevelUpButton(true);
        panel.SetCost(skill.NextLevelUpCost(), skill.Currency,
                      _playerData.CurrencyBag.HasEnough(skill.Currency, static_cast<float>(skill.NextLevelUpCost())));
        // Only the level cap disables the button. When currency is short it stays pressable, so
        // that the press can bring up the not-enough notice through AskBuyMore.
        panel.SetInteractableLevelUpButton(skill.CurrentLevel < playerLevel);
        return;
    }
    panel.SetActiveReachLevelText(false);
    panel.SetRequireLevelHeaderText(GetLocalizedString("UnlockAtLevel"));
    // Here the number is the skill's own requirement: with a requirement of 10 and a player at
    // level 8, a 10 appears in the unmet colour and the learn button is disabled.
    panel.SetRequireLevel(skill.LevelRequirement, playerLevel >= skill.LevelRequirement);
    panel.SetActiveRequireLevelGroup(true);
    panel.SetActiveCostGroup(false);
    panel.SetActiveLevelUpButton(false);
    panel.SetActiveApplyButton(false);
    panel.SetActiveLearnButton(true);
    panel.SetActiveUnlockCostGroup(true);
    // Learning is priced in gems, unlike levelling up, which uses the skill's own currency.
    panel.SetUnlockCost(skill.UnlockCost, _playerData.CurrencyBag.HasEnough(CurrencyType::Gem, static_cast<float>(skill.UnlockCost)));
    panel.SetInteractableLearnButton(playerLevel >= skill.LevelRequirement);
}

// Null when there is no view, no current page, no selection, or no skill bound to the selected
// button; the learn and level-up handlers then do nothing.
ChargeSkillRuntime* ChargeMasteryPresenter::SelectedSkill() const {
    ChargeMasterySkillPage* page = _view ? _view->CurrentSkillPage() : nullptr;
    return page && page->SelectedButton ? page->SelectedButton->ChargeSkill.get() : nullptr;
}

void ChargeMasteryPresenter::OnLearnSkill() {
    ChargeSkillRuntime* skill = SelectedSkill();
    // The wallet is checked before anything changes, so a refusal leaves both the gems and the
    // skill as they were.
    if (!skill || !AskBuyMore(CurrencyType::Gem, static_cast<float>(skill->UnlockCost))) return;
    _playerData.CurrencyBag.SubstractAmount(CurrencyType::Gem, static_cast<float>(skill->UnlockCost), "ChargeMastery", "UnlockSkill");
    skill->Learn();
    AfterChange(*skill);
}

void ChargeMasteryPresenter::OnLevelUpChargeSkill() {
    ChargeSkillRuntime* skill = SelectedSkill();
    if (!skill) return;
    // Read once, before LevelUp moves the skill on, so the amount checked and the amount charged
    // are the same.
    const auto price = static_cast<float>(skill->NextLevelUpCost());
    if (!AskBuyMore(skill->Currency, price)) return;
    _playerData.CurrencyBag.SubstractAmount(skill->Currency, price, "ChargeMastery", "LevelUp");
    skill->LevelUp();
    AfterChange(*skill);
}

// Needs a current page that has mastery data. Both callers get the skill from SelectedSkill, and
// skills are bound only on pages with data.
void ChargeMasteryPresenter::AfterChange(ChargeSkillRuntime& skill) {
    ChargeMasterySkillPage& page = *_view->CurrentSkillPage();
    // Every page is refreshed, not just this one, because the spending may have put skills on
    // other pages out of reach and changed their badges.
    UpdateSkillPages();
    if (page.info) UpdateSkillInfoPage(*page.info, *page.ChargeMasteryData, skill);
    page.SetChargeBonusInfo(skill.LocalizedName(), skill.Icon, skill.GetDescriptionByLevel(skill.CurrentLevel));
    // Comes after UpdateSkillPages, since the tab icons are gathered from the buttons refreshed
    // there.
    UpdateTabNewNotificationIcon();
    if (_view->unlockEffect && _currentButton)
        Tallowpine::Pooling::PoolFactory::Spawn(*_view->unlockEffect, &_currentButton->transform());
    _view->PlayUnlockSound();
    // Sent after learning as well as after levelling up. Listeners have to use this exact key and
    // the same pointer type.
    Tallowpine::EventSystem::Messenger::Broadcast<ChargeSkillRuntime*>("leupcharge", &skill);
}

void ChargeMasteryPresenter::OnApplySkill() {
    ChargeMasterySkillPage* page = _view ? _view->CurrentSkillPage() : nullptr;
    if (!page || !page->ChargeMasteryData || !page->SelectedButton || !page->SelectedButton->ChargeSkill) return;
    ChargeSkillRuntime& skill = *page->SelectedButton->ChargeSkill;
    if (!skill.Learnt) return;  // only a learnt skill is applied
    // Must happen before SelectedSkill changes: ApplyButton looks the button up through
    // SelectedSkill, so afterwards it would return the new button and the old overlay would stay
    // lit.
    if (ChargeMasterySkillButton* previous = page->ApplyButton()) previous->SetActiveApplyOverlayImage(false);
    page->SetChargeBonusInfo(skill.LocalizedName(), skill.Icon, skill.GetDescriptionByLevel(skill.CurrentLevel));
    // SelectedSkill takes the list's own smart pointer, so the loop looks up the entry for this
    // skill instead of wrapping the raw address in a new owner.
    for (const auto& s : page->ChargeMasteryData->Skills)
        if (s.get() == &skill) page->ChargeMasteryData->SelectedSkill = s;
    page->SelectedButton->SetActiveApplyOverlayImage(true);
    // Applying changes no level or price, so hiding this button is enough and the rest of the
    // panel stays as drawn.
    if (page->info) page->info->SetActiveApplyButton(false);
    _view->PlayApplySound();
    Tallowpine::EventSystem::Messenger::Broadcast<ChargeSkillRuntime*>("applycharge", &skill);
}

void ChargeMasteryPresenter::UpdateTabNewNotificationIcon() {
    for (std::size_t i = 0; i < _view->pages.size(); ++i) {
        bool any = false;
        // A tab is marked when at least one of its buttons reports new. A page that is absent or
        // has no data leaves the flag false, so its icon is switched off rather than left as it
        // was.
        if (const auto& page = _view->pages[i]; page && page->ChargeMasteryData)
            for (const auto& button : page->buttons) any |= button && button->IsNew();
        _view->SetActiveTabNewIcon(static_cast<int>(i), any);
    }
}

}  // namespace Framework

// Registered outside the namespace under full names, each with its base: the view builds on
// BaseView, the other parts on Behaviour.
HOST_REGISTER_TYPE(Framework::ChargeMasterySkillButton, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::ChargeMasterySkillInfoPage, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::ChargeBonusInfoView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::ChargeMasterySkillPage, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::ChargeMasteryView, Tallowpine::UI::BaseView);
