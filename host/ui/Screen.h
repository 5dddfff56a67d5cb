#pragma once
// The display's size in pixels. Headless runs have no display: the size is whatever the program or
// a test sets, 1920 x 1080 at start-up and after Engine::Reset.

namespace Host::UI {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);

    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
};

}  // namespace Host::UI
