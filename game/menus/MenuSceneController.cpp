/*
 * Enters the menu scene with the base controller's steps alone and registers the type under that
 * base.
 */
#include "game/menus/MenuSceneController.h"

#include "host/core/TypeRegistry.h"

namespace Framework::Menus {

void MenuSceneController::OnEnter() { BaseSceneController::OnEnter(); }

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::MenuSceneController, Tallowpine::SceneManagement::BaseSceneController);
