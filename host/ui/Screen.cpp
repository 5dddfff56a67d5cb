#include "host/ui/Screen.h"

#include "host/core/Service.h"

namespace Host {

namespace {
int gWidth = 1920;
int gHeight = 1080;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetSize(int width, int height) {
    gWidth = width;
    gHeight = height;
}

void Screen::Reset() { SetSize(1920, 1080); }

namespace {
ServiceSpec ScreenService() {
    return {.name = "screen", .order = ServiceOrder::Services + 50, .reset = [] { Screen::Reset(); }};
}
HOST_INSTALL_SERVICE(ScreenService);
}  // namespace

}  // namespace Host
