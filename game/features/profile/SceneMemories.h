#pragma once
// Scene-memory records that carry one fact from a scene or screen to the next: the boosters
// chosen for a stage, the mode a stage just unlocked, the item the blacksmith worked on, a
// difficulty unlocked (kept for old callers; nothing writes it today), and the try stages' records
// (kept in game/core/TryStageMemories.h, where the shop's try button can write them too).

#include <string>
#include <utility>
#include <vector>

#include "framework/scenes/ShortTermMemory.h"
#include "game/core/GameModeManager.h"
#include "game/core/TryStageMemories.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/progression/Pets.h"

namespace Framework {

// Boosters belong to the booster database; the record only names them, so it never outlives one.
class UseBoosterMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit UseBoosterMemory(std::vector<std::string> usedBoosterIds)
        : _usedBoosterIds(std::move(usedBoosterIds)) {}
    const std::vector<std::string>& UsedBoosterIds() const { return _usedBoosterIds; }
    // The named boosters as `boosters` holds them now, any it lacks left out; none without one.
    std::vector<BoosterRuntime*> UsedBoosters(const Items::BoosterDatabase* boosters) const {
        std::vector<BoosterRuntime*> used;
        BoosterRuntime* booster = nullptr;
        if (boosters)
            for (const std::string& id : _usedBoosterIds)
                if (boosters->TryGetBoosterInstance(id, booster)) used.push_back(booster);
        return used;
    }

private:
    std::vector<std::string> _usedBoosterIds;
};

namespace Stages {

// The battle loadout the screen that starts a battle writes just before the load; never
// forgotten by the battle, so it stays until the next one replaces it.
class LocalPlayerMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit LocalPlayerMemory(PlayerGameplayData data) : _data(std::make_shared<PlayerGameplayData>(std::move(data))) {}
    const PlayerGameplayData& LocalPlayerData() const { return *_data; }
    // The one loadout every read gives: what the battle adds to it (the loaded skeleton) stays.
    const std::shared_ptr<PlayerGameplayData>& SharedLocalPlayerData() const { return _data; }

private:
    std::shared_ptr<PlayerGameplayData> _data;
};

}  // namespace Stages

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
