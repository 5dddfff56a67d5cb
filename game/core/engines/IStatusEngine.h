#pragma once
// The status engine: timed statuses on an actor, immunities by class and by tag, counted queries.
// A status class is the status's exact type; a status template is a template object whose root
// carries the status component.

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/core/engines/CountedLock.h"
#include "host/core/LifeHandle.h"

namespace Host {
class GameObject;
}

namespace Framework::Status {
class BaseStatus;
}

namespace Framework::Character {

class Actor;
using Status::BaseStatus;
// One life of a pooled status copy: absent once the status has left its engine, even when the
// same copy is running a new status by then.
using StatusHandle = Host::LifeHandle<BaseStatus>;

class IStatusEngine {
public:
    virtual ~IStatusEngine() = default;

    // While locked no status is added. Counted: the plain form is the shared direct holder.
    virtual CountedLock& StatusLock() = 0;
    virtual const CountedLock& StatusLock() const = 0;
    bool IsLocked() const { return StatusLock().IsLocked(); }
    void SetIsLocked(bool locked) { StatusLock().Set(locked); }
    void SetIsLocked(LockHolds& holder, bool locked) { StatusLock().Set(holder, locked); }
    virtual bool UsingStatusThreshold() const = 0;
    virtual void SetUsingStatusThreshold(bool on) = 0;
    virtual std::span<BaseStatus* const> Statuses() const = 0;  // in order of creation
    // `visit` on the object of each status present when the call starts, in order of creation, so
    // senders reach statuses through their objects' listener lists. One destroyed or spawned for
    // another life during the walk is skipped; one added waits for the next walk.
    using StatusObjectVisit = void (*)(Host::GameObject& statusObject, void* context);
    virtual void VisitStatusObjects(StatusObjectVisit visit, void* context) = 0;
    virtual void Initialize(Actor& actor) = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void LateTick(float deltaTime) = 0;  // expired statuses leave here
    virtual void SetActiveRenderer(bool active) = 0;
    virtual void SetImmune(std::type_index statusClass, bool immune) = 0;
    virtual bool IsImmune(std::type_index statusClass) const = 0;
    virtual void SetImmune(std::string_view tag, bool immune) = 0;
    virtual bool IsImmune(std::string_view tag) const = 0;
    virtual bool IsImmune(std::span<const std::string> tags) const = 0;
    virtual int CountStatus(std::type_index statusClass) const = 0;
    virtual int CountStatus(std::type_index statusClass, const Actor* source) const = 0;
    virtual bool HasStatusWithTag(std::string_view tag) const = 0;
    // The first status of exactly that class (from that source when one is given), or nullptr.
    virtual StatusHandle GetStatus(std::type_index statusClass) const = 0;
    virtual StatusHandle GetStatus(std::type_index statusClass, const Actor* source) const = 0;
    virtual bool HasStatus(std::type_index statusClass) const = 0;
    virtual bool HasStatus(std::type_index statusClass, const Actor* source) const = 0;
    virtual bool HasStatus(const Actor* source) const = 0;
    virtual void ClearStatus(BaseStatus& status, bool forced) = 0;
    virtual void ClearAllStatus(bool forced) = 0;
    virtual void ClearStatuses(std::string_view tag, bool forced) = 0;
    // Stopped now, expired in the list until the late pass takes them out with "rst".
    virtual void ClearStatuses(std::type_index statusClass, bool forced) = 0;
    // Stopped and taken out at once, each with "rst", so icons and waiting steps hear of it.
    virtual void ClearStatusesAtOnce(std::type_index statusClass, bool forced) = 0;
    virtual void ClearStatuses(std::type_index statusClass, const Actor* source, bool forced) = 0;
    virtual void ClearStatuses(const Actor* source, bool forced) = 0;
    virtual void AddStatuses(Actor* source, std::span<const Host::GameObject* const> statusTemplates) = 0;
    // The new status, or absent when it was refused or refreshed a running one.
    virtual StatusHandle AddStatus(Actor* source, const Host::GameObject& statusTemplate, bool forced) = 0;
    virtual bool TryAddStatus(Actor* source, const Host::GameObject& statusTemplate, StatusHandle& status,
                              bool forced) = 0;
    virtual bool TryAddStatusDeferredStart(Actor* source, const Host::GameObject& statusTemplate,
                                           StatusHandle& status, bool forced) = 0;

    template <class F>
    void ForEachStatusObject(F&& f) {
        VisitStatusObjects(
            [](Host::GameObject& go, void* c) { (*static_cast<std::remove_reference_t<F>*>(c))(go); }, &f);
    }

    // The typed forms over the class-keyed operations above.
    template <class T> void SetImmune(bool immune) { SetImmune(std::type_index(typeid(T)), immune); }
    template <class T> int CountStatus() const { return CountStatus(std::type_index(typeid(T))); }
    template <class T> int CountStatus(const Actor* source) const { return CountStatus(typeid(T), source); }
    template <class T> Host::LifeHandle<T> GetStatus() const {
        return Host::LifeHandle<T>::StaticCast(GetStatus(std::type_index(typeid(T))));
    }
    template <class T> Host::LifeHandle<T> GetStatus(const Actor* source) const {
        return Host::LifeHandle<T>::StaticCast(GetStatus(std::type_index(typeid(T)), source));
    }
    template <class T> bool HasStatus() const { return HasStatus(std::type_index(typeid(T))); }
    template <class T> bool HasStatus(const Actor* source) const { return HasStatus(typeid(T), source); }
    // The typed clear takes its statuses out at once (the class form waits for the late pass).
    template <class T> void ClearStatuses(bool forced) { ClearStatusesAtOnce(std::type_index(typeid(T)), forced); }
    template <class T> void ClearStatuses(const Actor* source, bool forced) {
        ClearStatuses(std::type_index(typeid(T)), source, forced);
    }
};

}  // namespace Framework::Character
