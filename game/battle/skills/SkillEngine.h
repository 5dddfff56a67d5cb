#pragma once
// The skill scheduler of a non-hero actor, on the actor's own object: it collects the actor's
// skills, ticks them every frame, keeps the list of skills that could be chosen now, queues skills
// asked for by id and casts one at a time from the queue, lowest priority value first and equal
// values in the order asked. Built by Initialize, which the actor runs on every spawn.

#include <cstdint>
#include <vector>

#include "game/battle/skills/BaseSkill.h"
#include "game/core/ISkillEngine.h"
#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"
#include "host/pathfinding/StablePriorityQueue.h"

namespace Framework::Skills {

class SkillEngine : public Host::Behaviour, public ISkillEngine {
public:
    SkillEngine() = default;

    BaseSkill* CurrentSkill() const override { return _currentSkill; }
    Character::CountedLock& SkillLock() override { return _isLocked; }
    const Character::CountedLock& SkillLock() const override { return _isLocked; }
    bool HasWaitingSkills() const override { return !_skillQueue.Empty(); }
    std::span<BaseSkill* const> ActiveSkills() const override { return _activeSkills; }
    std::span<BaseSkill* const> AllSkills() const override { return _allSkills; }
    bool HasAvailableSkill() const override { return !_availableSkills.empty(); }
    bool IsBusy() const override;
    void Initialize(Character::Actor& actor) override;
    // Opens a life of the actor (once: after Initialize, and again only after a disable ended it).
    void StagehostEnable() override;
    // Ends the open life, if any.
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

    // The queue, front first (for tests and the debug view; allocates).
    std::vector<BaseSkill*> Queue() const;

protected:
    void OnDestroy() override { StagehostDestroy(); }

    // What a variation engine (VariationSkillEngine.h) builds on.
    struct Bound {
        int id;
        BaseSkill* skill;
    };
    using SkillQueue = Host::Pathfinding::StablePriorityQueue<BaseSkill*, int>;

    // Initialize's first step: the actor and life, every list emptied.
    void BeginInitialize(Character::Actor& actor);
    void Bind(BaseSkill& skill);
    void Enqueue(BaseSkill& skill);
    bool InQueue(const BaseSkill& skill) const;
    // Whether a request for `asked` stops the current skill (both rules compare exact classes).
    bool Interrupts(const BaseSkill& current, const BaseSkill& asked) const;
    // The skill of that id, else nullptr and a warning naming the id.
    BaseSkill* SkillToLock(int id) const;

    // Skills are components of the actor's own tree, so they live as long as the engine does.
    Host::RuntimeOnly<std::vector<BaseSkill*>> _activeSkills;
    Host::RuntimeOnly<Character::Actor*> _actor;
    Host::RuntimeOnly<std::vector<BaseSkill*>> _allSkills;
    Host::RuntimeOnly<BaseSkill*> _currentSkill;
    Host::RuntimeOnly<std::vector<Bound>> _allSkillDict;
    Host::RuntimeOnly<SkillQueue> _skillQueue;
    Host::RuntimeOnly<std::vector<BaseSkill*>> _swappedTempList;
    Host::RuntimeOnly<std::vector<BaseSkill*>> _availableSkills;
    Host::RuntimeOnly<std::vector<float>> _availableSkillScores;
    Character::CountedLock _isLocked;  // a copy keeps only the direct setting, never holds
    // The actor's life: open from its start to the disable that ends it; a pooled copy lent out
    // again is a new object life and waits for its Initialize.
    Host::RuntimeOnly<bool> _lifeOpen;
    Host::RuntimeOnly<std::uint32_t> _initializedLife;
};

}  // namespace Framework::Skills
