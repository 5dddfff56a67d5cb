// The hub's developer operations and their console commands. They change the loaded player data
// only; the game's next save keeps them. The console runs them only with the developer switch on.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/util/EnumNames.h"
#include "game/core/GameModeManager.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/Loot.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/tower/TowerProgression.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/save/SaveContracts.h"
#include "host/console/Console.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework {

namespace HubCheatsFile {

// Each stage of every map of the difficulty, with the player data's own progression.
template <class F>
void ForEachStage(Stages::AdventureProgression& progression, Data::Difficulty difficulty, F&& f) {
    const int maps = static_cast<int>(progression.GetMapProgressions(difficulty).size());
    for (int map = 0; map < maps; ++map) {
        Stages::AdventureMapProgression* progress = progression.GetMapProgression(difficulty, map);
        if (!progress) continue;
        for (int stage = 0; stage < progress->TotalStage(); ++stage) f(*progress, stage);
    }
}

bool HasDifficulty(const Stages::AdventureProgression& progression, Data::Difficulty difficulty) {
    for (Data::Difficulty d : progression.Difficulties())
        if (d == difficulty) return true;
    return false;
}

int TwoOrThreeStars() { return Host::Random::Range(2, 4); }

}  // namespace HubCheatsFile

// ---- resources

void GameSceneManager::CheatCurrency() {
    if (!PlayerData) return;
    PlayerData->CurrencyBag.AddAmount(Data::CurrencyType::Gem, 100000.f, true);
    PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gold, 100000000.f);
}

void GameSceneManager::AddGold(float amount) {
    if (PlayerData) PlayerData->CurrencyBag.AddAmount(Data::CurrencyType::Gold, amount, true);
}

void GameSceneManager::AddGem(float amount) {
    if (PlayerData) PlayerData->CurrencyBag.AddAmount(Data::CurrencyType::Gem, amount, true);
}

void GameSceneManager::SetGem(float amount) {
    if (PlayerData) PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gem, amount);
}

void GameSceneManager::CheatMaterial() {
    if (!PlayerData) return;
    CheatMaterials(10);
    Items::MaterialBag& bag = PlayerData->MaterialBag;
    using enum Data::MaterialType;
    for (Data::MaterialType type : {Ess_Chaos, Ess_Dark, Ess_Light, Ore_Accessory, Ore_Armor, Ore_Weapon}) bag.AddMaterial(type, 500);
    for (Data::MaterialType type : {HQ_Ore_Accessory, HQ_Ore_Armor, HQ_Ore_Weapon}) bag.AddMaterial(type, 100);
}

void GameSceneManager::CheatMaterials(int amount) {
    if (!PlayerData) return;
    // Every material the table knows: a type without a row (the seasonal sock outside its event)
    // would only log an error.
    for (const auto& material : PlayerData->MaterialBag.MaterialItems()) material->AddAmount(amount, true);
}

void GameSceneManager::AddTransmutation(int amount) {
    if (PlayerData) PlayerData->MaterialBag.AddMaterial(Data::MaterialType::Transmutation, amount);
}
void GameSceneManager::AddAlteration(int amount) {
    if (PlayerData) PlayerData->MaterialBag.AddMaterial(Data::MaterialType::Alteration, amount);
}
void GameSceneManager::AddRegalOrb(int amount) {
    if (PlayerData) PlayerData->MaterialBag.AddMaterial(Data::MaterialType::Regal, amount);
}
void GameSceneManager::AddChaosOrb(int amount) {
    if (PlayerData) PlayerData->MaterialBag.AddMaterial(Data::MaterialType::Chaos, amount);
}
void GameSceneManager::AddDivineOrb(int amount) {
    if (PlayerData) PlayerData->MaterialBag.AddMaterial(Data::MaterialType::Divine, amount);
}

void GameSceneManager::AddRunes(int id, int level) {
    if (!PlayerData) return;
    Data::RuneType type = Data::RuneType::Power;
    if (id == 1) type = Data::RuneType::Reality;
    else if (id == 2) type = Data::RuneType::Space;
    else if (id == 3) type = Data::RuneType::Time;
    PlayerData->RuneBag.AddRune(type, level, 100);
}

