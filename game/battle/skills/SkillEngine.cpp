/*
 * Schedules the skills of one actor: requests go into a priority queue, and Tick takes them out to
 * cast, holding one current skill at a time. Initialize has to run first, since it collects the
 * skills and fills the id table that the casting calls search. CastRandomAvailableSkill picks from
 * the list Tick keeps up to date and then goes through CastSkillById like any other request. The
 * life-cycle hooks are passed on to the skills only once an actor is set.
 */
#include "game/battle/skills/SkillEngine.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/skills/MultiTaskSkill.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Skills {

using Tallowpine::EventSystem::Messenger;

// A running skill blocks new requests only if it both locks the others and cannot be interrupted.
// While any other skill runs, a request can still be queued and waits for it to end.
bool SkillEngine::IsBusy() const {
    if (!_skillQueue.Empty()) return true;
    return std::any_of(_allSkills.begin(), _allSkills.end(), [](const BaseSkill* s) {
        return s->IsExecuting() && s->LockOtherSkill() && !s->Interruptible();
    });
}

void SkillEngine::Initialize(Character::Actor& actor) {
    BeginInitialize(actor);
    // This list takes skills from the whole subtree, while the loop below binds ids only for
    // active direct children. A skill nested deeper is therefore ticked and gets the hooks, but
    // cannot be found by id.
    gameObject().GetComponentsInChildren(_allSkills);
    Host::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        Host::GameObject& child = root.GetChild(i).gameObject();
        if (!child.activeInHierarchy()) continue;
        BaseSkill* skill = child.GetComponent<BaseSkill>();
        if (!skill) continue;
        // Decided once, here: a skill that is locked or auto-cast at this moment stays out of the
        // random pick but still goes through Bind.
        if (!skill->AutoCast() && !skill->IsLocked()) _activeSkills.push_back(skill);
        Bind(*skill);
    }
    // Waking comes after all binding, so a skill's awake hook can already look up its siblings by
    // id.
    for (BaseSkill* skill : _allSkills) skill->StagehostAwake();
}

void SkillEngine::BeginInitialize(Character::Actor& actor) {
    _actor = &actor;
    // Remembered so that StagehostEnable can tell an initialization of this life from one left
    // over from an earlier life.
    _initializedLife = gameObject().life();
    _skillQueue.Clear();
    _skillQueue.Reserve(6);
    _allSkillDict.clear();
    _allSkillDict.reserve(6);
    _swappedTempList.clear();
    _swappedTempList.reserve(6);
    _activeSkills.clear();
    _activeSkills.reserve(3);
    _availableSkills.clear();
    _availableSkills.reserve(3);
    _availableSkillScores.clear();
    _availableSkillScores.reserve(3);
    _allSkills.clear();  // the lookup appends
}

void SkillEngine::Bind(BaseSkill& skill) {
    const int id = skill.Id();
    const auto bound = std::find_if(_allSkillDict.begin(), _allSkillDict.end(), [&](const Bound& b) { return b.id == id; });
    if (bound == _allSkillDict.end()) {
        _allSkillDict.push_back({id, &skill});
        return;
    }
    // A template error: the first keeps the id, so what answers to it does not depend on the last edit.
    std::string text = gameObject().name();
    text += " skill id ";
    text += std::to_string(id);
    text += " is bound to ";
    text += bound->skill->gameObject().name();
    text += " already; ";
    text += skill.gameObject().name();
    text += " has no id";
    Host::Log::Warning(text);
}

void SkillEngine::StagehostEnable() {
    // Enable reaches the skills once per life: _lifeOpen stops a repeat, and the life check holds
    // it back until Initialize has run for the current life.
    if (!_actor || _lifeOpen || _initializedLife != gameObject().life()) return;
    _lifeOpen = true;
    for (BaseSkill* skill : _allSkills) skill->StagehostEnable();
}
void SkillEngine::StagehostDisable() {
    // Only a life that was opened is closed, so the skills see enable and disable in pairs.
    if (!_actor || !_lifeOpen) return;
    _lifeOpen = false;
    for (BaseSkill* skill : _allSkills) skill->StagehostDisable();
}
void SkillEngine::StagehostStart() {
    if (_actor) for (BaseSkill* skill : _allSkills) skill->StagehostStart();
}
void SkillEngine::StagehostDestroy() {
    if (_actor) for (BaseSkill* skill : _allSkills) skill->StagehostDestroy();
}

