#pragma once
// The one-time overlays that walk a new player through choosing the first stage and through the
// charge-mastery book: a panel over the menu, one instruction box at a time beside the control it
// names, that control brought above the panel, and the tutorial flag saved at the end.

#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"

namespace Framework {
namespace Save {
struct TutorialSave;
}
namespace Menus {
class MainView;
}
class MapSelectionPresenter;
class ChargeMasteryView;

// One instruction box with its pointer and text; its highlighted controls draw above the panel
// while it is shown.
class InstructionView : public Host::Behaviour {
public:
    InstructionView() = default;
    InstructionView(const InstructionView&) = default;

    bool IsActive() const { return gameObject().activeSelf(); }
    void SetActive(bool active);
    // Under the target, keeping where it stands on the screen.
    void SetPosition(Host::Transform& target);
    void SetPositionToFirstHighlight();
    void AddHighlightGroup(Host::UI::Canvas& canvas);
    const std::vector<Host::Handle<Host::UI::Canvas>>& HighlightGroups() const { return highlightGroups; }

private:
    Host::RuntimeOnly<std::vector<Host::Handle<Host::UI::Canvas>>> highlightGroups;
};

class SelectStageTutorialView : public Tallowpine::UI::BaseView {
public:
    SelectStageTutorialView() = default;
    SelectStageTutorialView(const SelectStageTutorialView&) = default;
    Host::Handle<Host::UI::Canvas> panel;
    Host::Handle<InstructionView> clickAdventureTut, clickStageTut, clickFightTut;
    static void DeclareFields(Host::TypeBuilder<SelectStageTutorialView>& builder);
};

class ChargeMasteryTutorialView : public Tallowpine::UI::BaseView, public Host::UI::IPointerClickHandler {
public:
    ChargeMasteryTutorialView() = default;
    ChargeMasteryTutorialView(const ChargeMasteryTutorialView&) = default;
    Host::Handle<Host::UI::Canvas> panel;
    Host::Handle<InstructionView> introTut, bonusInfoTut, bookTut, changePageTut, endTut;
    // The panel was pressed.
    Host::RuntimeOnly<Host::MulticastEvent<>> OnClick;
    void OnPointerClick(const Host::UI::PointerEventData& data) override;
    static void DeclareFields(Host::TypeBuilder<ChargeMasteryTutorialView>& builder);
};

// The overlays' common end: every box back under the presenter, the flag saved, the presenter gone.
class FeatureTutorialPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    FeatureTutorialPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& parent, Save::TutorialSave& tutorialSave,
                             std::function<void()> saveGameAsync)
        : BaseViewPresenter(scenePresenter, parent), _tutorialSave(tutorialSave), _saveGameAsync(std::move(saveGameAsync)) {}

protected:
    void AddChildren() override {}
    void ShowPanel(const Host::Handle<Host::UI::Canvas>& panel);
    void Step(InstructionView* from, InstructionView* to);
    void ReturnBoxes(std::initializer_list<InstructionView*> boxes);
    void SaveGame();

    Save::TutorialSave& _tutorialSave;
    std::function<void()> _saveGameAsync;
    std::vector<Host::EventSubscription> _subscriptions;
};

class SelectStageTutorialPresenter : public FeatureTutorialPresenter {
public:
    static constexpr const char* kViewAsset = "Tutorial_SelectStageView";
    SelectStageTutorialPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& parent, Save::TutorialSave& tutorialSave,
                                 std::function<void()> saveGameAsync, Menus::MainView& mainView, MapSelectionPresenter& mapSelection);
    SelectStageTutorialView* View() const { return _view; }

protected:
    void AddViews() override;
    void OnShow() override;

private:
    void OnAdventureClicked();
    void OnMapSelectionShowing();
    void OnFirstStageClicked();
    void OnPlayClicked();

    Menus::MainView& _mainView;
    MapSelectionPresenter& _mapSelection;
    SelectStageTutorialView* _view = nullptr;
    Host::Handle<Host::UI::Canvas> _addedCanvas;
    Host::Handle<Host::Behaviour> _addedRaycaster;
    bool _stageStepWired = false;
};

class ChargeMasteryTutorialPresenter : public FeatureTutorialPresenter {
public:
    static constexpr const char* kViewAsset = "Tutorial_ChargeMastery";
    ChargeMasteryTutorialPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& parent,
                                   Save::TutorialSave& tutorialSave, std::function<void()> saveGameAsync, ChargeMasteryView& chargeMastery);
    ChargeMasteryTutorialView* View() const { return _view; }

protected:
    void AddViews() override;
    void OnShow() override;
    // Back navigation, off while the overlay is up, comes back.
    void OnExit() override;

private:
    void OnPanelClicked();

    ChargeMasteryView& _chargeMastery;
    ChargeMasteryTutorialView* _view = nullptr;
    int _step = 0;
};

}  // namespace Framework
