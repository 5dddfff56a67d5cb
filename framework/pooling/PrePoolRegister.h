#pragma once
// Scene components that warm pools for a scene when their object is first activated, in order.
// PrePoolRegister goes through the manager and WarmingPool through the facade: the same warming.

#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Tallowpine::Pooling {

struct PrePoolData {
    Host::Handle<Host::GameObject> Prefab;
    int Size = 0;
};

class PrePoolRegister : public Host::Behaviour {
public:
    std::vector<PrePoolData> _prePoolData;

protected:
    void Awake() override;
};

class WarmingPool : public Host::Behaviour {
public:
    std::vector<PrePoolData> _prePoolData;

protected:
    void Awake() override;
};

}  // namespace Tallowpine::Pooling
