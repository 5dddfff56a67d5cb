/*
 * Runs a sequence of guided steps laid over a screen. SpawnTut loads and spawns the overlay;
 * StartTutorial then enters MoveNextTutorial, which does the stepping for taps and for the
 * screen's own calls alike. Each move hides the old step, finds the new step's target by name,
 * fits the see-through window over it and raises OnTutorial. Running past the last step, or
 * missing a target, leads to FinishTutorial, which raises OnCompleteTutorial once and destroys the
 * overlay. currentTutorialIndex ties these together: -1 before the first step, then a position in
 * Order.
 */
#include "game/features/scenes/TutorialOverlay.h"

#include <stdexcept>

#include "framework/pooling/PoolFactory.h"
#include "game/features/scenes/SceneFields.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/RectTransform.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"

namespace Framework::Stages {

namespace {
// Each child before its own children, children in order; `root` itself is not compared.
Host::Transform* FindTutorialTargetBelow(const Host::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        Host::Transform& child = root.GetChild(i);
        if (child.gameObject().name() == name) return &child;
        if (Host::Transform* found = FindTutorialTargetBelow(child, name)) return found;
    }
    return nullptr;
}
}  // namespace

Host::Task<Host::Handle<TutorialController>> TutorialController::SpawnTut(
    std::string address, Host::Transform& parent, std::function<std::function<void()>()> showLoading) {
    // The parent can be destroyed while the template loads, so it is held by handle across the
    // co_await and resolved again afterwards.
    Host::Handle<Host::Transform> parentHandle(&parent);
    std::function<void()> hideLoading;
    if (showLoading) hideLoading = showLoading();
    Host::Handle<Host::GameObject> asset = co_await Host::TemplateRegistry::LoadAsync(address);
    // Comes before the check below, so the dialog is hidden whether or not a template came back.
    if (hideLoading) hideLoading();
    Host::Transform* under = parentHandle.get();
    if (!asset || !under) {
        Host::Log::Error("Cannot load the tutorial overlay " + address);
        throw std::runtime_error("tutorial overlay not loaded: " + address);
    }
    auto spawned = Tallowpine::Pooling::PoolFactory::SpawnLocal(*asset, under, Host::Vector3::zero(), Host::Rotation::identity());
    Host::GameObject* copy = spawned.get();
    TutorialController* controller = copy ? copy->GetComponent<TutorialController>() : nullptr;
    if (!controller) throw std::runtime_error("tutorial overlay without a TutorialController: " + address);
    // Set after the spawn, so it replaces a parent that Awake may have picked by itself.
    controller->parentObject = under;
    co_return Host::Handle<TutorialController>(controller);
}

void TutorialController::Awake() {
    if (!parentObject) parentObject = transform().parent();
}

// Null before the first step (-1), past the end of Order, and when the entry's handle is empty, so
// callers must check.
TutorialData* TutorialController::currentTutorialData() const {
    const int index = currentTutorialIndex;
    if (index < 0 || index >= static_cast<int>(Order.size())) return nullptr;
    return Order[static_cast<size_t>(index)].get();
}

void TutorialController::StartTutorial() {
    currentTutorialIndex = -1;
    MoveNextTutorial();
}

// Stands one place before the wanted step and lets MoveNextTutorial do the rest: index 2 sets 1
// and then moves to 2. An index equal to the size of Order finishes the tutorial.
void TutorialController::TestTutorial(int index) {
    currentTutorialIndex = index - 1;
    MoveNextTutorial();
}