void GameSceneManager::AddRunes(int amount) {
    if (!PlayerData) return;
    for (const auto& member : Tallowpine::Util::EnumMembers<Data::RuneType>())
        PlayerData->RuneBag.AddRune(member.value, Host::Random::Range(1, 11), amount);
}

void GameSceneManager::ClearInventory(float) {
    if (PlayerData) PlayerData->EquipmentBag.ClearInventory();
}

void GameSceneManager::AddItem(std::string setId, std::string itemType, std::string rarity, int itemLevel, int enhanceLevel) {
    if (!PlayerData || !ItemFactory || !ItemDatabase) return;
    const auto type = Tallowpine::Util::EnumParse<Data::ItemType>(itemType, false);
    if (!type) throw std::invalid_argument("\"" + itemType + "\" is not an item type");
    const auto itemRarity = Tallowpine::Util::EnumParse<Data::ItemRarity>(rarity, false);
    if (!itemRarity) throw std::invalid_argument("\"" + rarity + "\" is not an item rarity");
    const Items::SetRow set = ItemDatabase->GetSetById(setId);
    if (!set) throw std::invalid_argument("no item set \"" + setId + "\"");
    Items::ItemPtr item = ItemFactory->CreateEquipment(*type, *itemRarity, itemLevel, set);
    if (!item) throw std::runtime_error("the item could not be made");
    item->EnhanceToLevel(enhanceLevel);
    PlayerData->EquipmentBag.AddItemToInventory(item, true);
}

void GameSceneManager::CheatCostume(int total) {
    if (!CostumeDatabase || !LootHandler) return;
    std::vector<const Framework::CostumeData*> costumes;
    for (const auto& row : CostumeDatabase->CostumeList())
        if (row) costumes.push_back(row.get());
    for (const LootPtr& loot : CostumeDatabase->RollCostume(costumes, total, 120.f))
        if (loot) LootHandler->HandleLoot(*loot);
}

void GameSceneManager::SetFullEnergy() {
    if (EnergyController) EnergyController->SetEnergy(EnergyController->Capacity());
}

void GameSceneManager::SetEnergy(int amount) {
    if (EnergyController) EnergyController->SetEnergy(amount);
}

void GameSceneManager::AddStorageCapacity(int amount) {
    if (Storage) Storage->Expand(amount);
}

void GameSceneManager::SetVipPoint(int rank) {
    if (!VipManager) return;
    const Framework::VipManager::Row row = VipManager->GetVipRankData(rank);
    if (!row) {
        Host::Log::Warning("No VIP rank " + std::to_string(rank));
        return;
    }
    VipManager->ApplyVipRank(row->Point, row->Rank);
    VipManager->SetVipPoints(row->Point);
}

// ---- experience

void GameSceneManager::SetPlayerExp(float exp) {
    if (PlayerData) PlayerData->CharacterExpHandler().SetAmount(exp, true);
}

void GameSceneManager::AddPlayerExp(float exp) {
    if (PlayerData) PlayerData->CharacterExpHandler().Add(exp, true);
}

void GameSceneManager::RemovePlayerExp(float exp) {
    if (PlayerData) PlayerData->CharacterExpHandler().Substract(exp, true);
}

void GameSceneManager::ShowPlayerExp() {
    if (!PlayerData) return;
    Host::Log::Info("Player Exp " + std::to_string(static_cast<std::int64_t>(PlayerData->CharacterExpHandler().TotalAmountFloat())));
}

void GameSceneManager::AddLevel(int n) {
    if (!PlayerData) return;
    ExpHandler& exp = PlayerData->CharacterExpHandler();
    // Past the table's ends the table knows no amount (it would answer 0, a level-1 hero): the
    // last or the first level instead.
    const int level = std::clamp(exp.CurrentLevel() + n, 1, std::max(1, exp.MaxLevel()));
    SetPlayerExp(static_cast<float>(exp.LevelToExp(level)));
}

