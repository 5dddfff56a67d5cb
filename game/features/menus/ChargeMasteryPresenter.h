#pragma once
// The charge mastery book: one page per charge level with its skills as buttons, the applied skill
// in a bonus panel and a detail panel to learn, level up and apply the selected skill. It is a
// child of the weapon mastery screen, shown from the mastery list's charge entry.
//
// The wallet's not-enough notice and the save live a floor above (the hub's dialog facade and save
// manager): the menu hands them in as `NotEnoughNotice` and `SaveGame`.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/progression/ChargeMastery.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/ListenerToken.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/TabBar.h"
#include "host/ui/Text.h"

namespace Framework {

class PlayerData;
namespace Items {
class CurrencyBag;
}

// Met and unmet requirement colours of the detail panels.
inline constexpr const char* kChargeMetColor = "#36EE57";
inline constexpr const char* kChargeUnmetColor = "red";

class ChargeMasterySkillButton : public Host::Behaviour {
public:
    ChargeMasterySkillButton() = default;
    ChargeMasterySkillButton(const ChargeMasterySkillButton&) = default;

    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> nameText, levelText;
    Host::Handle<Host::GameObject> levelGroup, selectOverlay, applyOverlay, notiImage, lockEffect;

    Host::RuntimeOnly<Host::MulticastEvent<ChargeMasterySkillButton&>> OnClickEvent;
    Host::RuntimeOnly<Progression::ChargeSkillRuntime*> ChargeSkill;

    void Awake() override;
    void SetData(const ImageHandle& picture, const std::string& name, int level);
    bool Lock() const { return _lock; }
    void SetLock(bool locked);
    bool IsNew() const { return notiImage && notiImage->activeSelf(); }
    void SetActiveNotiImage(bool on);
    void SetActiveSelectOverlay(bool on);
    void SetActiveApplyOverlayImage(bool on);
    static void DeclareFields(Host::TypeBuilder<ChargeMasterySkillButton>& builder);

private:
    Host::RuntimeOnly<bool> _lock;
};

class ChargeMasterySkillInfoPage : public Host::Behaviour {
public:
    ChargeMasterySkillInfoPage() = default;
    ChargeMasterySkillInfoPage(const ChargeMasterySkillInfoPage&) = default;

    Host::Handle<Host::UI::RichText> skillName, requireLevelText, costText, currencyUnit;
    Host::Handle<Host::UI::Text> description, requireLevelHeader, unlockCostText;
    Host::Handle<Host::GameObject> requireLevelGroup, costGroup, unlockCostGroup, reachLevelText;
    Host::Handle<Host::UI::Button> levelUpButton, applyButton, learnButton;

    void CleanUpSkillInfo();
    void SetSkillName(const std::string& text);
    void SetDescription(const std::string& text);
    void SetRequireLevelHeaderText(const std::string& text);
    void SetRequireLevel(int level, bool met);
    void SetUnlockCost(int cost, bool met);
    void SetCost(int cost, CurrencyType currency, bool met);
    void SetActiveLearnButton(bool on);
    void SetActiveApplyButton(bool on);
    void SetActiveLevelUpButton(bool on);
    void SetActiveUnlockCostGroup(bool on);
    void SetActiveRequireLevelGroup(bool on);
    void SetActiveCostGroup(bool on);
    void SetActiveReachLevelText(bool on);
    void SetInteractableLevelUpButton(bool on);
    void SetInteractableLearnButton(bool on);
    // Each adds a listener; the token keeps it for as long as the caller holds it.
    Host::ListenerToken SetApplyButtonCallback(std::function<void()> callback);
    Host::ListenerToken SetLevelUpButtonCallback(std::function<void()> callback);
    Host::ListenerToken SetLearnButtonCallback(std::function<void()> callback);
    static void DeclareFields(Host::TypeBuilder<ChargeMasterySkillInfoPage>& builder);
};

class ChargeBonusInfoView : public Host::Behaviour {
public:
    ChargeBonusInfoView() = default;
    ChargeBonusInfoView(const ChargeBonusInfoView&) = default;
    Host::Handle<Host::UI::Text> skillName, skillDesc;
    Host::Handle<Host::UI::Image> skillIcon;
    void SetSkillName(const std::string& text);
    void SetSkillDesc(const std::string& text);
    void SetSkillIcon(const ImageHandle& icon);
    static void DeclareFields(Host::TypeBuilder<ChargeBonusInfoView>& builder);
};

class ChargeMasterySkillPage : public Host::Behaviour {
public:
    ChargeMasterySkillPage() = default;
    ChargeMasterySkillPage(const ChargeMasterySkillPage&) = default;

