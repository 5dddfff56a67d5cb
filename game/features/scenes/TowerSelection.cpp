/*
 * Builds the tower of floors and runs the screen where a floor is picked. When shown, the
 * presenter spawns a pooled tower or wakes the one it kept, adds a floor per database row, marks
 * the current floor, and selects it. Taps and drags then act on that tower: a tap finds a floor
 * through its collider and passes it to the floor detail panel, while a drag moves a camera target
 * within the tower's boundaries. Selection and marking share the handles to the tower, the current
 * floor and the selected floor, so the tower must exist before either runs, and the current floor
 * must be set before selecting.
 */
#include "game/features/scenes/TowerSelection.h"

#include <algorithm>
#include <cmath>

#include "framework/localization/StringNumber.h"
#include "framework/pooling/PoolFactory.h"
#include "game/features/scenes/TowerFloorDetail.h"
#include "game/features/stages/tower/TowerDatabase.h"
#include "game/features/stages/tower/TowerProgression.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Renderer.h"
#include "host/ui/Screen.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

namespace {

// An unassigned renderer is ignored, so a floor template may leave out its highlight or lock.
void SetActiveTowerRenderer(const Host::Handle<Host::SpriteRenderer>& renderer, bool active) {
    if (auto* r = renderer.get()) r->gameObject().SetActive(active);
}
// Reads the object's own active flag, so a floor under a hidden tower still reports its highlight
// or lock as shown.
bool IsTowerRendererShown(const Host::Handle<Host::SpriteRenderer>& renderer) {
    const auto* r = renderer.get();
    return r && r->gameObject().activeSelf();
}

}  // namespace

// ---- one floor

int TowerFloor::SortingOrder() const { return floorGraphic ? floorGraphic->sortingOrder : 0; }

void TowerFloor::SetFloorNumber(int number) {
    if (auto* text = floorNumberText.get()) text->SetText(Tallowpine::Localization::StringNumber::IntToText(number));
}

// A floor takes three consecutive orders: with order 3 the graphic draws at 3, the highlight at 4
// and the lock at 5, so the lock lies over the highlight.
void TowerFloor::SetSortingOrder(int order) {
    if (auto* r = floorGraphic.get()) r->sortingOrder = order;
    if (auto* r = highlight.get()) r->sortingOrder = order + 1;
    if (auto* r = lockImage.get()) r->sortingOrder = order + 2;
}

void TowerFloor::SetActiveLock(bool active) { SetActiveTowerRenderer(lockImage, active); }
void TowerFloor::SetActiveHighlight(bool active) { SetActiveTowerRenderer(highlight, active); }
void TowerFloor::SetHighlightAlpha(float alpha) {
    if (auto* r = highlight.get()) r->color.a = alpha;
}
// Moves the given effect instance instead of copying it, so marking another floor takes it away
// from the earlier one. Without a mark root the floor's own transform is the parent, and zeroing
// the local position puts the effect exactly on whichever parent was used.
void TowerFloor::SetMarkEffect(Host::Transform& effect) {
    Host::Transform* root = markEffectRoot.get();
    effect.SetParent(root ? root : &transform(), false);
    effect.SetLocalPosition({0.f, 0.f, 0.f});
}
bool TowerFloor::IsLockShown() const { return IsTowerRendererShown(lockImage); }
bool TowerFloor::IsHighlightShown() const { return IsTowerRendererShown(highlight); }
float TowerFloor::HighlightAlpha() const { return highlight ? highlight->color.a : 0.f; }

void TowerFloor::DeclareFields(Host::TypeBuilder<TowerFloor>& builder) {
    builder.Field("floorGraphic", &TowerFloor::floorGraphic)
        .Field("highlight", &TowerFloor::highlight)
        .Field("lockImage", &TowerFloor::lockImage)
        .Field("floorNumberText", &TowerFloor::floorNumberText)
        .Field("markEffectRoot", &TowerFloor::markEffectRoot)
        .Field("Id", &TowerFloor::Id);
}

// ---- the tower

