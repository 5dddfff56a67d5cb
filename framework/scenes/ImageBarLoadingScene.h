#pragma once
// The game's loading screen: a full-screen picture chosen by device class, a progress bar and a
// random localized tip ("Tip_0".."Tip_{n-1}"); and the full-screen fade used as enter and exit
// transition. Both come from the scene table's templates through the pools.

#include <string>
#include <vector>

#include "framework/scenes/BaseLoadingScene.h"
#include "framework/ui/ProgressBar.h"
#include "host/assets/Assets.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/tween/Tween.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace Tallowpine::SceneManagement {

class ImageBarLoadingScene : public BaseLoadingScene {
public:
    ImageBarLoadingScene() = default;

    Host::Handle<Host::UI::Image> _panelImage;
    Host::Handle<UI::ProgressBar> _progressBar;
    Host::Handle<Host::UI::Text> _tipText;
    int _numberOfTips = 0;
    std::vector<Host::AssetReference> _loadingSprites;     // ordinary devices
    std::vector<Host::AssetReference> _lowLoadingSprites;  // low-end devices

    void StartLoading(BaseSceneManager& sceneManager) override;
    void LoadingProgress(float percentage) override;
    void EndLoading() override;

    // The background picked this time; nullptr when none was.
    const Host::AssetReference* PickedReference() const { return _assetReference; }

private:
    void SetBarShown(bool shown);
    Host::RuntimeOnly<Host::AssetReference*> _assetReference;  // into one of the lists
};

enum class FadeMode { FadeIn = 0, FadeOut = 1 };

class FadeTransition : public BaseSceneTransition {
public:
    FadeTransition() = default;

    float _duration = 0.5f;
    FadeMode _fadeMode = FadeMode::FadeOut;
    static constexpr float kDespawnDelay = 0.1f;

    void StartTransition() override;
    void EndTransition() override;
    Host::UI::Image* FadeImage() const { return _image.get(); }

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<Host::Handle<Host::UI::Image>> _image;
    Host::RuntimeOnly<Host::Tween> _tween;
};

}  // namespace Tallowpine::SceneManagement
