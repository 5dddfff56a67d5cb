/*
 * Spawns minions for a caster, tracks them until they die and kills them on request. Summon does
 * it as a skill, at the cast or on an animation event, while SummonTask and SummonById do it in
 * one step of a chain. The summoners take their spawn points from SummonRules; Summon and
 * SummonTask then run the attribute setter, join the minion to the caster's team and list it,
 * whereas SummonById leaves the setup to the caster's wave spawner. Deaths come back through the
 * shared "hzero" event, whose instance id is matched against the list, and an emptied list raises
 * _onAllMinionDie.
 */
#include "game/battle/skills/active/Summon.h"

#include <algorithm>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/skills/active/Minion.h"
#include "game/battle/skills/steps/StepFields.h"
#include "game/core/IMonsterDatabase.h"
#include "host/core/AuthoredEventField.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/math/Interpolation.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Skills {

using Character::Actor;
using Tallowpine::EventSystem::Subscription;
using Tallowpine::Pooling::PoolFactory;

// ---- shared rules

namespace SummonRules {

// The random offset is added to the pivot first and clamped afterwards, so a caster near the edge
// never places a minion outside its own bound. With the pivot at x 4, a local range of -2 to 2 and
// a roll of 1.5, the sum is 5.5; a movement bound ending at 5 brings it back to 5. The effect uses
// the clamped point, so it appears where the minion does.
Host::Vector3 SpawnPoint(Actor& caster, const Host::Bound2D& localBound, Host::Vector3 pivot, Host::GameObject* effect) {
    Host::Vector3 point{Host::Random::Range(localBound.XLow, localBound.XHigh), Host::Random::Range(localBound.YLow, localBound.YHigh),
                        0.f};
    point = point + pivot;
    const Host::Bound2D& bound = caster.MovementEngine().MovementBound();
    point.x = Host::Clamp(point.x, bound.XLow, bound.XHigh);
    point.y = Host::Clamp(point.y, bound.YLow, bound.YHigh);
    if (effect) PoolFactory::Spawn(*effect, point, Host::Rotation::identity());
    return point;
}

// A caster without a team model lends the null model. The lists are touched only when the model
// has a manager, but the minion is initialized either way.
void JoinCasterTeam(Actor& minion, Actor& caster) {
    const std::shared_ptr<Combat::TeamModel> model = caster.TeamModel() ? caster.TeamModel() : Combat::TeamModel::NullModel();
    if (const std::shared_ptr<Combat::TeamManager> manager = model->Manager()) {
        // A pooled minion of an earlier life leaves the lists it joined then.
        if (minion.IsActorInitialized()) manager->RemoveActor(minion.TeamId(), minion);
        // This must come before InitializeActor: until then TeamId() still names the minion's
        // earlier team, which is the one the removal above needs.
        manager->AddActor(model->TeamId(), minion);
    }
    minion.InitializeActor(model);
}

// Only the death of a listed minion can give true. With A and B listed, B's death leaves A and
// gives false, then A's death empties the list and gives true. An id that is not listed gives
// false even if the cleanup empties the list.
bool ForgetDeadMinion(MinionList& minions, int instanceId) {
    bool found = false;
    // Walking from the back lets an entry be erased in place, since only entries already visited
    // shift down.
    for (std::size_t i = minions.size(); i-- > 0;) {
        Actor* minion = minions[i].get();
        if (!minion) {
            minions.erase(minions.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (minion->gameObject().GetInstanceID() != instanceId) continue;
        minions.erase(minions.begin() + static_cast<std::ptrdiff_t>(i));
        found = true;
        break;
    }
    // Actors that still exist but are switched off count as gone too, so they don't hold back the
    // empty result.
    for (std::size_t i = minions.size(); i-- > 0;) {
        Actor* minion = minions[i].get();
        if (minion && !minion->gameObject().activeInHierarchy()) minions.erase(minions.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return found && minions.empty();
}

// The list is read live, not copied, so its size has to be checked again at each step.
void KillListed(const MinionList& minions) {
    // Each death may shorten the list under the walk (its own "hzero" handling).
    std::size_t i = minions.size();
    while (i > 0) {
        --i;
        // If one death removed several entries, the index jumps back to the new end. With five
        // listed, killing entry 4 may leave two; the next index, 3, is then out of range, is set
        // to 2, and the walk goes on with entry 1.
        if (i >= minions.size()) {
            i = minions.size();
            continue;
        }
        if (Actor* minion = minions[i].get()) minion->Health().SetCurrentHealth(0.f);
    }
}

}  // namespace SummonRules

namespace {

// Minion entries: {"_template": key, "_attributeSetter": path in the template, "_amount": n}.
template <class T>
void MinionTemplatesField(Host::TypeBuilder<T>& t, std::vector<MinionTemplate> T::*member) {
    // Loading starts by clearing the list, so a value that is no array leaves it empty. An entry
    // without "_amount" spawns one minion, and one without "_template" is kept but skipped when
    // summoning.
    t.Field(
        "_monsterTemplates",
        std::function<void(T&, const nlohmann::json&, const Host::FieldContext&)>(
            [member](T& s, const nlohmann::json& j, const Host::FieldContext& context) {
                (s.*member).clear();
                if (!j.is_array()) return;
                for (const auto& e : j) {
                    MinionTemplate entry;
                    if (e.contains("_template")) entry._template = StepFields::ReadTemplate(e.at("_template"));
                    if (e.contains("_attributeSetter"))
                        entry._attributeSetter = StepFields::ReadPath<Attributes::BaseMinionAttributeSetter>(e.at("_attributeSetter"), context);
                    entry._amount = e.value("_amount", 1);
                    (s.*member).push_back(entry);
                }
            }),
        std::function<nlohmann::json(const T&)>([member](const T& s) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& e : s.*member)
                out.push_back({{"_template", StepFields::WriteTemplate(e._template)},
                               {"_attributeSetter", StepFields::WritePath(s, e._attributeSetter)},
                               {"_amount", e._amount}});
            return out;
        }),
        std::function<void(T&, const Host::HandleRemap&)>([member](T& s, const Host::HandleRemap& map) {
            // Only the setter handle is remapped, as it was read as a path relative to the owner;
            // _template keeps its handle.
            for (auto& e : s.*member) map.Remap(e._attributeSetter);
        }));
}

// The pivot member may be null, for a type that has no "_customPivot" field.
template <class T>
void PivotAndBoundFields(Host::TypeBuilder<T>& t, Host::Handle<Host::GameObject> T::*effect, Host::Handle<Host::Transform> T::*pivot,
                         Host::Bound2D T::*bound) {
    StepFields::TemplateField(t, "_summonEffect", effect);
    if (pivot) t.Field("_customPivot", pivot);
    StepFields::BoundField(t, "_localBound", bound);
}

}  // namespace

// ---- Summon

void Summon::StagehostAwake() {
    BaseSkill::StagehostAwake();
    _minions.clear();
    // The clamp to 0 comes before the cast because a negative limit would turn into a huge
    // unsigned size.
    _minions.reserve(static_cast<std::size_t>(std::max(_limitMinionNumber, 0)));
    _minionIds.clear();
    _minionIds.reserve(static_cast<std::size_t>(std::max(_limitMinionNumber, 0)));
    // With pooling on, each authored prefab is warmed with a single copy, whatever its amount.
    if (!_pooling) return;
    for (const MinionTemplate& entry : _monsterTemplates)
        if (Host::GameObject* prefab = entry.Template()) PoolFactory::WarmPool(*prefab, 1);
}

// Subscribes to the caster's animation events at most once: a caster already remembered in
// _listenedCaster ends the call. Nothing is subscribed when the event name is empty or the
// animation has no such event.
void Summon::StagehostStart() {
    BaseSkill::StagehostStart();
    Actor* caster = Caster();
    if (!caster || _listenedCaster.get() || _eventName.empty()) return;
    _summonEventData = caster->AnimationEngine().FindEvent(_eventName);
    if (!_summonEventData.get()) return;
    caster->AnimationEngine().SubscribeEvent(Character::AnimationEventCallback::Bind<&Summon::OnSummon>(*this));
    // Remembered so that the listener is later taken off this same actor, whatever Caster()
    // returns by then.
    _listenedCaster = Host::Handle<Actor>(caster);
}

// Clearing the handle makes a second call do nothing and lets StagehostStart subscribe again.
void Summon::RemoveAnimationListener() {
    if (Actor* caster = _listenedCaster.get())
        caster->AnimationEngine().UnsubcribeEvent(Character::AnimationEventCallback::Bind<&Summon::OnSummon>(*this));
    _listenedCaster = Host::Handle<Actor>();
}

void Summon::OnDestroy() {
    RemoveAnimationListener();
    BaseSkill::OnDestroy();
}

// Each enable starts with no minions and no hold on the caster, so nothing from an earlier life of
// the skill is reported or kept locked.
void Summon::StagehostEnable() {
    BaseSkill::StagehostEnable();
    _zeroListener = Subscription("hzero", Host::Callback<int>::Bind<&Summon::OnHealthZero>(*this));
    _minions.clear();
    _minionIds.clear();
    ReleaseCaster();
}

void Summon::StagehostDisable() {
    BaseSkill::StagehostDisable();
    _zeroListener.Reset();
    ReleaseCaster();
}

// Clears old minions if asked, locks the caster's movement, then either summons at once or leaves
// it to OnSummon.
void Summon::OnCasting() {
    BaseSkill::OnCasting();
    if (_killExistingMinions) {
        // The lists empty first, so the deaths this causes find nothing left to report.
        MinionList dying = std::move(_minions.value());
        _minions.clear();
        _minionIds.clear();
        for (std::size_t i = dying.size(); i-- > 0;) {
            if (Actor* minion = dying[i].get()) {
                _onMinionDie.Invoke(*minion);
                minion->Health().SetCurrentHealth(0.f);
            }
        }
        dying.clear();
        _minions = std::move(dying);  // keeps the storage
    }
    if (Actor* caster = Caster()) _casterHolds.Take(caster->MovementEngine().MovementLock());
    // Without a casting animation or an event name no animation event can trigger the summon, so
    // it happens here and the execution ends in the same call.
    if (CastingAnimation().empty() || _eventName.empty()) {
        SummonAll();
        SetIsExecuting(false);
    }
}

// For a cast with an animation, the end of that animation ends the execution. Completion is asked
// for only once EnsureSetAnimation has returned true.
void Summon::OnExecuting() {
    BaseSkill::OnExecuting();
    Actor* caster = Caster();
    if (!caster || CastingAnimation().empty()) return;
    Character::IAnimationEngine& animation = caster->AnimationEngine();
    if (animation.EnsureSetAnimation(CastingAnimation(), false, false) && animation.IsCurrentAnimationComplete())
        SetIsExecuting(false);
}

// The caster walks again once the summon is over.
void Summon::OnExit() {
    ReleaseCaster();
    BaseSkill::OnExit();
    if (Actor* caster = Caster()) caster->AnimationEngine().ChangeAnimation("idle", true, false);
}

// Accepts an event only while the skill executes, the casting animation plays and the event data
// is the very object found in StagehostStart. Each accepted event summons a full set, so an
// animation that carries the event twice brings two sets.
void Summon::OnSummon(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Actor* caster = Caster();
    if (!caster || !IsExecuting() || !_summonEventData.get() || e.data != _summonEventData.get()) return;
    if (!caster->AnimationEngine().IsPlaying(CastingAnimation())) return;
    SummonAll();
}

// The order for each minion matters: listeners of _onSummonMinion act first, the attribute setter
// second, and only then is the actor initialized in its team. An amount of 0 or less spawns
// nothing.
void Summon::SummonAll() {
    Actor* caster = Caster();
    if (!caster) return;
    for (const MinionTemplate& entry : _monsterTemplates) {
        Host::GameObject* prefab = entry.Template();
        if (!prefab) continue;
        for (int n = 0; n < entry.Amount(); ++n) {
            const Host::Vector3 point =
                SummonRules::SpawnPoint(*caster, _localBound, caster->CachedTransform().position(), _summonEffect.get());
            Host::GameObject* copy = PoolFactory::Spawn(*prefab, point, Host::Rotation::identity()).get();
            Actor* minion = copy ? copy->GetComponent<Actor>() : nullptr;
            if (!minion) continue;
            _onSummonMinion.Invoke(*minion);
            if (auto* setter = entry.AttributeSetter()) setter->SetAttributes(*minion, *caster);
            SummonRules::JoinCasterTeam(*minion, *caster);
            // This is the bound that SpawnPoint clamped to, so the minion starts inside it.
            minion->MovementEngine().MovementBound() = caster->MovementEngine().MovementBound();
            _minions.emplace_back(minion);
            // _minions and _minionIds grow and shrink together, so one index names the same minion
            // in both. The id can still be matched when the handle no longer resolves.
            _minionIds.push_back(copy->GetInstanceID());
            if (auto* mark = copy->GetComponent<Minion>()) {
                mark->Master = caster;
                mark->SummonSkillId = Id();
            }
        }
    }
}

// Handlers run before the entry is erased, so they still find the dying minion in Minions().
void Summon::ReportDeath(Actor& minion, std::size_t index) {
    _onMinionDie.Invoke(minion);
    MinionDie(minion);
    if (index >= _minions.size()) return;  // a die handler already changed the list
    _minions.erase(_minions.begin() + static_cast<std::ptrdiff_t>(index));
    _minionIds.erase(_minionIds.begin() + static_cast<std::ptrdiff_t>(index));
}

// "hzero" reports the death of any actor, so the id decides the case: a listed minion, the caster,
// or an actor that is ignored.
void Summon::OnHealthZero(int instanceId) {
    Actor* caster = Caster();
    if (std::find(_minionIds.begin(), _minionIds.end(), instanceId) != _minionIds.end()) {
        for (std::size_t i = _minions.size(); i-- > 0;) {
            // The size is checked again because a handler run by ReportDeath may have shortened
            // the lists during this walk.
            if (i >= _minions.size() || _minionIds[i] != instanceId) continue;
            if (Actor* minion = _minions[i].get()) {
                ReportDeath(*minion, i);
            } else {
                // A destroyed actor leaves without _onMinionDie, which needs an actor to pass on.
                _minions.erase(_minions.begin() + static_cast<std::ptrdiff_t>(i));
                _minionIds.erase(_minionIds.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // Other minions are settled on the same occasion: destroyed ones are dropped silently, and
        // inactive ones are reported as deaths of their own.
        for (std::size_t i = _minions.size(); i-- > 0;) {
            if (i >= _minions.size()) continue;
            Actor* minion = _minions[i].get();
            if (!minion) {
                _minions.erase(_minions.begin() + static_cast<std::ptrdiff_t>(i));
                _minionIds.erase(_minionIds.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (!minion->gameObject().activeInHierarchy()) {
                ReportDeath(*minion, i);
            }
        }
        // Checked after both walks, so a death that also clears the last inactive minions raises
        // the event once they are all reported.
        if (_minions.empty()) {
            _onAllMinionDie.Invoke();
            AllMinionDie();
        }
        return;
    }
    if (!caster || caster->gameObject().GetInstanceID() != instanceId) return;
    // The hold goes first and in any case; killing the minions depends on the authored flag.
    ReleaseCaster();
    if (_killMinionOnCasterDie) SummonRules::KillListed(_minions);
}

void Summon::ReleaseCaster() { _casterHolds.Release(); }

void Summon::DeclareFields(Host::TypeBuilder<Summon>& t) {
    MinionTemplatesField(t, &Summon::_monsterTemplates);
    t.Field("_limitMinionNumber", &Summon::_limitMinionNumber)
        .Field("_killExistingMinions", &Summon::_killExistingMinions)
        .Field("_killMinionOnCasterDie", &Summon::_killMinionOnCasterDie);
    // The type is named explicitly because it cannot be deduced from a null member pointer. Summon
    // has no pivot field and always spawns around the caster.
    PivotAndBoundFields<Summon>(t, &Summon::_summonEffect, nullptr, &Summon::_localBound);
    t.Field("_eventName", &Summon::_eventName).Field("_pooling", &Summon::_pooling);
    Host::EventField(t, "_onAllMinionDie", &Summon::_onAllMinionDie);
}

// ---- EnhanceSummon

void EnhanceSummon::StagehostEnable() {
    BaseSkill::StagehostEnable();
    if (Summon* summon = _summonSkill.get())
        _subscription = summon->OnSummonMinionEvent().Subscribe([this](Actor& minion) { OnSummon(minion); });
}

void EnhanceSummon::StagehostDisable() {
    BaseSkill::StagehostDisable();
    _subscription = Host::EventSubscription();
}

// Runs from _onSummonMinion, so the modifiers are on the minion before its attribute setter and
// team setup. Entries without a modifier are skipped.
void EnhanceSummon::OnSummon(Actor& minion) {
    for (const Attributes::ModifierData& data : _minionBuff)
        if (data.Modifier()) minion.Stats().AddModifier(data.AttributeKey(), data.Modifier(), this);
}

// A buff entry whose "_modifier" is absent still loads, with a null modifier that OnSummon passes
// over.
void EnhanceSummon::DeclareFields(Host::TypeBuilder<EnhanceSummon>& t) {
    t.Field("_summonSkill", &EnhanceSummon::_summonSkill)
        .Field(
            "_minionBuff",
            [](EnhanceSummon& s, const nlohmann::json& j) {
                s._minionBuff.clear();
                if (!j.is_array()) return;
                for (const auto& e : j)
                    s._minionBuff.emplace_back(Attributes::ModifierData(
                        e.value("_attributeName", std::string()),
                        e.contains("_modifier") ? StepFields::ReadModifier(e.at("_modifier")) : nullptr));
            },
            [](const EnhanceSummon& s) {
                nlohmann::json out = nlohmann::json::array();
                for (const Attributes::ModifierData& d : s._minionBuff)
                    out.push_back({{"_attributeName", d.AttributeName()}, {"_modifier", StepFields::WriteModifier(d.Modifier())}});
                return out;
            });
}

// ---- SummonTask

void SummonTask::StagehostAwake() {
    SkillTask::StagehostAwake();
    _minions.reserve(2);
}

void SummonTask::StagehostEnable() {
    SkillTask::StagehostEnable();
    _zeroListener = Subscription("hzero", Host::Callback<int>::Bind<&SummonTask::OnHealthZero>(*this));
}

void SummonTask::StagehostDisable() {
    SkillTask::StagehostDisable();
    _zeroListener.Reset();
}

// Works like Summon::SummonAll, but around the custom pivot if one is set, and turns each minion
// to the caster's facing direction. The pivot position is read once for the whole set. A repeated
// Begin adds to the list and does not replace it.
void SummonTask::Begin() {
    SkillTask::Begin();
    if (Actor* caster = Caster()) {
        const Host::Vector3 pivot = _customPivot ? _customPivot->position() : caster->CachedTransform().position();
        for (const MinionTemplate& entry : _monsterTemplates) {
            Host::GameObject* prefab = entry.Template();
            if (!prefab) continue;
            for (int n = 0; n < entry.Amount(); ++n) {
                const Host::Vector3 point = SummonRules::SpawnPoint(*caster, _localBound, pivot, _summonEffect.get());
                Host::GameObject* copy = PoolFactory::Spawn(*prefab, point, Host::Rotation::identity()).get();
                Actor* minion = copy ? copy->GetComponent<Actor>() : nullptr;
                if (!minion) continue;
                if (auto* setter = entry.AttributeSetter()) setter->SetAttributes(*minion, *caster);
                SummonRules::JoinCasterTeam(*minion, *caster);
                minion->MovementEngine().MovementBound() = caster->MovementEngine().MovementBound();
                minion->MovementEngine().SyncGraphicRotation(caster->MovementEngine().FacingDirection());
                _minions.emplace_back(minion);
                if (auto* mark = copy->GetComponent<Minion>()) {
                    mark->Master = caster;
                    // The step may have no skill, in which case no id is written.
                    if (BaseSkill* skill = Skill()) mark->SummonSkillId = skill->Id();
                }
            }
        }
    }
    // Set even without a caster, so the chain goes on; it doesn't wait for the minions, whose end
    // is told later by _onAllMinionDie.
    SetIsCompleted(true);
}

void SummonTask::OnHealthZero(int instanceId) {
    if (SummonRules::ForgetDeadMinion(_minions, instanceId)) _onAllMinionDie.Invoke();
}

void SummonTask::DeclareFields(Host::TypeBuilder<SummonTask>& t) {
    MinionTemplatesField(t, &SummonTask::_monsterTemplates);
    PivotAndBoundFields<SummonTask>(t, &SummonTask::_summonEffect, &SummonTask::_customPivot, &SummonTask::_localBound);
    Host::EventField(t, "_onAllMinionDie", &SummonTask::_onAllMinionDie);
}

// ---- SummonById

void SummonById::StagehostAwake() {
    SkillTask::StagehostAwake();
    _minions.reserve(2);
    if (!_zeroListener.active())
        _zeroListener = Subscription("hzero", Host::Callback<int>::Bind<&SummonById::OnHealthZero>(*this));
}

void SummonById::OnDestroy() {
    _zeroListener.Reset();
    SkillTask::OnDestroy();
}

void SummonById::OnHealthZero(int instanceId) {
    // A death heard while the step isn't running leaves the list unchanged and raises nothing.
    if (!IsRunning) return;
    if (SummonRules::ForgetDeadMinion(_minions, instanceId)) _onAllMinionDie.Invoke();
}

// Needs a caster that is an NpcActor with both a spawner and a monster database. Old minions are
// killed before that check, so a reset happens even when nothing can be spawned.
void SummonById::Begin() {
    SkillTask::Begin();
    if (_resetMinion) SummonRules::KillListed(_minions);
    Actor* caster = Caster();
    // The cast of a null caster is null as well, so a missing caster takes the same early exit as
    // one that is no monster.
    auto* monster = dynamic_cast<AI::NpcActor*>(caster);
    AI::BaseMonsterSpawner* spawner = monster ? monster->Spawner() : nullptr;
    const Monsters::IMonsterDatabase* database = monster ? monster->MonsterDatabase() : nullptr;
    if (!spawner || !database) {
        // The warning is given once per step object, however often the step begins.
        if (!_toldNoMonsterCaster) {
            Host::Log::Warning("SummonById on " + gameObject().name() + ": its caster is no monster with a spawner and a monster database");
            _toldNoMonsterCaster = true;
        }
        SetIsCompleted(true);
        return;
    }
    const Host::Vector3 pivot = _customPivot ? _customPivot->position() : caster->CachedTransform().position();
    for (const MinionTemplateId& entry : _monsterTemplates) {
        for (int n = 0; n < entry.Amount(); ++n) {
            const Host::Vector3 point = SummonRules::SpawnPoint(*caster, _localBound, pivot, _summonEffect.get());
            const std::shared_ptr<MonsterData> data = database->GetMonsterData(entry.MonsterId());
            // An entry needs both a row in the database and a prefab; otherwise this copy is
            // skipped and the loop goes on.
            if (!data || !entry.Template()) continue;
            if (AI::NpcActor* spawned = spawner->SpawnMonster(*data, *entry.Template(), _monsterRarity, point))
                _minions.emplace_back(spawned);
        }
    }
    SetIsCompleted(true);
}

// The rarity is stored as a number and clamped to 0 to 3 on load, so 7 loads as 3.
void SummonById::DeclareFields(Host::TypeBuilder<SummonById>& t) {
    StepFields::TemplateField(t, "_summonEffect", &SummonById::_summonEffect);
    t.Field(
         "_monsterTemplates",
         [](SummonById& s, const nlohmann::json& j) {
             s._monsterTemplates.clear();
             if (!j.is_array()) return;
             for (const auto& e : j)
                 s._monsterTemplates.push_back({e.value("_monsterId", std::string()),
                                                e.contains("_template") ? StepFields::ReadTemplate(e.at("_template")) : Host::Handle<Host::GameObject>(),
                                                e.value("_amount", 1)});
         },
         [](const SummonById& s) {
             nlohmann::json out = nlohmann::json::array();
             for (const auto& e : s._monsterTemplates)
                 out.push_back({{"_monsterId", e._monsterId}, {"_template", StepFields::WriteTemplate(e._template)}, {"_amount", e._amount}});
             return out;
         })
        .Field(
            "_monsterRarity", [](SummonById& s, const nlohmann::json& j) { s._monsterRarity = static_cast<MonsterRarity>(std::clamp(j.get<int>(), 0, 3)); },
            [](const SummonById& s) { return nlohmann::json(static_cast<int>(s._monsterRarity)); })
        .Field("_customPivot", &SummonById::_customPivot);
    StepFields::BoundField(t, "_localBound", &SummonById::_localBound);
    t.Field("_resetMinion", &SummonById::_resetMinion);
    Host::EventField(t, "_onAllMinionDie", &SummonById::_onAllMinionDie);
}

// ---- DestroyMinionsTask

void DestroyMinionsTask::StagehostAwake() {
    Task::StagehostAwake();
    Host::GameObject* holder = _summonSkillGO.get();
    _summonSkill = holder ? holder->GetComponent<ISummonSkill>() : nullptr;
}

// Passes the summon's own list, which its "hzero" handling may shorten during the kills. The step
// completes even when no summon was found.
void DestroyMinionsTask::Begin() {
    Task::Begin();
    if (ISummonSkill* summon = _summonSkill.get()) SummonRules::KillListed(summon->Minions());
    SetIsCompleted(true);
}

void DestroyMinionsTask::DeclareFields(Host::TypeBuilder<DestroyMinionsTask>& t) {
    t.Field("_summonSkillGO", &DestroyMinionsTask::_summonSkillGO);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::ISummonSkill);
HOST_REGISTER_TYPE(Framework::Skills::Summon, Framework::Skills::BaseSkill, Framework::Skills::ISummonSkill);
HOST_REGISTER_TYPE(Framework::Skills::EnhanceSummon, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::SummonTask, Framework::Skills::SkillTask, Framework::Skills::ISummonSkill);
// SummonById doesn't implement ISummonSkill, so DestroyMinionsTask cannot reach its minions; its
// own _resetMinion flag kills them at the next Begin.
HOST_REGISTER_TYPE(Framework::Skills::SummonById, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::DestroyMinionsTask, Tallowpine::TaskManagement::Task);