Host::Camera* TowerBuildController::Camera() const { return towerCamera.get(); }
float TowerBuildController::TopBoundary() const { return cameraBoundaries ? cameraBoundaries->topBoundary : 0.f; }
float TowerBuildController::BottomBoundary() const { return cameraBoundaries ? cameraBoundaries->bottomBoundary : 0.f; }

// Stacks one more floor on top of the last, so the order of calls is the order from the start of
// the tower upwards when the gap is positive. If no template can be resolved or the spawn fails,
// nothing is added and the roof and boundary stay as they were.
void TowerBuildController::AddFloor(int id, int floorNumber) {
    // A directly assigned template wins over the key; a lookup by key is stored, so later floors
    // reuse it.
    if (!floorTemplate && !floorTemplateKey.empty()) floorTemplate = Host::TemplateRegistry::Get(floorTemplateKey);
    Host::GameObject* floorObject = floorTemplate.get();
    if (!floorObject) return;
    Host::Transform* root = towerRoot.get() ? towerRoot.get() : &transform();
    auto* floor = Tallowpine::Pooling::PoolFactory::Spawn<TowerFloor>(*floorObject, root, {0.f, 0.f, 0.f},
                                                                      Host::Rotation::identity())
                      .get();
    if (!floor) return;
    const TowerFloor* last = _floors.empty() ? nullptr : _floors.back().get();
    // Height builds on the previous floor's local position. With startingY 1 and floorGapY 3 the
    // floors stand at 1, 4 and 7.
    const float y = last ? last->transform().localPosition().y + floorGapY : startingY;
    floor->transform().SetLocalPosition({0.f, y, 0.f});
    if (auto* roof = towerRoof.get()) {
        // Read in world space after the floor has been placed, because the roof is positioned in
        // world space and needs the floor's final spot.
        const Host::Vector3 at = floor->transform().position();
        roof->SetPosition({at.x, at.y + roofGapY, at.z});
    }
    floor->Id = id;
    floor->SetFloorNumber(floorNumber);
    // Must come before the boundary below, which counts this floor through size() - 1. With
    // startingY 1, floorGapY 3, roofGapY 2 and three floors, topBoundary is 1 + 3 * 2 + 2 = 9.
    _floors.push_back(Host::LifeHandle<TowerFloor>(floor));
    if (auto* bounds = cameraBoundaries.get())
        bounds->topBoundary = startingY + floorGapY * static_cast<float>(_floors.size() - 1) + roofGapY;
    UpdateSortingOrder();
}

// Returns the floors to the pool and forgets them. The roof and top boundary keep their last
// values until the next AddFloor moves them.
void TowerBuildController::ResetFloors() {
    for (const auto& handle : _floors)
        if (TowerFloor* floor = handle.get()) Tallowpine::Pooling::PoolFactory::Despawn(&floor->gameObject());
    _floors.clear();
}

// Runs again after each added floor because the orders depend on the floor count. Lower floors
// draw over higher ones: with three floors the graphics get 3, 1 and -1 from bottom to top.
void TowerBuildController::UpdateSortingOrder() {
    const int n = static_cast<int>(_floors.size());
    for (int i = 0; i < n; ++i)
        if (TowerFloor* floor = _floors[static_cast<std::size_t>(i)].get()) floor->SetSortingOrder(n - 2 * i);
    if (n == 0) return;
    // The base goes one above the bottom floor's graphic and the roof one below the top floor's,
    // so with three floors they get 4 and -2. Both read the floors' orders, so this must follow
    // the loop.
    if (auto* base = towerBaseRenderer.get())
        if (const TowerFloor* bottom = _floors.front().get()) base->sortingOrder = bottom->SortingOrder() + 1;
    if (auto* roof = roofRenderer.get())
        if (const TowerFloor* top = _floors.back().get()) roof->sortingOrder = top->SortingOrder() - 1;
}

// Searches in stacking order and returns the first match, or null when no live floor has the id;
// callers must check for that.
TowerFloor* TowerBuildController::FindTowerFloor(int floorId) const {
    for (const auto& handle : _floors)
        if (TowerFloor* floor = handle.get(); floor && floor->Id == floorId) return floor;
    return nullptr;
}

