// Every host test leaves the process-wide state it can see as it found it.

#include "tests/host/ProcessState.h"

namespace {
[[maybe_unused]] const bool kChecked = [] {
    HostTest::ProcessState::AddHostProbes();
    return HostTest::ProcessState::InstallCheck();
}();
}  // namespace
