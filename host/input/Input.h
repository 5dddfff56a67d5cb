#pragma once
// Keys as the game reads them: a key that went down this frame, and whether it is held. The
// headless host has no keyboard: the platform layer (or a test) presses and releases keys, and a
// press counts from the next frame, as a key event arriving between frames would. The only key a
// phone has is the back key, which reads as Escape.

#include <cstddef>

namespace Host {

enum class KeyCode : unsigned char { Escape, Return, Space, Count };

class Input {
public:
    // Went down during the current frame (true for exactly one frame per press).
    static bool GetKeyDown(KeyCode key);
    // Held during the current frame.
    static bool GetKey(KeyCode key);
    // Went up during the current frame.
    static bool GetKeyUp(KeyCode key);

    // The platform side: the key goes down (or up) at the start of the next frame.
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Down and up again: GetKeyDown for one frame, then released.
    static void TapKey(KeyCode key);
    // The phone's back key.
    static void TapBackKey() { TapKey(KeyCode::Escape); }

    // Frame start: what was pressed or released since the last frame takes effect.
    static void BeginFrame();
    // Nothing held, nothing pending.
    static void Reset();
};

}  // namespace Host
