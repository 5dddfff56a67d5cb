#pragma once
// Monster and boss skills that change what the monster is or does next: a boss's face swap
// (animation set, eligible skills and a health floor walking down its thresholds), a cast of one
// of several skills by weight, and a chance to spawn copies of a template about the area.

#include <span>
#include <string>
#include <vector>

#include "framework/stat/StatModifier.h"
#include "framework/util/Weighting.h"
#include "game/battle/skills/BaseSkill.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Bound2D.h"

namespace Framework::Skills {

using SkillList = std::vector<Host::Handle<BaseSkill>>;

class FaceSwap : public BaseSkill {
public:
    FaceSwap() = default;
    const std::string& CurrentSet() const { return _currentSet; }
    int CurrentThresholdIndex() const { return _currentHpThresholdIndex; }

    void StagehostAwake() override;
    void StagehostStart() override;
    static void DeclareFields(Host::TypeBuilder<FaceSwap>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;

private:
    // The floor at the threshold in force, none past the last.
    void PlaceHealthFloor();

    std::string _swapAnimation;
    std::string _set1 = "default";
    std::string _set2;
    SkillList _skillSet1;
    SkillList _skillSet2;
    std::vector<float> _healthThresholds;
    std::string _currentSet = "default";

    Host::RuntimeOnly<Tallowpine::Stat::StatModifierPtr> _immuneDamageMod;
    Host::RuntimeOnly<int> _currentHpThresholdIndex;
};

class ChanceCompositeSkill : public BaseSkill {
public:
    ChanceCompositeSkill() = default;
    static void DeclareFields(Host::TypeBuilder<ChanceCompositeSkill>& t);

protected:
    void OnCasting() override;

private:
    SkillList _skills;
    std::vector<float> _chances;
};

class SpawnSkill : public BaseSkill {
public:
    using SpawnEntry = Tallowpine::Math::ChanceData<Host::Handle<Host::GameObject>>;
    SpawnSkill() = default;
    static void DeclareFields(Host::TypeBuilder<SpawnSkill>& t);

protected:
    void OnCasting() override;

private:
    std::vector<SpawnEntry> _spawnEntries;
    bool _forceHeroPosition = false;
    int _targetNumber = 1;
    bool _global = false;
    Host::Bound2D _bound;
    Host::RuntimeOnly<bool> _reportedEmpty;
};

// One face of a boss: its animation set and its skills.
class FaceData {
public:
    FaceData() = default;
    FaceData(std::string animationSetName, SkillList skills)
        : _animationSetName(std::move(animationSetName)), _skills(std::move(skills)) {}
    const std::string& AnimationSetName() const { return _animationSetName; }
    std::span<const Host::Handle<BaseSkill>> Skills() const { return _skills; }

private:
    std::string _animationSetName;
    SkillList _skills;
};

}  // namespace Framework::Skills