void TowerBuildController::DeclareFields(Host::TypeBuilder<TowerBuildController>& builder) {
    builder.Field("floorTemplate", &TowerBuildController::floorTemplate)
        .Field("floorTemplateKey", &TowerBuildController::floorTemplateKey)
        .Field("towerRoot", &TowerBuildController::towerRoot)
        .Field("towerRoof", &TowerBuildController::towerRoof)
        .Field("towerBaseRenderer", &TowerBuildController::towerBaseRenderer)
        .Field("roofRenderer", &TowerBuildController::roofRenderer)
        .Field("towerCamera", &TowerBuildController::towerCamera)
        .Field("cameraBoundaries", &TowerBuildController::cameraBoundaries)
        .Field("startingY", &TowerBuildController::startingY)
        .Field("floorGapY", &TowerBuildController::floorGapY)
        .Field("roofGapY", &TowerBuildController::roofGapY);
}

void TowerSelectionView::DeclareFields(Host::TypeBuilder<TowerSelectionView>& builder) {
    builder.Field("floorClickLayers", &TowerSelectionView::floorClickLayers)
        .Field("towerTemplate", &TowerSelectionView::towerTemplate)
        .Field("markEffectTemplate", &TowerSelectionView::markEffectTemplate)
        .Field("towerTemplateKey", &TowerSelectionView::towerTemplateKey)
        .Field("markEffectTemplateKey", &TowerSelectionView::markEffectTemplateKey);
}

// ---- the screen

TowerSelectionPresenter::TowerSelectionPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                                 std::shared_ptr<FloorDetailPresenter> floorDetail,
                                                 const TowerDatabase* towerDatabase, const TowerProgression* progression,
                                                 TowerTopBar topBar)
    : BaseViewPresenter(scenePresenter, transform),
      _floorDetail(std::move(floorDetail)),
      _towerDatabase(towerDatabase),
      _progression(progression),
      _topBar(std::move(topBar)) {}

void TowerSelectionPresenter::AddViews() {
    _view = AddView<TowerSelectionView>(true);
    if (!_view) return;
    // Keys serve only as a fallback for templates that were not assigned. OnShow reads the
    // resolved templates, so this has to happen before the screen is shown.
    if (!_view->towerTemplate && !_view->towerTemplateKey.empty()) _view->towerTemplate = Host::TemplateRegistry::Get(_view->towerTemplateKey);
    if (!_view->markEffectTemplate && !_view->markEffectTemplateKey.empty())
        _view->markEffectTemplate = Host::TemplateRegistry::Get(_view->markEffectTemplateKey);
}

void TowerSelectionPresenter::AddChildren() {
    if (_floorDetail) AddChild(_floorDetail, true);
}

// The order matters: the tower must exist before floors can be looked up, and the current floor
// must be set before SelectFloor, which compares against it to choose the highlight and the locked
// state. The camera target moves last, to the floor just marked.
void TowerSelectionPresenter::OnShow() {
    _listening = true;
    if (_topBar.setActiveBackControl) _topBar.setActiveBackControl(true, false, false);
    if (_view)
        if (Host::GameObject* tower = _view->towerTemplate.get()) CreateTowerScene(*tower, _view->markEffectTemplate.get());
    if (_progression) {
        // With every floor complete none is current: nothing is marked and the top floor is selected.
        if (const FloorProgression* current = _progression->CurrentFloor()) {
            SetCurrentFloor(current->FloorId);
            SelectFloor(current->FloorId);
            SetCameraToCurrentFloor();
        } else if (!_progression->FloorProgressions().empty()) {
            SelectFloor(_progression->FloorProgressions().back().FloorId);
        }
    }
    if (_topBar.setOverlayCanvas) _topBar.setOverlayCanvas(true);
}

void TowerSelectionPresenter::OnHide() {
    _listening = false;
    // The tower is switched off, not returned to the pool, so the next OnShow finds it through
    // _tower and wakes it with its floors intact.
    if (TowerBuildController* tower = _tower.get()) tower->gameObject().SetActive(false);
    if (_topBar.setOverlayCanvas) _topBar.setOverlayCanvas(false);
}

void TowerSelectionPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage) {
    if (_topBar.setTitle) _topBar.setTitle(GetLocalizedString("TOWER"));
}

// Spawning, the camera target, the mark effect and the initial locks happen only when there is no
// live tower yet. A later show just reactivates the existing one.
void TowerSelectionPresenter::CreateTowerScene(Host::GameObject& towerTemplate, Host::GameObject* markTemplate) {
    if (TowerBuildController* tower = _tower.get()) {
        tower->gameObject().SetActive(true);
        return;
    }
    TowerBuildController* tower = CreateTower(towerTemplate);
    if (!tower) return;
    // The target is found by name in the tower's hierarchy. If the tower has none, _cameraTarget
    // is not set here, and centring and dragging do nothing while it is empty.
    if (Host::Transform* target = tower->transform().Find("CameraTarget")) {
        target->SetLocalPosition({0.f, 0.f, 0.f});
        _cameraTarget = target;
    }
    if (markTemplate)
        _markEffect = Tallowpine::Pooling::PoolFactory::Spawn(*markTemplate, {0.f, 0.f, 0.f}, Host::Rotation::identity());
    // Starts with a lock on each floor that is not completed, and on all of them when there is no
    // progression. SetCurrentFloor takes the lock off the current floor afterwards, so it must run
    // later.
    for (const auto& handle : tower->Floors())
        if (TowerFloor* floor = handle.get()) floor->SetActiveLock(!(_progression && _progression->IsFloorCompleted(floor->Id)));
}

TowerBuildController* TowerSelectionPresenter::CreateTower(Host::GameObject& towerTemplate) {
    auto* tower = Tallowpine::Pooling::PoolFactory::Spawn<TowerBuildController>(towerTemplate, {0.f, 0.f, 0.f},
                                                                                Host::Rotation::identity())
                      .get();
    if (!tower) return nullptr;
    _tower = Host::LifeHandle<TowerBuildController>(tower);
    // A pooled tower may come back with floors from earlier use, so they are cleared before the
    // rows are added; otherwise the new floors would stack on top of them.
    tower->ResetFloors();
    // Rows are stacked in database order, and the number shown is the id plus one, so id 0 reads
    // as 1.
    if (_towerDatabase)
        for (const auto& row : _towerDatabase->Floors()) tower->AddFloor(row->FloorId, row->FloorId + 1);
    return tower;
}

// Does nothing if the floor is already current or is not in the tower; in the second case the
// earlier current floor stays in place. The full alpha of 1 sets it apart from a merely selected
// floor, which gets 0.5.
void TowerSelectionPresenter::SetCurrentFloor(int floorId) {
    if (const TowerFloor* current = _currentFloor.get(); current && current->Id == floorId) return;
    TowerBuildController* tower = _tower.get();
    TowerFloor* floor = tower ? tower->FindTowerFloor(floorId) : nullptr;
    if (!floor) return;
    if (Host::GameObject* mark = _markEffect.get()) floor->SetMarkEffect(mark->transform());
    floor->SetActiveHighlight(true);
    floor->SetHighlightAlpha(1.f);
    floor->SetActiveLock(false);
    _currentFloor = floor;
}

void TowerSelectionPresenter::SetCameraToCurrentFloor() {
    Host::Transform* target = _cameraTarget.get();
    const TowerFloor* current = _currentFloor.get();
    if (!target || !current) return;
    const Host::Vector3 at = target->position();
    // Only the height follows the floor, one unit above its position; x and z stay as they are.
    target->SetPosition({at.x, current->transform().position().y + 1.f, at.z});
}

