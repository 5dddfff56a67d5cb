#pragma once
// The target finder holds its team's live enemy and ally lists and, while the actor's AI is on,
// asks a pluggable query for the current enemy.

#include "game/core/engines/ActorList.h"

namespace Framework::Character {

class ITargetFinder {
public:
    virtual ~ITargetFinder() = default;

    virtual bool HasEnemyInSight() const = 0;
    virtual bool HasAllyInSight() const = 0;
    virtual void SetIsUpdatingTargetEnemy(bool updating) = 0;
    virtual bool IsUpdatingTargetEnemy() const = 0;
    virtual const ActorList& Enemies() const = 0;
    virtual const ActorList& Allies() const = 0;
    virtual void SetCurrentTargetEnemy(Actor* target) = 0;
    virtual Actor* CurrentTargetEnemy() const = 0;  // nullptr for none (or once it is destroyed)
    virtual int NumberOfEnemyInSight() const = 0;
    // The lists are the team model's own; the finder prunes the enemies list as it ticks.
    virtual void Initialize(Actor& actor, ActorList& enemies, ActorList& allies) = 0;
    virtual void Tick() = 0;
    virtual void UpdateTarget() = 0;
    virtual void ForceUpdateTarget() = 0;
    virtual void Reset() = 0;
};

// A target-choosing rule of a finder.
class ITargetQuery {
public:
    virtual ~ITargetQuery() = default;

    virtual Actor* GetTarget(const ActorList& targets) = 0;
    virtual void Initialize(Actor& actor) = 0;
    virtual void ForceUpdateTarget() = 0;
    virtual void Tick() = 0;
};

}  // namespace Framework::Character
