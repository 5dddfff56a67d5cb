#pragma once
// The live root of the player's progress for the run: the profile, the hero's stat group (shared
// by all heroes: only the current hero's items and mastery are on it), the bags, adventure and
// tower progress, the weapon masteries, and per hero its worn equipment, costumes and experience.
// "Current" always means the hero selected now (Constant::CurrentCharacter).

#include <map>
#include <memory>
#include <vector>

#include "game/battle/actors/stats/ExpHandler.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/items/SetBonusManager.h"
#include "game/features/profile/PlayerInfo.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/progression/costume/CostumeHandler.h"
#include "game/features/stages/adventure/AdventureProgression.h"
#include "game/features/stages/tower/TowerProgression.h"

namespace Framework {

class PlayerData : public Items::IPlayerLevel {
public:
    // The collaborators outlive the player data (the hub owns them); the stat group is shared with
    // the battle loadouts built from it and may be absent.
    PlayerData(Save::PlayerInfo playerInfo, std::shared_ptr<PlayerStat> statGroup, const std::vector<ExpData>& expSheets,
               Progression::WeaponMasteryDatabase& masteryDatabase, Items::SetBonusManager& setBonusManager,
               Items::EquipmentBag& equipmentBag, Items::RuneBag& runeBag, Items::MaterialBag& materialBag,
               Items::CurrencyBag& currencyBag, Stages::TowerProgression& towerProgression);
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // Warrior, Witch and Fighter: every hero of the game, in that order.
    static const std::vector<Data::CharacterType>& AllHeroes();

    Save::PlayerInfo PlayerInfo;
    Stages::AdventureProgression AdventureProgression;
    Items::CurrencyBag& CurrencyBag;
    Items::EquipmentBag& EquipmentBag;
    Items::RuneBag& RuneBag;
    Items::MaterialBag& MaterialBag;
    Stages::TowerProgression& TowerProgression;
    Progression::WeaponMasteryDatabase& MasteryDatabase;
    std::map<Data::CharacterType, std::unique_ptr<Items::EquipmentHandler>> EquipmentHandlers;
    std::map<Data::CharacterType, std::unique_ptr<ExpHandler>> ExpHandlers;
    std::map<Data::CharacterType, std::unique_ptr<Progression::CostumeHandler>> CostumeHandlers;

    // The stat group; null when the player data was built without one.
    PlayerStat* Stat() const { return _stats.get(); }
    const std::shared_ptr<PlayerStat>& SharedStat() const { return _stats; }

    // Of the current hero; std::out_of_range (a missing key) for a current hero outside the three.
    ExpHandler& CharacterExpHandler() const;
    // Level 1 while no hero is current: the hub makes some loots (the arena's rewards) while it
    // builds its data, before the save names the hero, and makes them again after the load.
    int PlayerLevel() const override;
    float ExpProgress() const { return CharacterExpHandler().CurrentLevelProgress(); }
    Items::EquipmentHandler& CurrentEquipmentHandler() const;
    Progression::CostumeHandler& CurrentCostumeHandler() const;
    // The type of the weapon the current hero wears; GreatSword when none.
    Data::ItemType CurrentMasteryType() const;
    // The mastery database's mastery of that type; null when the database has none.
    Progression::WeaponMasteryRuntime* CurrentMasteryData() const;
    int MasteryLevel() const;
    float MasteryExpProgress() const;
    const std::string& PlayerName() const { return PlayerInfo.Name(); }
    // The combat power of the stat group; 0 without one.
    int Power() const;

    // std::out_of_range naming the hero for one without handlers (None, All).
    Items::EquipmentHandler& GetEquipmentHandler(Data::CharacterType c) const;
    Progression::CostumeHandler& GetCostumeHandler(Data::CharacterType c) const;

    // Leaves exactly the current hero's items, costumes and weapon mastery on the stat group.
    void RefreshEquipmentStatAndPassiveStat();

private:
    std::shared_ptr<PlayerStat> _stats;
};

}  // namespace Framework
