#pragma once
// Marks an object that belongs to the Christmas event: whenever it becomes active it switches itself
// off again unless the remote switch is on (a switch that does not read counts as off).

#include "host/core/Component.h"

namespace Framework {

class IsXmasEvent : public Host::Behaviour {
protected:
    void OnEnable() override;
};

}  // namespace Framework
