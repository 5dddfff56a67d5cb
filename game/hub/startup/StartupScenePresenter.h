#pragma once
// The start-up scene's screen: the loading circle while the sequence runs, then the title screen
// with the version, the settings and cloud-save buttons and the pulsing tap-to-play prompt.

#include "framework/ui/BaseScenePresenter.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/RectTransform.h"
#include "host/core/RuntimeOnly.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/tween/Tween.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

class StartupSceneController;

class StartupScenePresenter : public Tallowpine::UI::BaseScenePresenterOf<StartupSceneController> {
public:
    StartupScenePresenter() = default;

    Host::Handle<Host::GameObject> _loading;
    Host::Handle<Host::GameObject> _tapToPlay;
    Host::Handle<Host::RectTransform> _spineGraphicTrans;
    Host::Handle<Host::Skeleton::SkeletonGraphic> _skeletonGraphic;
    Host::Handle<Host::UI::Button> _settingButton;
    Host::Handle<Host::UI::Button> _saveloadButton;
    Host::Handle<Host::UI::Text> _versionText;
    Host::Handle<Host::GameObject> _loadingPanel;

    void InitSettingPresenter();
    void ShowTapToPlay();
    void SetActiveLoadingCircle(bool active);
    void ShowSavegame();
    void OnClickSettings();

    // The prompt's endless pulse, once shown.
    const Host::Tween& TapToPlayPulse() const { return _pulse; }

private:
    Host::RuntimeOnly<Host::Tween> _pulse;
};

}  // namespace Framework
