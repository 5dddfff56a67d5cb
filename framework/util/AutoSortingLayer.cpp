/*
 * Derives an object's z from a height, once per enable for static layers and on each late update
 * for the others. Those join the updater's list in OnEnable and leave it in OnDisable, and
 * LateUpdate ticks the list in order. The list and the id set beside it describe the same layers,
 * so they have to change together.
 */
#include "framework/util/AutoSortingLayer.h"

#include <algorithm>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"

namespace Tallowpine::Util {

void AutoSortingLayer::Refresh() {
    if (!_trans) _trans = &transform();
    Host::Transform* own = _trans.get();
    if (!own) return;
    // The parent is read again at each refresh, so reparenting is picked up and a transform set by
    // hand is replaced. An object without a parent falls back to its own height.
    if (_followParrent) _followTrans = own->parent();
    const Host::Transform* source = _followTrans ? _followTrans.get() : own;
    const Host::Vector3 p = own->position();
    // World coordinates: a followed y of 3 with an offset of 0.5 gives z 2.5.
    own->SetPosition({p.x, p.y, source->position().y - _offsetZ});
}

void AutoSortingLayer::Tick(float time) {
    _lastTimeUpdate = time;
    Refresh();
}

void AutoSortingLayer::OnEnable() {
    if (_static) {
        Refresh();
        return;
    }
    if (SortingLayerUpdater::DoesInstanceExist()) SortingLayerUpdater::Add(*this);
}

void AutoSortingLayer::OnDisable() {
    // The flag is read again here, so it must not change while the layer is enabled, or a
    // registered layer would stay on the list.
    if (!_static && SortingLayerUpdater::DoesInstanceExist()) SortingLayerUpdater::Remove(*this);
}

void AutoSortingLayer::DeclareFields(Host::TypeBuilder<AutoSortingLayer>& builder) {
    builder.Field("_static", &AutoSortingLayer::_static)
        .Field("_updatePeriod", &AutoSortingLayer::_updatePeriod)
        .Field("_offsetZ", &AutoSortingLayer::_offsetZ)
        .Field("_followParrent", &AutoSortingLayer::_followParrent)
        .Field("_followTrans", &AutoSortingLayer::_followTrans);
}

void SortingLayerUpdater::Awake() {
    Singletons::SingletonScenelet<SortingLayerUpdater>::Awake();
    _sortingLayers.clear();
    _sortingLayers.reserve(50);
    _lookup.clear();
}

void SortingLayerUpdater::Add(AutoSortingLayer& layer) {
    SortingLayerUpdater* updater = Instance();
    // The insert fails for an id already present, which keeps a layer from being listed, and
    // ticked, twice.
    if (!updater || !updater->_lookup.insert(layer.GetInstanceID()).second) return;
    updater->_sortingLayers.emplace_back(&layer);
}

void SortingLayerUpdater::Remove(AutoSortingLayer& layer) {
    SortingLayerUpdater* updater = Instance();
    if (!updater || updater->_lookup.erase(layer.GetInstanceID()) == 0) return;
    auto& list = updater->_sortingLayers;
    const Host::ObjectId id = layer.objectId();
    // Handles are matched by object id, not by resolving them. The set uses the instance id
    // instead, so the two ids are not interchangeable here.
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& h) { return h.id() == id; }), list.end());
}

void SortingLayerUpdater::LateUpdate() {
    const float now = static_cast<float>(Host::Time::time());
    // Refreshing moves transforms only, so the list stays as it is during the walk.
    for (const Host::Handle<AutoSortingLayer>& handle : _sortingLayers)
        if (AutoSortingLayer* layer = handle.get()) layer->Tick(now);
}

}  // namespace Tallowpine::Util

HOST_REGISTER_TYPE(Tallowpine::Util::AutoSortingLayer, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Util::SortingLayerUpdater, Host::Behaviour);
