/*
 * Two guided overlays share one base that raises the panel, swaps instruction boxes, returns them
 * and saves. The stage overlay advances when the player presses the real controls: the adventure
 * button, the first stage slot, then play. The charge mastery overlay advances on presses of its
 * own panel, counted in a step index. Boxes are parented under the menu controls they point at, so
 * both overlays must take them back before they are destroyed. Menu views and save data are held
 * by reference and must outlive the presenters.
 */
#include "game/features/menus/adventure/FeatureTutorials.h"

#include "framework/ui/TransitionMap.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/ChargeMasteryPresenter.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/menus/adventure/StageDetailPresenter.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"

namespace Framework {

namespace {
// Sorting order given to the adventure button's canvas while the first box is up.
constexpr int kRaisedSortingOrder = 50;

// The group's own canvas, made on first use, so it can draw above the panel.
Host::UI::Canvas& TutorialCanvasOf(Host::GameObject& group) {
    // An existing canvas is reused. SelectStageTutorialPresenter::OnShow therefore checks for one
    // before calling this, to know whether the canvas is its own to remove.
    if (auto* canvas = group.GetComponent<Host::UI::Canvas>()) return *canvas;
    return group.AddComponent<Host::UI::Canvas>();
}
}  // namespace

// ---- instruction box ----

void InstructionView::SetActive(bool active) {
    gameObject().SetActive(active);
    // The highlighted controls follow the box: they get their own sorting while it is shown and
    // lose it when it is hidden. Canvases that are gone are skipped.
    for (const auto& canvas : highlightGroups)
        if (canvas) canvas->overrideSorting = active;
}

void InstructionView::SetPosition(Host::Transform& target) { transform().SetParent(&target, true); }

void InstructionView::SetPositionToFirstHighlight() {
    // The first canvas added is the anchor, so the order of AddHighlightGroup calls matters. With
    // no canvas the box stays where it is.
    if (!highlightGroups.empty() && highlightGroups.front()) SetPosition(highlightGroups.front()->transform());
}

// This stores the canvas without touching its sorting; the next SetActive call does that.
void InstructionView::AddHighlightGroup(Host::UI::Canvas& canvas) { highlightGroups.emplace_back(&canvas); }

void SelectStageTutorialView::DeclareFields(Host::TypeBuilder<SelectStageTutorialView>& builder) {
    builder.Field("panel", &SelectStageTutorialView::panel)
        .Field("clickAdventureTut", &SelectStageTutorialView::clickAdventureTut)
        .Field("clickStageTut", &SelectStageTutorialView::clickStageTut)
        .Field("clickFightTut", &SelectStageTutorialView::clickFightTut);
}

// The press position is not used: a click that reaches the view counts as one step for
// ChargeMasteryTutorialPresenter.
void ChargeMasteryTutorialView::OnPointerClick(const Host::UI::PointerEventData&) { OnClick.Invoke(); }

// OnClick is left out because it is runtime-only state, filled by the presenter's subscription.
void ChargeMasteryTutorialView::DeclareFields(Host::TypeBuilder<ChargeMasteryTutorialView>& builder) {
    builder.Field("panel", &ChargeMasteryTutorialView::panel)
        .Field("introTut", &ChargeMasteryTutorialView::introTut)
        .Field("bonusInfoTut", &ChargeMasteryTutorialView::bonusInfoTut)
        .Field("bookTut", &ChargeMasteryTutorialView::bookTut)
        .Field("changePageTut", &ChargeMasteryTutorialView::changePageTut)
        .Field("endTut", &ChargeMasteryTutorialView::endTut);
}

// ---- common steps ----

void FeatureTutorialPresenter::ShowPanel(const Host::Handle<Host::UI::Canvas>& panel) {
    // Turns on the panel's own sorting but leaves its order value as it stands.
    if (panel) panel->overrideSorting = true;
}

// Either side may be null: a null target ends the walk, and a missing box does not stop the
// others. The old box is hidden first, so a highlight canvas shared by both boxes would end up
// raised.
void FeatureTutorialPresenter::Step(InstructionView* from, InstructionView* to) {
    if (from) from->SetActive(false);
    if (to) to->SetActive(true);
}

void FeatureTutorialPresenter::ReturnBoxes(std::initializer_list<InstructionView*> boxes) {
    // None may stay under a menu control once the overlay is gone.
    for (InstructionView* box : boxes)
        if (box && Transform()) box->transform().SetParent(Transform(), true);
}

void FeatureTutorialPresenter::SaveGame() {
    // An empty callback is allowed and means no save is started.
    if (_saveGameAsync) _saveGameAsync();
}

// ---- select stage ----

SelectStageTutorialPresenter::SelectStageTutorialPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& parent,
                                                           Save::TutorialSave& tutorialSave, std::function<void()> saveGameAsync,
                                                           Menus::MainView& mainView, MapSelectionPresenter& mapSelection)
    : FeatureTutorialPresenter(scenePresenter, parent, tutorialSave, std::move(saveGameAsync)), _mainView(mainView), _mapSelection(mapSelection) {}

