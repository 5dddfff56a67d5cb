/*
 * Answers whether the developer tools are on from two stored values: the program's choice and an
 * optional override that wins while it is set. The service's reset clears just the override.
 */
#include "host/console/DeveloperSwitch.h"

#include <optional>

#include "host/core/Service.h"

namespace Host {
namespace {

struct DeveloperSwitchState {
    bool program = DeveloperSwitch::BuildDefault();
    std::optional<bool> overridden;
};

DeveloperSwitchState& TheDeveloperSwitch() {
    static DeveloperSwitchState state;
    return state;
}

}  // namespace

bool DeveloperSwitch::BuildDefault() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool DeveloperSwitch::IsOn() {
    const DeveloperSwitchState& s = TheDeveloperSwitch();
    // An override of false is still a set value and beats a program choice of true; with none set,
    // the program's choice is returned.
    return s.overridden.value_or(s.program);
}

void DeveloperSwitch::SetForProgram(bool on) { TheDeveloperSwitch().program = on; }
void DeveloperSwitch::Override(bool on) { TheDeveloperSwitch().overridden = on; }
void DeveloperSwitch::Reset() { TheDeveloperSwitch().overridden.reset(); }

namespace {
ServiceSpec DeveloperSwitchService() {
    return {.name = "developer-switch", .order = ServiceOrder::Basics + 40, .reset = [] { DeveloperSwitch::Reset(); }};
}
HOST_INSTALL_SERVICE(DeveloperSwitchService);
}  // namespace

}  // namespace Host
