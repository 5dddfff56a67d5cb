/*
 * Turns key events that come between frames into per-frame key state. PressKey and ReleaseKey only
 * set pending flags in one static table; BeginFrame, run at FrameStart by the service below,
 * applies them, and the getters read the result. Until then the getters still answer for the
 * previous frame.
 */
#include "host/input/Input.h"

#include <array>

#include "host/core/Service.h"

namespace Host {

namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

struct KeyState {
    bool held = false;
    bool down = false;  // this frame
    bool up = false;    // this frame
    bool pendingPress = false;
    bool pendingRelease = false;
    bool releaseNext = false;
};

std::array<KeyState, kKeys>& Keys() {
    static std::array<KeyState, kKeys> keys{};
    return keys;
}

KeyState* Find(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // KeyCode::Count or anything past it gives null, which the getters read as false and the
    // setters ignore.
    return index < kKeys ? &Keys()[index] : nullptr;
}

}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    const KeyState* k = Find(key);
    return k && k->down;
}

bool Input::GetKey(KeyCode key) {
    const KeyState* k = Find(key);
    // A tap sets and clears held within one BeginFrame, so without down it would not read as held
    // in its press frame.
    return k && (k->held || k->down);
}

bool Input::GetKeyUp(KeyCode key) {
    const KeyState* k = Find(key);
    return k && k->up;
}

void Input::PressKey(KeyCode key) {
    if (KeyState* k = Find(key)) k->pendingPress = true;
}

void Input::ReleaseKey(KeyCode key) {
    if (KeyState* k = Find(key)) k->pendingRelease = true;
}

void Input::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

// The press is applied before the release, or a tap's release would find the key not held and be
// lost. A tap sets down and releaseNext in frame 1, and up in frame 2.
void Input::BeginFrame() {
    for (KeyState& k : Keys()) {
        k.down = false;
        k.up = false;
        if (k.releaseNext) {  // the release of a tap shows the frame after its press
            k.up = true;
            k.releaseNext = false;
        }
        if (k.pendingPress && !k.held) {
            k.down = true;
            k.held = true;
        }
        if (k.pendingRelease && k.held) {
            k.held = false;
            if (k.down) k.releaseNext = true;
            else k.up = true;
        }
        // Cleared even when unused, so pressing a held key or releasing a loose one leaves nothing
        // for later frames.
        k.pendingPress = false;
        k.pendingRelease = false;
    }
}

void Input::Reset() { Keys() = {}; }

namespace {

ServiceSpec InputService() {
    return {.name = "input",
            .order = ServiceOrder::Services + 5,
            .reset = [] { Input::Reset(); },
            .hooks = {{FramePhase::FrameStart, [](const FrameTime&) { Input::BeginFrame(); }}}};
}
HOST_INSTALL_SERVICE(InputService);

}  // namespace

}  // namespace Host
