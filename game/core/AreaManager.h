#pragma once
// Stand-in for the stage's area manager, with its exact name, until the stages build it: the
// negative areas of the stage, which skills that flee them ask about. One per scene.

#include <vector>

#include "host/core/Component.h"
#include "host/math/Bound2D.h"

namespace Framework::Stages {

class AreaManager : public Host::Behaviour {
public:
    void AddNegativeArea(const Host::Bound2D& area) { _negativeAreas.push_back(area); }
    // Whether the position lies inside one of the stage's negative areas.
    bool InsideNegativeArea(Host::Vector3 position) const;

    // The scene's manager, or none.
    static AreaManager* Current();

private:
    std::vector<Host::Bound2D> _negativeAreas;
};

}  // namespace Framework::Stages
