// Every framework test leaves the process-wide state it can see as it found it.

#include "tests/framework/FrameworkState.h"

namespace {
[[maybe_unused]] const bool kChecked = [] {
    HostTest::ProcessState::AddHostProbes();
    FrameworkTest::AddFrameworkProbes();
    return HostTest::ProcessState::InstallCheck();
}();
}  // namespace
