/*
 * Keeps the statuses on one actor and decides whether a new one is refused, stacked, put in place
 * of an older one or merged into it. Adding runs Create, which checks the rules, then NewInstance,
 * which takes a copy from the pool, lists it and sends "ast"; the start comes last. Most clears
 * only stop a status, and LateTick later unlists it, sends "rst" and gives the copy back. End code
 * and listeners may change the lists in the middle of a walk, so walks recheck their index or work
 * on copied handles. Initialize comes first, as it sets the actor, immunities and meters.
 */
#include "game/battle/status/StatusEngine.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"

namespace Framework::Status {

namespace {

// Statuses a busy fight puts on one actor at once, and how deep a hit during a visit of them
// visits again.
constexpr std::size_t kUsualStatuses = 8;
constexpr std::size_t kUsualVisitDepth = 2;

// Immunities to a class are kept by its short name ("Stun"), as the data names them.
// Looked up once per class: adding a status asks it on every hit. Type names are code, so the
// cache never needs a reset.
const std::string& ShortName(std::type_index statusClass) {
    // Entries are only added, and a growing unordered_map leaves its elements in place, so the
    // returned reference and the views made from it stay valid.
    static std::unordered_map<std::type_index, std::string> names;
    auto it = names.find(statusClass);
    if (it == names.end()) it = names.emplace(statusClass, Host::TypeRegistry::ShortName(statusClass)).first;
    return it->second;
}

// Gives the class the object really has, so comparisons are exact: a status of a derived class
// does not count as its base class.
std::type_index ClassOf(const BaseStatus& status) { return std::type_index(typeid(status)); }

// Passing null selects the statuses whose source is null; it does not mean any source.
bool HasSource(const BaseStatus& status, const Actor* source) { return status.Source() == source; }

}  // namespace

// ---- thresholds

void BaseStatusThreshold::Initialize(Actor& actor) { _actor = Host::Handle<Actor>(actor); }

// Points beyond the threshold are dropped, and none are gathered while active. With a threshold of
// 10 and 4 points a time, the third call reaches 12, sets the sum back to 0 and activates.
void BaseStatusThreshold::AddPoint(float point) {
    if (Active) return;
    _point += point;
    if (_point >= threshold) {
        _point = 0.f;
        Active = true;
        ReachThreshold();
    }
}

void BaseStatusThreshold::Tick(float deltaTime) {
    if (Active) OnActive(deltaTime);
}

// Adds one entry per tag to the actor's counted immune list. OnActive takes back one entry per
// tag, so immunity to the same tag from another holder outlasts this meter.
void ImmuneStatusTagThreshold::ReachThreshold() {
    _timer = duration;
    if (auto* actor = GetActor()) {
        for (const auto& tag : tags) actor->StatusEngine().SetImmune(std::string_view(tag), true);
    }
}

// With a duration of 2 and ticks of 0.5, the fourth tick brings the timer to 0 and ends the
// immunity. Clearing Active is what lets AddPoint gather again.
void ImmuneStatusTagThreshold::OnActive(float deltaTime) {
    _timer -= deltaTime;
    if (_timer > 0.f) return;
    Active = false;
    _timer = duration;
    if (auto* actor = GetActor()) {
        for (const auto& tag : tags) actor->StatusEngine().SetImmune(std::string_view(tag), false);
    }
}

// ---- engine

void StatusEngine::Initialize(Actor& actor) {
    // A reused actor may still carry statuses of its last life: they end and go back to their
    // pools, so none lingers under the actor outside every list.
    while (!_statuses.empty()) {
        const std::size_t last = _statuses.size() - 1;
        // The copy is no longer in the life it was listed for, so only the entry goes; stopping or
        // despawning it here could hit its next use.
        if (!Alive(last)) {
            RemoveAt(last);
            continue;
        }
        BaseStatus& status = *_statuses[last];
        status.Stop();
        // Stop may have changed the list, so the index is looked up again. The entry goes before
        // GiveBack, so listeners of "rst" no longer find the status in the engine.
        const auto it = std::find(_statuses.begin(), _statuses.end(), &status);
        if (it == _statuses.end()) continue;
        RemoveAt(static_cast<std::size_t>(it - _statuses.begin()));
        GiveBack(status);
    }
    // Set only after the old statuses are gone, so that their "rst" still carries the actor of the
    // previous Initialize.
    _actor = Host::Handle<Actor>(actor);
    // Room for the statuses a busy fight puts on at once, so a first hurt or burn mid-fight
    // grows no list (the walks included: a hit during a visit visits again, one level deeper).
    _statuses.reserve(kUsualStatuses);
    _handles.reserve(kUsualStatuses);
    _tickWalk.reserve(kUsualStatuses);
    if (_visitWalks.size() < kUsualVisitDepth) _visitWalks.resize(kUsualVisitDepth);
    for (auto& walk : _visitWalks) walk.reserve(kUsualStatuses);
    // Starts the count afresh. Otherwise each reuse would add one more entry per class, and a
    // single removal would no longer lift the immunity.
    _immuneTags.clear();
    for (const auto& statusClass : _immuneStatuses) SetImmune(statusClass, true);
    // The meters are set up as components beside the engine.
    _statusThresholds.clear();
    for (auto* threshold : gameObject().GetComponents<BaseStatusThreshold>()) {
        threshold->Initialize(actor);
        _statusThresholds.emplace_back(*threshold);
    }
}

// -- immune list: counted, one entry per holder

void StatusEngine::SetImmune(std::type_index statusClass, bool immune) { SetImmune(std::string_view(ShortName(statusClass)), immune); }

// Classes and tags share one list of strings, so a tag spelled like a class's short name also
// makes the actor immune to that class.
bool StatusEngine::IsImmune(std::type_index statusClass) const { return IsImmune(std::string_view(ShortName(statusClass))); }

// Two grants of a tag need two removals: each removal erases a single entry, and the immunity
// lasts while one is left. Removing a tag that is not held does nothing.
void StatusEngine::SetImmune(std::string_view tag, bool immune) {
    if (immune) {
        _immuneTags.emplace_back(tag);
        return;
    }
    const auto it = std::find(_immuneTags.begin(), _immuneTags.end(), tag);
    if (it != _immuneTags.end()) _immuneTags.erase(it);
}

bool StatusEngine::IsImmune(std::string_view tag) const {
    return std::find(_immuneTags.begin(), _immuneTags.end(), tag) != _immuneTags.end();
}

// All the tags must be immune: a status tagged a and b still gets through while only a is held.
// The empty case is answered first because all_of is true for an empty range, which would block
// every untagged status.
bool StatusEngine::IsImmune(std::span<const std::string> tags) const {
    if (tags.empty()) return false;
    return std::all_of(tags.begin(), tags.end(), [this](const std::string& tag) { return IsImmune(std::string_view(tag)); });
}

// -- queries

int StatusEngine::CountStatus(std::type_index statusClass) const {
    // Stopped statuses that still wait for LateTick are counted too, which matters for the stack
    // bounds in Create.
    int n = 0;
    for (std::size_t i = 0; i < _statuses.size(); ++i)
        if (Alive(i) && ClassOf(*_statuses[i]) == statusClass) ++n;
    return n;
}

int StatusEngine::CountStatus(std::type_index statusClass, const Actor* source) const {
    int n = 0;
    for (std::size_t i = 0; i < _statuses.size(); ++i)
        if (Alive(i) && ClassOf(*_statuses[i]) == statusClass && HasSource(*_statuses[i], source)) ++n;
    return n;
}

bool StatusEngine::HasStatusWithTag(std::string_view tag) const {
    for (std::size_t i = 0; i < _statuses.size(); ++i)
        if (Alive(i) && _statuses[i]->Tagger().HasTag(tag)) return true;
    return false;
}

// The oldest match is returned, even when it has expired and only waits to be taken out.
Character::StatusHandle StatusEngine::GetStatus(std::type_index statusClass) const {
    for (std::size_t i = 0; i < _statuses.size(); ++i)
        if (Alive(i) && ClassOf(*_statuses[i]) == statusClass) return _handles[i];
    return nullptr;
}

Character::StatusHandle StatusEngine::GetStatus(std::type_index statusClass, const Actor* source) const {
    for (std::size_t i = 0; i < _statuses.size(); ++i)
        if (Alive(i) && ClassOf(*_statuses[i]) == statusClass && HasSource(*_statuses[i], source))
            return _handles[i];
    return nullptr;
}

bool StatusEngine::HasStatus(std::type_index statusClass) const {
    return GetStatus(statusClass).id().valid();
}
bool StatusEngine::HasStatus(std::type_index statusClass, const Actor* source) const {
    return GetStatus(statusClass, source).id().valid();
}
bool StatusEngine::HasStatus(const Actor* source) const {
    for (std::size_t i = 0; i < _statuses.size(); ++i)
        if (Alive(i) && HasSource(*_statuses[i], source)) return true;
    return false;
}

// -- clears

template <class Select> void StatusEngine::StopWhere(bool forced, Select select) {
    // Last first; a status's End may clear or add others, so the list is read anew at each step.
    for (std::size_t i = _statuses.size(); i-- > 0;) {
        // An End may have shortened the list below i, so the bound is tested before Alive reads
        // the handle.
        if (i >= _statuses.size() || !Alive(i)) continue;
        BaseStatus& status = *_statuses[i];
        if (status.Permanent() && !forced) continue;
        if (select(status)) status.Stop();
    }
}

// Compares addresses within this list, so a status held by another engine is left alone, and a
// permanent one still needs forced.
void StatusEngine::ClearStatus(BaseStatus& status, bool forced) {
    StopWhere(forced, [&status](const BaseStatus& s) { return &s == &status; });
}
void StatusEngine::ClearAllStatus(bool forced) {
    StopWhere(forced, [](const BaseStatus&) { return true; });
}
void StatusEngine::ClearStatuses(std::string_view tag, bool forced) {
    StopWhere(forced, [tag](BaseStatus& s) { return s.Tagger().HasTag(tag); });
}
void StatusEngine::ClearStatuses(std::type_index statusClass, bool forced) {
    StopWhere(forced, [statusClass](const BaseStatus& s) { return ClassOf(s) == statusClass; });
}
void StatusEngine::ClearStatuses(std::type_index statusClass, const Actor* source, bool forced) {
    StopWhere(forced, [statusClass, source](const BaseStatus& s) { return ClassOf(s) == statusClass && HasSource(s, source); });
}
void StatusEngine::ClearStatuses(const Actor* source, bool forced) {
    StopWhere(forced, [source](const BaseStatus& s) { return HasSource(s, source); });
}

// Does in one call what the other clears leave to LateTick: the matching statuses are stopped,
// unlisted and given back before it returns. Dead entries met on the way are dropped whatever
// their class.
void StatusEngine::ClearStatusesAtOnce(std::type_index statusClass, bool forced) {
    for (std::size_t i = _statuses.size(); i-- > 0;) {
        if (i >= _statuses.size()) continue;
        if (!Alive(i)) {
            RemoveAt(i);
            continue;
        }
        BaseStatus& status = *_statuses[i];
        if (ClassOf(status) != statusClass || (status.Permanent() && !forced)) continue;
        status.Stop();
        // End may have changed the list: find it again.
        const auto it = std::find(_statuses.begin(), _statuses.end(), &status);
        if (it == _statuses.end()) continue;
        RemoveAt(static_cast<std::size_t>(it - _statuses.begin()));
        GiveBack(status);
    }
}

// Both lists must lose the same index, because Alive(i) judges _statuses[i] by _handles[i].
// Erasing, rather than swapping with the last, keeps the order of creation that GetStatus and the
// refresh rule go by.
void StatusEngine::RemoveAt(std::size_t index) {
    _statuses.erase(_statuses.begin() + static_cast<std::ptrdiff_t>(index));
    _handles.erase(_handles.begin() + static_cast<std::ptrdiff_t>(index));
}

// Callers take the status off both lists first. The handle is made before the broadcast, since the
// status itself may be gone afterwards.
void StatusEngine::GiveBack(BaseStatus& status) {
    const Host::Handle<Host::GameObject> object(status.gameObject());
    static const Tallowpine::EventSystem::EventKey removeStatus(Events::RemoveStatus);
    Tallowpine::EventSystem::Messenger::Broadcast<Actor*, BaseStatus*>(removeStatus, _actor.get(), &status);
    // A listener may have destroyed it meanwhile.
    Tallowpine::Pooling::PoolFactory::Despawn(object.get());
}

void StatusEngine::SetActiveRenderer(bool active) {
    for (std::size_t i = 0; i < _statuses.size(); ++i)
        if (Alive(i)) _statuses[i]->SetActiveRenderer(active);
}

// -- the frame

void StatusEngine::Tick(float deltaTime) {
    // Every status present now is ticked once, whatever the ticks add or take out meanwhile; a
    // pooled copy given back and spawned again during the walk is in another life and waits.
    _tickWalk.clear();
    for (std::size_t i = 0; i < _statuses.size(); ++i) {
        if (Alive(i)) _tickWalk.push_back(_handles[i]);
    }
    for (const auto& entry : _tickWalk) {
        if (BaseStatus* status = entry.get()) status->Tick(deltaTime);
    }
    _tickWalk.clear();
    // Meters run after the statuses. While the switch is off they stand still: no points come in,
    // and the timer of an active one does not run.
    if (_usingStatusThreshold) {
        for (const auto& threshold : _statusThresholds)
            if (auto* t = threshold.get()) t->Tick(deltaTime);
    }
}

void StatusEngine::VisitStatusObjects(StatusObjectVisit visit, void* context) {
    if (_statuses.empty()) return;
    // Initialize prepares two walks, for depths 0 and 1; a third level finds size 2 and depth 2
    // and adds another.
    if (_visitWalks.size() <= _visitDepth) _visitWalks.emplace_back();
    // By index: a deeper visit may add a walk and move this one's vector.
    const std::size_t depth = _visitDepth++;
    // Gives the depth back on every way out, an exception from the visit included; otherwise later
    // visits would start one level too deep.
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{_visitDepth};
    // Needed besides the clear at the end, which an exception would skip.
    _visitWalks[depth].clear();
    for (std::size_t i = 0; i < _statuses.size(); ++i) {
        if (Alive(i)) _visitWalks[depth].push_back(_handles[i]);
    }
    for (std::size_t i = 0; i < _visitWalks[depth].size(); ++i) {
        if (BaseStatus* status = _visitWalks[depth][i].get()) visit(status->gameObject(), context);
    }
    _visitWalks[depth].clear();
}

// The regular way out for expired statuses. Going from last to first, taking out entry i leaves
// the lower indices, still to be visited, unchanged.
void StatusEngine::LateTick(float) {
    for (std::size_t i = _statuses.size(); i-- > 0;) {
        if (i >= _statuses.size()) continue;
        if (!Alive(i)) {
            RemoveAt(i);
            continue;
        }
        BaseStatus& status = *_statuses[i];
        if (!status.IsExpired()) continue;
        status.Stop();  // its End has run already in this life, unless it was expired by hand
        const auto it = std::find(_statuses.begin(), _statuses.end(), &status);
        if (it == _statuses.end()) continue;
        RemoveAt(static_cast<std::size_t>(it - _statuses.begin()));
        GiveBack(status);
    }
}

// -- adding

BaseStatus* StatusEngine::NewInstance(const Host::GameObject& statusTemplate, Actor* source) {
    Actor* actor = _actor.get();
    // Pools hand out copies of a template; they never change the template itself.
    auto& prefab = const_cast<Host::GameObject&>(statusTemplate);
    Host::GameObject* copy =
        Tallowpine::Pooling::PoolFactory::Spawn(prefab, Host::Vector3::zero(), Host::Rotation::identity())
            .get();
    if (!copy) return nullptr;
    copy->transform().SetParent(actor ? &actor->CachedTransform() : nullptr, false);
    // Set after the parent, so zero and identity are relative to the actor and not to the world.
    copy->transform().SetLocalPosition(Host::Vector3::zero());
    copy->transform().SetLocalRotation(Host::Rotation::identity());
    auto* status = copy->GetComponent<BaseStatus>();
    if (!status) {
        // A copy without a status can never be listed, so nothing would take it out later; it goes
        // back at once.
        Tallowpine::Pooling::PoolFactory::Despawn(copy);
        return nullptr;
    }
    // Source, target and both list entries are in place before the broadcast, so a listener of
    // "ast" can already find the status through the engine.
    status->SetSource(source);
    status->SetTarget(actor);
    _statuses.push_back(status);
    _handles.emplace_back(*status);
    static const Tallowpine::EventSystem::EventKey addStatus(Events::AddStatus);
    Tallowpine::EventSystem::Messenger::Broadcast<Actor*, Actor*, BaseStatus*>(addStatus, source, actor, status);
    return status;
}

void StatusEngine::FeedThresholds(const BaseStatus& status) {
    const auto statusClass = ClassOf(status);
    for (const auto& handle : _statusThresholds) {
        auto* threshold = handle.get();
        if (!threshold) continue;
        for (const auto& point : threshold->statusPoints) {
            if (point.statusType != statusClass) continue;
            threshold->AddPoint(point.point);
            // Each meter takes the first entry for this exact class; a second entry for the same
            // class adds nothing.
            break;
        }
    }
}

// A forced add skips only the two immunity checks; the lock, the adding condition and the stack
// bounds still hold.
StatusEngine::Created StatusEngine::Create(Actor* source, const Host::GameObject& statusTemplate, bool forced) {
    if (_isLocked) return {};
    auto* prefab = statusTemplate.GetComponent<BaseStatus>();
    Actor* actor = _actor.get();
    if (!prefab) {
        std::string text = "Status Prefab is null ";
        if (source) text += source->gameObject().name();
        Host::Log::Error(text);
        return {};
    }
    if (!prefab->ValidateAddingCondition(source, actor)) return {};
    const auto statusClass = ClassOf(*prefab);
    // A count equal to the bound still passes: a class may reach the bound plus one.
    if (CountStatus(statusClass) > prefab->MaxGlobalStack()) return {};
    if (!forced) {
        if (IsImmune(statusClass)) return {};
        if (IsImmune(std::span<const std::string>(prefab->Tags().Tags()))) return {};
    }
    Created created;
    if (prefab->Override()) {
        // Stops only this source's copies and spares permanent ones. The stopped copies stay
        // listed until LateTick, so after one is replaced, both old and new count towards the
        // global bound until then.
        ClearStatuses(statusClass, source, false);
        created = {NewInstance(statusTemplate, source), true};
    } else if (prefab->Stackable()) {
        // Unlike the global bound this one is exact: with a maximum of 3, a source with 3 copies
        // listed is refused a fourth.
        if (CountStatus(statusClass, source) >= prefab->MaxLocalStack()) return {};
        created = {NewInstance(statusTemplate, source), true};
    } else {
        // Refresh: the first running one of the class, whatever its source. One already stopped
        // and waiting for the late pass cannot be refreshed, so a fresh instance replaces it.
        BaseStatus* present = nullptr;
        for (std::size_t i = 0; i < _statuses.size() && !present; ++i)
            if (Alive(i) && ClassOf(*_statuses[i]) == statusClass && !_statuses[i]->IsExpired()) present = _statuses[i];
        if (present) {
            // The refreshed status passes to the new source. OnOverride is called before the
            // duration is reset, so it runs while the old duration still stands.
            present->SetSource(source);
            present->OnOverride();
            present->ResetDuration();
            if (_usingStatusThreshold) FeedThresholds(*present);
            return {present, false};
        }
        created = {NewInstance(statusTemplate, source), true};
    }
    // Fed after the immunity checks, so the status that fills a meter still gets in itself; the
    // immunity it sets off meets later ones.
    if (created.status && _usingStatusThreshold) FeedThresholds(*created.status);
    // isNew was set before knowing whether NewInstance gave a status, and AddStatus dereferences
    // the pointer whenever isNew is true.
    if (!created.status) created.isNew = false;
    return created;
}

Character::StatusHandle StatusEngine::AddStatus(Actor* source, const Host::GameObject& statusTemplate,
                                                bool forced) {
    const auto created = Create(source, statusTemplate, forced);
    // A refresh ends here too: the present status was renewed, but the caller gets an absent
    // handle, just as after a refusal.
    if (!created.isNew) return nullptr;
    // Taken before the start: a start that gives its own copy back leaves the caller an absent handle.
    const Character::StatusHandle status(*created.status);
    created.status->StartStatus();
    return status;
}

bool StatusEngine::TryAddStatus(Actor* source, const Host::GameObject& statusTemplate,
                                Character::StatusHandle& status, bool forced) {
    status = AddStatus(source, statusTemplate, forced);
    return status.id().valid();
}

// Leaves StartStatus to the caller; until then the new status is listed and announced but not
// started.
bool StatusEngine::TryAddStatusDeferredStart(Actor* source, const Host::GameObject& statusTemplate,
                                             Character::StatusHandle& status, bool forced) {
    const auto created = Create(source, statusTemplate, forced);
    status = created.isNew ? Character::StatusHandle(*created.status) : nullptr;
    return created.isNew;
}

// Adds unforced and skips null templates. Create tests the lock again for each one, so a lock
// taken by an earlier status's start stops the rest.
void StatusEngine::AddStatuses(Actor* source, std::span<const Host::GameObject* const> statusTemplates) {
    if (_isLocked) return;
    for (const auto* statusTemplate : statusTemplates)
        if (statusTemplate) AddStatus(source, *statusTemplate, false);
}

void StatusEngine::DeclareFields(Host::TypeBuilder<StatusEngine>& t) {
    t.Field("_negativeStatusDurationMul", &StatusEngine::_negativeStatusDurationMul)
        .Field("_immuneNegativeStatus", &StatusEngine::_immuneNegativeStatus)
        .Field(
            "_immuneStatuses",
            [](StatusEngine& e, const nlohmann::json& j) {
                // Reading replaces the list instead of adding to it. The classes take effect at
                // the next Initialize, which turns them into immune entries.
                e._immuneStatuses.clear();
                for (const auto& name : j) {
                    // An unknown name is logged and skipped, so the remaining names still load.
                    if (const auto* info = Host::TypeRegistry::Find(name.get<std::string>())) e._immuneStatuses.push_back(info->type);
                    else {
                        std::string text = "StatusEngine: unknown status class ";
                        text += name.get<std::string>();
                        Host::Log::Error(text);
                    }
                }
            },
            [](const StatusEngine& e) {
                nlohmann::json names = nlohmann::json::array();
                for (const auto& c : e._immuneStatuses) names.push_back(ShortName(c));
                return names;
            })
        .Field("_usingStatusThreshold", &StatusEngine::_usingStatusThreshold);
}

}  // namespace Framework::Status