// Moves the selection highlight and fills the detail panel. Picking the same floor again is
// allowed: its highlight goes off and comes back on within the call.
void TowerSelectionPresenter::SelectFloor(int floorId) {
    TowerFloor* current = _currentFloor.get();
    // The current floor is exempt, so it keeps its full highlight while another floor is selected.
    if (TowerFloor* previous = _selectedFloor.get(); previous && previous != current) previous->SetActiveHighlight(false);
    std::shared_ptr<TowerFloorData> row;
    // An id without a database row ends here, after the old highlight was cleared but with
    // _selectedFloor unchanged.
    if (!_towerDatabase || !_towerDatabase->TryGetFloorData(floorId, row)) return;
    TowerBuildController* tower = _tower.get();
    TowerFloor* floor = tower ? tower->FindTowerFloor(floorId) : nullptr;
    if (!floor) {
        Host::Log::Error("Tower floor does not exist Floor Id " + std::to_string(floorId));
        return;
    }
    _selectedFloor = floor;
    const bool complete = _progression && _progression->IsFloorCompleted(floorId);
    const bool isCurrent = floor == current;
    if (!isCurrent) {
        floor->SetActiveHighlight(true);
        floor->SetHighlightAlpha(0.5f);
    }
    if (!_floorDetail) return;
    // Without a current floor every floor is complete, so none is locked.
    if (row->Usable) _floorDetail->UpdateFloorInformation(floorId, isCurrent, complete, current && current->Id < floorId);
    else _floorDetail->SetComingSoon(floorId);
}

void TowerSelectionPresenter::OnFingerTap(Host::Vector2 screenPosition) {
    if (!_listening) return;
    TowerBuildController* tower = _tower.get();
    Host::Camera* camera = tower ? tower->Camera() : nullptr;
    if (!camera) return;
    // The tower camera looks straight at the battle plane: a ray through the tap meets it where
    // the screen point lies, if the plane is within the ray's reach.
    if (std::abs(camera->transform().position().z) > TapRayLength) return;
    const Host::Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.f});
    // The view's layer mask limits what a tap can hit; without a view, all layers count.
    Host::Physics::Collider2D* hit = Host::Physics::Physics2D::OverlapPoint({world.x, world.y}, _view ? _view->floorClickLayers : Host::Physics::kAllLayers);
    if (!hit) return;
    // The search goes up through the parents, so the collider may sit on a child object of the
    // floor. Hits on anything outside a floor are ignored.
    if (const TowerFloor* floor = hit->gameObject().GetComponentInParent<TowerFloor>()) SelectFloor(floor->Id);
}

void TowerSelectionPresenter::OnFingerDrag(float fromScreenY, float toScreenY) {
    if (!_listening) return;
    TowerBuildController* tower = _tower.get();
    Host::Camera* camera = tower ? tower->Camera() : nullptr;
    Host::Transform* target = _cameraTarget.get();
    if (!camera || !target) return;
    // Both ends are converted through the same camera, so the tower follows the finger by world
    // distance whatever the screen size. A drag from world height 2 to 5 lowers the target by 3,
    // from 10 to 7.
    const float from = camera->ScreenToWorldPoint({0.f, fromScreenY, 0.f}).y;
    const float to = camera->ScreenToWorldPoint({0.f, toScreenY, 0.f}).y;
    // Dragging the tower up brings the floors below into view: the target moves against the finger.
    const Host::Vector3 at = target->position();
    target->SetPosition({at.x, at.y - (to - from), at.z});
    ClampCameraTarget();
}

// Keeps the target a margin inside both boundaries. If the tower is so short that the limits
// cross, the lower one wins: with low 2 and high 1 the result is 2. Nothing is written when the
// height is already in range.
void TowerSelectionPresenter::ClampCameraTarget() {
    Host::Transform* target = _cameraTarget.get();
    const TowerBuildController* tower = _tower.get();
    if (!target || !tower) return;
    const float low = tower->BottomBoundary() + CameraClampMargin;
    const float high = tower->TopBoundary() - CameraClampMargin;
    const Host::Vector3 at = target->position();
    const float y = std::max(low, std::min(at.y, high));
    if (y != at.y) target->SetPosition({at.x, y, at.z});
}

}  // namespace Framework::Stages

// These lines stand outside the namespace, so the type names are written in full; the second
// argument is the base type each one is registered with.
HOST_REGISTER_TYPE(Framework::Stages::TowerFloor, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::TowerBuildController, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::TowerSelectionView, Tallowpine::UI::BaseView);
