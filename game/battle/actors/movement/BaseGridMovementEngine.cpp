#include "game/battle/actors/movement/BaseGridMovementEngine.h"

#include "game/battle/grid/GridContainer.h"
#include "game/battle/grid/GridManager.h"
#include "host/core/TypeFields.h"
#include "host/time/Time.h"

namespace Framework::Character {

void BaseGridMovementEngine::Initialize(Actor& actor) {
    Stages::GridManager* manager = Stages::GridManager::DoesInstanceExist();
    _grid = manager ? manager->GetGrid(_agentLayer) : nullptr;
    SimpleMovementEngine::Initialize(actor);
}

Stages::GridPos BaseGridMovementEngine::CurrentCell() const {
    const Stages::GridContainer* grid = _grid.get();
    return grid ? grid->WorldToCell(CurrentPosition()) : Stages::GridPos{};
}

bool BaseGridMovementEngine::IsOnBlockedCell() const { return IsBlockedAt(CurrentPosition()); }

bool BaseGridMovementEngine::IsBlockedAt(Host::Vector3 position) const {
    const Stages::GridContainer* grid = _grid.get();
    return grid && !grid->IsCellAvailable(grid->WorldToCell(position));
}

void BaseGridMovementEngine::Tick() {
    if (!_usingUnstuck) return;
    _stuckTimer += Host::Time::deltaTime();
    if (_stuckTimer < CheckingStuckPeriod) return;
    _stuckTimer = 0.f;
    if (IsStuck()) Unstuck();
}

Host::Vector3 BaseGridMovementEngine::UnstuckPosition() const {
    const Host::Bound2D& bound = MovementBound();
    return {bound.XHigh, (bound.YLow + bound.YHigh) * 0.5f, 0.f};
}

void BaseGridMovementEngine::DeclareFields(Host::TypeBuilder<BaseGridMovementEngine>& builder) {
    builder
        .Field(
            "_agentLayer",
            [](BaseGridMovementEngine& e, const nlohmann::json& j) { e._agentLayer = static_cast<Stages::AgentLayer>(j.get<int>()); },
            [](const BaseGridMovementEngine& e) { return nlohmann::json(static_cast<int>(e._agentLayer)); })
        .Field("_obstacleMask", &BaseGridMovementEngine::_obstacleMask)
        .Field("_usingUnstuck", &BaseGridMovementEngine::_usingUnstuck);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::BaseGridMovementEngine, Framework::Character::SimpleMovementEngine);
HOST_REGISTER_TYPE(Framework::Character::GridMovementEngine, Framework::Character::BaseGridMovementEngine);