void SelectStageTutorialPresenter::AddViews() {
    _view = AddView<SelectStageTutorialView>(false);
    // The map's slots and detail view may not exist yet, so the later steps are wired when the map
    // reports that it is showing.
    _subscriptions.push_back(_mapSelection.OnShowing.Subscribe([this] { OnMapSelectionShowing(); }));
}

void SelectStageTutorialPresenter::OnShow() {
    if (!_view) return;
    // The three boxes are switched off first, so the walk begins with clickAdventureTut alone
    // whatever state the template had.
    for (auto* box : {_view->clickAdventureTut.get(), _view->clickStageTut.get(), _view->clickFightTut.get()})
        if (box) box->SetActive(false);
    if (_view->clickAdventureTut) _view->clickAdventureTut->SetActive(true);
    ShowPanel(_view->panel);
    if (Host::GameObject* group = _mainView.AdventureButtonGroup()) {
        // Noted before TutorialCanvasOf may add a canvas. Only a canvas added here goes into
        // _addedCanvas, so one the group already had is not destroyed later.
        const bool hadCanvas = group->GetComponent<Host::UI::Canvas>() != nullptr;
        Host::UI::Canvas& canvas = TutorialCanvasOf(*group);
        canvas.overrideSorting = true;
        canvas.sortingOrder = kRaisedSortingOrder;
        if (!hadCanvas) _addedCanvas = Host::Handle<Host::UI::Canvas>(&canvas);
        _addedRaycaster = Host::Handle<Host::Behaviour>(&group->AddComponent<Host::UI::GraphicRaycaster>());
        if (_view->clickAdventureTut) _view->clickAdventureTut->SetPosition(group->transform());
    }
    // The callback also captures this, so the weak pointer is tested first: a press after the
    // overlay is gone must not reach its members.
    std::weak_ptr<BaseViewPresenter> self = weak_from_this();
    KeepListener(_mainView.SetAdventureButtonCallback([this, self] {
        if (!self.expired()) OnAdventureClicked();
    }));
}

void SelectStageTutorialPresenter::OnAdventureClicked() {
    // The button stays usable after this step, so presses count only while its box is up.
    if (!_view || !_view->clickAdventureTut || !_view->clickAdventureTut->IsActive()) return;
    Step(_view->clickAdventureTut.get(), _view->clickStageTut.get());
    // The raycaster goes before the canvas it was added beside, and the handles are cleared so
    // that nothing is destroyed twice.
    if (Host::Behaviour* raycaster = _addedRaycaster.get()) Host::Destroy(*raycaster);
    if (Host::UI::Canvas* canvas = _addedCanvas.get()) Host::Destroy(*canvas);
    _addedRaycaster = {};
    _addedCanvas = {};
}

void SelectStageTutorialPresenter::OnMapSelectionShowing() {
    if (!_view || _stageStepWired) return;
    MapSelectionView* map = _mapSelection.MapView();
    StageDetailView* detail = _mapSelection.StageDetail() ? _mapSelection.StageDetail()->View() : nullptr;
    // Returns with _stageStepWired still false when a view or the first slot is missing, so the
    // next showing of the map tries again.
    if (!map || map->stageSlots.empty() || !map->stageSlots[0] || !detail) return;
    // The map can be shown many times. Without this mark each showing would subscribe again and
    // add the same highlight canvases again.
    _stageStepWired = true;
    std::weak_ptr<BaseViewPresenter> self = weak_from_this();
    _subscriptions.push_back(map->stageSlots[0]->OnClick.Subscribe([this, self](LevelSelectionSlot&) {
        if (!self.expired()) OnFirstStageClicked();
    }));
    if (detail->playButton)
        KeepListener(detail->playButton->onClick.AddListener([this, self] {
            if (!self.expired()) OnPlayClicked();
        }));
    if (detail->fightButtonGroup && _view->clickFightTut) {
        // The group is added before the box is placed, since placing reads the first highlight.
        _view->clickFightTut->AddHighlightGroup(TutorialCanvasOf(*detail->fightButtonGroup));
        _view->clickFightTut->SetPositionToFirstHighlight();
    }
    if (_view->clickStageTut) {
        _view->clickStageTut->AddHighlightGroup(TutorialCanvasOf(map->stageSlots[0]->gameObject()));
        _view->clickStageTut->SetPositionToFirstHighlight();
    }
}

