#pragma once
// A skill engine whose skills change while the actor lives: skills are added and removed one by
// one, and each `SkillVariation` holds alternatives for one skill id of which exactly one is in
// the engine at a time (a boss switching between forms of one attack). Only the skills in the
// engine tick; the others wait woken but outside. Everything else is SkillEngine's.

#include <vector>

#include "game/battle/skills/SkillEngine.h"

namespace Framework::Skills {

class SkillVariation : public Host::Behaviour {
public:
    // The id of the first alternative, which all of them are expected to share.
    int SkillId() const;
    // Makes `variationId` the current index; the alternative there, or none out of range.
    BaseSkill* GetSkillVarialtion(int variationId);
    BaseSkill* CurrentSkillVartiation() { return GetSkillVarialtion(_currentVariation); }
    int CurrentVariationId() const { return _currentVariation; }
    void SetCurrentVariationId(int id) { _currentVariation = id; }
    const std::vector<Host::Handle<BaseSkill>>& Skills() const { return _skills; }

    void Initialize(ISkillEngine& skillEngine);
    // The alternative last put in leaves the engine stopped and ignored; the current one comes in.
    void ChangeCurrentVariation(ISkillEngine& skillEngine);

    static void DeclareFields(Host::TypeBuilder<SkillVariation>& t);

private:
    BaseSkill* At(int index) const;

    std::vector<Host::Handle<BaseSkill>> _skills;
    int _currentVariation = 0;
    Host::RuntimeOnly<int> _variation;
};

class VariationSkillEngine : public SkillEngine {
public:
    VariationSkillEngine() = default;

    bool IsBusy() const override;
    void Initialize(Character::Actor& actor) override;
    void SetSkillVariation(int skillId, int variationId) override;
    bool AddSkill(BaseSkill& skill) override;
    bool RemoveSkill(BaseSkill& skill) override;
    // Stops the current skill whether or not it is interruptible.
    void InteruptCurrentSkill() override;

    std::span<SkillVariation* const> Variations() const { return _skillVariations; }

private:
    void Unbind(int id);

    Host::RuntimeOnly<std::vector<SkillVariation*>> _skillVariations;
};

// A template-bound switch: its "Switch" message puts alternative `_variationId` of skill
// `_skillId` into the nearest engine above it (bound to an add-on's event, say).
class SkillVariationSwitch : public Host::Behaviour {
public:
    void Switch();
    static void DeclareFields(Host::TypeBuilder<SkillVariationSwitch>& t);

private:
    int _skillId = 0;
    int _variationId = 0;
};

}  // namespace Framework::Skills
