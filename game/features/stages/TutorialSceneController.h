#pragma once
// The tutorial scene's controller, thin until the stages module lands: a first run goes here from
// the tap-to-play.

#include "framework/scenes/BaseSceneController.h"
#include "framework/ui/BaseScenePresenter.h"

namespace Framework::Stages {

class TutorialSceneController : public Tallowpine::SceneManagement::BaseSceneController {
public:
    TutorialSceneController() = default;
    TutorialSceneController(const TutorialSceneController&) = default;
    void RequestAssets() override {}
};

class TutorialScenePresenter : public Tallowpine::UI::BaseScenePresenterOf<TutorialSceneController> {
public:
    TutorialScenePresenter() = default;
    TutorialScenePresenter(const TutorialScenePresenter&) = default;
};

}  // namespace Framework::Stages

namespace Framework {
using Stages::TutorialSceneController;
}
