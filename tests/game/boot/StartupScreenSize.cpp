// The screen size for the start-up tests, apart from them: the screen's header and the camera's
// namespace cannot meet in one file.

#include "host/ui/Screen.h"

namespace Framework::StartupTesting {

void SetScreenSize(int width, int height) { Host::Screen::SetSize(width, height); }
void ResetScreen() { Host::Screen::Reset(); }

}  // namespace Framework::StartupTesting
