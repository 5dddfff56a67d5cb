#include "host/ui/Screen.h"

#include "host/core/Service.h"

namespace Host::UI {

namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetSize(int width, int height) {
    gWidth = width;
    gHeight = height;
}

namespace {
ServiceSpec ScreenService() {
    return {.name = "screen", .order = ServiceOrder::Services + 50, .reset = [] {
                Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
            }};
}
HOST_INSTALL_SERVICE(ScreenService);
}  // namespace

}  // namespace Host::UI
