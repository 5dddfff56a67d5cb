#include "game/core/AreaManager.h"

#include <algorithm>

#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Stages {

bool AreaManager::InsideNegativeArea(Host::Vector3 position) const {
    return std::any_of(_negativeAreas.begin(), _negativeAreas.end(),
                       [&](const Host::Bound2D& area) { return area.Contains(position); });
}

AreaManager* AreaManager::Current() { return Host::FindObjectOfType<AreaManager>(); }

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::AreaManager, Host::Behaviour);
