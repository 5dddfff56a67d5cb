// The screen size for the start-up tests.

#include "host/ui/Screen.h"

namespace Framework::StartupTesting {

void SetScreenSize(int width, int height) { Host::Screen::SetSize(width, height); }
void ResetScreen() { Host::Screen::Reset(); }

}  // namespace Framework::StartupTesting
