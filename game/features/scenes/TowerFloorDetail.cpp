/*
 * Shows one tower floor with its title, status and reward, and starts the fight on it. The view
 * only holds the widgets and tolerates missing ones, while the presenter decides what they show.
 * Both update methods look the floor up in the tower database and remember its id, which the title
 * and the fight button use later. Starting a fight leaves the floor, its reward and the player's
 * data in the short-term memory before the tower scene is loaded.
 */
#include "game/features/scenes/TowerFloorDetail.h"

#include "framework/scenes/BaseSceneManager.h"
#include "framework/util/RandomStateScope.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/scenes/TowerSceneHooks.h"
#include "game/features/stages/tower/TowerDatabase.h"
#include "game/features/stages/tower/TowerMemories.h"
#include "host/app/Application.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/input/Input.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "framework/util/TextFormat.h"

namespace Framework::Stages {

namespace {

// A widget that is not set is skipped, so a panel may lack some of them.
template <class T>
void SetActiveTowerWidget(const Host::Handle<T>& widget, bool active) {
    if (T* w = widget.get()) w->gameObject().SetActive(active);
}
// A missing widget counts as hidden. The test reads the widget's own flag, so it can be true while
// a parent is inactive.
template <class T>
bool IsTowerWidgetShown(const Host::Handle<T>& widget) {
    const T* w = widget.get();
    return w && w->gameObject().activeSelf();
}

}  // namespace

// ---- the view

void FloorDetailView::SetActiveCloseButton(bool active) { SetActiveTowerWidget(closeButton, active); }
void FloorDetailView::SetActiveFightButton(bool active) { SetActiveTowerWidget(fightButton, active); }
void FloorDetailView::SetActiveStatusText(bool active) { SetActiveTowerWidget(statusText, active); }
void FloorDetailView::SetActiveRewardSlot(bool active) { SetActiveTowerWidget(RewardSlot, active); }
void FloorDetailView::SetTitle(const std::string& text) {
    if (auto* label = titleText.get()) label->SetText(text);
}
void FloorDetailView::SetStatusText(const std::string& text) {
    if (auto* label = statusText.get()) label->SetText(text);
}
bool FloorDetailView::IsCloseButtonShown() const { return IsTowerWidgetShown(closeButton); }
bool FloorDetailView::IsFightButtonShown() const { return IsTowerWidgetShown(fightButton); }
bool FloorDetailView::IsStatusTextShown() const { return IsTowerWidgetShown(statusText); }
bool FloorDetailView::IsRewardSlotShown() const { return IsTowerWidgetShown(RewardSlot); }
std::string FloorDetailView::StatusText() const { return statusText ? statusText->text() : std::string(); }
std::string FloorDetailView::Title() const { return titleText ? titleText->text() : std::string(); }

// The caller has to keep the returned token; without a button it is an empty one.
Host::ListenerToken FloorDetailView::SetFightCallback(std::function<void()> onFight) {
    if (auto* button = fightButton.get()) return button->onClick.AddListener(std::move(onFight));
    return {};
}
Host::ListenerToken FloorDetailView::SetCloseCallback(std::function<void()> onClose) {
    // The copy is taken before `onClose` is moved into the listener, since a moved-from function
    // can no longer be relied on. It also lets the back key close a panel that has no close
    // button.
    _closeAction = onClose;
    if (auto* button = closeButton.get()) return button->onClick.AddListener(std::move(onClose));
    return {};
}
void FloorDetailView::BackKey() {
    if (_closeAction) _closeAction();
}

// Android reports its back button as the Escape key. The showing test keeps a hidden panel from
// reacting to it.
void FloorDetailView::Update() {
    if (Host::Application::platform() == Host::RuntimePlatform::Android && IsShowing() &&
        Host::Input::GetKeyDown(Host::KeyCode::Escape))
        BackKey();
}

// The registered names are plain strings, so renaming a member does not change them.
void FloorDetailView::DeclareFields(Host::TypeBuilder<FloorDetailView>& builder) {
    builder.Field("closeButton", &FloorDetailView::closeButton)
        .Field("fightButton", &FloorDetailView::fightButton)
        .Field("titleText", &FloorDetailView::titleText)
        .Field("statusText", &FloorDetailView::statusText)
        .Field("RewardSlot", &FloorDetailView::RewardSlot);
}

// ---- the presenter

FloorDetailPresenter::FloorDetailPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                           Host::Transform& transform,
                                           std::shared_ptr<const TowerSceneHooks> hooks,
                                           const TowerDatabase* towerDatabase, const LootFactory* lootFactory,
                                           const GeneralItemIconSlotHandler* iconSlotHandler)
    : BaseViewPresenter(scenePresenter, transform),
      _hooks(std::move(hooks)),
      _towerDatabase(towerDatabase),
      _lootFactory(lootFactory),
      _iconSlotHandler(iconSlotHandler) {}

void FloorDetailPresenter::AddViews() {
    _view = AddView<FloorDetailView>(true);
    if (!_view) return;
    // The close button is hidden, but its callback is still set below, because the back key runs
    // the same action.
    _view->SetActiveCloseButton(false);
    // Both listeners capture `this`, so their tokens go to KeepListener instead of being dropped.
    KeepListener(_view->SetFightCallback([this] { OnFight(); }));
    KeepListener(_view->SetCloseCallback([this] { Hide(); }));
}

