#pragma once
// Keeps its scene object across scene loads.

#include "host/core/Objects.h"

namespace Tallowpine::Singletons {

class Persistent : public Host::Behaviour {
protected:
    void Awake() override { Host::DontDestroyOnLoad(gameObject()); }
};

}  // namespace Tallowpine::Singletons
