// Every framework test leaves the process-wide state it can see as it found it.

#include "tests/framework/FrameworkState.h"
#include "tests/host/CheckoutData.h"

namespace {
[[maybe_unused]] const bool kChecked = [] {
    // Before any test reads the environment, so the probes see it as it stays.
    HostTest::UseCheckoutDataUnlessNamed();
    HostTest::UsePrivateDataHome();
    HostTest::ProcessState::AddHostProbes();
    FrameworkTest::AddFrameworkProbes();
    return HostTest::ProcessState::InstallCheck();
}();
}  // namespace
