/*
 * Asks the remote configuration on every activation, so an object switched off here is judged
 * afresh when something activates it again.
 */
#include "game/features/services/IsXmasEvent.h"

#include "game/features/services/FirebaseConfig.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework {

void IsXmasEvent::OnEnable() {
    if (!FirebaseConfig::XmasEventEnabledOrOff()) gameObject().SetActive(false);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::IsXmasEvent, Host::Behaviour);
