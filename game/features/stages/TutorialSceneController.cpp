/*
 * Registers the tutorial scene's controller and presenter with the host's type registry under
 * their base classes.
 */
#include "game/features/stages/TutorialSceneController.h"

#include "host/core/TypeRegistry.h"

HOST_REGISTER_TYPE(Framework::Stages::TutorialSceneController, Tallowpine::SceneManagement::BaseSceneController);
HOST_REGISTER_TYPE(Framework::Stages::TutorialScenePresenter, Tallowpine::UI::BaseScenePresenter);