    Data::ChargeLevel chargeLevel = Data::ChargeLevel::Level1;
    Host::Handle<ChargeBonusInfoView> bonus;
    Host::Handle<ChargeMasterySkillInfoPage> info;
    std::vector<Host::Handle<ChargeMasterySkillButton>> buttons;

    Host::RuntimeOnly<Progression::ChargeMasteryRuntime*> ChargeMasteryData;
    Host::RuntimeOnly<ChargeMasterySkillButton*> SelectedButton;

    ChargeMasterySkillButton* GetSkillButton(const Progression::ChargeSkillRuntime* skill) const;
    ChargeMasterySkillButton* ApplyButton() const;
    void SetChargeBonusInfo(const std::string& name, const ImageHandle& icon, const std::string& description);
    void UpdatePageSkills(const std::vector<Progression::ChargeSkillPtr>& skills, int playerLevel, const Items::CurrencyBag& wallet);
    static void DeclareFields(Host::TypeBuilder<ChargeMasterySkillPage>& builder);
};

class ChargeMasteryView : public Tallowpine::UI::BaseView {
public:
    ChargeMasteryView() = default;
    ChargeMasteryView(const ChargeMasteryView&) = default;

    std::string unlockSound, applySound;
    Host::Handle<Host::GameObject> unlockEffect, bonusInfoGroup, bookGroup, rightPageGroup;
    Host::Handle<Host::UI::TabBar> tabBar;
    std::vector<Host::Handle<Host::GameObject>> tabNewIcons;
    std::vector<Host::Handle<Host::UI::Text>> tabNames;
    // The tab bar's buttons per page: shown while selected, and while not.
    std::vector<Host::Handle<Host::UI::Button>> tabSelectedButtons, tabUnselectedButtons;
    std::array<Host::Handle<ChargeMasterySkillPage>, 3> pages;
    // The bonus panel's scroll position, when the layout has one (1 first page, 0.5 second, 0 else).
    Host::RuntimeOnly<float> BonusScrollValue;

    Host::RuntimeOnly<Host::MulticastEvent<ChargeMasterySkillPage&>> SelectTabEvent;

    void Initialize() override;
    void OnSelectTab(int index);
    ChargeMasterySkillPage* CurrentSkillPage() const { return _current; }
    ChargeMasterySkillInfoPage* CurrentInfoPage() const { return _current ? _current->info.get() : nullptr; }
    void SetActiveTabNewIcon(int index, bool on);
    void SetTabName(int index, const std::string& text);
    void PlayApplySound() const;
    void PlayUnlockSound() const;
    static void DeclareFields(Host::TypeBuilder<ChargeMasteryView>& builder);

private:
    Host::RuntimeOnly<ChargeMasterySkillPage*> _current;
};

class ChargeMasteryPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    ChargeMasteryPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                           Progression::ChargeMasteryDatabase& database);

    // The shared not-enough notice of a currency (set by the menu); the wallet check alone without it.
    std::function<void(CurrencyType, float)> NotEnoughNotice;
    // Starts the asynchronous save (set by the menu).
    std::function<void()> SaveGame;

    bool AskBuyMore(CurrencyType currency, float amount);
    void OnClickSkill(ChargeMasterySkillButton& button);
    void OnLearnSkill();
    void OnLevelUpChargeSkill();
    void OnApplySkill();
    void UpdateSkillPages();
    void UpdateSkillInfoPage(ChargeMasterySkillInfoPage& panel, const Progression::ChargeMasteryRuntime& runtime,
                             Progression::ChargeSkillRuntime& skill);
    void UpdateTabNewNotificationIcon();
    // The tabs named "ChargeLvl1" to "ChargeLvl3" in the current language.
    void UpdateTabHeaderName();
    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;
    ChargeMasteryView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    Progression::ChargeSkillRuntime* SelectedSkill() const;
    void AfterChange(Progression::ChargeSkillRuntime& skill);

    PlayerData& _playerData;
    Progression::ChargeMasteryDatabase& _database;
    ChargeMasteryView* _view = nullptr;
    ChargeMasterySkillButton* _currentButton = nullptr;
    std::vector<Host::EventSubscription> _subscriptions;
};

}  // namespace Framework
