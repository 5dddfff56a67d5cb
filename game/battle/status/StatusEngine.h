#pragma once
// An actor's statuses: the add rules (global stack, local stack, override, refresh), counted
// immunities by class short name and by tag, build-up thresholds, the tick and the late pass that
// takes expired statuses out with "rst".
//
//   "ast"  source, target, status   a new status instance was made on the target, before it starts
//   "rst"  target, status           a status left the engine (late pass, or a class clear at once)

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "game/battle/actors/Actor.h"
#include "game/core/engines/IStatusEngine.h"
#include "game/battle/status/BaseStatus.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/Callback.h"

namespace Framework::Status {

using AddStatusCallback = Host::Callback<Actor*, Actor*, BaseStatus*>;
using RemoveStatusCallback = Host::Callback<Actor*, BaseStatus*>;

namespace Events {
inline constexpr const char* AddStatus = "ast";
inline constexpr const char* RemoveStatus = "rst";
}  // namespace Events

// How many points one status class brings to a threshold.
struct StatusPoint {
    std::type_index statusType = typeid(void);
    float point = 0.f;
    std::type_index StatusType() const { return statusType; }
    float Point() const { return point; }
};

// A build-up meter: points gathered per status suffered until the threshold, then active.
class BaseStatusThreshold : public Host::Behaviour {
public:
    float threshold = 0.f;
    std::vector<StatusPoint> statusPoints;
    bool Active = false;

    void Initialize(Actor& actor);
    Actor* GetActor() const { return _actor.get(); }
    float Points() const { return _point; }
    void AddPoint(float point);
    void Tick(float deltaTime);

protected:
    virtual void OnActive(float deltaTime) = 0;
    virtual void ReachThreshold() = 0;

private:
    float _point = 0.f;
    Host::Handle<Actor> _actor;
};

// Once reached: the actor is immune to its tags for a while, then building up starts again.
class ImmuneStatusTagThreshold : public BaseStatusThreshold {
public:
    float duration = 0.f;
    std::vector<std::string> tags;
    float Timer() const { return _timer; }

protected:
    void OnActive(float deltaTime) override;
    void ReachThreshold() override;

private:
    float _timer = 0.f;
};

class StatusEngine : public Host::Behaviour, public Character::IStatusEngine {
public:
    StatusEngine() = default;

    // Stored and exposed; nothing here applies them.
    float NegativeStatusDurationMul() const { return _negativeStatusDurationMul; }
    void SetNegativeStatusDurationMul(float mul) { _negativeStatusDurationMul = mul; }
    bool IgnoreNegativeStatus() const { return _immuneNegativeStatus; }
    void SetIgnoreNegativeStatus(bool ignore) { _immuneNegativeStatus = ignore; }
    // Classes the actor is immune to from Initialize on.
    std::vector<std::type_index>& ImmuneStatuses() { return _immuneStatuses; }
    std::vector<Host::Handle<BaseStatusThreshold>>& StatusThresholds() { return _statusThresholds; }
    std::span<const std::string> ImmuneList() const { return _immuneTags; }
    Actor* GetActor() const { return _actor.get(); }

