/*
 * The boxes of the tutorial view are tied to groups of the weapon mastery screen and walked
 * through press by press. StartWeaponMasteryTutorial builds and shows the presenter, AddViews
 * binds the boxes and subscribes to the view's press, OnShow brings up the first box, and
 * OnClickTutorialView makes the later changes. No step counter is kept: the box that is showing is
 * the state. The save data and the mastery presenter are held by reference, so both must outlive
 * the walk.
 */
#include "game/features/menus/WeaponMasteryTutorialPresenter.h"

#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/TransitionMap.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/WeaponMasteryPresenter.h"
#include "game/features/stages/WeaponMasteryTutorialView.h"

namespace Framework {

using Stages::WeaponMasteryTutorialBox;
using Stages::WeaponMasteryTutorialView;

WeaponMasteryTutorialPresenter::WeaponMasteryTutorialPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                                               Host::Transform& transform, Save::TutorialSave& tutorialSave,
                                                               std::function<void()> saveGame, WeaponMasteryPresenter& masteryPresenter)
    : BaseViewPresenter(scenePresenter, transform), _tutorialSave(tutorialSave), _saveGame(std::move(saveGame)), _masteryPresenter(masteryPresenter) {}

void WeaponMasteryTutorialPresenter::AddViews() {
    // Shown with the walk, and kept off the back key: only its own last press ends it.
    _view = AddView<WeaponMasteryTutorialView>(true);
    if (!_view) return;
    _press = _view->OnClick.Subscribe([this] { OnClickTutorialView(); });
    // The mastery screen needs its view by now. Without it the boxes stay unbound and unplaced,
    // though presses still move the walk on.
    WeaponMasteryView* screen = _masteryPresenter.View();
    if (!screen) return;
    const std::pair<WeaponMasteryTutorialView::Box, Host::GameObject*> targets[] = {
        {WeaponMasteryTutorialView::Intro, screen->masteryListGroup.get()},
        {WeaponMasteryTutorialView::MasteryExp, screen->experienceGroup.get()},
        {WeaponMasteryTutorialView::SkillInfo, screen->skillGroup.get()},
        {WeaponMasteryTutorialView::ActivePassive, screen->tabHeaderGroup.get()},
        {WeaponMasteryTutorialView::SwapSkill, screen->swapSkillGroup.get()},
    };
    // A missing box or group skips its own row and leaves the others bound. End has no row, so it
    // is neither bound nor moved here.
    for (const auto& [box, target] : targets) {
        WeaponMasteryTutorialBox* shown = _view->GetBox(box);
        if (!shown || !target) continue;
        shown->BindHighlight(target);
        shown->PositionAt(target->transform());
    }
}

void WeaponMasteryTutorialPresenter::OnShow() {
    if (!_view) return;
    // OnClickTutorialView takes the first showing box as the current step, so the boxes are all
    // turned off before Intro comes up.
    for (const auto& box : _view->boxes)
        if (box) box->gameObject().SetActive(false);
    if (WeaponMasteryTutorialBox* intro = _view->GetBox(WeaponMasteryTutorialView::Intro)) intro->Show();
    if (_view->panelCanvas) {
        _view->panelCanvas->overrideSorting = true;
        _view->panelCanvas->sortingOrder = WeaponMasteryTutorialView::kPanelOrder;
    }
}

void WeaponMasteryTutorialPresenter::OnClickTutorialView() {
    if (!_view) return;
    // Stays at -1 when no box is showing, and the press is then ignored.
    int showing = -1;
    for (std::size_t i = 0; i < _view->boxes.size() && showing < 0; ++i)
        if (_view->boxes[i] && _view->boxes[i]->IsShowing()) showing = static_cast<int>(i);
    if (showing < 0) return;
    auto box = [this](int index) { return _view->GetBox(static_cast<WeaponMasteryTutorialView::Box>(index)); };
    switch (showing) {
        case WeaponMasteryTutorialView::Intro:
        case WeaponMasteryTutorialView::MasteryExp:
        case WeaponMasteryTutorialView::SkillInfo:
            box(showing)->Hide();
            // Adding one relies on the enum listing these steps in walking order; reordering it
            // would change the walk.
            if (auto* next = box(showing + 1)) next->Show();
            _masteryPresenter.SelectFirstWeaponTab();
            return;
        case WeaponMasteryTutorialView::ActivePassive:
            // The active skill tab is selected before the swap-skill box appears, so that box
            // comes up with the tab already switched.
            _masteryPresenter.SelectActiveSkillTab();
            box(showing)->Hide();
            if (auto* next = box(WeaponMasteryTutorialView::SwapSkill)) next->Show();
            return;
        case WeaponMasteryTutorialView::SwapSkill:
            box(showing)->Hide();
            if (auto* next = box(WeaponMasteryTutorialView::End)) next->Show();
            // The flag is set before the save starts, so the save can include it. The End box that
            // follows only closes the walk; leaving there does not bring the tutorial back.
            _tutorialSave.CompleteWeaponMastery = true;
            if (_saveGame) _saveGame();
            return;
        default: {
            box(showing)->Hide();
            // The boxes lent to the screen's groups come home before the tutorial goes.
            Host::Transform* own = Transform();
            for (const auto& b : _view->boxes)
                if (b && own) b->transform().SetParent(own, false);
            // Comes last, after the boxes are back under this presenter's transform, and no member
            // is touched after it.
            DestroyPresenter();
            return;
        }
    }
}

std::shared_ptr<WeaponMasteryTutorialPresenter> StartWeaponMasteryTutorial(Tallowpine::UI::BaseScenePresenter& scene, Host::GameObject& viewTemplate,
                                                                           Save::TutorialSave& tutorialSave, std::function<void()> saveGame,
                                                                           WeaponMasteryPresenter& masteryPresenter) {
    // Returns before back navigation is turned off, so a finished walk leaves the scene as it was.
    if (tutorialSave.CompleteWeaponMastery) return nullptr;
    Tallowpine::UI::TransitionMap::Disable();
    Host::Transform& root = scene.AddViewDynamic(viewTemplate);
    auto walk = std::make_shared<WeaponMasteryTutorialPresenter>(scene, root, tutorialSave, std::move(saveGame), masteryPresenter);
    scene.AddViewPresenter(walk);
    // Off the back stack: the walk is left only by its own last press.
    Tallowpine::UI::TransitionMap::BlackListType<WeaponMasteryTutorialPresenter>();
    walk->Show();
    return walk;
}

}  // namespace Framework