void SkillEngine::Tick(float deltaTime) {
    // Cooldowns advance even while the engine is locked.
    for (BaseSkill* skill : _allSkills) skill->Tick(deltaTime);
    // While locked, the queue is not served and a finished current skill is not cleared; both wait
    // for the unlock.
    if (_isLocked) return;
    UpdateAvailableSkillList();
    if (!_currentSkill) {
        // At most one skill leaves the queue per tick; one that cannot cast now stays current
        // without executing and is dropped on the next tick.
        if (!_skillQueue.Empty()) {
            // Made current before Cast, so code that runs during the cast already finds it as the
            // current skill.
            _currentSkill = _skillQueue.Pop();
            _currentSkill->Cast();
        }
    } else if (!_currentSkill->IsExecuting()) {
        // This tick only clears the slot; the next queued skill starts one tick later.
        _currentSkill = nullptr;
    }
}

// Skills that became castable are appended and the rest keep their places, so the order shows who
// became available first.
void SkillEngine::UpdateAvailableSkillList() {
    for (BaseSkill* skill : _activeSkills)
        if (skill->CanCast() && !skill->Ignore() &&
            std::find(_availableSkills.begin(), _availableSkills.end(), skill) == _availableSkills.end())
            _availableSkills.push_back(skill);
    // Walked from the back because erasing shifts later entries: removing index 1 of three moves
    // index 2 down, and that one has already been checked.
    for (std::size_t i = _availableSkills.size(); i-- > 0;)
        if (!_availableSkills[i]->CanCast() || _availableSkills[i]->Ignore())
            _availableSkills.erase(_availableSkills.begin() + static_cast<std::ptrdiff_t>(i));
}

// Exchanges which skill answers to each id; the skills' own Id() values stay as they are. Nothing
// changes when either id is unbound.
void SkillEngine::SwapSkillById(int oldSkillId, int newSkillId) {
    auto a = std::find_if(_allSkillDict.begin(), _allSkillDict.end(), [&](const Bound& b) { return b.id == oldSkillId; });
    auto b = std::find_if(_allSkillDict.begin(), _allSkillDict.end(), [&](const Bound& x) { return x.id == newSkillId; });
    if (a == _allSkillDict.end() || b == _allSkillDict.end()) return;
    BaseSkill* skillA = a->skill;
    BaseSkill* skillB = b->skill;
    a->skill = skillB;
    b->skill = skillA;
    // The queue keeps its order; what waited as A now waits as B, and B's own entries go.
    _swappedTempList.clear();
    // With A, C and B waiting, the list becomes B, C. It is collected apart from the queue, which
    // is then cleared and refilled, with B going in under its own priority rather than A's.
    _skillQueue.ForEachInOrder([&](BaseSkill* queued, int) {
        if (queued->Id() == skillB->Id()) return;
        _swappedTempList.push_back(queued->Id() == skillA->Id() ? skillB : queued);
    });
    _skillQueue.Clear();
    for (BaseSkill* skill : _swappedTempList) _skillQueue.Push(skill, skill->Priority());
    _swappedTempList.clear();
}

// A basic attack gives way to any other skill. Otherwise the current skill must be exactly a
// MultiTaskSkill, the asked one must have a lower priority number, and the running step must be
// exactly RunningToTargetTask. The typeid tests leave out subclasses, which a dynamic_cast would
// let in, and they also make the static_cast below valid.
bool SkillEngine::Interrupts(const BaseSkill& current, const BaseSkill& asked) const {
    if (current.Id() == BasicAttackId && asked.Id() != BasicAttackId) return true;
    if (typeid(current) != typeid(MultiTaskSkill) || asked.Priority() >= current.Priority()) return false;
    const Tallowpine::TaskManagement::Task* step = static_cast<const MultiTaskSkill&>(current).CurrentTask();
    return step && typeid(*step) == typeid(RunningToTargetTask);
}

