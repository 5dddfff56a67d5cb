#pragma once
// The weapon mastery screen: the masteries of the current hero's weapons and the charge entry, the
// selected mastery's points and skill pages, and the actions on them (unlock, learn, level up,
// reset, buy points). The dialogs it opens (yes/no, price slider, not-enough notice) and the save
// sit a floor above; the menu hands them in through the hooks below.

#include <functional>
#include <memory>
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
#include "host/ui/Text.h"

namespace Framework {

class PlayerData;
class ChargeMasteryPresenter;

class WeaponMasteryListItem : public Host::Behaviour {
public:
    WeaponMasteryListItem() = default;
    WeaponMasteryListItem(const WeaponMasteryListItem&) = default;

    Host::Handle<Host::UI::Text> nameText, lockLevelText;
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::GameObject> lockImage, selectOverlay;
    Host::RuntimeOnly<Progression::WeaponMasteryRuntime*> MasteryData;
    Host::RuntimeOnly<Host::MulticastEvent<WeaponMasteryListItem&>> OnClick;

    void SetData(Progression::WeaponMasteryRuntime& mastery);
    void SetLockLevelText(int level);
    void SetLock(bool locked);
    void SetActiveSelectOverlay(bool on);
    void SetColorIcon(const Host::Color& color);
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

    Host::Handle<Host::GameObject> notiIcon, selectOverlay, lockEffect;
    Host::RuntimeOnly<Progression::WeaponSkillRuntime*> WeaponSkillData;
    bool HasNotification() const { return notiIcon && notiIcon->activeSelf(); }
    static void DeclareFields(Host::TypeBuilder<WeaponMasterySkillButton>& builder);
};

class WeaponMasteryView : public Tallowpine::UI::BaseView {
public:
    WeaponMasteryView() = default;
    WeaponMasteryView(const WeaponMasteryView&) = default;

    Host::Handle<Host::GameObject> lockPanel, buyPointButton, entryTemplate;
    Host::Handle<Host::Transform> listRoot;
    Host::Handle<Host::UI::Text> unlockPriceText;
    Host::Handle<Host::UI::RichText> remainingPointText;
    Host::Handle<WeaponMasteryListItem> chargeEntry;
    std::vector<Host::Handle<WeaponMasterySkillButton>> activeButtons, passiveButtons;
    Host::RuntimeOnly<int> CurrentTabIndex;

    static void DeclareFields(Host::TypeBuilder<WeaponMasteryView>& builder);
};

class WeaponMasteryPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    // Opens the price slider (range, price per point); it calls `changed` with each value and
    // `yes` with the final one. False when the dialog cannot be shown.
    using OpenSlider = std::function<bool(float min, float max, float price, std::function<void(float)> changed,
                                          std::function<void(float)> yes)>;
    using YesNo = std::function<bool(const std::string& content, const std::string& yesText, std::function<void()> yes)>;

    WeaponMasteryPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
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
    bool AskBuyMore(CurrencyType currency, float amount);

    void OnClickMasteryItem(WeaponMasteryListItem& entry);
    void OnClickChargeTab(WeaponMasteryListItem& entry);
    void OnClickSkill(WeaponMasterySkillButton& button);
    void OnLearnSkill();
    void OnLevelUpSkill();
    void OnClickBuyPoint();
    void OnResetSkillPoints();
    void OnUnlockMastery();
    void UpdatePagesInfo(Progression::WeaponMasteryRuntime& mastery);
    static std::string BuyPointContent(const std::string& pattern, float points, float price, int purchased, int maxBuy);

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnHide() override;

private:
    Progression::WeaponMasteryRuntime* CurrentMastery() const { return _current ? _current->MasteryData.get() : nullptr; }
    void UpdatePageSkillCollection(const std::vector<Host::Handle<WeaponMasterySkillButton>>& buttons,
                                   const std::vector<Progression::WeaponSkillPtr>& skills, const Progression::WeaponMasteryRuntime& mastery);
    Progression::WeaponSkillPtr SelectedSkill() const;
    // The previous entry grays out, the new one lights up with its overlay.
    void MakeCurrent(WeaponMasteryListItem& entry);

    PlayerData& _playerData;
    std::shared_ptr<ChargeMasteryPresenter> _chargePresenter;
    Progression::WeaponMasteryDatabase& _database;
    WeaponMasteryView* _view = nullptr;
    std::vector<WeaponMasteryListItem*> _entries;
    WeaponMasteryListItem* _current = nullptr;
    WeaponMasterySkillButton* _selected = nullptr;
    std::vector<Host::EventSubscription> _subscriptions;
};

}  // namespace Framework
