#pragma once
// The live actor lists teams hand to target finders: weak handles, since an actor in a list may be
// destroyed at any time; readers skip what no longer resolves.

#include <vector>

#include "host/core/Handle.h"

namespace Framework::Character {

class Actor;
using ActorHandle = Host::Handle<Actor>;
using ActorList = std::vector<ActorHandle>;

}  // namespace Framework::Character