    Character::CountedLock& StatusLock() override { return _isLocked; }
    const Character::CountedLock& StatusLock() const override { return _isLocked; }
    bool UsingStatusThreshold() const override { return _usingStatusThreshold; }
    void SetUsingStatusThreshold(bool on) override { _usingStatusThreshold = on; }
    std::span<BaseStatus* const> Statuses() const override { return _statuses; }
    void VisitStatusObjects(StatusObjectVisit visit, void* context) override;
    void Initialize(Actor& actor) override;
    void Tick(float deltaTime) override;
    void LateTick(float deltaTime) override;
    void SetActiveRenderer(bool active) override;
    void SetImmune(std::type_index statusClass, bool immune) override;
    bool IsImmune(std::type_index statusClass) const override;
    void SetImmune(std::string_view tag, bool immune) override;
    bool IsImmune(std::string_view tag) const override;
    bool IsImmune(std::span<const std::string> tags) const override;
    int CountStatus(std::type_index statusClass) const override;
    int CountStatus(std::type_index statusClass, const Actor* source) const override;
    bool HasStatusWithTag(std::string_view tag) const override;
    Character::StatusHandle GetStatus(std::type_index statusClass) const override;
    Character::StatusHandle GetStatus(std::type_index statusClass, const Actor* source) const override;
    bool HasStatus(std::type_index statusClass) const override;
    bool HasStatus(std::type_index statusClass, const Actor* source) const override;
    bool HasStatus(const Actor* source) const override;
    void ClearStatus(BaseStatus& status, bool forced) override;
    void ClearAllStatus(bool forced) override;
    void ClearStatuses(std::string_view tag, bool forced) override;
    void ClearStatuses(std::type_index statusClass, bool forced) override;
    void ClearStatusesAtOnce(std::type_index statusClass, bool forced) override;
    void ClearStatuses(std::type_index statusClass, const Actor* source, bool forced) override;
    void ClearStatuses(const Actor* source, bool forced) override;
    void AddStatuses(Actor* source, std::span<const Host::GameObject* const> statusTemplates) override;
    Character::StatusHandle AddStatus(Actor* source, const Host::GameObject& statusTemplate,
                                      bool forced) override;
    bool TryAddStatus(Actor* source, const Host::GameObject& statusTemplate, Character::StatusHandle& status,
                      bool forced) override;
    bool TryAddStatusDeferredStart(Actor* source, const Host::GameObject& statusTemplate,
                                   Character::StatusHandle& status, bool forced) override;

    using IStatusEngine::ClearStatuses;
    using IStatusEngine::CountStatus;
    using IStatusEngine::GetStatus;
    using IStatusEngine::HasStatus;
    using IStatusEngine::SetImmune;

    static void DeclareFields(Host::TypeBuilder<StatusEngine>& t);

private:
    struct Created {
        BaseStatus* status = nullptr;
        bool isNew = false;
    };
    Created Create(Actor* source, const Host::GameObject& statusTemplate, bool forced);
    BaseStatus* NewInstance(const Host::GameObject& statusTemplate, Actor* source);
    void FeedThresholds(const BaseStatus& status);
    // Stops the selected statuses, last first, sparing permanent ones unless forced.
    template <class Select> void StopWhere(bool forced, Select select);
    void RemoveAt(std::size_t index);
    void GiveBack(BaseStatus& status);
    bool Alive(std::size_t index) const { return _handles[index].get() != nullptr; }

    float _negativeStatusDurationMul = 1.f;
    bool _immuneNegativeStatus = false;
    std::vector<std::type_index> _immuneStatuses;
    Host::RuntimeOnly<std::vector<Host::Handle<BaseStatusThreshold>>> _statusThresholds;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<std::vector<std::string>> _immuneTags;
    // The statuses in order of creation; the handles beside them tell whether each is still in the
    // life it was added in (a copy someone else gave back, or destroyed, is not).
    Host::RuntimeOnly<std::vector<BaseStatus*>> _statuses;
    Host::RuntimeOnly<std::vector<Character::StatusHandle>> _handles;
    Host::RuntimeOnly<std::vector<Character::StatusHandle>> _tickWalk;  // reused: the statuses present when a tick starts
    // Reused the same way by VisitStatusObjects, one per depth: a visit may lead to a hit that
    // visits this engine again.
    Host::RuntimeOnly<std::vector<std::vector<Character::StatusHandle>>> _visitWalks;
    Host::RuntimeOnly<std::size_t> _visitDepth;
    bool _usingStatusThreshold = false;
    Character::CountedLock _isLocked;  // a copy keeps only the direct setting, never holds
};

}  // namespace Framework::Status
