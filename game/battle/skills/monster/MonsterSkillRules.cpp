/*
 * Holds stateless helpers that monster skills call for reach, side, stat, animation and state
 * questions, and a listener that ties a skill to one named event of its caster's skeleton. The
 * helpers work on the actors and data passed in and keep nothing between calls. The listener does
 * keep state: Listen fills it, IsCastEvent filters against it, and Stop has to run before the
 * bound skill dies.
 */
#include "game/battle/skills/monster/MonsterSkillRules.h"

#include <algorithm>

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/skills/BaseSkill.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Skills {

using Character::Actor;

namespace MonsterSkillRules {

// Empties the output first, so a caller can reuse one vector. Order is kept, but dropped entries
// shift the indexes against the source list.
void StatusTemplatePointers(const MonsterStatusTemplates& from, std::vector<const Host::GameObject*>& to) {
    to.clear();
    for (const auto& h : from)
        if (const Host::GameObject* go = h.get()) to.push_back(go);
}

// Depth counts too: offsets of (2, 2, 1) give 9, which is just within a reach of 3.
bool WithinReach(const Actor& a, const Actor& b, float reach) {
    const Host::Vector3 d = a.CachedTransform().position() - b.CachedTransform().position();
    return d.x * d.x + d.y * d.y + d.z * d.z <= reach * reach;
}

namespace {
bool ListedIn(const Character::ActorList& list, const Actor& actor) {
    // Compares addresses; a handle whose actor is gone yields null and so matches nobody.
    return std::any_of(list.begin(), list.end(), [&](const Character::ActorHandle& h) { return h.get() == &actor; });
}
}  // namespace

bool IsListedEnemy(const Actor& caster, const Actor& actor) { return ListedIn(caster.TargetFinder().Enemies(), actor); }
bool IsListedAlly(const Actor& caster, const Actor& actor) { return ListedIn(caster.TargetFinder().Allies(), actor); }

void PutOnCaster(Actor* caster, const Attributes::ModifierData& data, const BaseSkill* source) {
    if (caster && data.Modifier() && caster->Stats().HasStat(data.AttributeKey()))
        caster->Stats().AddModifier(data.AttributeKey(), data.Modifier(), source);
}

// Needs the same data that PutOnCaster was given, since key and modifier are read from it again.
void TakeOffCaster(Actor* caster, const Attributes::ModifierData& data) {
    if (caster && data.Modifier()) caster->Stats().RemoveModifier(data.AttributeKey(), data.Modifier());
}

bool AnimationPlayedOut(Actor& caster, std::string_view animation) {
    Character::IAnimationEngine& engine = caster.AnimationEngine();
    // The order matters: completion is asked only once the wanted animation is confirmed, so the
    // end of a previous one is not mistaken for it.
    return engine.EnsureSetAnimation(animation, false, false) && engine.IsCurrentAnimationComplete();
}

void ChangeToCastSkillState(Actor& caster) {
    // If no type is registered under this name, the caster simply keeps its state.
    if (const Host::TypeInfo* castState = Host::TypeRegistry::Find("Framework::AI::ActorCastSkillState")) caster.ChangeState(castState->type);
}

namespace {
void IgnoreEvery(const std::vector<Host::Handle<BaseSkill>>& skills, bool ignore) {
    for (const auto& skill : skills)
        if (BaseSkill* s = skill.get()) s->SetIgnore(ignore);
}
}  // namespace

void SwapSkillSets(std::string& current, const std::string& set1, const std::string& set2,
                   const std::vector<Host::Handle<BaseSkill>>& skills1, const std::vector<Host::Handle<BaseSkill>>& skills2) {
    // The first match wins, so with equal names the second branch is never reached. Skills that no
    // longer exist are skipped.
    if (current == set1) {
        current = set2;
        IgnoreEvery(skills1, true);
        IgnoreEvery(skills2, false);
    } else if (current == set2) {
        current = set1;
        IgnoreEvery(skills1, false);
        IgnoreEvery(skills2, true);
    }
}

}  // namespace MonsterSkillRules

void CasterEventListener::Listen(Actor& caster, std::string_view eventName, const Character::AnimationEventCallback& callback) {
    // A set _caster marks an active subscription. It is assigned only after the event was found,
    // so a failed attempt can be repeated.
    if (_caster || eventName.empty()) return;
    _event = caster.AnimationEngine().FindEvent(eventName);
    if (!_event) return;
    caster.AnimationEngine().SubscribeEvent(callback);
    _caster = Host::Handle<Actor>(&caster);
    _callback = callback;
}

// Events are matched by the address of their shared data, not by name.
bool CasterEventListener::IsCastEvent(const BaseSkill& skill, const Host::Skeleton::Event& e) const {
    const Actor* caster = skill.Caster();
    return caster && skill.IsExecuting() && _event && e.data == _event &&
           caster->AnimationEngine().IsPlaying(skill.CastingAnimation());
}

void CasterEventListener::Stop() {
    // The caster may have died first; then there is no engine left to unsubscribe from, and only
    // the fields are cleared.
    if (Actor* caster = _caster.get(); caster && _callback) caster->AnimationEngine().UnsubcribeEvent(*_callback);
    _caster = Host::Handle<Actor>();
    _callback.reset();
}

}  // namespace Framework::Skills
