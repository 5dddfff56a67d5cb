#include "game/battle/skills/SkillEngine.h"

#include <algorithm>
#include <string>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Skills {

using Tallowpine::EventSystem::Messenger;

bool SkillEngine::IsBusy() const {
    if (!_skillQueue.empty()) return true;
    return std::any_of(_allSkills.begin(), _allSkills.end(), [](const BaseSkill* s) {
        return s->IsExecuting() && s->LockOtherSkill() && !s->Interruptible();
    });
}

void SkillEngine::Initialize(Character::Actor& actor) {
    _actor = &actor;
    _skillQueue.clear();
    _allSkillDict.clear();
    _activeSkills.clear();
    _availableSkills.clear();
    _allSkillDict.reserve(6);
    _activeSkills.reserve(3);
    _availableSkills.reserve(3);
    _availableSkillScores.reserve(3);
    gameObject().GetComponentsInChildren(_allSkills);
    Host::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        Host::GameObject& child = root.GetChild(i).gameObject();
        if (!child.activeInHierarchy()) continue;
        BaseSkill* skill = child.GetComponent<BaseSkill>();
        if (!skill) continue;
        if (!skill->AutoCast() && !skill->IsLocked()) _activeSkills.push_back(skill);
        auto bound = std::find_if(_allSkillDict.begin(), _allSkillDict.end(), [&](const Bound& b) { return b.id == skill->Id(); });
        if (bound != _allSkillDict.end()) bound->skill = skill;
        else _allSkillDict.push_back({skill->Id(), skill});
    }
    for (BaseSkill* skill : _allSkills) skill->StagehostAwake();
}

void SkillEngine::StagehostEnable() {
    if (_actor) for (BaseSkill* skill : _allSkills) skill->StagehostEnable();
}
void SkillEngine::StagehostDisable() {
    if (_actor) for (BaseSkill* skill : _allSkills) skill->StagehostDisable();
}
void SkillEngine::StagehostStart() {
    if (_actor) for (BaseSkill* skill : _allSkills) skill->StagehostStart();
}
void SkillEngine::StagehostDestroy() {
    if (_actor) for (BaseSkill* skill : _allSkills) skill->StagehostDestroy();
}

void SkillEngine::Tick(float deltaTime) {
    for (BaseSkill* skill : _allSkills) skill->Tick(deltaTime);
    if (_isLocked) return;
    UpdateAvailableSkillList();
    if (!_currentSkill) {
        if (!_skillQueue.empty()) {
            auto next = std::min_element(_skillQueue.begin(), _skillQueue.end(), [](const auto& a, const auto& b) {
                return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
            });
            _currentSkill = next->skill;
            _skillQueue.erase(next);
            _currentSkill->Cast();
        }
    } else if (!_currentSkill->IsExecuting()) {
        _currentSkill = nullptr;
    }
}

void SkillEngine::UpdateAvailableSkillList() {
    for (BaseSkill* skill : _activeSkills)
        if (skill->CanCast() && !skill->Ignore() &&
            std::find(_availableSkills.begin(), _availableSkills.end(), skill) == _availableSkills.end())
            _availableSkills.push_back(skill);
    for (std::size_t i = _availableSkills.size(); i-- > 0;)
        if (!_availableSkills[i]->CanCast() || _availableSkills[i]->Ignore())
            _availableSkills.erase(_availableSkills.begin() + static_cast<std::ptrdiff_t>(i));
}

void SkillEngine::SwapSkillById(int oldSkillId, int newSkillId) {
    auto a = std::find_if(_allSkillDict.begin(), _allSkillDict.end(), [&](const Bound& b) { return b.id == oldSkillId; });
    auto b = std::find_if(_allSkillDict.begin(), _allSkillDict.end(), [&](const Bound& x) { return x.id == newSkillId; });
    if (a == _allSkillDict.end() || b == _allSkillDict.end()) return;
    BaseSkill* skillA = a->skill;
    BaseSkill* skillB = b->skill;
    a->skill = skillB;
    b->skill = skillA;
    std::vector<BaseSkill*> queued = Queue();
    std::erase_if(queued, [&](const BaseSkill* s) { return s->Id() == skillB->Id(); });
    for (BaseSkill*& s : queued)
        if (s->Id() == skillA->Id()) s = skillB;
    _skillQueue.clear();
    for (BaseSkill* s : queued) Enqueue(*s);
}

