/*
 * Assembles the camera, controller and UI that the tutorial and the try scenes have in common. The
 * controller and presenter types and the controller object's name vary between them, while the
 * screens and the UI root's name stay the same. A source file that calls the builder with new
 * types has to include this header, as the declaration alone gives it nothing to instantiate.
 */
#pragma once
// The body of BuildTutorialStyleScene (TutorialScene.h), kept apart for the host headers it needs.

#include "game/features/scenes/TutorialScreens.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/scenes/TutorialScene.h"
#include "game/hub/rules/HeroLoadouts.h"  // the scenes' templates build the loadouts with it
#include "game/hub/scenes/ProCamera2DManager.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/templates/TemplateRegistry.h"

template <class TController, class TPresenter>
void Framework::Stages::BuildTutorialStyleScene(Host::Scene& scene, const char* controllerName,
                                                TutorialSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    // The extensions go on before the controller can make its camera manager, which looks them up
    // once in its constructor.
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& root = Host::GameObject::Create(controllerName, scene);
    auto& controller = root.template AddComponent<TController>();
    controller.makeCameraManager = &MakeProCamera2DManager;
    controller.SetSceneHooks(std::move(hooks));
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    if (auto portal = Host::TemplateRegistry::Get("Gameplay/Portal")) controller._portalTemplate = portal.get();
    auto& ui = Host::GameObject::CreateWithRect("TutorialUI", scene);
    // Screens are copied in list order, and one without a registered template is skipped.
    for (const char* view : {"ui/TutorialStageView", "ui/TutorialResultView"})
        if (auto screen = Host::TemplateRegistry::Get(view)) Host::Instantiate(*screen, ui.transform());
    // The views come from TutorialScenePresenter whatever TPresenter is, so a change there reaches
    // the try scenes too. The presenter is added after them and finds them already in place.
    TutorialScenePresenter::BuildViews(ui.transform());
    controller._scenePresenter = &ui.template AddComponent<TPresenter>();
}
