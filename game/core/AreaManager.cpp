/*
 * Answers which registered area covers a point, filtered by score, group or class. Areas add
 * themselves when they start, and the queries walk the list in that order and return the first
 * match, not the most dangerous one. The InsideNegativeArea overloads are the same searches
 * reduced to yes or no. The list holds handles, so it owns no area and each query checks for null.
 */
#include "game/core/AreaManager.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "host/core/TypeRegistry.h"

namespace Framework::Stages {

void AreaManager::AddArea(BaseArea& area) {
    if (_areas.capacity() == 0) _areas.reserve(10);
    const Host::Handle<BaseArea> handle(&area);
    // Adding an area twice keeps its first place in the list, which matters because earlier areas
    // win the queries.
    if (std::find(_areas.begin(), _areas.end(), handle) == _areas.end()) _areas.push_back(handle);
}

void AreaManager::RemoveArea(BaseArea& area) {
    std::erase(_areas, Host::Handle<BaseArea>(&area));
}

bool AreaManager::InsideNegativeArea(Host::Vector3 position) const { return GetFirstNegativeArea(position) != nullptr; }

bool AreaManager::InsideNegativeArea(Host::Vector3 position, int groupId) const {
    return GetFirstNegativeArea(position, groupId) != nullptr;
}

bool AreaManager::InsideNegativeArea(Host::Vector3 position, int groupId, float scoreThreshold) const {
    return GetFirstNegativeArea(position, groupId, scoreThreshold) != nullptr;
}

BaseArea* AreaManager::GetFirstNegativeArea(Host::Vector3 position) const {
    for (const Host::Handle<BaseArea>& handle : _areas) {
        BaseArea* area = handle.get();
        if (area && area->Score() < 0.f && area->Contains(position)) return area;
    }
    return nullptr;
}

BaseArea* AreaManager::GetFirstNegativeArea(Host::Vector3 position, int groupId) const {
    // Threshold 0 makes this the plain "negative" test; an area scoring exactly 0 does not match.
    return GetFirstNegativeArea(position, groupId, 0.f);
}

BaseArea* AreaManager::GetFirstNegativeArea(Host::Vector3 position, int groupId, float scoreThreshold) const {
    for (const Host::Handle<BaseArea>& handle : _areas) {
        BaseArea* area = handle.get();
        // The comparison is strict: with a threshold of -2, areas scoring -1 and -2 are passed
        // over and one scoring -5 can match. The cheap checks come before the geometry test in
        // Contains.
        if (area && area->GroupId() == groupId && area->Score() < scoreThreshold && area->Contains(position)) return area;
    }
    return nullptr;
}

BaseArea* AreaManager::FindInsideAreaOfType(std::type_index type, Host::Vector3 position) const {
    for (const Host::Handle<BaseArea>& handle : _areas) {
        BaseArea* area = handle.get();
        // typeid on the dereferenced area gives its dynamic class, so asking for BaseArea does not
        // find a BoxArea. This exact match is also what lets the template overload use
        // static_cast.
        if (area && std::type_index(typeid(*area)) == type && area->Contains(position)) return area;
    }
    return nullptr;
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::AreaManager, Host::Behaviour);
