#pragma once
// The tutorial's own screens: the control instructions, tapped through box by box (or skipped)
// before the first monster comes, and the result screen, which the try stages and the test scene
// share: the stars one by one, the battle time, what the hero picked up applied to the profile and
// listed, and Continue to the menu.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Pointer.h"

namespace Host {
class Transform;
}
namespace Host::UI {
class Button;
class Image;
class TextLabel;
}  // namespace Host::UI
namespace Framework {
class PlayerData;
}
namespace Framework::Items {
class LootBag;
class ItemSlotFactory;
}  // namespace Framework::Items

namespace Framework::Stages {

// One star image of a result screen: hidden until its turn comes (the tutorial's), or shown dim
// and lit white in its turn (the adventure's).
class ResultStarView : public Host::Behaviour {
public:
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    bool IsShown() const { return gameObject().activeSelf(); }
    void Dim();
    void Light();
    bool IsLit() const;
};

// One mission line of the adventure's result: its star and text light white in their turn, the
// star's effect put under the effect transform.
class ResultMissionView : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> _starImage;
    Host::Handle<Host::UI::TextLabel> _missionText;
    Host::Handle<Host::Transform> _effectTransform;

    void Dim();
    void Light();
    bool IsLit() const;
    static void DeclareFields(Host::TypeBuilder<ResultMissionView>& builder);
};

// The instruction boxes, shown one at a time; every pointer-down on the view moves on.
class TutorialStageView : public Tallowpine::UI::BaseView, public Host::UI::IPointerDownHandler {
public:
    TutorialStageView() = default;
    TutorialStageView(const TutorialStageView&) = default;

    Host::Handle<Host::UI::Button> _skipButton;
    // The boxes are its children, in order (a template field holds no list of handles).
    Host::Handle<Host::Transform> _instructionTexts;

    void Show() override;
    void Hide() override;
    // Hides the box shown and shows the next; false past the last.
    bool ShowNextInstruction();
    Host::ListenerToken SetSkipButtonCallback(std::function<void()> action);
    void OnPointerDown(const Host::UI::PointerEventData& data) override;
    int CurrentInstructionIndex() const { return _currentInstructionIndex; }
    int InstructionCount() const;
    // The box shown, or null.
    Host::GameObject* CurrentInstruction() const;

    // Raised on every pointer-down on the view.
    Host::RuntimeOnly<Host::MulticastEvent<>> OnTapToContinue;

    static void DeclareFields(Host::TypeBuilder<TutorialStageView>& builder);

private:
    Host::GameObject* Instruction(int index) const;
    void DeactivateInstructions();

    Host::RuntimeOnly<int, -1> _currentInstructionIndex;
};

// The control instructions; hiding them, by the last tap or the skip button, broadcasts "ectut".
class FirstTutorialPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

    void OnContinue();
    void OnSkip();
    TutorialStageView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    TutorialStageView* _view = nullptr;
    Host::EventSubscription _tap;
};

class TutorialResultView : public Tallowpine::UI::BaseView {
public:
    TutorialResultView() = default;
    TutorialResultView(const TutorialResultView&) = default;

    Host::Handle<Host::GameObject> _starEffectTemplate;
    Host::Handle<Host::UI::Button> _continuteBut;
    // The star images are its children, in order.
    Host::Handle<Host::Transform> _starImages;
    Host::Handle<Host::Transform> _lootBagContent;
    Host::Handle<Host::UI::TextLabel> _battleTimeText;
    Host::Handle<Host::UI::TextLabel> _goldText;

    Host::ListenerToken SetContinueCallBack(std::function<void()> action);
    void SetBattleTimeText(float seconds);
    // Star i shows 0.5 s after star i - 1, each with its effect.
    void SetStarNumber(int stars);
    void SetGoldText(float amount);
    void AddToLootBagList(Host::Transform& slot);
    ResultStarView* Star(int index) const;
    int ShownStars() const;

    static void DeclareFields(Host::TypeBuilder<TutorialResultView>& builder);
};

// The result of the tutorial and try stages.
class TutorialResultPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr float StarInterval = 0.5f;

    // loadMenu is the scene's way to the menu, called when the player ends the stage.
    TutorialResultPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                            PlayerData* profile, std::function<Items::LootBag*()> lootBag,
                            Items::ItemSlotFactory* itemSlotFactory, std::function<void()> loadMenu);

    void OnWin(int stars, float battleTimeSecs);
    // Continue, and the tutorial pause menu's home: "comptutstage", then the menu.
    void OnEndTutorial();
    TutorialResultView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;

private:
    PlayerData* _profile;
    std::function<Items::LootBag*()> _lootBag;
    Items::ItemSlotFactory* _itemSlotFactory;
    std::function<void()> _loadMenu;
    TutorialResultView* _view = nullptr;
    bool _lootApplied = false;  // the bag is granted, and listed, on the first showing only
};

}  // namespace Framework::Stages