HOST_REGISTER_TYPE(Framework::Status::StatusEngine, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Status::BaseStatusThreshold, Host::Behaviour);
// The threshold is a member of the base class, so its member pointer has the base's type and is
// cast to fit this class's field list.
HOST_REGISTER_TYPE(Framework::Status::ImmuneStatusTagThreshold, Framework::Status::BaseStatusThreshold)
    .Field("_threshold", static_cast<float Framework::Status::ImmuneStatusTagThreshold::*>(
                             &Framework::Status::BaseStatusThreshold::threshold))
    .Field("_duration", &Framework::Status::ImmuneStatusTagThreshold::duration)
    .Field("_tags", &Framework::Status::ImmuneStatusTagThreshold::tags)
    .Field(
        "_statusPoints",
        [](Framework::Status::ImmuneStatusTagThreshold& t, const nlohmann::json& j) {
            t.statusPoints.clear();
            for (const auto& entry : j) {
                const auto* info = Host::TypeRegistry::Find(entry.at("_statusType").get<std::string>());
                // Entries naming an unknown class are dropped; a missing key makes at() throw
                // instead.
                if (!info) continue;
                t.statusPoints.push_back({info->type, entry.at("_point").get<float>()});
            }
        },
        [](const Framework::Status::ImmuneStatusTagThreshold& t) {
            nlohmann::json points = nlohmann::json::array();
            for (const auto& p : t.statusPoints)
                points.push_back({{"_statusType", Host::TypeRegistry::ShortName(p.statusType)}, {"_point", p.point}});
            return points;
        });
