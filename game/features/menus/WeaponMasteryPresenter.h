#pragma once
// The weapon mastery screen: the masteries of the current hero's weapons and the charge entry, the
// selected mastery's points and skill pages, and the actions on them (unlock, learn, level up,
// reset, buy points). The dialogs it opens (yes/no, price slider, not-enough notice) and the save
// sit a floor above; the menu hands them in through the hooks below.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/progression/WeaponMastery.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/TabBar.h"
#include "host/ui/Text.h"

namespace Framework {

class PlayerData;
class ChargeMasteryPresenter;
namespace Progression {
class SwapSkillPresenter;
}

class WeaponMasteryListItem : public Host::Behaviour {
public:
    WeaponMasteryListItem() = default;
    WeaponMasteryListItem(const WeaponMasteryListItem&) = default;

    // Its tap presses the entry.
    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::UI::Text> nameText, lockLevelText;
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::GameObject> lockImage, selectOverlay;
    // The mastery shown, by its weapon: the mastery database owns it.
    Host::RuntimeOnly<std::optional<Data::ItemType>> MasteryType;
    Host::RuntimeOnly<Host::MulticastEvent<WeaponMasteryListItem&>> OnClick;

    void Awake() override;

    void SetData(Progression::WeaponMasteryRuntime& mastery);
    void SetLockLevelText(int level);
    void SetLock(bool locked);
    void SetActiveSelectOverlay(bool on);
    void SetColorIcon(const Host::Color& color);
    void SetName(const std::string& text);
    // A press, unless the entry is locked.
    void Press();
    static void DeclareFields(Host::TypeBuilder<WeaponMasteryListItem>& builder);

private:
    Host::RuntimeOnly<bool> _locked;
};

class WeaponMasterySkillButton : public Host::Behaviour {
public:
    WeaponMasterySkillButton() = default;
    WeaponMasterySkillButton(const WeaponMasterySkillButton&) = default;

    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> nameText, levelText;
    Host::Handle<Host::GameObject> notiIcon, selectOverlay, lockEffect, levelPanel;
    Host::RuntimeOnly<Progression::WeaponSkillRuntime*> WeaponSkillData;
    Host::RuntimeOnly<Host::MulticastEvent<WeaponMasterySkillButton&>> OnClickEvent;

    void Awake() override;
    // Level 0 hides the level panel.
    void SetData(const ImageHandle& picture, const std::string& name, int level);
    bool Lock() const { return _lock; }
    void SetLock(bool locked);
    bool HasNotification() const { return notiIcon && notiIcon->activeSelf(); }
    void SetActiveNotiIcon(bool on);
    void SetActiveSelectOverlay(bool on);
    static void DeclareFields(Host::TypeBuilder<WeaponMasterySkillButton>& builder);

private:
    Host::RuntimeOnly<bool> _lock;
};

// Met and unmet requirement colours of the skill panels.
inline constexpr const char* kMasteryMetColor = "#36EE57";
inline constexpr const char* kMasteryUnmetColor = "red";

// One skill panel of the screen (one for active, one for passive skills): the selected skill's
// texts, its costs and requirements, and the learn and level-up buttons.
class WeaponSkillInfoView : public Host::Behaviour {
public:
    WeaponSkillInfoView() = default;
    WeaponSkillInfoView(const WeaponSkillInfoView&) = default;

    Host::Handle<Host::UI::Text> skillName, currentLevelText, description, nextLevelText;
    Host::Handle<Host::UI::RichText> requireLevelText, unlockCostText, upgradeCostText, currencyUnit, requirePointText;
    Host::Handle<Host::GameObject> nextLevelLabel, maxLevelText, unlockCostGroup, upgradeCostGroup, requirePointGroup;
    Host::Handle<Host::UI::Button> levelUpButton, learnButton;