void SelectStageTutorialPresenter::OnFirstStageClicked() {
    // Slot presses outside this step are ignored; without the check a later press could bring the
    // fight box back.
    if (_view && _view->clickStageTut && _view->clickStageTut->IsActive()) Step(_view->clickStageTut.get(), _view->clickFightTut.get());
}

void SelectStageTutorialPresenter::OnPlayClicked() {
    if (!_view || !_view->clickFightTut || !_view->clickFightTut->IsActive()) return;
    // Hiding the box also turns off the sorting override on the fight button's canvas.
    Step(_view->clickFightTut.get(), nullptr);
    ReturnBoxes({_view->clickAdventureTut.get(), _view->clickStageTut.get(), _view->clickFightTut.get()});
    // The flag is set before the save starts, and the presenter is destroyed last because the
    // lines above still use its members.
    _tutorialSave.CompleteSelectStage = true;
    SaveGame();
    DestroyPresenter();
}

// ---- charge mastery ----

ChargeMasteryTutorialPresenter::ChargeMasteryTutorialPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& parent,
                                                               Save::TutorialSave& tutorialSave, std::function<void()> saveGameAsync,
                                                               ChargeMasteryView& chargeMastery)
    : FeatureTutorialPresenter(scenePresenter, parent, tutorialSave, std::move(saveGameAsync)), _chargeMastery(chargeMastery) {}

void ChargeMasteryTutorialPresenter::AddViews() {
    // Shown with the walk, and kept off the back key: only its own last press ends it.
    _view = AddView<ChargeMasteryTutorialView>(true);
    if (!_view) return;
    _subscriptions.push_back(_view->OnClick.Subscribe([this] { OnPanelClicked(); }));
    // These two boxes point at parts of the book and move under them; the other boxes keep the
    // place the template gave them. A missing group leaves its box in place too.
    if (_view->bookTut && _chargeMastery.bookGroup) {
        _view->bookTut->AddHighlightGroup(TutorialCanvasOf(*_chargeMastery.bookGroup));
        _view->bookTut->SetPositionToFirstHighlight();
    }
    if (_view->changePageTut && _chargeMastery.rightPageGroup) {
        _view->changePageTut->AddHighlightGroup(TutorialCanvasOf(*_chargeMastery.rightPageGroup));
        _view->changePageTut->SetPositionToFirstHighlight();
    }
}

void ChargeMasteryTutorialPresenter::OnShow() {
    if (!_view) return;
    for (auto* box : {_view->introTut.get(), _view->bonusInfoTut.get(), _view->bookTut.get(), _view->changePageTut.get(), _view->endTut.get()})
        if (box) box->SetActive(false);
    // Showing the overlay again restarts the walk, so the index and the visible box must be reset
    // together.
    _step = 0;
    if (_view->introTut) _view->introTut->SetActive(true);
    ShowPanel(_view->panel);
}

// Pairs with the Disable call in StartChargeMasteryTutorial.
void ChargeMasteryTutorialPresenter::OnExit() { Tallowpine::UI::TransitionMap::Enable(); }

void ChargeMasteryTutorialPresenter::OnPanelClicked() {
    if (!_view) return;
    // Walking order, indexed by _step. The first three presses move from 0 to 1, 1 to 2 and 2 to
    // 3; the fourth finds _step equal to kLast and closes the overlay. A new page needs both an
    // entry here and a higher kLast.
    InstructionView* order[] = {_view->introTut.get(), _view->bookTut.get(), _view->changePageTut.get(), _view->endTut.get()};
    constexpr int kLast = 3;
    if (_step < kLast) {
        Step(order[_step], order[_step + 1]);
        ++_step;
        // The flag is saved as the last page appears, so leaving there still counts.
        if (_step == kLast) {
            _tutorialSave.CompleteChargeMastery = true;
            SaveGame();
        }
        return;
    }
    Step(order[kLast], nullptr);
    ReturnBoxes({_view->introTut.get(), _view->bonusInfoTut.get(), _view->bookTut.get(), _view->changePageTut.get(), _view->endTut.get()});
    DestroyPresenter();
}

}  // namespace Framework

// Registered outside the namespace, so the types are written in full, each with the base it
// derives from.
HOST_REGISTER_TYPE(Framework::InstructionView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::SelectStageTutorialView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::ChargeMasteryTutorialView, Tallowpine::UI::BaseView);
