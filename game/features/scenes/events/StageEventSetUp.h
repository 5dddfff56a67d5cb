#pragma once
// Which scene registers which creators, in the order each scene registers them, and the set-up
// that turns a row's cell into the controller's events.

#include <memory>
#include <vector>

#include "game/data/sheets/CellRecords.h"
#include "game/features/scenes/events/GraveResurrectionEvent.h"
#include "game/features/scenes/events/SpawnEliteEvents.h"
#include "game/features/scenes/events/SpawnMonsterChestEvent.h"
#include "game/features/scenes/events/SpawnWeaponSwitchEvent.h"
#include "game/features/scenes/events/StageEvents.h"

namespace Framework::Stages {

struct StageEventSources {
    const Monsters::MonsterDatabase* monsterDatabase = nullptr;
    AI::BaseMonsterSpawner* spawner = nullptr;
    EliteSpawnSettings elite;
    MonsterChestSources chest;           // the adventure scene's
    WeaponSwitchSources weaponSwitch;    // the adventure scene's and the tutorial stage's
    GraveSources grave;                  // the adventure scene's
};

// "Elite", "MiniEliteRandWave", "LootChest", "WeaponSwitch", "GraveResurrection".
void AddAdventureEventCreators(StageEventFactory& factory, const StageEventSources& sources);
// "Elite", "MiniElite".
void AddTowerEventCreators(StageEventFactory& factory, const StageEventSources& sources);
// "Elite", "WeaponSwitch".
void AddTutorialEventCreators(StageEventFactory& factory, const StageEventSources& sources);
// "Elite": the try stages.
void AddTryEventCreators(StageEventFactory& factory, const StageEventSources& sources);

// One event per entry, in the cell's order (creators draw and place now, before the first wave).
void AddStageEvents(StageEventController& controller, const StageEventFactory& factory,
                    const std::vector<Data::StageEventParams>& events);

}  // namespace Framework::Stages