    void CleanUpSkillInfo();
    void SetSkillName(const std::string& text);
    void SetDescription(const std::string& text);
    void SetCurrentLevelText(int level);
    // Two decimals, a tie to the even digit, then "%".
    void SetNextLevelStatText(float value);
    void SetActiveNextLevelText(bool on);
    void SetUpgradeCost(float cost, CurrencyType currency, bool met);
    void SetUnlockCost(int cost, bool met);
    void SetRequirePointText(int points, bool met);
    // `requireLvl` is the localized "RequireLvl".
    void SetRequireLevelText(const std::string& requireLvl, int level, bool met);
    void SetActiveLevelUpButton(bool on);
    void SetActiveLearnButton(bool on);
    void SetActiveUnlockCostGroup(bool on);
    void SetActiveUpgradeCostGroup(bool on);
    void SetActiveRequirePointGroup(bool on);
    void SetActiveRequireLevelText(bool on);
    void SetActiveMaxLevelText(bool on);
    void SetActiveCurrentLevelText(bool on);
    void SetInteractableLevelUpButton(bool on);
    void SetInteractableLearnButton(bool on);
    Host::ListenerToken SetLevelUpButtonCallback(std::function<void()> callback);
    Host::ListenerToken SetLearnButtonCallback(std::function<void()> callback);
    static void DeclareFields(Host::TypeBuilder<WeaponSkillInfoView>& builder);
};

class WeaponMasteryView : public Tallowpine::UI::BaseView {
public:
    WeaponMasteryView() = default;
    WeaponMasteryView(const WeaponMasteryView&) = default;

    std::string learnSound;
    Host::Handle<Host::GameObject> lockPanel, entryTemplate, learnEffect;
    Host::Handle<Host::UI::Button> buyPointButton, swapSkillButton, resetButton, passiveResetButton, unlockButton;
    Host::Handle<Host::Transform> listRoot;
    Host::Handle<Host::UI::Text> unlockPriceText, weaponInfoText, levelText, hpBonusText, damageBonusText, armorBonusText;
    Host::Handle<Host::UI::Image> levelProgressBar;
    Host::Handle<Host::UI::RichText> remainingPointText;
    Host::Handle<Host::UI::TabBar> tabBar;
    // Highlight targets of the tutorial.
    Host::Handle<Host::GameObject> masteryListGroup, experienceGroup, tabHeaderGroup, skillGroup, swapSkillGroup;
    Host::Handle<WeaponSkillInfoView> activePanel, passivePanel;
    Host::Handle<WeaponMasteryListItem> chargeEntry;
    std::vector<Host::Handle<WeaponMasterySkillButton>> activeButtons, passiveButtons;
    std::vector<Host::Handle<Host::GameObject>> tabNewIcons;
    std::vector<Host::Handle<Host::UI::Text>> tabNames;
    // The tab bar's buttons per tab (0 active, 1 passive): shown while selected, and while not.
    std::vector<Host::Handle<Host::UI::Button>> tabSelectedButtons, tabUnselectedButtons;
    Host::RuntimeOnly<int> CurrentTabIndex;
    Host::RuntimeOnly<Host::MulticastEvent<int>> SelectTabEvent;

    // Also gives a bar without tabs the layout's tab buttons.
    void Initialize() override;
    void OnSelectTab(int index);
    void SelectTab(int index);
    void SetActiveTabNewIcon(int index, bool on);
    void SetTabName(int index, const std::string& text);
    void SetWeaponInfo(const std::string& text);
    void SetActiveMasteryLockPanel(bool on);
    void SetUnlockMasteryPriceText(int cost);
    // `level` and `point` are the localized "Level" and "Point".
    void SetLevelText(const std::string& level, int value);
    void SetLevelProgressBar(float fraction);
    void SetRemainingPointText(const std::string& point, int points);
    void SetActiveBuyPointButton(bool on);
    void SetHpBonus(float value);
    void SetDamageBonus(float value);
    void SetArmorBonus(float value);
    void PlayLearnSkillSound() const;
    WeaponSkillInfoView* GetSkillInfoView(MasterySkillSet set) const;
    Host::ListenerToken SetSwapSkillCallback(std::function<void()> callback);
    // Both reset buttons.
    void SetResetCallback(std::function<void()> callback);
    Host::ListenerToken SetUnlockCallback(std::function<void()> callback);
    Host::ListenerToken SetBuyPointCallback(std::function<void()> callback);
    static void DeclareFields(Host::TypeBuilder<WeaponMasteryView>& builder);
};

class WeaponMasteryPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    // Opens the price slider (range, price per point, content); it calls `changed` with each value
    // and shows the content it returns, and `yes` with the final value. False when the dialog
    // cannot be shown.
    using OpenSlider = std::function<bool(float min, float max, float price, const std::string& content,
                                          std::function<std::string(float)> changed, std::function<void(float)> yes)>;
    using YesNo = std::function<bool(const std::string& content, const std::string& yesText, std::function<void()> yes)>;

    WeaponMasteryPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                           std::shared_ptr<Progression::SwapSkillPresenter> swapSkillPresenter,
                           std::shared_ptr<ChargeMasteryPresenter> chargePresenter, Progression::WeaponMasteryDatabase& database);

    std::function<void(CurrencyType, float)> NotEnoughNotice;
    std::function<void(const std::string&)> AutoHideNotice;
    OpenSlider OpenPriceSlider;
    YesNo ShowYesNo;
    std::function<void()> SaveGame;
    // The last content the price slider was given (what the player reads).
    std::string SliderContent;
    // The refund part of the last reset question.
    std::string ResetRefundText;

    const std::vector<WeaponMasteryListItem*>& Entries() const { return _entries; }
    WeaponMasteryListItem* CurrentMasteryItem() const { return _current; }
    WeaponMasteryListItem* GetMasteryListItem(Data::ItemType type) const;
    WeaponMasteryView* View() const { return _view; }
    WeaponSkillInfoView* CurrentPanel() const { return _currentPanel; }
    bool AskBuyMore(CurrencyType currency, float amount);
    void ForceCaculateMasteryPoint(Progression::WeaponMasteryRuntime& mastery);

    void OnClickMasteryItem(WeaponMasteryListItem& entry);
    void OnClickChargeTab(WeaponMasteryListItem& entry);
    void OnSelectTab(int index);
    void OnClickActiveSkill(WeaponMasterySkillButton& button);
    void OnClickPassiveSkill(WeaponMasterySkillButton& button);
    void OnLearnSkill();
    void OnLevelUpSkill();
    void OnClickBuyPoint();
    void OnResetSkillPoints();
    void OnUnlockMastery();
    void OnOpenSwapSkillPanel();
    // For the tutorial.
    void SelectActiveSkillTab();
    void SelectFirstWeaponTab();
    void UpdateMasteryInfo(Progression::WeaponMasteryRuntime& mastery);
    void UpdatePagesInfo(Progression::WeaponMasteryRuntime& mastery);
    void UpdateSkillInfo(Progression::WeaponSkillRuntime& skill, WeaponSkillInfoView& panel);
    void RefreshNewTabIcon(WeaponMasteryView& view);
    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;
    static std::string BuyPointContent(const std::string& pattern, float points, float price, int purchased, int maxBuy);

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnHide() override;

private:
    Progression::WeaponMasteryRuntime* CurrentMastery() const { return MasteryOf(_current); }
    // The database's mastery an entry shows, or nullptr.
    Progression::WeaponMasteryRuntime* MasteryOf(const WeaponMasteryListItem* entry) const;
    void UpdatePageSkillCollection(const std::vector<Host::Handle<WeaponMasterySkillButton>>& buttons,
                                   const std::vector<Progression::WeaponSkillPtr>& skills, const Progression::WeaponMasteryRuntime& mastery);
    Progression::WeaponSkillPtr SelectedSkill() const;
    // The previous entry grays out, the new one lights up with its overlay.
    void MakeCurrent(WeaponMasteryListItem& entry);
    void SelectSkill(WeaponMasterySkillButton& button, WeaponMasterySkillButton*& pageSelected, WeaponSkillInfoView* panel);
    // The learn sound and effect on the selected button.
    void PlayLearnFeedback();
    void RefreshAfterChange(Progression::WeaponMasteryRuntime& mastery, Progression::WeaponSkillRuntime& skill);
    void SetWeaponInfoText(const Progression::WeaponMasteryRuntime& mastery);
    // The menu's top bar and scene figures, when the screen sits in the menu scene.
    void ShowMenuFrame();

    PlayerData& _playerData;
    std::shared_ptr<Progression::SwapSkillPresenter> _swapSkillPresenter;
    std::shared_ptr<ChargeMasteryPresenter> _chargePresenter;
    Progression::WeaponMasteryDatabase& _database;
    WeaponMasteryView* _view = nullptr;
    std::vector<WeaponMasteryListItem*> _entries;
    WeaponMasteryListItem* _current = nullptr;
    WeaponMasterySkillButton* _selectedActive = nullptr;
    WeaponMasterySkillButton* _selectedPassive = nullptr;
    WeaponMasterySkillButton* _selected = nullptr;
    WeaponSkillInfoView* _currentPanel = nullptr;
    std::vector<Host::EventSubscription> _subscriptions;
};

}  // namespace Framework
