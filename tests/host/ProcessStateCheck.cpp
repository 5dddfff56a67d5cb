// Every host test leaves the process-wide state it can see as it found it.

#include "tests/host/CheckoutData.h"
#include "tests/host/ProcessState.h"

namespace {
[[maybe_unused]] const bool kChecked = [] {
    // Before any test reads the environment, so the probes see it as it stays.
    HostTest::UseCheckoutDataUnlessNamed();
    HostTest::UsePrivateDataHome();
    HostTest::ProcessState::AddHostProbes();
    return HostTest::ProcessState::InstallCheck();
}();
}  // namespace
