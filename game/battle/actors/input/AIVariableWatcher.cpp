#include "game/battle/actors/input/AIVariableWatcher.h"

#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/npc/MonsterSpawners.h"
#include "game/features/stages/StageStandIns.h"
#include "host/core/TypeRegistry.h"
#include "host/math/Vector.h"

namespace Framework {

void AIVariableWatcher::Update() {
    Character::BehaviourTreeInput* input = behaviourInput.get();
    if (!input) return;
    if (const std::shared_ptr<AI::BaseMonsterSpawner> spawner = monsterSpawner.lock())
        input->SetVariableToTree("EndGame", spawner->IsStageClear());
    if (const Stages::AdventureSceneController* scene = adventureSceneController.get()) {
        input->SetVariableToTree("WaitingNextWave", scene->IsEnteringWave());
        input->SetVariableToTree("ExpectedBound", Host::Vector2{scene->MapBound().XLow, scene->MapBound().XHigh});
    }
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::AIVariableWatcher, Host::Behaviour)
    .Field("behaviourInput", &Framework::AIVariableWatcher::behaviourInput)
    .Field("adventureSceneController", &Framework::AIVariableWatcher::adventureSceneController);