// Floor ids count from zero: id 4 is shown as number 5 after the localized word.
void FloorDetailPresenter::UpdateTitle() {
    if (_view) _view->SetTitle(Tallowpine::Util::Format("{0} {1}", GetLocalizedString("Floor"), _floorId + 1));
}

// The title is rebuilt from the remembered id, so a language change needs no new database lookup.
void FloorDetailPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage) { UpdateTitle(); }

// An unknown floor returns before anything changes, so the panel and `_floorId` stay on the
// previous one. The reward slot hidden here is turned on again by UpdateFloorInformation.
void FloorDetailPresenter::SetComingSoon(int floorId) {
    std::shared_ptr<TowerFloorData> row;
    if (!_towerDatabase || !_towerDatabase->TryGetFloorData(floorId, row)) return;
    _floorId = row->FloorId;
    UpdateTitle();
    if (!_view) return;
    _view->SetActiveFightButton(false);
    _view->SetActiveStatusText(true);
    _view->SetStatusText(GetLocalizedString("ComingSoon"));
    _view->SetActiveRewardSlot(false);
}

// For the current floor, neither complete nor locked, the fight button shows and the status is
// hidden. For a completed floor that is not the current one it is the other way round.
void FloorDetailPresenter::UpdateFloorInformation(int floorId, bool currentFloor, bool complete, bool locked) {
    std::shared_ptr<TowerFloorData> row;
    if (!_towerDatabase || !_towerDatabase->TryGetFloorData(floorId, row)) return;
    _floorId = row->FloorId;
    UpdateTitle();
    if (!_view) return;
    _view->SetActiveFightButton(currentFloor && !complete && !locked);
    _view->SetActiveStatusText(!currentFloor);
    if (locked) _view->SetStatusText(GetLocalizedString("Tower_FloorLocked"));
    // Comes after the locked test, so a floor with both flags reads as completed.
    if (complete) _view->SetStatusText(GetLocalizedString("Tower_FloorCompleted"));
    const std::shared_ptr<ILoot> loot = GetLoot(*row);
    _view->SetActiveRewardSlot(true);
    // The icon is set up only when the slot, the handler and the loot are all there.
    if (GeneralItemIconSlot* slot = _view->RewardSlot.get(); slot && _iconSlotHandler && loot)
        _iconSlotHandler->SetupIconFromLoot(*slot, *loot);
}

// The fixed seed makes the same row give the same loot on each call, so the reward on the panel
// matches the one OnFight stores. The scope object has to be alive while CreateLoot runs. Without
// a factory the result is the shared empty loot, not null.
std::shared_ptr<ILoot> MakeTowerFloorReward(const LootFactory* lootFactory, const TowerFloorData& row) {
    if (!lootFactory) return NullLoot::Instance();
    Tallowpine::Math::RandomStateScope seeded(12345);
    return lootFactory->CreateLoot(row.Reward);
}

std::shared_ptr<ILoot> FloorDetailPresenter::GetLoot(const TowerFloorData& row) const {
    return MakeTowerFloorReward(_lootFactory, row);
}

// Works on the floor last shown: the row is fetched again through `_floorId`, and an id without a
// row starts nothing.
void FloorDetailPresenter::OnFight() {
    std::shared_ptr<TowerFloorData> row;
    if (!_towerDatabase || !_towerDatabase->TryGetFloorData(_floorId, row)) return;
    auto* manager = dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(SceneManager());
    // The cast gives null for another kind of manager; the memories are then skipped and the scene
    // is still loaded.
    if (auto* memory = manager ? manager->GetShortTermMemory() : nullptr) {
        memory->Remember(std::make_shared<TowerFloorMemory>(row, GetLoot(*row)));
        // The player data is created at the click, not when the panel opened. Both memories must
        // be stored before the load below, which leads to the scene they are meant for.
        memory->Remember(std::make_shared<LocalPlayerMemory>(_hooks->createLocalPlayerData()));
    }
    _hooks->loadTowerScene();
}

// Builds the panel in code, with the widgets as its children so that they show and hide with it.
// Each call adds another panel under `uiRoot`.
void BuildFloorDetailView(Host::Transform& uiRoot) {
    auto& panel = Host::GameObject::CreateWithRect("FloorDetailView", &uiRoot);
    panel.AddComponent<Host::UI::Canvas>();
    auto& view = panel.AddComponent<FloorDetailView>();
    auto widget = [&panel](const char* name) -> Host::GameObject& { return Host::GameObject::CreateWithRect(name, &panel.transform()); };
    view.closeButton = &widget("Close").AddComponent<Host::UI::Button>();
    view.fightButton = &widget("Fight").AddComponent<Host::UI::Button>();
    view.titleText = &widget("Title").AddComponent<Host::UI::Text>();
    view.statusText = &widget("Status").AddComponent<Host::UI::Text>();
    view.RewardSlot = &widget("Reward").AddComponent<GeneralItemIconSlot>();
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::FloorDetailView, Tallowpine::UI::BaseView);
