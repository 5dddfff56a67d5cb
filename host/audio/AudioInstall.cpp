// The current audio implementation and its reset with the engine.

#include "host/audio/HeadlessAudio.h"
#include "host/core/Engine.h"

namespace Host::Audio {
namespace {

std::unique_ptr<IAudio>& Slot() {
    static std::unique_ptr<IAudio> current;
    return current;
}

[[maybe_unused]] const bool installed = [] {
    Engine::AddResetListener("audio", [] { Reset(); });
    return true;
}();

}  // namespace

IAudio& Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<HeadlessAudio>();
    return *slot;
}

void SetCurrent(std::unique_ptr<IAudio> audio) { Slot() = std::move(audio); }

void Reset() { Slot().reset(); }

}  // namespace Host::Audio
