/*
 * Copies stage facts into the behaviour tree's variables every frame, so the tree can read them
 * without knowing the spawner or scene. Both sources are optional and checked separately.
 */
#include "game/battle/actors/input/AIVariableWatcher.h"

#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/npc/MonsterSpawners.h"
#include "host/core/TypeRegistry.h"
#include "host/math/Vector.h"

namespace Framework {

// Passing null stops the watching. A spawner not owned by a shared_ptr yields an empty weak
// pointer and is never read.
void AIVariableWatcher::WatchMonsterSpawner(AI::BaseMonsterSpawner* spawner) {
    monsterSpawner = spawner ? spawner->weak_from_this() : std::weak_ptr<AI::BaseMonsterSpawner>();
}

void AIVariableWatcher::WatchAdventureScene(WatchedAdventureScene& controller) { adventureSceneController = &controller; }

void AIVariableWatcher::Update() {
    Character::BehaviourTreeInput* input = behaviourInput.get();
    Host::BehaviourTrees::BehaviourTree* tree = input ? input->BehaviorTree() : nullptr;
    if (!tree) return;
    // The lock keeps the spawner alive during the call; once it is gone, "EndGame" is no longer
    // written here.
    if (const std::shared_ptr<AI::BaseMonsterSpawner> spawner = monsterSpawner.lock())
        tree->SetVariableValue("EndGame", spawner->IsStageClear());
    if (const WatchedAdventureScene* scene = adventureSceneController.get()) {
        tree->SetVariableValue("WaitingNextWave", scene->IsEnteringWave());
        // Packs a range, not a point: bounds from -12 to 30 give (-12, 30).
        tree->SetVariableValue("ExpectedBound", Host::Vector2{scene->MapBound().XLow, scene->MapBound().XHigh});
    }
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::AIVariableWatcher, Host::Behaviour)
    .Field("behaviourInput", &Framework::AIVariableWatcher::behaviourInput)
    .Field("adventureSceneController", &Framework::AIVariableWatcher::adventureSceneController);
