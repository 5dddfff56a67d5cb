#pragma once
// The scene's list of areas, in registration order: whether a point lies in a dangerous area of a
// group, for the monsters' dodge and for skills that score a position. Callers pass the opposing
// side's group: a unit of team t asks for group 1 - t. Destroyed areas are skipped.

#include <typeindex>
#include <vector>

#include "framework/singletons/SingletonScenelet.h"
#include "game/core/BaseArea.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"

namespace Framework::Stages {

class AreaManager : public Tallowpine::Singletons::SingletonScenelet<AreaManager> {
public:
    void AddArea(BaseArea& area);
    void RemoveArea(BaseArea& area);

    bool InsideNegativeArea(Host::Vector3 position) const;
    bool InsideNegativeArea(Host::Vector3 position, int groupId) const;
    // An area of the group whose score is below the threshold.
    bool InsideNegativeArea(Host::Vector3 position, int groupId, float scoreThreshold) const;
    BaseArea* GetFirstNegativeArea(Host::Vector3 position) const;
    BaseArea* GetFirstNegativeArea(Host::Vector3 position, int groupId) const;
    BaseArea* GetFirstNegativeArea(Host::Vector3 position, int groupId, float scoreThreshold) const;
    // Exactly that class, not a derived one.
    BaseArea* FindInsideAreaOfType(std::type_index type, Host::Vector3 position) const;
    bool InsideAreaOfType(std::type_index type, Host::Vector3 position) const {
        return FindInsideAreaOfType(type, position) != nullptr;
    }
    template <class T> T* FindInsideAreaOfType(Host::Vector3 position) const {
        return static_cast<T*>(FindInsideAreaOfType(typeid(T), position));
    }

    // The scene's manager, or none.
    static AreaManager* Current() { return DoesInstanceExist(); }

private:
    Host::RuntimeOnly<std::vector<Host::Handle<BaseArea>>> _areas;
};

}  // namespace Framework::Stages
