// Audio as a host service: the current implementation (headless by default) and its reset.

#include "host/audio/HeadlessAudio.h"
#include "host/core/Service.h"

namespace Host::Audio {
namespace {

ServiceSlot<IAudio>& Slot() {
    static ServiceSlot<IAudio> slot([] { return std::make_shared<HeadlessAudio>(); });
    return slot;
}

ServiceSpec AudioService() { return {.name = "audio", .order = ServiceOrder::Services + 30, .reset = [] { Reset(); }}; }
HOST_INSTALL_SERVICE(AudioService);

}  // namespace

IAudio& Current() { return Slot().Get(); }

void SetCurrent(std::shared_ptr<IAudio> audio) { Slot().Set(std::move(audio)); }

void Reset() { Slot().Reset(); }

}  // namespace Host::Audio