void GameSceneManager::CheatExp() {
    SetPlayerExp(9999999.f);
    SetCurrentMasteryExp(100000000.f);
}

void GameSceneManager::SetCurrentMasteryExp(float exp) {
    if (!PlayerData) return;
    if (Progression::WeaponMasteryRuntime* current = PlayerData->CurrentMasteryData()) current->SetExp(exp);
    for (const auto& mastery : PlayerData->MasteryDatabase.Masteries)
        if (mastery) mastery->SetExp(exp);
}

void GameSceneManager::AddCurrentMasteryExp(float exp) {
    if (!PlayerData) return;
    if (Progression::WeaponMasteryRuntime* current = PlayerData->CurrentMasteryData()) current->AddExp(exp);
}

void GameSceneManager::RemoveCurrentMasteryExp(float exp) {
    if (!PlayerData) return;
    if (Progression::WeaponMasteryRuntime* current = PlayerData->CurrentMasteryData()) current->SetExp(current->ExpAmount - exp);
}

void GameSceneManager::ShowMaseryExp() {
    if (!PlayerData) return;
    const Progression::WeaponMasteryRuntime* current = PlayerData->CurrentMasteryData();
    Host::Log::Info("Mastery Exp " + std::to_string(current ? current->ExpAmount : 0.f));
}

// ---- progression

void GameSceneManager::UnlockAllMap() {
    if (!PlayerData) return;
    Stages::AdventureProgression& progression = PlayerData->AdventureProgression;
    for (Data::Difficulty difficulty : progression.Difficulties()) {
        progression.UnlockDifficulty(difficulty);
        HubCheatsFile::ForEachStage(progression, difficulty, [](Stages::AdventureMapProgression& map, int stage) { map.UnlockStage(stage); });
    }
}

void GameSceneManager::UnlockFullCurrentMap() {
    if (!PlayerData) return;
    Stages::AdventureProgression& progression = PlayerData->AdventureProgression;
    const Data::Difficulty difficulty = progression.CurrentDifficulty;
    if (!HubCheatsFile::HasDifficulty(progression, difficulty)) return;
    progression.UnlockDifficulty(difficulty);
    HubCheatsFile::ForEachStage(progression, difficulty, [](Stages::AdventureMapProgression& map, int stage) { map.UnlockStage(stage); });
}

void GameSceneManager::UnlockTotalMap(int n) {
    if (!PlayerData || n < 0) return;
    Stages::AdventureProgression& progression = PlayerData->AdventureProgression;
    int left = n + 1;
    for (Data::Difficulty difficulty : progression.Difficulties()) {
        progression.UnlockDifficulty(difficulty);
        const int maps = static_cast<int>(progression.GetMapProgressions(difficulty).size());
        for (int map = 0; map < maps; ++map) {
            Stages::AdventureMapProgression* progress = progression.GetMapProgression(difficulty, map);
            if (!progress) continue;
            for (int stage = 0; stage < progress->TotalStage(); ++stage) {
                progress->UnlockStage(stage);
                if (--left == 0) return;
            }
        }
    }
}

void GameSceneManager::UnlockHard() {
    if (PlayerData) PlayerData->AdventureProgression.UnlockDifficulty(Data::Difficulty::Hard);
}

void GameSceneManager::SetStars() {
    if (!PlayerData) return;
    Stages::AdventureProgression& progression = PlayerData->AdventureProgression;
    if (!HubCheatsFile::HasDifficulty(progression, progression.CurrentDifficulty)) return;
    HubCheatsFile::ForEachStage(progression, progression.CurrentDifficulty, [](Stages::AdventureMapProgression& map, int stage) {
        map.SetStarNumber(stage, HubCheatsFile::TwoOrThreeStars());
    });
}

void GameSceneManager::CheatStar() {
    if (!PlayerData) return;
    Stages::AdventureProgression& progression = PlayerData->AdventureProgression;
    for (Data::Difficulty difficulty : progression.Difficulties())
        HubCheatsFile::ForEachStage(progression, difficulty, [](Stages::AdventureMapProgression& map, int stage) { map.SetStarNumber(stage, 3); });
}

