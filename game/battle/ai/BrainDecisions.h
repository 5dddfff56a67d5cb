#pragma once
// The brain's yes/no questions about a monster: dead, hurt, in danger, near home, has a target, can
// cast. Most only read the actor's engines or one of its AI states; AICastSkillBrain and
// AISkillBrain cast when asked, AISafeDistance remembers the threat it found, AIDead marks the
// actor. A state a decision reads is required: an actor without it answers false.

#include "game/battle/actors/brain/BrainDecision.h"
#include "host/core/TypeRegistry.h"

namespace Framework::AI {

using Character::Actor;
using Tallowpine::AI::BrainDecision;

#define RPG_BRAIN_DECISION(Name)                              \
    class Name : public BrainDecision {                       \
    public:                                                   \
        bool Decide(Actor& machine) const override;           \
    }

RPG_BRAIN_DECISION(AIDead);
RPG_BRAIN_DECISION(AIWin);
RPG_BRAIN_DECISION(AIIsHurt);
RPG_BRAIN_DECISION(AIIsBeingCC);
RPG_BRAIN_DECISION(IsRage);
RPG_BRAIN_DECISION(AIEnemyFound);
RPG_BRAIN_DECISION(AIHasCurrentTarget);
// Compares the squared distance with the unsquared range: with 6 a target beyond about 2.45.
RPG_BRAIN_DECISION(NeedToPursuitTarget);
RPG_BRAIN_DECISION(AISafeDistance);
RPG_BRAIN_DECISION(AIKeepDistanceCooldown);
RPG_BRAIN_DECISION(InsideNegativeArea);
RPG_BRAIN_DECISION(AIReachHome);
RPG_BRAIN_DECISION(AIReachMovementBound);
RPG_BRAIN_DECISION(AIReachRandMovementDest);
RPG_BRAIN_DECISION(AIRandomMovementDurationEnd);
RPG_BRAIN_DECISION(AIReachWaypoint);
RPG_BRAIN_DECISION(IsMovingNextWave);
RPG_BRAIN_DECISION(AIIsMoving);
RPG_BRAIN_DECISION(AICompleteAnimation);
RPG_BRAIN_DECISION(AILockedByExecutingSkill);
RPG_BRAIN_DECISION(AIHasWaitingSkills);
RPG_BRAIN_DECISION(HasAvailableActiveSkill);
RPG_BRAIN_DECISION(AINoSkillAvailable);
RPG_BRAIN_DECISION(AIHasExecutingActiveSkill);
RPG_BRAIN_DECISION(AISkillBrain);
RPG_BRAIN_DECISION(HasLootAround);
RPG_BRAIN_DECISION(AILootItem);
RPG_BRAIN_DECISION(IsAutoLootCooldowning);
RPG_BRAIN_DECISION(IsSemiAuto);

#undef RPG_BRAIN_DECISION

class AICastSkillBrain : public BrainDecision {
public:
    int SkillId = 0;
    bool Decide(Actor& machine) const override;
    static void DeclareFields(Host::TypeBuilder<AICastSkillBrain>& t) { t.Field("SkillId", &AICastSkillBrain::SkillId); }
};

class IsHomeInDanger : public BrainDecision {
public:
    float _dangerousHealthThreshold = 0.3f;
    float _dangerousRange = 3.f;
    bool Decide(Actor& machine) const override;
    static void DeclareFields(Host::TypeBuilder<IsHomeInDanger>& t) {
        t.Field("_dangerousHealthThreshold", &IsHomeInDanger::_dangerousHealthThreshold)
            .Field("_dangerousRange", &IsHomeInDanger::_dangerousRange);
    }
};

}  // namespace Framework::AI
