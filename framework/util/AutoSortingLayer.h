#pragma once
// Depth sorting of side-view objects by height: objects higher on the screen go further back
// (z from y). Each AutoSortingLayer registers with the one SortingLayerUpdater of its scene,
// which refreshes every registered one late in the frame; a static one refreshes once.

#include <unordered_set>
#include <vector>

#include "framework/singletons/SingletonScenelet.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
template <class T> class TypeBuilder;
class Transform;
}  // namespace Host

namespace Tallowpine::Util {

class AutoSortingLayer : public Host::Behaviour {
public:
    AutoSortingLayer() = default;

    // z = (followed y) - offset, x and y kept.
    void Refresh();
    void Follow(bool followParent) { _followParrent = followParent; }
    bool FollowParent() const { return _followParrent; }
    void SetFollowParent(bool value) { _followParrent = value; }
    float OffsetZ() const { return _offsetZ; }
    void SetOffsetZ(float value) { _offsetZ = value; }
    // The updater's call: every tick refreshes (see docs: the period is kept, not enforced).
    void Tick(float time);
    float lastTimeUpdate() const { return _lastTimeUpdate; }

    bool _static = false;
    float _updatePeriod = 0.1f;
    float _offsetZ = 0.f;
    bool _followParrent = false;
    Host::Handle<Host::Transform> _followTrans;

    static void DeclareFields(Host::TypeBuilder<AutoSortingLayer>& builder);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Host::Handle<Host::Transform> _trans;
    float _lastTimeUpdate = 0.f;
};

class SortingLayerUpdater : public Singletons::SingletonScenelet<SortingLayerUpdater> {
public:
    SortingLayerUpdater() = default;

    // To the scene's instance; registering twice, or removing one not registered, does nothing.
    static void Add(AutoSortingLayer& layer);
    static void Remove(AutoSortingLayer& layer);
    int registeredCount() const { return static_cast<int>(_sortingLayers.size()); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Host::RuntimeOnly<std::vector<Host::Handle<AutoSortingLayer>>> _sortingLayers;  // registration order
    Host::RuntimeOnly<std::unordered_set<int>> _lookup;                             // their instance ids
};

}  // namespace Tallowpine::Util
