// Wires the UI toolkit's globals (the screen, layer names, the reclaim count, the forced-layout
// count) into the engine, so Engine::Reset leaves none of them behind.

#include "host/core/Service.h"
#include "host/ui/Canvas.h"
#include "host/ui/Layers.h"
#include "host/ui/Screen.h"

namespace {

Host::ServiceSpec UiService() {
    return {.name = "ui",
            .order = Host::ServiceOrder::Services + 40,
            .reset = [] {
                Host::Screen::Reset();
                Host::Layers::Reset();
                Host::Memory::Reset();
                Host::UI::Canvas::ResetForTests();
            }};
}
HOST_INSTALL_SERVICE(UiService);

}  // namespace