void GameSceneManager::SetStarsFor11Stages() {
    if (!PlayerData) return;
    Stages::AdventureProgression& progression = PlayerData->AdventureProgression;
    if (!HubCheatsFile::HasDifficulty(progression, progression.CurrentDifficulty)) return;
    HubCheatsFile::ForEachStage(progression, progression.CurrentDifficulty, [](Stages::AdventureMapProgression& map, int stage) {
        if (stage <= 10) map.SetStarNumber(stage, HubCheatsFile::TwoOrThreeStars());
    });
}

void GameSceneManager::SeFulltStarsForStages() {
    if (!PlayerData) return;
    Stages::AdventureProgression& progression = PlayerData->AdventureProgression;
    if (!HubCheatsFile::HasDifficulty(progression, progression.CurrentDifficulty)) return;
    HubCheatsFile::ForEachStage(progression, progression.CurrentDifficulty,
                                [](Stages::AdventureMapProgression& map, int stage) { map.SetStarNumber(stage, 3); });
}

void GameSceneManager::CheatMapLevel() {
    UnlockMapCurrentDiff();
    SetStars();
    if (!GameModeManager) return;
    for (Framework::GameMode mode : {Framework::GameMode::Arena, Framework::GameMode::TowerOfLust})
        if (IGameMode* gate = GameModeManager->GetGameMode(mode)) gate->InitGameMode();
}

void GameSceneManager::CompleteTutorial() {
    if (!TutorialSave) return;
    Save::TutorialSave& t = *TutorialSave;
    t.CompleteCharacterCreation = t.CompleteChargeMastery = t.CompleteWeaponMastery = t.CompleteSelectStage = true;
    t.CompleteEnhanceItem = t.CompleteEquipRune = t.CompleteTutorialStage = t.CompleteFirstPlayAdventure = true;
    if (SaveLoadManager) SaveLoadManager->Save();
}

void GameSceneManager::ResetTower() {
    if (PlayerData) PlayerData->TowerProgression.ResetProgression();
}

void GameSceneManager::SetCurrentTowerFloor(int floor) {
    if (!PlayerData) return;
    Stages::TowerProgression& tower = PlayerData->TowerProgression;
    tower.ResetProgression();
    for (int id = 0; id < floor; ++id) tower.SetFloorCompletion(id, true);
}

void GameSceneManager::UnlockArena() {
    if (!GameModeManager) return;
    if (IGameMode* gate = GameModeManager->GetGameMode(Framework::GameMode::Arena)) gate->SetUnlock(true);
}

void GameSceneManager::UnlockTower() {
    if (!GameModeManager) return;
    if (IGameMode* gate = GameModeManager->GetGameMode(Framework::GameMode::TowerOfLust)) gate->SetUnlock(true);
}

void GameSceneManager::UnlockBow() {
    if (!PlayerData) return;
    if (Progression::WeaponMasteryRuntime* mastery = PlayerData->MasteryDatabase.GetMastery(Data::ItemType::Bow)) mastery->Unlock();
}

void GameSceneManager::UnlockHammer() {
    if (!PlayerData) return;
    if (Progression::WeaponMasteryRuntime* mastery = PlayerData->MasteryDatabase.GetMastery(Data::ItemType::Hammer)) mastery->Unlock();
}

void GameSceneManager::GeneratePet() {
    if (!PetManager || !PetDatabase) return;
    const auto& rows = PetDatabase->AllPetData();
    for (const Framework::PetData& row : rows)
        if (row.Usable) PetManager->AddNewPet(row);
    if (rows.empty()) throw std::runtime_error("the pet table is empty");
    Progression::PetPtr first;
    if (PetManager->TryFindPetRuntime(rows.front().Id, first)) PetManager->EquipPet(first);
}

void GameSceneManager::ClearPet() {
    if (PetManager) PetManager->Clear();
}

