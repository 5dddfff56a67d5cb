/*
 * Swaps skills in and out of a running engine while keeping its lists, its id table and its queue
 * in step. Initialize collects the direct child skills first, then lets each SkillVariation put in
 * its current alternative through AddSkill. Later changes go through SetSkillVariation, which
 * removes one alternative and adds another. AddSkill and RemoveSkill are the two places where
 * membership changes, so a new per-skill list has to be handled in both.
 */
#include "game/battle/skills/VariationSkillEngine.h"

#include <algorithm>

#include "game/battle/skills/addons/AddonFields.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Skills {

// ---- SkillVariation

BaseSkill* SkillVariation::At(int index) const {
    if (index < 0 || index >= static_cast<int>(_skills.size())) return nullptr;
    return _skills[static_cast<std::size_t>(index)].get();
}

int SkillVariation::SkillId() const {
    const BaseSkill* first = At(0);
    return first ? first->Id() : NoSkillId;
}

BaseSkill* SkillVariation::GetSkillVarialtion(int variationId) {
    // The index is stored even when it is out of range; the variation then has no current skill
    // until a valid index is set.
    _currentVariation = variationId;
    return At(variationId);
}

void SkillVariation::Initialize(ISkillEngine& skillEngine) {
    // With both indices equal, the call below takes the current alternative out and puts the same
    // one back, so it starts stopped, not ignored and listed in the engine.
    _variation = _currentVariation;
    ChangeCurrentVariation(skillEngine);
    for (const auto& skill : _skills)
        if (BaseSkill* s = skill.get()) s->StagehostAwake();
}

void SkillVariation::ChangeCurrentVariation(ISkillEngine& skillEngine) {
    if (BaseSkill* last = At(_variation)) {
        last->SetIgnore(true);
        last->Stop();
        skillEngine.RemoveSkill(*last);
    }
    _variation = _currentVariation;
    if (BaseSkill* current = At(_variation)) {
        current->SetIgnore(false);
        skillEngine.AddSkill(*current);
    }
}

void SkillVariation::DeclareFields(Host::TypeBuilder<SkillVariation>& t) {
    AddonFields::HandleListField(t, "_skills", &SkillVariation::_skills);
    t.Field("_currentVariation", &SkillVariation::_currentVariation);
}

// ---- VariationSkillEngine

bool VariationSkillEngine::IsBusy() const {
    // Looks at every skill in the engine, not just the current one. A skill taken out while
    // executing no longer counts.
    return std::any_of(_allSkills.begin(), _allSkills.end(),
                       [](const BaseSkill* s) { return s->IsExecuting() && s->LockOtherSkill(); });
}

void VariationSkillEngine::Initialize(Character::Actor& actor) {
    BeginInitialize(actor);
    _skillVariations.clear();
    gameObject().GetComponentsInChildren(_skillVariations.value());
    Host::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        Host::GameObject& child = root.GetChild(i).gameObject();
        // Only active direct children count here; skills deeper in the tree come in through their
        // variations.
        if (!child.activeInHierarchy()) continue;
        if (BaseSkill* skill = child.GetComponent<BaseSkill>()) AddSkill(*skill);
    }
    // Wakes the plain skills before the variations join, because each variation wakes its own
    // alternatives, including those that stay outside.
    for (BaseSkill* skill : _allSkills) skill->StagehostAwake();
    for (SkillVariation* variation : _skillVariations) {
        variation->Initialize(*this);
        // The variation has normally added this skill already, and AddSkill then refuses the
        // duplicate.
        if (BaseSkill* current = variation->CurrentSkillVartiation()) AddSkill(*current);
    }
}

bool VariationSkillEngine::AddSkill(BaseSkill& skill) {
    if (std::find(_allSkills.begin(), _allSkills.end(), &skill) != _allSkills.end()) return false;
    _allSkills.push_back(&skill);
    // Auto-cast and locked skills are still listed in `_allSkills` and bound by id, but are not
    // offered as active.
    if (!skill.AutoCast() && !skill.IsLocked()) _activeSkills.push_back(&skill);
    Bind(skill);
    return true;
}

bool VariationSkillEngine::RemoveSkill(BaseSkill& skill) {
    const auto drop = [&](std::vector<BaseSkill*>& list) {
        if (const auto at = std::find(list.begin(), list.end(), &skill); at != list.end()) list.erase(at);
    };
    drop(_allSkills);
    if (!skill.AutoCast() && !skill.IsLocked()) {
        drop(_activeSkills);
        drop(_availableSkills);
    }
    Unbind(skill.Id());
    if (InQueue(skill)) {
        // The queue is rebuilt without the skill. Pushing the rest back in queue order keeps ties
        // as they were: from A(1), B(2), C(2), D(2), removing B leaves A, C, D. Priorities are
        // read anew from the skills.
        _swappedTempList.clear();
        _skillQueue.ForEachInOrder([&](BaseSkill* queued, int) {
            if (queued != &skill) _swappedTempList.push_back(queued);
        });
        _skillQueue.Clear();
        for (BaseSkill* queued : _swappedTempList) _skillQueue.Push(queued, queued->Priority());
        _swappedTempList.clear();
    }
    // True even when the skill was in none of the lists.
    return true;
}

void VariationSkillEngine::Unbind(int id) {
    const auto bound = std::find_if(_allSkillDict.begin(), _allSkillDict.end(), [&](const Bound& b) { return b.id == id; });
    if (bound != _allSkillDict.end()) _allSkillDict.erase(bound);
}

// The removed skill is neither stopped nor ignored: it finishes what it was doing outside.
void VariationSkillEngine::SetSkillVariation(int skillId, int variationId) {
    for (SkillVariation* variation : _skillVariations) {
        if (variation->SkillId() != skillId) continue;
        // Removal comes first because Unbind goes by id, which the alternatives are expected to
        // share; after an AddSkill it could erase the newcomer's entry. An out-of-range
        // `variationId` removes the old skill and adds none.
        if (BaseSkill* current = variation->CurrentSkillVartiation()) RemoveSkill(*current);
        if (BaseSkill* next = variation->GetSkillVarialtion(variationId)) AddSkill(*next);
    }
}

void VariationSkillEngine::InteruptCurrentSkill() {
    if (!_currentSkill) return;
    _currentSkill->Stop();
    _currentSkill = nullptr;
}

// ---- SkillVariationSwitch

void SkillVariationSwitch::Switch() {
    // Does nothing when there is no engine above.
    if (ISkillEngine* engine = NearestSkillEngine(*this).get()) engine->SetSkillVariation(_skillId, _variationId);
}

void SkillVariationSwitch::DeclareFields(Host::TypeBuilder<SkillVariationSwitch>& t) {
    t.Field("_skillId", &SkillVariationSwitch::_skillId).Field("_variationId", &SkillVariationSwitch::_variationId);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::SkillVariation, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::VariationSkillEngine, Framework::Skills::SkillEngine);
HOST_REGISTER_TYPE(Framework::Skills::SkillVariationSwitch, Host::Behaviour)
    .Message("Switch", &Framework::Skills::SkillVariationSwitch::Switch);
