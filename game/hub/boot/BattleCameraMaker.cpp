// Battle scenes wrap their 2D camera in the hub's camera manager.
#include "game/features/scenes/GameplayScene.h"
#include "game/hub/boot/ProCamera2DManager.h"

namespace {
std::shared_ptr<Framework::ICameraManager> MakeBattleCameraManager(Host::CameraKit::Camera2D& camera) {
    return std::make_shared<Framework::ProCamera2DManager>(camera);
}
const bool kBattleCameraMakerInstalled = [] {
    Framework::Stages::SetCameraManagerMaker(&MakeBattleCameraManager);
    return true;
}();
}  // namespace
