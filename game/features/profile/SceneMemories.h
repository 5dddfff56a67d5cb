#pragma once
// Scene-memory records that carry one fact from a scene or screen to the next: the boosters
// chosen for a stage, the mode a stage just unlocked, the item the blacksmith worked on, and a
// difficulty unlocked (kept for old callers; nothing writes it today).

#include <utility>
#include <vector>

#include "framework/scenes/ShortTermMemory.h"
#include "game/core/GameModeManager.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/ItemStandIns.h"
#include "game/features/items/LootStandIns.h"

namespace Framework {

// Boosters belong to the booster database for the whole run; the record only names them.
class UseBoosterMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit UseBoosterMemory(std::vector<BoosterRuntime*> usedBoosters) : _usedBoosters(std::move(usedBoosters)) {}
    const std::vector<BoosterRuntime*>& UsedBoosters() const { return _usedBoosters; }

private:
    std::vector<BoosterRuntime*> _usedBoosters;
};

class UnlockGameModeMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit UnlockGameModeMemory(GameMode gameModeId) : _gameModeId(gameModeId) {}
    GameMode GameModeId() const { return _gameModeId; }

private:
    GameMode _gameModeId;
};

class BackFromBlacksmith : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit BackFromBlacksmith(Items::ItemPtr item) : _item(std::move(item)) {}
    const Items::ItemPtr& Item() const { return _item; }

private:
    Items::ItemPtr _item;
};

class UnlockDifficultyMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit UnlockDifficultyMemory(Data::Difficulty unlockedDifficulty) : _unlockedDifficulty(unlockedDifficulty) {}
    Data::Difficulty UnlockedDifficulty() const { return _unlockedDifficulty; }

private:
    Data::Difficulty _unlockedDifficulty;
};

}  // namespace Framework
