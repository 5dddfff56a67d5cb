/*
 * Shows a picture, a tip and a progress bar while a scene loads, and fades an image as a
 * transition. StartLoading picks a picture from the list for the device class and keeps a pointer
 * to its reference, which EndLoading needs to release the same picture before despawning the
 * screen. The fade runs on a tween that writes the image's alpha and the transition's Progress.
 * Load and tween callbacks capture handles, so one that fires after its object is gone does
 * nothing.
 */
#include "framework/scenes/ImageBarLoadingScene.h"

#include <cmath>

#include "framework/localization/LocalizationService.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/BaseSceneManager.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Tallowpine::SceneManagement {

namespace {
// The picture and the tip are presentation: they never shift a gameplay draw.
Host::RandomStream& LoadingDraws() { return Host::RandomStreams::Get("loading"); }
}  // namespace

void ImageBarLoadingScene::SetBarShown(bool shown) {
    if (UI::ProgressBar* bar = _progressBar.get()) bar->gameObject().SetActive(shown);
}

void ImageBarLoadingScene::StartLoading(BaseSceneManager& sceneManager) {
    BaseLoadingScene::StartLoading(sceneManager);
    SetBarShown(false);
    _assetReference = nullptr;  // a pooled screen starts afresh
    std::vector<Host::AssetReference>& pictures = sceneManager.IsLowEndDevice() ? _lowLoadingSprites : _loadingSprites;
    if (!pictures.empty()) {
        // The panel stays opaque black until the picture has loaded, and remains so if the load
        // fails.
        if (Host::UI::Image* panel = _panelImage.get()) panel->color = Host::Color{0.f, 0.f, 0.f, 1.f};
        // The upper bound is exclusive: with three pictures the draw gives 0, 1 or 2, each a valid
        // index.
        const int index = LoadingDraws().Range(0, static_cast<int>(pictures.size()));
        // Points into the list itself, so the list must not be resized or reassigned before
        // EndLoading.
        _assetReference = &pictures[static_cast<std::size_t>(index)];
        const Host::Handle<ImageBarLoadingScene> self(this);
        _assetReference->LoadAsync().OnDone([self](const Host::AssetRequest& request) {
            if (!self || request.status() != Host::AssetStatus::Loaded) return;
            if (Host::UI::Image* panel = self->_panelImage.get()) {
                panel->sprite = request.key();
                panel->color = Host::Color::white();
            }
            // The bar appears only together with a loaded picture; progress set earlier is written
            // to the hidden bar.
            self->SetBarShown(true);
        });
    }
    if (_numberOfTips > 0) {
        const std::string key = "Tip_" + std::to_string(LoadingDraws().Range(0, _numberOfTips));
        // Without a localization service the raw key, such as "Tip_2", is shown.
        const auto localization = Localization::LocalizationService::Current();
        if (Host::UI::Text* tip = _tipText.get()) tip->SetText(localization ? localization->GetLocalizedString(key) : key);
    }
    if (UI::ProgressBar* bar = _progressBar.get()) bar->SetProgress(0.f);
}

void ImageBarLoadingScene::LoadingProgress(float percentage) {
    if (UI::ProgressBar* bar = _progressBar.get()) bar->SetProgress(percentage);
}

void ImageBarLoadingScene::EndLoading() {
    BaseLoadingScene::EndLoading();
    if (UI::ProgressBar* bar = _progressBar.get()) bar->SetProgress(1.f);
    if (!_assetReference) {
        Host::Log::Error("Loading spine asset not released");
        return;
    }
    // Gives back the load begun in StartLoading, before the object returns to the pool.
    _assetReference->Release();
    Pooling::PoolFactory::Despawn(&gameObject());
}

void FadeTransition::Awake() {
    BaseSceneTransition::Awake();
    _image = GetComponentInChildren<Host::UI::Image>(true);
}

void FadeTransition::StartTransition() {
    BaseSceneTransition::StartTransition();
    // FadeIn takes the image's alpha from 0 to 1, FadeOut from 1 to 0.
    const float start = _fadeMode == FadeMode::FadeIn ? 0.f : 1.f;
    const float end = 1.f - start;
    if (Host::UI::Image* image = _image.get()) image->SetAlpha(start);
    // Stops a tween left from an earlier run, which would otherwise write alpha and Progress
    // alongside the new one.
    _tween.Kill();
    const Host::Handle<FadeTransition> self(this);
    _tween = Host::Tweens::To(start, end, _duration,
                              [self, start, end](float value) {
                                  if (!self) return;
                                  if (Host::UI::Image* image = self->_image.get()) image->SetAlpha(value);
                                  // Share of the way covered, rising in both modes: a FadeOut at
                                  // alpha 0.25 gives 0.75 / 1 = 0.75. It advances even without an
                                  // image.
                                  self->Progress = std::fabs(value - start) / std::fabs(end - start);
                              })
                 .SetEase(Host::EaseType::Linear)
                 .SetTarget(*this)
                 .OnComplete([self] {
                     if (!self) return;
                     self->SetIsDone(true);
                     self->Progress = 1.f;
                 });
}

void FadeTransition::EndTransition() {
    BaseSceneTransition::EndTransition();
    Pooling::PoolFactory::Despawn(&gameObject(), kDespawnDelay);
}

}  // namespace Tallowpine::SceneManagement

HOST_REGISTER_TYPE(Tallowpine::SceneManagement::ImageBarLoadingScene, Tallowpine::SceneManagement::BaseLoadingScene)
    .Field("_panelImage", &Tallowpine::SceneManagement::ImageBarLoadingScene::_panelImage)
    .Field("_progressBar", &Tallowpine::SceneManagement::ImageBarLoadingScene::_progressBar)
    .Field("_tipText", &Tallowpine::SceneManagement::ImageBarLoadingScene::_tipText)
    .Field("_numberOfTips", &Tallowpine::SceneManagement::ImageBarLoadingScene::_numberOfTips);
HOST_REGISTER_TYPE(Tallowpine::SceneManagement::FadeTransition, Tallowpine::SceneManagement::BaseSceneTransition)
    .Field("_duration", &Tallowpine::SceneManagement::FadeTransition::_duration);
