/*
 * Builds a set of handlers for each hero around one shared stat group and answers questions about
 * the current hero. The current hero is looked up again on each call, so references taken from
 * these methods still belong to the earlier hero after a switch. The lookups themselves move no
 * stats; RefreshEquipmentStatAndPassiveStat brings the stat group in line with the hero and weapon
 * now in use.
 */
#include "game/features/profile/PlayerData.h"

#include <stdexcept>

#include "game/data/tables/EnumCollection.h"

namespace Framework {

using Data::CharacterType;

PlayerData::PlayerData(Save::PlayerInfo playerInfo, std::shared_ptr<PlayerStat> statGroup, const std::vector<ExpData>& expSheets,
                       Progression::WeaponMasteryDatabase& masteryDatabase, Items::SetBonusManager& setBonusManager,
                       Items::EquipmentBag& equipmentBag, Items::RuneBag& runeBag, Items::MaterialBag& materialBag,
                       Items::CurrencyBag& currencyBag, Stages::TowerProgression& towerProgression)
    : PlayerInfo(std::move(playerInfo)),
      CurrencyBag(currencyBag),
      EquipmentBag(equipmentBag),
      RuneBag(runeBag),
      MaterialBag(materialBag),
      TowerProgression(towerProgression),
      MasteryDatabase(masteryDatabase),
      _stats(std::move(statGroup)) {
    // The item and costume handlers of all three heroes get the same raw stat pointer, null when
    // there is no group. The initializer list has already moved the group into _stats, so the
    // pointer must come from there and not from the emptied parameter.
    for (CharacterType hero : AllHeroes()) {
        EquipmentHandlers.emplace(hero, std::make_unique<Items::EquipmentHandler>(hero, &setBonusManager, _stats.get()));
        CostumeHandlers.emplace(hero, std::make_unique<Progression::CostumeHandler>(hero, &setBonusManager, _stats.get()));
        ExpHandlers.emplace(hero, std::make_unique<ExpHandler>(expSheets));
    }
}

const std::vector<CharacterType>& PlayerData::AllHeroes() {
    static const std::vector<CharacterType> heroes{CharacterType::Warrior, CharacterType::Witch, CharacterType::Fighter};
    return heroes;
}

ExpHandler& PlayerData::CharacterExpHandler() const { return *ExpHandlers.at(Data::Constant::CurrentCharacter); }

int PlayerData::PlayerLevel() const {
    // A find instead of at() lets a missing hero fall through to level 1, where
    // CharacterExpHandler would throw.
    const auto handler = ExpHandlers.find(Data::Constant::CurrentCharacter);
    return handler == ExpHandlers.end() ? 1 : handler->second->CurrentLevel();
}

Items::EquipmentHandler& PlayerData::CurrentEquipmentHandler() const {
    return *EquipmentHandlers.at(Data::Constant::CurrentCharacter);
}

Progression::CostumeHandler& PlayerData::CurrentCostumeHandler() const {
    return *CostumeHandlers.at(Data::Constant::CurrentCharacter);
}

Data::ItemType PlayerData::CurrentMasteryType() const {
    const Items::ItemPtr weapon = CurrentEquipmentHandler().GetEquipableItem(Data::SlotType::Weapon);
    // An unarmed hero therefore reads the GreatSword mastery, and its level and progress are the
    // ones shown by MasteryLevel and MasteryExpProgress.
    return weapon ? weapon->ItemType : Data::ItemType::GreatSword;
}

Progression::WeaponMasteryRuntime* PlayerData::CurrentMasteryData() const { return MasteryDatabase.GetMastery(CurrentMasteryType()); }

int PlayerData::MasteryLevel() const {
    const auto* mastery = CurrentMasteryData();
    return mastery ? mastery->CurrentLevel : 0;
}

float PlayerData::MasteryExpProgress() const {
    const auto* mastery = CurrentMasteryData();
    return mastery ? mastery->ExpProgress : 0.f;
}

int PlayerData::Power() const { return _stats ? GameCalculator::CalculatePower(*_stats) : 0; }

Items::EquipmentHandler& PlayerData::GetEquipmentHandler(CharacterType c) const {
    auto it = EquipmentHandlers.find(c);
    if (it == EquipmentHandlers.end()) throw std::out_of_range(std::string(Tallowpine::Util::EnumName(c)));
    return *it->second;
}

Progression::CostumeHandler& PlayerData::GetCostumeHandler(CharacterType c) const {
    auto it = CostumeHandlers.find(c);
    if (it == CostumeHandlers.end()) throw std::out_of_range(std::string(Tallowpine::Util::EnumName(c)));
    return *it->second;
}

void PlayerData::RefreshEquipmentStatAndPassiveStat() {
    // Clears each hero, not just the current one, because all of them write to the same stat group
    // and nothing here records who was applied before. After a switch from Warrior to Witch, the
    // Warrior's affixes come off here and only the Witch's go on below.
    for (auto& [hero, handler] : EquipmentHandlers) handler->RemoveAllAffixes();
    for (auto& [hero, handler] : CostumeHandlers) handler->RemoveAllAffixes();
    Items::EquipmentHandler& equipment = CurrentEquipmentHandler();
    equipment.ApplyAllAffixes();
    equipment.UpdateSetBonuses();
    Progression::CostumeHandler& costumes = CurrentCostumeHandler();
    costumes.ApplyAllAffixes();
    costumes.UpdateSetBonuses();
    // The mastery calls below dereference the group, so they are skipped without one.
    if (!_stats) return;
    // Passives come off all masteries first, since the weapon type may have changed since the last
    // refresh; then only the current weapon's go back. With no mastery for that type, none are
    // left applied.
    for (const auto& mastery : MasteryDatabase.Masteries) mastery->RemoveStatPassiveFromPlayer(*_stats);
    if (auto* current = CurrentMasteryData()) current->ReApplyStatPassive(*_stats);
}

}  // namespace Framework
