#pragma once
// What code below the statuses' folder may do with a status it only knows by pointer: hear "ast"
// and "rst" (the bus names argument types, which needs the whole class), read its exact class,
// and tell whether a handle it kept still names it. Defined with the statuses
// (game/battle/status/StatusAddons.cpp).

#include <typeindex>

#include "framework/events/Subscription.h"
#include "game/core/engines/IStatusEngine.h"
#include "host/events/Callback.h"

namespace Framework::Character {

//   "ast"  source, target, status   "rst"  target, status
using StatusAddedCallback = Host::Callback<Actor*, Actor*, Status::BaseStatus*>;
using StatusRemovedCallback = Host::Callback<Actor*, Status::BaseStatus*>;
Tallowpine::EventSystem::Subscription ListenStatusAdded(StatusAddedCallback handler);
Tallowpine::EventSystem::Subscription ListenStatusRemoved(StatusRemovedCallback handler);

// The status's exact class, as status class references in templates name it.
std::type_index StatusClassOf(const Status::BaseStatus& status);
// Whether `status` is the one `handle` was taken for, in the same life.
bool IsSameStatus(const StatusHandle& handle, const Status::BaseStatus* status);
// Whether the handle still names a status in the life it was taken in.
bool IsPresent(const StatusHandle& handle);

}  // namespace Framework::Character
