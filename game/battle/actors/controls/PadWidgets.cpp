/*
 * Turns raw touches into multicast events and draws the values that callers push into the skill
 * buttons. Empty, lock and interactable all write one pressable flag in a skill button, so the
 * order of those calls matters. The hold trigger and the sticks remember whether a touch is on and
 * drop releases or drags that have no press before them. The combined joystick owns no touch of
 * its own: it relays the events of its two child sticks.
 */
#include "game/battle/actors/controls/PadWidgets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace Framework::Controls {

namespace {

template <class G>
void Show(const Host::Handle<G>& graphic, bool shown) {
    // Switches only the graphic's enabled flag and leaves its game object alone. An unassigned
    // graphic is skipped, so a button may lack some of its parts.
    if (G* g = graphic.get()) g->SetEnabled(shown);
}

// The cooldown numbers a button shows, made once so the per-frame display allocates nothing.
const std::string& NumberText(int value) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<std::string, 1000> kTexts = [] {
        std::array<std::string, 1000> texts;
        for (int i = 0; i < 1000; ++i) texts[static_cast<std::size_t>(i)] = std::to_string(i);
        return texts;
    }();
    // The clamp keeps the index inside the table: -1 shows "0" and 1500 shows "999".
    return kTexts[static_cast<std::size_t>(std::clamp(value, 0, 999))];
}

constexpr Host::Color kGray{0.5f, 0.5f, 0.5f, 1.f};

}  // namespace

// --- SkillButtonView ---

void SkillButtonView::SetEmpty(bool empty) {
    _empty = empty;
    // Writes the flag directly instead of calling SetInteractable, so the cooldown overlay and the
    // icon's tint stay as they were.
    _interactable = !empty;
    Show(_iconImage, !empty);
    Show(_emptyText, empty);
}

void SkillButtonView::SetLock(bool locked) {
    _lock = locked;
    // Unlocking also makes the button pressable, whatever SetInteractable or SetEmpty said before;
    // the last of the three calls wins.
    _interactable = !locked;
    Show(_iconImage, !locked);
    Show(_lockImage, locked);
}

void SkillButtonView::SetInteractable(bool interactable) {
    _interactable = interactable;
    Show(_cooldownText, !interactable);
    Show(_cooldownProgressImage, !interactable);
    // A blocked button keeps its icon visible and only tints it gray.
    if (auto* icon = _iconImage.get()) icon->color = interactable ? Host::Color::white() : kGray;
}

void SkillButtonView::SetCooldownText(float timer) {
    // Rounded up before the cast, which would cut the fraction off: 2.3 shows 3 and 0.2 still
    // shows 1, so 0 appears only once no time is left.
    if (auto* text = _cooldownText.get()) text->SetText(NumberText(static_cast<int>(std::ceil(timer))));
}

void SkillButtonView::SetCooldownProgress(float progress) {
    if (auto* image = _cooldownProgressImage.get()) image->SetFillAmount(progress);
}

void SkillButtonView::SetActiveCooldownProgress(bool active) { Show(_cooldownProgressImage, active); }
void SkillButtonView::SetActiveEmptyText(bool active) { Show(_emptyText, active); }
void SkillButtonView::SetIcon(const std::string& sprite) {
    if (auto* icon = _iconImage.get()) icon->sprite = sprite;
}

Host::EventSubscription SkillButtonView::SetOnClick(std::function<void()> callback) {
    return _onPointerDown.Subscribe(std::move(callback));
}

void SkillButtonView::OnPointerDown(const Host::UI::PointerEventData&) {
    if (_interactable) _onPointerDown.Invoke();
}

