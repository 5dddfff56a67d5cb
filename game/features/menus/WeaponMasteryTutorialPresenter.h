#pragma once
// The one-time walk through the weapon mastery screen: six instruction boxes, each pointing at a
// part of the screen, advanced by a press; the swap-skill box marks the tutorial done and saves,
// and the end box's press removes the tutorial.

#include <functional>
#include <memory>

#include "framework/ui/BaseViewPresenter.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
namespace Save {
struct TutorialSave;
}
namespace Stages {
class WeaponMasteryTutorialView;
}
class WeaponMasteryPresenter;

class WeaponMasteryTutorialPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr const char* kViewAsset = "Tutorial_WeaponMastery";
    // `saveGame` starts the asynchronous save (the save manager sits a floor above).
    WeaponMasteryTutorialPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                   Save::TutorialSave& tutorialSave, std::function<void()> saveGame, WeaponMasteryPresenter& masteryPresenter);

    void OnClickTutorialView();
    Stages::WeaponMasteryTutorialView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;

private:
    Save::TutorialSave& _tutorialSave;
    std::function<void()> _saveGame;
    WeaponMasteryPresenter& _masteryPresenter;
    Stages::WeaponMasteryTutorialView* _view = nullptr;
    Host::EventSubscription _press;
};

// Unless the walk is done: a copy of the overlay template over the scene, back navigation off, the
// presenter registered (kept off the back stack) and shown. Else null.
std::shared_ptr<WeaponMasteryTutorialPresenter> StartWeaponMasteryTutorial(Tallowpine::UI::BaseScenePresenter& scene, Host::GameObject& viewTemplate,
                                                                           Save::TutorialSave& tutorialSave, std::function<void()> saveGame,
                                                                           WeaponMasteryPresenter& masteryPresenter);

}  // namespace Framework
