#pragma once
// Base of scene components that exist once and are reached through Instance(). T is the deriving
// class. A derived class that overrides Awake or OnDestroy calls the base step first.

#include "framework/singletons/SingletonFacade.h"
#include "host/core/Component.h"

namespace Tallowpine::Singletons {

// The registered or a loaded instance from Instance(); nothing, silently, when there is none.
template <class T>
using SingletonScenelet = SingletonFacade<T, Host::Behaviour, false>;

}  // namespace Tallowpine::Singletons
