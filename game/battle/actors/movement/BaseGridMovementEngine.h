#pragma once
// Movement on a stage with a path-finding grid: the free engine's rules (facing, bound, locks,
// shoves, teleports) plus the cell the actor stands on, whether that cell is blocked, and a check
// once a second for being stuck inside an obstacle, with a way out.

#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/grid/AgentLayer.h"
#include "game/battle/grid/GridContainer.h"
#include "host/physics/Physics2D.h"

namespace Framework::Character {

class BaseGridMovementEngine : public SimpleMovementEngine {
public:
    static constexpr float CheckingStuckPeriod = 1.f;  // seconds between stuck checks

    void Initialize(Actor& actor) override;
    // The stuck check; the actor calls it once a frame.
    void Tick() override;

    bool MoveTo(Host::Vector3 position) override { return MoveTo(position, Speed()); }
    bool MoveDirection(Host::Vector3 direction) override { return MoveDirection(direction, Speed()); }
    bool MoveTo(Host::Vector3 position, float speed) override = 0;
    bool MoveDirection(Host::Vector3 direction, float speed) override = 0;
    virtual bool IsStuck() const = 0;
    virtual void Unstuck() = 0;

    // The grid of the agent layer (none when no grid of the stage serves it).
    Stages::GridContainer* Grid() const { return _grid.get(); }
    void SetGrid(Stages::GridContainer* grid) { _grid = grid; }
    // The cell of the current position; the zero cell without a grid.
    Stages::GridPos CurrentCell() const;
    // False without a grid.
    bool IsOnBlockedCell() const;
    // The cell under `position` holds an obstacle (false without a grid).
    bool IsBlockedAt(Host::Vector3 position) const;

    Stages::AgentLayer AgentLayer() const { return _agentLayer; }
    void SetAgentLayer(Stages::AgentLayer layer) { _agentLayer = layer; }
    Host::Physics::LayerMask ObstacleMask() const { return _obstacleMask; }
    void SetObstacleMask(Host::Physics::LayerMask mask) { _obstacleMask = mask; }
    bool UsingUnstuck() const { return _usingUnstuck; }
    void SetUsingUnstuck(bool on) { _usingUnstuck = on; }

    static void DeclareFields(Host::TypeBuilder<BaseGridMovementEngine>& builder);

protected:
    // Where Unstuck puts the actor: the right edge of its bound at mid height.
    Host::Vector3 UnstuckPosition() const;

    Stages::AgentLayer _agentLayer = Stages::AgentLayer::SMALL;
    Host::Physics::LayerMask _obstacleMask = 0;
    bool _usingUnstuck = false;
    float _stuckTimer = 0.f;
    Host::Handle<Stages::GridContainer> _grid;
};

// Free walking that knows the grid: a step's direction is measured from the last place off
// blocked cells. It never counts itself stuck.
class GridMovementEngine : public BaseGridMovementEngine {
public:
    using BaseGridMovementEngine::MoveDirection;
    using BaseGridMovementEngine::MoveTo;
    bool MoveTo(Host::Vector3 position, float speed) override { return SimpleMovementEngine::MoveTo(position, speed); }
    bool MoveDirection(Host::Vector3 direction, float speed) override {
        return SimpleMovementEngine::MoveDirection(direction, speed);
    }
    bool IsStuck() const override { return false; }
    void Unstuck() override { Teleport(UnstuckPosition()); }

protected:
    bool TakesLastGoodPosition() const override { return !IsOnBlockedCell(); }
};

}  // namespace Framework::Character
