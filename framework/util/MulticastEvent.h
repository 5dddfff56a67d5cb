#pragma once
// The framework's names for the host's event list and its RAII subscription token.

#include "host/events/MulticastEvent.h"

namespace Tallowpine::Util {

using Host::EventSubscription;
using Host::MulticastEvent;

}  // namespace Tallowpine::Util