void SkillButtonView::DeclareFields(Host::TypeBuilder<SkillButtonView>& builder) {
    builder.Field("_effectTransform", &SkillButtonView::_effectTransform)
        .Field("_cooldownText", &SkillButtonView::_cooldownText)
        .Field("_iconImage", &SkillButtonView::_iconImage)
        .Field("_lockImage", &SkillButtonView::_lockImage)
        .Field("_cooldownProgressImage", &SkillButtonView::_cooldownProgressImage)
        .Field("_emptyText", &SkillButtonView::_emptyText);
}

// --- HoldEventTrigger ---

void HoldEventTrigger::OnPointerDown(const Host::UI::PointerEventData&) {
    // State is set before the event goes out, so a listener that asks Pressed() gets true.
    _pressed = true;
    _heldFor = 0.f;
    OnDown.Invoke();
}

void HoldEventTrigger::OnPointerUp(const Host::UI::PointerEventData&) { Leave(); }

void HoldEventTrigger::Leave() {
    // Leave and the later pointer-up can both arrive for one press; the guard makes OnUnhold fire
    // once.
    if (!_pressed) return;
    _pressed = false;
    OnUnhold.Invoke();
}

void HoldEventTrigger::Update() {
    if (!_pressed) return;
    // Unscaled time keeps the hold delay the same when the game's time scale is slowed or stopped.
    // With frames of 0.06 s the sum reaches 0.24 on the fourth frame, which sends the first
    // OnHold; later frames send it again until release.
    _heldFor += Host::Time::unscaledDeltaTime();
    if (_heldFor >= kHoldDelay) OnHold.Invoke();
}

// --- Joysticks ---

void Joystick::TouchDown() {
    _touched = true;
    OnMoveStart.Invoke();
}

void Joystick::Drag(Host::Vector2 direction) {
    // A drag without a touch before it is dropped, so listeners get no movement outside a start
    // and end pair.
    if (_touched) OnMove.Invoke(direction);
}

void Joystick::Release() {
    if (!_touched) return;
    _touched = false;
    OnMoveEnd.Invoke();
}

void HybirdJoystick::Awake() {
    Joystick* fixed = _staticJoystick.get();
    Joystick* floating = _dynamicJoystick.get();
    // Counts the used subscription slots: two for hiding and showing the fixed stick plus three
    // for each stick, 2 + 3 + 3 = 8, exactly the array's size. One more subscription needs a
    // larger array.
    int i = 0;
    if (floating != nullptr) {
        // Captured as a handle by value, so a fixed stick destroyed in the meantime reads as null
        // inside the callbacks.
        const Host::Handle<Joystick> staticStick = _staticJoystick;
        _subscriptions[i++] = floating->OnMoveStart.Subscribe([staticStick] {
            if (Joystick* s = staticStick.get()) s->gameObject().SetActive(false);
        });
        _subscriptions[i++] = floating->OnMoveEnd.Subscribe([staticStick] {
            if (Joystick* s = staticStick.get()) s->gameObject().SetActive(true);
        });
    }
    for (Joystick* stick : {fixed, floating}) {
        // Either stick may be missing: with only the fixed one, three slots are used and nothing
        // is hidden.
        if (stick == nullptr) continue;
        _subscriptions[i++] = stick->OnMoveStart.Subscribe([this] { OnMoveStart.Invoke(); });
        _subscriptions[i++] = stick->OnMove.Subscribe([this](Host::Vector2 direction) { OnMove.Invoke(direction); });
        _subscriptions[i++] = stick->OnMoveEnd.Subscribe([this] { OnMoveEnd.Invoke(); });
    }
}

void HybirdJoystick::DeclareFields(Host::TypeBuilder<HybirdJoystick>& builder) {
    builder.Field("_staticJoystick", &HybirdJoystick::_staticJoystick)
        .Field("_dynamicJoystick", &HybirdJoystick::_dynamicJoystick);
}

}  // namespace Framework::Controls

HOST_REGISTER_TYPE(Framework::Controls::SkillButtonView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Controls::HoldEventTrigger, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Controls::Joystick, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Controls::HybirdJoystick, Framework::Controls::Joystick);