bool SkillEngine::CastSkillById(int id) {
    BaseSkill* skill = GetSkillById(id);
    if (!skill || !skill->CanCast() || InQueue(*skill)) return false;
    if (_currentSkill && _currentSkill->Id() == BasicAttackId && skill->Id() != BasicAttackId) InteruptCurrentSkill();
    if (IsBusy()) return false;
    Enqueue(*skill);
    return true;
}

void SkillEngine::ForceCastSkillById(int id) {
    BaseSkill* skill = GetSkillById(id);
    if (!skill || skill->IsLocked()) return;
    Enqueue(*skill);
}

void SkillEngine::Enqueue(BaseSkill& skill) {
    Messenger::Broadcast<int, BaseSkill*>(Events::Recast, gameObject().GetInstanceID(), &skill);
    _skillQueue.push_back({&skill, skill.Priority(), _queueOrder++});
}

bool SkillEngine::InQueue(const BaseSkill& skill) const {
    return std::any_of(_skillQueue.begin(), _skillQueue.end(), [&](const auto& q) { return q.skill == &skill; });
}

std::vector<BaseSkill*> SkillEngine::Queue() const {
    std::vector<QueueEntry> sorted = _skillQueue;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    std::vector<BaseSkill*> skills;
    skills.reserve(sorted.size());
    for (const auto& q : sorted) skills.push_back(q.skill);
    return skills;
}

void SkillEngine::SetLockSkill(int id, bool isLocked) {
    if (BaseSkill* skill = SkillToLock(id)) skill->SetIsLocked(isLocked);
}

void SkillEngine::SetLockSkill(int id, Character::LockHolds& holder, bool isLocked) {
    if (BaseSkill* skill = SkillToLock(id)) skill->SetIsLocked(holder, isLocked);
}

BaseSkill* SkillEngine::SkillToLock(int id) const {
    if (BaseSkill* skill = GetSkillById(id)) return skill;
    std::string text = gameObject().name();
    text += " SetLockSkill id does not exists ";
    text += std::to_string(id);
    Host::Log::Warning(text);
    return nullptr;
}

BaseSkill* SkillEngine::GetSkillById(int id) const {
    for (const Bound& b : _allSkillDict)
        if (b.id == id) return b.skill;
    return nullptr;
}

void SkillEngine::InteruptCurrentSkill() {
    if (_currentSkill && _currentSkill->Interruptible()) {
        _currentSkill->Stop();
        _currentSkill = nullptr;
    }
}

void SkillEngine::InterrupAllSkills() {
    _skillQueue.clear();
    InteruptCurrentSkill();
}

void SkillEngine::ResetAllSkills() {
    for (BaseSkill* skill : _allSkills) skill->Reset();
}

bool SkillEngine::CastRandomAvailableSkill() {
    if (_isLocked || IsBusy() || _activeSkills.empty() || _availableSkills.empty()) return false;
    std::size_t chosen = 0;
    if (_availableSkills.size() > 1) {
        _availableSkillScores.clear();
        for (const BaseSkill* skill : _availableSkills) _availableSkillScores.push_back(skill->Favour());
        float total = 0.f;
        for (float s : _availableSkillScores) total += s;
        const float r = Host::Random::Range(0.f, total);
        float low = 0.f;
        for (std::size_t i = 0; i < _availableSkillScores.size(); ++i) {
            const float score = _availableSkillScores[i];
            if (score <= 0.f) continue;
            if (r >= low && r <= low + score) {
                chosen = i;
                break;
            }
            low += score;
        }
    }
    return CastSkillById(_availableSkills[chosen]->Id());
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::SkillEngine, Host::Behaviour);
