#include "game/features/menus/WeaponMasteryPresenter.h"

#include <cmath>

#include "framework/events/Messenger.h"
#include "framework/localization/LocalizationService.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/util/TextFormat.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/menus/ChargeMasteryPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "host/core/TypeRegistry.h"

namespace Framework {

using Data::ItemType;
using Data::SkillSlotType;
using Progression::WeaponMasteryRuntime;
using Progression::WeaponSkillPtr;

namespace {

constexpr const char* kMasteryLocation = "WeaponMastery";

void MasteryShow(const Host::Handle<Host::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

std::string MasteryFormat(const std::string& key, std::span<const Tallowpine::Util::FormatArg> args) {
    if (auto manager = Tallowpine::Localization::LocalizationService::Current()) return manager->GetLocalizedString(key, args);
    return Tallowpine::Util::Format(key, args);
}

// The currency's amount as rich text with its icon (gold sprite 0, gems sprite 1).
std::string MasteryCurrencyText(float amount, CurrencyType currency) {
    return std::to_string(static_cast<long long>(amount)) + (currency == CurrencyType::Gem ? "<sprite=1>" : "<sprite=0>");
}

bool MasteryEntryVisible(ItemType type, Data::CharacterType hero) {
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
        std::string name = mastery.MasteryName();
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        nameText->SetText(name);
    }
    MasteryData = &mastery;
}

void WeaponMasteryListItem::SetLockLevelText(int level) {
    if (lockLevelText) lockLevelText->SetText("Lv " + std::to_string(level));
}

void WeaponMasteryListItem::SetLock(bool locked) {
    _locked = locked;
    MasteryShow(lockImage, locked);
    if (lockLevelText) lockLevelText->gameObject().SetActive(locked);
    if (icon) icon->gameObject().SetActive(!locked);
    MasteryShow(selectOverlay, false);
}

void WeaponMasteryListItem::SetActiveSelectOverlay(bool on) { MasteryShow(selectOverlay, on); }

void WeaponMasteryListItem::SetColorIcon(const Host::Color& color) {
    if (icon) icon->color = color;
}

void WeaponMasteryListItem::Press() {
    if (!_locked) OnClick.Invoke(*this);
}

void WeaponMasteryListItem::DeclareFields(Host::TypeBuilder<WeaponMasteryListItem>& builder) {
    builder.Field("nameText", &WeaponMasteryListItem::nameText)
        .Field("lockLevelText", &WeaponMasteryListItem::lockLevelText)
        .Field("icon", &WeaponMasteryListItem::icon)
        .Field("lockImage", &WeaponMasteryListItem::lockImage)
        .Field("selectOverlay", &WeaponMasteryListItem::selectOverlay);
}

void WeaponMasterySkillButton::DeclareFields(Host::TypeBuilder<WeaponMasterySkillButton>& builder) {
    builder.Field("notiIcon", &WeaponMasterySkillButton::notiIcon)
        .Field("selectOverlay", &WeaponMasterySkillButton::selectOverlay)
        .Field("lockEffect", &WeaponMasterySkillButton::lockEffect);
}

void WeaponMasteryView::DeclareFields(Host::TypeBuilder<WeaponMasteryView>& builder) {
    builder.Field("lockPanel", &WeaponMasteryView::lockPanel)
        .Field("buyPointButton", &WeaponMasteryView::buyPointButton)
        .Field("entryTemplate", &WeaponMasteryView::entryTemplate)
        .Field("listRoot", &WeaponMasteryView::listRoot)
        .Field("unlockPriceText", &WeaponMasteryView::unlockPriceText)
        .Field("remainingPointText", &WeaponMasteryView::remainingPointText)
        .Field("chargeEntry", &WeaponMasteryView::chargeEntry);
}

// ---- presenter ----

WeaponMasteryPresenter::WeaponMasteryPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                               PlayerData& playerData, std::shared_ptr<ChargeMasteryPresenter> chargePresenter,
                                               Progression::WeaponMasteryDatabase& database)
    : BaseViewPresenter(scenePresenter, transform), _playerData(playerData), _chargePresenter(std::move(chargePresenter)), _database(database) {}

void WeaponMasteryPresenter::AddViews() {
    _view = AddView<WeaponMasteryView>(false);
    if (!_view) return;
    for (ItemType type : Data::EnumCollection::WeaponTypes()) {
        WeaponMasteryRuntime* mastery = _database.GetMastery(type);
        if (!mastery || !_view->entryTemplate) continue;  // every weapon type is expected to have one
        auto spawned = Tallowpine::Pooling::PoolFactory::Spawn(*_view->entryTemplate, _view->listRoot.get());
        auto* entry = spawned ? spawned->GetComponent<WeaponMasteryListItem>() : nullptr;
        if (!entry) continue;
        entry->SetLockLevelText(mastery->UnlockLevel);
        entry->SetData(*mastery);
        _subscriptions.push_back(entry->OnClick.Subscribe([this](WeaponMasteryListItem& e) { OnClickMasteryItem(e); }));
        _entries.push_back(entry);
    }
    if (WeaponMasteryListItem* charge = _view->chargeEntry.get()) {
        if (_view->listRoot) charge->transform().SetParent(_view->listRoot.get(), false);
        _subscriptions.push_back(charge->OnClick.Subscribe([this](WeaponMasteryListItem& e) { OnClickChargeTab(e); }));
        _entries.push_back(charge);
    }
}

void WeaponMasteryPresenter::AddChildren() {
    if (_chargePresenter) AddChild(_chargePresenter, false);
}

void WeaponMasteryPresenter::OnShow() {
    WeaponMasteryListItem* entry = GetMasteryListItem(_playerData.CurrentMasteryType());
    if (!entry && !_entries.empty()) entry = _entries.front();
    if (entry) OnClickMasteryItem(*entry);
    const Data::CharacterType hero = Data::Constant::CurrentCharacter;
    for (WeaponMasteryListItem* e : _entries)
        e->gameObject().SetActive(!e->MasteryData || MasteryEntryVisible(e->MasteryData->MasteryType, hero));
}

void WeaponMasteryPresenter::OnHide() {
    if (SaveGame) SaveGame();
}

WeaponMasteryListItem* WeaponMasteryPresenter::GetMasteryListItem(ItemType type) const {
    for (WeaponMasteryListItem* e : _entries)
        if (e->MasteryData && e->MasteryData->MasteryType == type) return e;
    return nullptr;
}

bool WeaponMasteryPresenter::AskBuyMore(CurrencyType currency, float amount) {
    if (_playerData.CurrencyBag.HasEnough(currency, amount)) return true;
    if (NotEnoughNotice) NotEnoughNotice(currency, amount);
    return false;
}

void WeaponMasteryPresenter::MakeCurrent(WeaponMasteryListItem& entry) {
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
    WeaponMasteryRuntime* mastery = entry.MasteryData;
    if (!mastery || !_view) return;
    Progression::WeaponMasteryDatabase::CheckAndCompensateSkillPointsFromOldVersion(*mastery, _playerData.PlayerLevel());
    MasteryShow(_view->lockPanel, !mastery->Unlocked);
    if (_view->unlockPriceText) _view->unlockPriceText->SetText(std::to_string(mastery->UnlockCost));
    if (_view->remainingPointText) {
        const Host::Color color = mastery->RemainingPoint < 1 ? Data::ColorValue::Red : Data::ColorValue::Green;
        _view->remainingPointText->SetText(GetLocalizedString("Point") + ": " + std::to_string(mastery->RemainingPoint));
        _view->remainingPointText->color = color;
    }
    MasteryShow(_view->buyPointButton, mastery->MaxBuyPoint() - mastery->PurchasedSkillPoint > 0);
    UpdatePagesInfo(*mastery);
    const auto& page = _view->CurrentTabIndex != 0 ? _view->passiveButtons : _view->activeButtons;
    if (!page.empty() && page[0]) OnClickSkill(*page[0]);
}

void WeaponMasteryPresenter::OnClickChargeTab(WeaponMasteryListItem& entry) {
    if (_chargePresenter) _chargePresenter->Show();
    MakeCurrent(entry);
    if (_view) MasteryShow(_view->lockPanel, false);
}

void WeaponMasteryPresenter::UpdatePagesInfo(WeaponMasteryRuntime& mastery) {
    UpdatePageSkillCollection(_view->activeButtons, *mastery.GetSkillSet(MasterySkillSet::Active), mastery);
    UpdatePageSkillCollection(_view->passiveButtons, *mastery.GetSkillSet(MasterySkillSet::Passive), mastery);
}

void WeaponMasteryPresenter::UpdatePageSkillCollection(const std::vector<Host::Handle<WeaponMasterySkillButton>>& buttons,
                                                       const std::vector<WeaponSkillPtr>& skills, const WeaponMasteryRuntime& mastery) {
    const int playerLevel = _playerData.PlayerLevel();
    const Items::CurrencyBag& wallet = _playerData.CurrencyBag;
    for (std::size_t i = 0; i < buttons.size() && i < skills.size(); ++i) {
        WeaponMasterySkillButton* button = buttons[i].get();
        const auto& skill = *skills[i];
        if (!button) continue;
        const bool shortOfPoints = mastery.RemainingPoint < skill.RequirePoint;
        const bool noti = skill.Learnt ? !shortOfPoints && wallet.HasEnough(skill.UpgradeCurrency, skill.NextUpgradeCost()) && !skill.ReachMaxLevel()
                                       : !shortOfPoints && playerLevel >= skill.RequiredMasteryLevel &&
                                             wallet.HasEnough(CurrencyType::Gem, static_cast<float>(skill.UnlockCost));
        MasteryShow(button->notiIcon, noti);
        MasteryShow(button->lockEffect, !skill.Learnt);
        button->WeaponSkillData = skills[i].get();
    }
}

void WeaponMasteryPresenter::OnClickSkill(WeaponMasterySkillButton& button) {
    if (_selected) MasteryShow(_selected->selectOverlay, false);
    MasteryShow(button.selectOverlay, true);
    _selected = &button;
}

WeaponSkillPtr WeaponMasteryPresenter::SelectedSkill() const {
    WeaponMasteryRuntime* mastery = CurrentMastery();
    if (!mastery || !_selected || !_selected->WeaponSkillData) return nullptr;
    for (const auto& skill : mastery->Skills)
        if (skill.get() == _selected->WeaponSkillData.get()) return skill;
    return nullptr;
}

void WeaponMasteryPresenter::OnLearnSkill() {
    WeaponMasteryRuntime* mastery = CurrentMastery();
    WeaponSkillPtr skill = SelectedSkill();
    if (!mastery || !skill) return;
    if (!mastery->EnoughPoint(skill->RequirePoint)) return OnClickBuyPoint();
    if (!AskBuyMore(CurrencyType::Gem, static_cast<float>(skill->UnlockCost))) return;
    _playerData.CurrencyBag.SubstractAmount(CurrencyType::Gem, static_cast<float>(skill->UnlockCost), kMasteryLocation, "UnlockSkill");
    mastery->ConsumePoint(skill->RequirePoint);
    skill->Learn();
    OnClickMasteryItem(*_current);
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
    if (!mastery || !skill) return;
    if (!mastery->EnoughPoint(skill->RequirePoint)) return OnClickBuyPoint();
    const float price = skill->NextUpgradeCost();
    if (!AskBuyMore(skill->UpgradeCurrency, price)) return;
    _playerData.CurrencyBag.SubstractAmount(skill->UpgradeCurrency, price, kMasteryLocation, "LevelUp");
    mastery->ConsumePoint(skill->RequirePoint);
    skill->LevelUp();
    Tallowpine::EventSystem::Messenger::Broadcast<Progression::WeaponSkillRuntime*>("levelupSkill", skill.get());
    OnClickMasteryItem(*_current);
}

std::string WeaponMasteryPresenter::BuyPointContent(const std::string& pattern, float points, float price, int purchased, int maxBuy) {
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
    SliderContent = BuyPointContent("Noti_BuySkillPoint", 1, unit, mastery->PurchasedSkillPoint, mastery->MaxBuyPoint());
    if (!OpenPriceSlider) return;
    auto changed = [this, mastery, unit](float value) {
        const int n = static_cast<int>(value);
        SliderContent = BuyPointContent("Noti_BuySkillPoint", static_cast<float>(n), std::ceil(unit * static_cast<float>(n)),
                                        mastery->PurchasedSkillPoint, mastery->MaxBuyPoint());
    };
    auto yes = [this, mastery, unit](float value) {
        // Charged for the whole points given, not for the slider's raw value.
        const int n = static_cast<int>(value);
        const float price = std::ceil(unit * static_cast<float>(n));
        if (!AskBuyMore(CurrencyType::Gem, price)) return;
        _playerData.CurrencyBag.SubstractAmount(CurrencyType::Gem, price, kMasteryLocation, "SkillPoint");
        mastery->GainSkillPoint(n);
        mastery->IncreasePurchaseSkillPoint(n);
        if (_current) OnClickMasteryItem(*_current);
    };
    OpenPriceSlider(1.f, static_cast<float>(mastery->RemainingPurchasePoint()), unit, changed, yes);
}

void WeaponMasteryPresenter::OnResetSkillPoints() {
    WeaponMasteryRuntime* mastery = CurrentMastery();
    WeaponSkillPtr skill = SelectedSkill();
    if (!mastery || !skill || !skill->Learnt) return;
    float gold = 0, gems = 0;
    for (int level = 2; level <= skill->CurrentLevel; ++level)
        (skill->UpgradeCurrency == CurrencyType::Gem ? gems : gold) += skill->GetUpgradeCost(level);
    gold *= 0.5f;
    gems = (gems + static_cast<float>(skill->UnlockCost)) * 0.5f;
    std::string refund;
    if (gold > 0) refund += " +" + MasteryCurrencyText(gold, CurrencyType::Gold);
    if (gems > 0) refund += " +" + MasteryCurrencyText(gems, CurrencyType::Gem) + " ";
    ResetRefundText = refund;
    const Tallowpine::Util::FormatArg args[] = {skill->LocalizedName(), refund};
    const std::string content = MasteryFormat("Noti_ResetSkills", args);
    if (!ShowYesNo) return;
    ShowYesNo(content, GetLocalizedString("Reset"), [this, mastery, skill, gold, gems] {
        int points = skill->RequirePoint * skill->CurrentLevel;
        skill->Unlearn();
        if (skill->UnlockCost == 0) {
            skill->Learn();
            points -= skill->RequirePoint;
        }
        mastery->GainSkillPoint(points);
        if (!skill->Learnt) {
            SkillSlotType slot{};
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
        if (WeaponMasteryListItem* entry = GetMasteryListItem(mastery->MasteryType)) OnClickMasteryItem(*entry);
    });
}

void WeaponMasteryPresenter::OnUnlockMastery() {
    WeaponMasteryRuntime* mastery = CurrentMastery();
    if (!mastery) return;
    const auto cost = static_cast<float>(mastery->UnlockCost);
    if (!AskBuyMore(CurrencyType::Gem, cost)) return;
    const Tallowpine::Util::FormatArg args[] = {GetLocalizedString(Tallowpine::Util::EnumToString(mastery->MasteryType)), mastery->UnlockCost};
    if (!ShowYesNo) return;
    ShowYesNo(MasteryFormat("Noti_UnlockWeaponMastery", args), GetLocalizedString("Unlock"), [this, mastery, cost] {
        _playerData.CurrencyBag.SubstractAmount(CurrencyType::Gem, cost, kMasteryLocation, "UnlockMastery");
        mastery->Unlock();
        if (_current) OnClickMasteryItem(*_current);
    });
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::WeaponMasteryListItem, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::WeaponMasterySkillButton, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::WeaponMasteryView, Tallowpine::UI::BaseView);
