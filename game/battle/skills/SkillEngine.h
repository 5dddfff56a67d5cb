#pragma once
// Stand-in for the skills module's scheduler, with its exact names, until the skills land: it
// collects the actor's skills, ticks them, and casts queued ones one at a time, lowest priority
// value first and equal values in the order asked.

#include <cstdint>
#include <vector>

#include "game/battle/skills/BaseSkill.h"
#include "game/core/ISkillEngine.h"
#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::Skills {

class SkillEngine : public Host::Behaviour, public ISkillEngine {
public:
    SkillEngine() = default;

    BaseSkill* CurrentSkill() const override { return _currentSkill; }
    Character::CountedLock& SkillLock() override { return _isLocked; }
    const Character::CountedLock& SkillLock() const override { return _isLocked; }
    bool HasWaitingSkills() const override { return !_skillQueue.empty(); }
    std::span<BaseSkill* const> ActiveSkills() const override { return _activeSkills; }
    std::span<BaseSkill* const> AllSkills() const override { return _allSkills; }
    bool HasAvailableSkill() const override { return !_availableSkills.empty(); }
    bool IsBusy() const override;
    void Initialize(Character::Actor& actor) override;
    void StagehostEnable() override;
    void StagehostDisable() override;
    void StagehostStart() override;
    void StagehostDestroy() override;
    void SetSkillVariation(int, int) override {}
    void Tick(float deltaTime) override;
    bool AddSkill(BaseSkill&) override { return false; }
    bool RemoveSkill(BaseSkill&) override { return false; }
    void UpdateAvailableSkillList() override;
    void SwapSkillById(int oldSkillId, int newSkillId) override;
    bool CastSkillById(int id) override;
    void ForceCastSkillById(int id) override;
    void SetLockSkill(int id, bool isLocked) override;
    void SetLockSkill(int id, Character::LockHolds& holder, bool isLocked) override;
    BaseSkill* GetSkillById(int id) const override;
    bool HasSkillId(int id) const override { return GetSkillById(id) != nullptr; }
    void InteruptCurrentSkill() override;
    void InterrupAllSkills() override;
    void ResetAllSkills() override;
    bool CastRandomAvailableSkill() override;

    // The queue, front first (for tests and the debug view).
    std::vector<BaseSkill*> Queue() const;

private:
    struct Bound {
        int id;
        BaseSkill* skill;
    };
    struct QueueEntry {
        BaseSkill* skill;
        int priority;
        std::uint64_t order;
    };
    void Enqueue(BaseSkill& skill);
    bool InQueue(const BaseSkill& skill) const;
    // The skill of that id, else nullptr and a warning naming the id.
    BaseSkill* SkillToLock(int id) const;

    // Skills are components of the actor's own tree, so they live as long as the engine does.
    Host::RuntimeOnly<Character::Actor*> _actor;
    Host::RuntimeOnly<std::vector<BaseSkill*>> _activeSkills;
    Host::RuntimeOnly<std::vector<BaseSkill*>> _allSkills;
    Host::RuntimeOnly<BaseSkill*> _currentSkill;
    Host::RuntimeOnly<std::vector<Bound>> _allSkillDict;
    Host::RuntimeOnly<std::vector<QueueEntry>> _skillQueue;
    Host::RuntimeOnly<std::vector<BaseSkill*>> _availableSkills;
    Host::RuntimeOnly<std::vector<float>> _availableSkillScores;
    Host::RuntimeOnly<std::uint64_t> _queueOrder;
    Character::CountedLock _isLocked;  // a copy keeps only the direct setting, never holds
};

}  // namespace Framework::Skills
