#pragma once
// The step-by-step overlay a menu screen lays over itself to teach a feature: each step darkens
// the screen but a see-through window over one of the screen's controls, and waits for a tap or
// for the screen's own call. The overlay is a template spawned under the screen by address.

#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Pointer.h"

namespace Host {
class RectTransform;
class Transform;
}  // namespace Host
namespace Host::UI {
class Canvas;
class Image;
}  // namespace Host::UI

namespace Framework::Stages {

// One step, on a child object of the overlay that holds the step's hint graphics.
class TutorialData : public Host::Behaviour {
public:
    std::string TargetObjectName;
    // Among the descendants of the overlay's screen (true) or among all objects of the scene.
    bool SearchChildTransform = true;
    bool blockClick = true;
    // With the block image off, taps don't advance: the screen's code does.
    bool ForceWaitTutorialComplete = false;
    static void DeclareFields(Host::TypeBuilder<TutorialData>& builder);
};

class TutorialController : public Host::Behaviour, public Host::UI::IPointerClickHandler {
public:
    std::vector<Host::Handle<TutorialData>> Order;
    Host::RuntimeOnly<int, -1> currentTutorialIndex;
    Host::Handle<Host::Transform> parentObject;
    Host::Handle<Host::UI::Canvas> canvas;
    Host::Handle<Host::UI::Image> blockImg;
    Host::Handle<Host::RectTransform> seeThroughRect;
    Host::RuntimeOnly<Host::MulticastEvent<>> OnCompleteTutorial;
    Host::RuntimeOnly<Host::MulticastEvent<int, TutorialData&>> OnTutorial;
    Host::RuntimeOnly<Host::Handle<Host::Transform>> currentTarget;
    Host::RuntimeOnly<bool> blockMoveOnClick;

    static constexpr const char* kBlockingMessage = "Blocking tut. Wait for manually call";

    // Shows the loading dialog (showLoading gives the action that hides it again), loads the overlay
    // at `address` and spawns it under `parent`. A template that can't be loaded hides the dialog,
    // logs the address and fails the task.
    static Host::Task<Host::Handle<TutorialController>> SpawnTut(
        std::string address, Host::Transform& parent, std::function<std::function<void()>()> showLoading);

    TutorialData* currentTutorialData() const;
    void StartTutorial();
    void MoveNextTutorial();
    void FinishTutorial();
    // Shows step `index` (a developer operation).
    void TestTutorial(int index);
    // Fills Order with every step on this object and below, in hierarchy order.
    void FindTut();
    void OnPointerClick(const Host::UI::PointerEventData& data) override;

    static void DeclareFields(Host::TypeBuilder<TutorialController>& builder);

protected:
    void Awake() override;

private:
    Host::Transform* FindTarget(const TutorialData& step) const;
    Host::RuntimeOnly<bool> finished_;
};

// Makes a hint graphic (a pointing hand) move to and fro along its right direction.
class TutorialHand : public Host::Behaviour {
public:
    float time = 0.5f;
    float deltaPosition = 40.f;
    static void DeclareFields(Host::TypeBuilder<TutorialHand>& builder);

protected:
    void Start() override;

private:
    Host::Task<void> SwingAfterAFrame();
};

}  // namespace Framework::Stages
