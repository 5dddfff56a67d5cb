#pragma once
// The display's size in pixels. Headless runs have no display: the size is whatever the program or
// a test sets, 1920 x 1080 at start-up and after Engine::Reset.

namespace Host {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static void Reset();  // 1920 x 1080
};

}  // namespace Host
