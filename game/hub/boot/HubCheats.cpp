// The hub's developer operations. They change the loaded player data only; the game's next save
// keeps them.

#include "game/features/items/CurrencyBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/boot/GameSceneManager.h"
#include "host/log/Log.h"

namespace Framework {

void GameSceneManager::CheatCurrency() {
    if (!PlayerData) return;
    PlayerData->CurrencyBag.AddAmount(Data::CurrencyType::Gem, 100000.f, true);
    PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gold, 100000000.f);
}

void GameSceneManager::CheatMaterial() {
    if (!PlayerData) return;
    Items::MaterialBag& bag = PlayerData->MaterialBag;
    // Every material the table knows: a type without a row (the seasonal sock outside its event)
    // would only log an error.
    for (const auto& material : bag.MaterialItems()) material->AddAmount(10, true);
    using enum Data::MaterialType;
    for (Data::MaterialType type : {Ess_Chaos, Ess_Dark, Ess_Light, Ore_Accessory, Ore_Armor, Ore_Weapon}) bag.AddMaterial(type, 500);
    for (Data::MaterialType type : {HQ_Ore_Accessory, HQ_Ore_Armor, HQ_Ore_Weapon}) bag.AddMaterial(type, 100);
}

void GameSceneManager::UnlockAllMap() {
    if (!PlayerData) return;
    Stages::AdventureProgression& progression = PlayerData->AdventureProgression;
    for (Data::Difficulty difficulty : progression.Difficulties()) {
        progression.UnlockDifficulty(difficulty);
        const int maps = static_cast<int>(progression.GetMapProgressions(difficulty).size());
        for (int map = 0; map < maps; ++map)
            if (Stages::AdventureMapProgression* progress = progression.GetMapProgression(difficulty, map)) progress->UnlockAllStages();
    }
}

void GameSceneManager::SetPlayerExp(float exp) {
    if (!PlayerData) return;
    PlayerData->CharacterExpHandler().SetAmount(exp, true);
}

}  // namespace Framework
