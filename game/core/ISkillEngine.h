#pragma once
// The skill scheduler of an actor, as the actor, its states, the AI and the statuses see it: the
// actor ticks it and forwards its life cycle; the others lock, interrupt and cast through it.

#include <span>

#include "game/core/engines/CountedLock.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::Skills {

class BaseSkill;  // game/battle/skills

class ISkillEngine {
public:
    virtual ~ISkillEngine() = default;

    virtual BaseSkill* CurrentSkill() const = 0;
    // While locked no new skill starts. Counted: the plain form is the shared direct holder.
    virtual Character::CountedLock& SkillLock() = 0;
    virtual const Character::CountedLock& SkillLock() const = 0;
    void SetIsLocked(bool locked) { SkillLock().Set(locked); }
    void SetIsLocked(Character::LockHolds& holder, bool locked) { SkillLock().Set(holder, locked); }
    bool IsLocked() const { return SkillLock().IsLocked(); }
    virtual bool HasWaitingSkills() const = 0;
    virtual std::span<BaseSkill* const> ActiveSkills() const = 0;
    virtual std::span<BaseSkill* const> AllSkills() const = 0;
    virtual bool HasAvailableSkill() const = 0;
    virtual bool IsBusy() const = 0;
    virtual void Initialize(Character::Actor& actor) = 0;
    // Once per life of the actor, after Initialize; the disable that ends the life pairs it.
    virtual void StagehostEnable() = 0;
    virtual void StagehostDisable() = 0;
    virtual void StagehostStart() = 0;
    virtual void StagehostDestroy() = 0;
    virtual void SetSkillVariation(int skillId, int variationId) = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual bool AddSkill(BaseSkill& skill) = 0;
    virtual bool RemoveSkill(BaseSkill& skill) = 0;
    virtual void UpdateAvailableSkillList() = 0;
    virtual void SwapSkillById(int oldSkillId, int newSkillId) = 0;
    virtual bool CastSkillById(int id) = 0;
    virtual void ForceCastSkillById(int id) = 0;
    // One skill's own lock (warned about when no skill has the id), direct or a holder's own.
    virtual void SetLockSkill(int id, bool isLocked) = 0;
    virtual void SetLockSkill(int id, Character::LockHolds& holder, bool isLocked) = 0;
    virtual BaseSkill* GetSkillById(int id) const = 0;  // id -1 is the basic attack
    virtual bool HasSkillId(int id) const = 0;
    virtual void InteruptCurrentSkill() = 0;
    virtual void InterrupAllSkills() = 0;
    virtual void ResetAllSkills() = 0;
    virtual bool CastRandomAvailableSkill() = 0;
};

// The do-nothing engine of actors without skills: no skills, never busy, casts fail, and locked
// for good (writes are ignored).
class NullSkillEngine : public ISkillEngine {
public:
    float GetDefaultCooldown(int) const { return 0.f; }

    BaseSkill* CurrentSkill() const override { return nullptr; }
    Character::CountedLock& SkillLock() override { return _lock; }
    const Character::CountedLock& SkillLock() const override { return _lock; }
    bool HasWaitingSkills() const override { return false; }
    std::span<BaseSkill* const> ActiveSkills() const override { return {}; }
    std::span<BaseSkill* const> AllSkills() const override { return {}; }
    bool HasAvailableSkill() const override { return false; }
    bool IsBusy() const override { return false; }
    void Initialize(Character::Actor&) override {}
    void StagehostEnable() override {}
    void StagehostDisable() override {}
    void StagehostStart() override {}
    void StagehostDestroy() override {}
    void SetSkillVariation(int, int) override {}
    void Tick(float) override {}
    bool AddSkill(BaseSkill&) override { return false; }
    bool RemoveSkill(BaseSkill&) override { return false; }
    void UpdateAvailableSkillList() override {}
    void SwapSkillById(int, int) override {}
    bool CastSkillById(int) override { return false; }
    void ForceCastSkillById(int) override {}
    void SetLockSkill(int, bool) override {}
    void SetLockSkill(int, Character::LockHolds&, bool) override {}
    BaseSkill* GetSkillById(int) const override { return nullptr; }
    bool HasSkillId(int) const override { return false; }
    void InteruptCurrentSkill() override {}
    void InterrupAllSkills() override {}
    void ResetAllSkills() override {}
    bool CastRandomAvailableSkill() override { return false; }

private:
    Character::CountedLock _lock = Character::CountedLock::AlwaysLocked();
};

}  // namespace Framework::Skills