namespace HubCheatsFile {

// The hub's console commands, in the order the console lists them.
bool DeclareHubCommands() {
    using Hub = GameSceneManager;
    using Host::Console;
    Console::Declare("pause", "", &Hub::OnPause);
    Console::Declare("set-cexp", "Set player exp", &Hub::SetPlayerExp);
    Console::Declare("set-mexp", "Set current mastery exp", &Hub::SetCurrentMasteryExp);
    Console::Declare("add-cexp", "Add player exp", &Hub::AddPlayerExp);
    Console::Declare("sub-cexp", "Remove player exp", &Hub::RemovePlayerExp);
    Console::Declare("add-mexp", "Add current mastery exp", &Hub::AddCurrentMasteryExp);
    Console::Declare("sub-mexp", "Remove current mastery exp", &Hub::RemoveCurrentMasteryExp);
    Console::Declare("clear-inventory", "Clear inventory", &Hub::ClearInventory);
    Console::Declare("add-gold", "Add gold", &Hub::AddGold);
    Console::Declare("add-gem", "Add gem", &Hub::AddGem);
    Console::Declare("set-gem", "set gem", &Hub::SetGem);
    Console::Declare("show-cexp", "Show player exp", &Hub::ShowPlayerExp);
    Console::Declare("show-mexp", "Show current mastery exp", &Hub::ShowMaseryExp);
    Console::Declare("add-trans", "", &Hub::AddTransmutation);
    Console::Declare("add-alter", "", &Hub::AddAlteration);
    Console::Declare("add-regal", "", &Hub::AddRegalOrb);
    Console::Declare("add-chaos", "", &Hub::AddChaosOrb);
    Console::Declare("add-divine", "", &Hub::AddDivineOrb);
    Console::Declare("add-rune", "", static_cast<void (Hub::*)(int, int)>(&Hub::AddRunes));
    Console::Declare("rune", "", static_cast<void (Hub::*)(int)>(&Hub::AddRunes));
    Console::Declare("set-item", "", &Hub::AddItem);
    Console::Declare("unlock-map", "", &Hub::UnlockMapCurrentDiff);
    Console::Declare("full-diff", "", &Hub::UnlockFullCurrentMap);
    Console::Declare("unlock-total-map", "", &Hub::UnlockTotalMap);
    Console::Declare("rand-star", "", &Hub::SetStars);
    Console::Declare("star", "", &Hub::CheatStar);
    Console::Declare("star11", "", &Hub::SetStarsFor11Stages);
    Console::Declare("star12", "", &Hub::SeFulltStarsForStages);
    Console::Declare("tut", "", &Hub::CompleteTutorial);
    Console::Declare("gold", "", &Hub::CheatCurrency);
    Console::Declare("exp", "", &Hub::CheatExp);
    Console::Declare("add-lv", "", &Hub::AddLevel);
    Console::Declare("costume", "", &Hub::CheatCostume);
    Console::Declare("mat", "", &Hub::CheatMaterial);
    Console::Declare("mats", "", &Hub::CheatMaterials);
    Console::Declare("reset-tower", "", &Hub::ResetTower);
    Console::Declare("energy", "", &Hub::SetFullEnergy);
    Console::Declare("set-energy", "", &Hub::SetEnergy);
    Console::Declare("tower", "", &Hub::SetCurrentTowerFloor);
    Console::Declare("add-storage", "", &Hub::AddStorageCapacity);
    Console::Declare("unlock-arena", "", &Hub::UnlockArena);
    Console::Declare("unlock-tower", "", &Hub::UnlockTower);
    Console::Declare("unlock-bow", "", &Hub::UnlockBow);
    Console::Declare("unlock-hammer", "", &Hub::UnlockHammer);
    Console::Declare("pet", "", &Hub::GeneratePet);
    Console::Declare("clear-pet", "", &Hub::ClearPet);
    Console::Declare("vip", "", &Hub::SetVipPoint);
    Console::Declare("diff-hard", "", &Hub::UnlockHard);
    return true;
}

[[maybe_unused]] const bool kHubCommandsDeclared = DeclareHubCommands();

}  // namespace HubCheatsFile

}  // namespace Framework
