#pragma once
// A hub without the sheets, for tests and benches of the save path and the loadouts: on an
// inactive object of its own (so it never starts the game), with the profile pieces the save
// records reach built empty and a player level table whose thresholds grow with the square of
// the level (test profiles never reach the cap). Destroying the pointer destroys the object.

#include <memory>

#include "game/boot/GameSceneManager.h"
#include "game/boot/GameSceneManagerStandIn.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"

namespace Framework {

struct BareHubDeleter {
    void operator()(GameSceneManager* hub) const {
        DialogHelper::Reset();
        if (hub) Host::DestroyImmediate(hub->gameObject());
    }
};
using BareHubPtr = std::unique_ptr<GameSceneManager, BareHubDeleter>;

inline std::vector<ExpData> BarePlayerExpRows() {
    std::vector<ExpData> rows;
    for (int level = 1; level <= 100; ++level)
        rows.emplace_back(std::to_string(level), static_cast<std::int64_t>(100) * (level - 1) * (level - 1));
    return rows;
}

inline BareHubPtr MakeBareHub() {
    Host::GameObject& object = Host::GameObject::Create("GameSceneManager");
    object.SetActive(false);
    GameSceneManager& hub = object.AddComponent<GameSceneManager>();
    DialogHelper::SetUp(&hub.SaveNotices);
    hub.runes = std::make_shared<Items::RuneBag>();
    hub.BoosterDatabase = std::make_shared<Items::BoosterDatabase>();
    hub.LootFactory = std::make_shared<LootFactory>();
    hub.LootHandler = std::make_shared<LootHandler>();
    hub.IconSlotHandler = std::make_shared<IconSlotHandler>();
    hub.IconSlotHandler->Init(&hub);
    // No real dialog manager: batches collect and are emptied without a popup.
    hub.RewardsEffectManager = std::make_shared<RewardsEffectManager>(nullptr, hub.IconSlotHandler.get(), hub.LootHandler.get(),
                                                                      hub.runes.get(), hub.BoosterDatabase.get(), hub.LootFactory.get());
    hub.SetBonusManager = std::make_shared<Items::SetBonusManager>();
    hub.equipment = std::make_shared<Items::EquipmentBag>();
    hub.materials = std::make_shared<Items::MaterialBag>();
    hub.currencies = std::make_shared<Items::CurrencyBag>();
    hub.towerProgress = std::make_shared<Stages::TowerProgression>();
    hub.WeaponMasteryDatabase = std::make_shared<Progression::WeaponMasteryDatabase>();
    hub.ChargeMasteryDatabase = std::make_shared<Progression::ChargeMasteryDatabase>();
    hub.stats = PlayerStat::DefaultPlayerStat();
    hub.PlayerData = std::make_shared<PlayerData>(Save::PlayerInfo{}, hub.stats, BarePlayerExpRows(), *hub.WeaponMasteryDatabase,
                                                  *hub.SetBonusManager, *hub.equipment, *hub.runes, *hub.materials,
                                                  *hub.currencies, *hub.towerProgress);
    hub.Storage = std::make_shared<Items::Storage>();
    hub.ItemFactory = std::make_shared<Items::ItemFactory>();
    hub.SocketFactory = std::make_shared<Items::SocketFactory>();
    hub.ItemDatabase = std::make_shared<Items::ItemDatabase>();
    hub.CostumeFactory = std::make_shared<Progression::CostumeFactory>();
    hub.CostumeDatabase = std::make_shared<Progression::CostumeDatabase>();
    hub.PetDatabase = std::make_shared<Progression::PetDatabase>();
    hub.PetFactory = std::make_shared<Progression::PetFactory>();
    hub.PetManager = std::make_shared<Progression::PetManager>(*hub.PetDatabase);
    hub.GameUpgradeManager = std::make_shared<GameUpgradeManager>();
    return BareHubPtr(&hub);
}

}  // namespace Framework