// True means queued, not cast: Tick does the casting later. CanCast is tested before the
// interruption, so a skill that is not ready does not stop the current one.
bool SkillEngine::CastSkillById(int id) {
    BaseSkill* skill = GetSkillById(id);
    if (!skill || !skill->CanCast() || InQueue(*skill)) return false;
    if (_currentSkill && Interrupts(*_currentSkill, *skill)) InteruptCurrentSkill();
    // Asked after the interruption, since stopping the current skill may be what frees the engine;
    // a skill that refused to be interrupted can still block here.
    if (IsBusy()) return false;
    Enqueue(*skill);
    return true;
}

// Skips the readiness, busy and duplicate checks, so only a lock or an unknown id holds it back,
// and the same skill can wait in the queue more than once.
void SkillEngine::ForceCastSkillById(int id) {
    BaseSkill* skill = GetSkillById(id);
    if (!skill || skill->IsLocked()) return;
    Enqueue(*skill);
}

void SkillEngine::Enqueue(BaseSkill& skill) {
    // Sent before the push, so listeners still see the queue without this skill.
    Messenger::Broadcast<int, BaseSkill*>(Events::Recast, gameObject().GetInstanceID(), &skill);
    _skillQueue.Push(&skill, skill.Priority());
}

bool SkillEngine::InQueue(const BaseSkill& skill) const {
    return _skillQueue.Contains([&](const BaseSkill* queued) { return queued == &skill; });
}

std::vector<BaseSkill*> SkillEngine::Queue() const {
    std::vector<BaseSkill*> skills;
    skills.reserve(_skillQueue.Size());
    _skillQueue.ForEachInOrder([&](BaseSkill* skill, int) { skills.push_back(skill); });
    return skills;
}

void SkillEngine::SetLockSkill(int id, bool isLocked) {
    if (BaseSkill* skill = SkillToLock(id)) skill->SetIsLocked(isLocked);
}

void SkillEngine::SetLockSkill(int id, Character::LockHolds& holder, bool isLocked) {
    if (BaseSkill* skill = SkillToLock(id)) skill->SetIsLocked(holder, isLocked);
}

// An unknown id leaves a warning and returns null, which both SetLockSkill forms treat as nothing
// to do.
BaseSkill* SkillEngine::SkillToLock(int id) const {
    if (BaseSkill* skill = GetSkillById(id)) return skill;
    std::string text = gameObject().name();
    text += " SetLockSkill id does not exists ";
    text += std::to_string(id);
    Host::Log::Warning(text);
    return nullptr;
}

// Searches the table rather than the skills' own Id(), so after a swap it returns the skill that
// took over the id.
BaseSkill* SkillEngine::GetSkillById(int id) const {
    for (const Bound& b : _allSkillDict)
        if (b.id == id) return b.skill;
    return nullptr;
}

void SkillEngine::InteruptCurrentSkill() {
    if (_currentSkill && _currentSkill->Interruptible()) {
        _currentSkill->Stop();
        // Clearing the slot here lets the next Tick take from the queue at once instead of
        // spending a tick on noticing the end.
        _currentSkill = nullptr;
    }
}

void SkillEngine::InterrupAllSkills() {
    // Emptied even when the current skill cannot be interrupted; that one runs on with nothing
    // waiting behind it.
    _skillQueue.Clear();
    InteruptCurrentSkill();
}

// Leaves the queue and the current skill's slot as they are.
void SkillEngine::ResetAllSkills() {
    for (BaseSkill* skill : _allSkills) skill->Reset();
}

bool SkillEngine::CastRandomAvailableSkill() {
    if (_isLocked || IsBusy() || _activeSkills.empty() || _availableSkills.empty()) return false;
    // A single candidate is taken without scoring, whatever its favour. With several, index 0 also
    // remains the choice when no score is above zero.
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
            // Each positive score owns a stretch of the range from 0 to the total. Scores 2, 0 and
            // 3 give a total of 5: r = 1 picks the first, r = 4 the third, and r = 2 the first,
            // because its stretch is tested earlier.
            if (r >= low && r <= low + score) {
                chosen = i;
                break;
            }
            low += score;
        }
    }
    // The list dates from the last Tick, so the pick is checked again there and can still be
    // refused.
    return CastSkillById(_availableSkills[chosen]->Id());
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::SkillEngine, Host::Behaviour);
