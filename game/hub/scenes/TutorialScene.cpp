// The tutorial scene: its objects and screens, built by the tutorial-style scene builder.
#include "game/hub/scenes/TutorialScene.h"

#include "game/battle/actors/controls/BattleControls.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/scenes/TutorialResultScreen.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/scenes/TutorialStyleScene.h"
#include "game/features/items/ui/IconDatabase.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

// The shared template does all the work; only the controller and presenter types and the
// controller object's name are chosen here. TutorialStyleScene.h must stay included, because
// TutorialScene.h only declares the template. The hooks are moved on, so they are spent after this
// call.
void BuildTutorialScene(Host::Scene& scene, TutorialSceneHooks hooks) {
    BuildTutorialStyleScene<TutorialSceneController, TutorialScenePresenter>(scene, "TutorialSceneController",
                                                                             std::move(hooks));
}

}  // namespace Framework::Stages

// The adventure controller is listed as a base next to the general one, in the same way as for the
// try scenes' controllers.
HOST_REGISTER_TYPE(Framework::Stages::TutorialSceneController, Tallowpine::SceneManagement::BaseSceneController,
                   Framework::Stages::AdventureSceneController);
