#pragma once
// The framework's process-wide state that Engine::Reset leaves alone, as probes for the check of
// tests/host/ProcessState.h: the device's time zone and date culture stand for the phone's settings.

#include <string>

#include "framework/util/CultureDateText.h"
#include "framework/util/DateTimeExtension.h"
#include "tests/host/ProcessState.h"

namespace FrameworkTest {

inline void AddFrameworkProbes() {
    using HostTest::ProcessState;
    ProcessState::AddProbe("the local time zone", [] {
        return std::to_string(Tallowpine::Util::LocalTimeZone::UtcOffset().count()) + " minutes";
    });
    ProcessState::AddProbe("the device culture", [] { return Tallowpine::Util::DeviceCulture::Current().Name; });
}

}  // namespace FrameworkTest