void TutorialController::MoveNextTutorial() {
    const int count = static_cast<int>(Order.size());
    if (TutorialData* current = currentTutorialData()) current->gameObject().SetActive(false);
    // With three steps, a move from index 2 finishes. An empty Order finishes on the first move,
    // since -1 >= -1.
    if (currentTutorialIndex >= count - 1) {
        FinishTutorial();
        return;
    }
    currentTutorialIndex = currentTutorialIndex + 1;
    // All steps are switched off, not just the last one, because a step may be active in the
    // template or left over from a TestTutorial jump.
    for (const auto& step : Order)
        if (TutorialData* data = step.get()) data->gameObject().SetActive(false);
    if (auto* overlay = canvas.get()) overlay->SetEnabled(true);

    TutorialData* step = currentTutorialData();
    if (!step) {
        FinishTutorial();
        return;
    }
    if (auto* block = blockImg.get()) block->SetEnabled(step->blockClick);
    // Holds taps back only when blockClick is false and ForceWaitTutorialComplete is true. With
    // blockClick true a tap advances, whatever the second flag says.
    blockMoveOnClick = !step->blockClick && step->ForceWaitTutorialComplete;
    // Targets must have their final layout before the window is placed over them.
    Host::UI::Canvas::ForceUpdateCanvases();

    Host::Transform* target = FindTarget(*step);
    currentTarget = Host::Handle<Host::Transform>(target);
    // A missing target ends the whole tutorial instead of skipping the step, and the completion
    // event is still raised, so the screen is not left waiting.
    if (!target) {
        Host::Log::Warning("Tutorial target not found: " + step->TargetObjectName);
        FinishTutorial();
        return;
    }
    if (auto* window = seeThroughRect.get()) {
        window->SetPositionAndRotation(target->position(), target->rotation());
        // A target without a RectTransform has no size to copy; the window then moves but keeps
        // the size it had.
        if (const auto* rect = dynamic_cast<const Host::RectTransform*>(target)) {
            const Host::Rect area = rect->rect();
            window->SetSizeDelta({area.width, area.height});
        }
    }
    step->gameObject().SetActive(true);
    OnTutorial.Invoke(currentTutorialIndex, *step);
}

// Both searches return the first object with the exact name, so a target's name should be unique
// within the range searched.
Host::Transform* TutorialController::FindTarget(const TutorialData& step) const {
    if (step.SearchChildTransform) {
        const Host::Transform* root = parentObject.get();
        return root ? FindTutorialTargetBelow(*root, step.TargetObjectName) : nullptr;
    }
    for (Host::Transform* candidate : Host::FindObjectsOfType<Host::Transform>())
        if (candidate->gameObject().name() == step.TargetObjectName) return candidate;
    return nullptr;
}

void TutorialController::FinishTutorial() {
    // Raised once, however often a screen's code and a tap both finish it.
    if (finished_) return;
    // Set before the event, so a listener that calls FinishTutorial again returns at the check
    // above.
    finished_ = true;
    if (auto* overlay = canvas.get()) overlay->SetEnabled(false);
    OnCompleteTutorial.Invoke();
    Host::Destroy(gameObject());
}

void TutorialController::FindTut() {
    // Emptied first, so a second call rebuilds the list without doubling the steps.
    Order.clear();
    for (TutorialData* step : gameObject().GetComponentsInChildren<TutorialData>(true))
        Order.emplace_back(step);
}

void TutorialController::OnPointerClick(const Host::UI::PointerEventData&) {
    if (blockMoveOnClick) {
        Host::Log::Info(kBlockingMessage);
        return;
    }
    MoveNextTutorial();
}

void TutorialController::DeclareFields(Host::TypeBuilder<TutorialController>& builder) {
    // Order needs the list helper; the other handles are plain fields. Runtime state such as the
    // index, the events and currentTarget is left undeclared.
    HandleListField(builder, "Order", &TutorialController::Order);
    builder.Field("parentObject", &TutorialController::parentObject)
        .Field("canvas", &TutorialController::canvas)
        .Field("blockImg", &TutorialController::blockImg)
        .Field("seeThroughRect", &TutorialController::seeThroughRect);
}

void TutorialData::DeclareFields(Host::TypeBuilder<TutorialData>& builder) {
    builder.Field("TargetObjectName", &TutorialData::TargetObjectName)
        .Field("SearchChildTransform", &TutorialData::SearchChildTransform)
        .Field("blockClick", &TutorialData::blockClick)
        .Field("ForceWaitTutorialComplete", &TutorialData::ForceWaitTutorialComplete);
}

void TutorialHand::Start() { StartCoroutine(SwingAfterAFrame()); }

Host::Task<void> TutorialHand::SwingAfterAFrame() {
    // The resting position is read one frame after Start, so a placement made during that frame
    // becomes the base of the swing.
    co_await Host::NextFrame();
    Host::Transform& self = transform();
    const Host::Vector3 from = self.localPosition();
    // Each leg takes `time` seconds, so the default 0.5 gives a full swing to and fro every
    // second.
    Host::Tweens::LocalMove(self, from + self.right() * deltaPosition, time)
        .SetLoops(Host::kLoopForever, Host::LoopType::Yoyo)
        .SetTarget(gameObject());
}

void TutorialHand::DeclareFields(Host::TypeBuilder<TutorialHand>& builder) {
    builder.Field("time", &TutorialHand::time).Field("deltaPosition", &TutorialHand::deltaPosition);
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::TutorialData, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::TutorialController, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::TutorialHand, Host::Behaviour);
