/*
 * Keeps three read-outs in step with combat, each fed differently. The world-space bar redraws
 * when its health raises the value-changed event. The bar with numbers hears changes of the Hp
 * stat for its maximum and polls the actor's health on a timer for the rest. The damage meter
 * collects the results of one actor's hits from the event bus and redraws in its frame update. The
 * world-space bars share one camera handle, which a service clears at reset so that the next bar
 * to awake takes a fresh one.
 */
#include "game/battle/combat/HealthBars.h"

#include <cmath>
#include <numeric>
#include <string>

#include "framework/localization/LocalizationService.h"
#include "framework/localization/StringNumber.h"
#include "game/battle/actors/Actor.h"
#include "game/core/stats/StatKey.h"
#include "game/core/CombatEvents.h"
#include "host/core/GameObject.h"
#include "host/core/Service.h"
#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Screen.h"
#include "host/ui/Text.h"

namespace Framework::UI {

namespace {

Host::Handle<Host::Camera> g_mainCamera;

// Rounds up, so a sliver of health never reads as zero: 0.2 shows as 1, 41.0 as 41 and only 0 or
// less as 0 or below.
std::string_view HealthText(float value) { return Tallowpine::Localization::StringNumber::ToText(static_cast<int>(std::ceil(value))); }

// Without a localization service the key itself is the text, so the label still shows a word.
std::string Localized(std::string_view key) {
    if (auto manager = Tallowpine::Localization::LocalizationService::Current()) return manager->GetLocalizedString(key);
    return std::string(key);
}

}  // namespace

// ---- HealthBar

HealthBar::~HealthBar() { Unsubscribe(); }

Host::Camera* HealthBar::MainCamera() { return g_mainCamera.get(); }
void HealthBar::ResetMainCamera() { g_mainCamera = nullptr; }

void HealthBar::Awake() {
    if (!g_mainCamera) g_mainCamera = Host::Camera::main();
    _health = GetComponentInParent<Character::IHealth>(true);
    if (_health) {
        // The interface pointer cannot tell when its object dies, so a handle to the same
        // component is kept beside it for Unsubscribe to test.
        _healthComponent = dynamic_cast<Host::Component*>(_health.get());
        _health->SubscribeOnValueChanged(Character::HealthChangedCallback(*this, &HealthBar::OnValueChanged));
    }
    if (auto* c = canvas.get()) c->worldCamera = g_mainCamera;
}

// Runs from both OnDestroy and the destructor; the pointer is cleared at the end, so the second
// call does nothing. The callback is built from the same object and method as in Awake.
void HealthBar::Unsubscribe() {
    // The health may have died first (a parent destroyed with the bar): then nothing to leave.
    if (_health && _healthComponent.get())
        _health->UnsubscribeOnValueChanged(Character::HealthChangedCallback(*this, &HealthBar::OnValueChanged));
    _health = nullptr;
}

void HealthBar::OnDestroy() { Unsubscribe(); }

// Undoes the hiding that OnValueChanged does at zero health, so a bar enabled again is visible.
void HealthBar::OnEnable() {
    if (auto* c = canvas.get()) c->SetEnabled(true);
}

// The fill is current over maximum, so 30 of 120 fills a quarter. Reaching zero hides the canvas,
// and a later heal moves only the fill: the canvas comes back through OnEnable.
void HealthBar::OnValueChanged(Character::IHealth& health) {
    if (auto* fill = healthBar.get()) fill->SetFillAmount(health.HealthPercentage());
    if (health.CurrentHealth() <= 0.f) {
        if (auto* c = canvas.get()) c->SetEnabled(false);
    }
}

void HealthBar::SetName(MonsterRarity rarity) {
    auto* label = monsterTypeName.get();
    if (!label) return;
    switch (rarity) {
        case MonsterRarity::Rare: label->SetText(Localized("Elite")); break;
        case MonsterRarity::Magic: label->SetText(Localized("MiniElite")); break;
        // Normal and Legendary clear the label, so a bar used again does not keep an earlier word.
        default: label->SetText(std::string_view()); break;
    }
}

void HealthBar::DeclareFields(Host::TypeBuilder<HealthBar>& t) {
    t.Field("_canvas", &HealthBar::canvas).Field("_healthBar", &HealthBar::healthBar).Field("_monsterTypeName", &HealthBar::monsterTypeName);
}

// ---- TextHealthBar

TextHealthBar::~TextHealthBar() { StopListening(); }

// The flag makes a repeated call harmless. An actor that is already gone is skipped.
void TextHealthBar::StopListening() {
    if (!_listening) return;
    _listening = false;
    if (auto* actor = _actor.get())
        actor->Stats().RemoveListener(Attributes::StatKeys::Hp, Tallowpine::Stat::StatListener(*this, &TextHealthBar::OnMaxHealthChange));
}

void TextHealthBar::Initialize(Character::Actor& actor) {
    // Must come before _actor changes, because the listener is removed from the actor still stored
    // there.
    StopListening();
    _actor = actor;
    // Both numbers start from the Hp stat with a full fill; the first timed update then replaces
    // the current number and the fill with the actor's real health.
    const auto text = HealthText(actor.Stats().GetValue(Attributes::StatKeys::Hp, 0.f));
    if (auto* label = currentHP.get()) label->SetText(text);
    if (auto* label = maxHP.get()) label->SetText(text);
    if (auto* fill = hpImage.get()) fill->SetFillAmount(1.f);
    _listening = true;
    actor.Stats().AddListener(Attributes::StatKeys::Hp, Tallowpine::Stat::StatListener(*this, &TextHealthBar::OnMaxHealthChange));
}

void TextHealthBar::OnMaxHealthChange(float value) {
    if (auto* label = maxHP.get()) label->SetText(HealthText(value));
    if (auto* actor = _actor.get()) {
        if (auto* fill = hpImage.get()) fill->SetFillAmount(actor->Health().HealthPercentage());
    }
}

void TextHealthBar::Update() {
    auto* actor = _actor.get();
    if (!actor) return;
    _timer += Host::Time::deltaTime();
    if (_timer < UpdatePeriod) return;
    // Restarts from zero and drops the excess, so the period is a minimum: with frames of 0.2 s
    // the bar refreshes at 0.6 s, not 0.5 s.
    _timer = 0.f;
    if (auto* label = currentHP.get()) label->SetText(HealthText(actor->Health().CurrentHealth()));
    if (auto* fill = hpImage.get()) fill->SetFillAmount(actor->Health().HealthPercentage());
}

void TextHealthBar::DeclareFields(Host::TypeBuilder<TextHealthBar>& t) {
    t.Field("_currentHP", &TextHealthBar::currentHP).Field("_maxHP", &TextHealthBar::maxHP).Field("_hpImage", &TextHealthBar::hpImage);
}

// ---- DamageDebugView

void DamageDebugView::Awake() {
    _results = Tallowpine::EventSystem::Subscription(
        Damage::Events::DamageResult, Damage::DamageResultCallback(*this, &DamageDebugView::OnDamageResult));
}

void DamageDebugView::StartTracking(Character::Actor& actor) {
    _trackActor = actor;
    gameObject().SetActive(true);
    Show();
}

void DamageDebugView::OnDamageResult(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource&,
                                     Damage::HitResult result) {
    auto* tracked = _trackActor.get();
    // Counts only what the tracked actor deals to somebody else; hits on itself or without a
    // defender are left out.
    if (!tracked || attacker != tracked || !defender || defender == tracked) return;
    const float now = static_cast<float>(Host::Time::time());
    _allDamage.push_back(result.Damage());
    // The clock starts at the first hit rather than in StartTracking, so time spent walking up to
    // a target does not lower the figure.
    if (!_isTracking) {
        _isTracking = true;
        _startTrackTime = now;
    }
    _lastHitTime = now;
}

void DamageDebugView::ResetTracking() {
    _isTracking = false;
    if (auto* label = dps.get()) label->SetText("0");
    if (auto* label = totalDamage.get()) label->SetText("0");
    _allDamage.clear();
}

void DamageDebugView::Refresh() {
    // The 0.0 makes the sum run in double. Hits of 100 and 150 two seconds apart give 250 / 2 =
    // 125 per second; fractions are cut off.
    const double sum = std::accumulate(_allDamage.begin(), _allDamage.end(), 0.0);
    const float elapsed = static_cast<float>(Host::Time::time()) - _startTrackTime;
    // Right after the first hit the elapsed time is close to zero and would give a huge figure, so
    // the rate label waits while the total is still written.
    if (elapsed > 0.01f) {
        if (auto* label = dps.get()) label->SetText(std::to_string(static_cast<long long>(sum / elapsed)));
    }
    if (auto* label = totalDamage.get()) label->SetText(std::to_string(static_cast<long long>(sum)));
}

void DamageDebugView::Update() {
    const float now = static_cast<float>(Host::Time::time());
    // With resetTime at 5 and the last hit at 10 s, the first frame past 15 s resets.
    if (_isTracking && now - _lastHitTime > resetTime) ResetTracking();
    // Redraws only after a newer hit, so several hits in one frame cost one refresh, and between
    // hits the rate stands still instead of sinking.
    if (std::fabs(_lastHitTime - _lastHitTimeUpdate) > 0.001f) {
        _lastHitTimeUpdate = _lastHitTime.get();
        Refresh();
    }
}

void DamageDebugView::DeclareFields(Host::TypeBuilder<DamageDebugView>& t) {
    t.Field("dps", &DamageDebugView::dps).Field("totalDamage", &DamageDebugView::totalDamage).Field("resetTime", &DamageDebugView::resetTime);
}

namespace {
// The bars' shared camera belongs to a scene: forgotten at every reset.
Host::ServiceSpec HealthBarService() {
    return {.name = "health-bars", .order = Host::ServiceOrder::Framework + 6, .reset = [] { HealthBar::ResetMainCamera(); }};
}
HOST_INSTALL_SERVICE(HealthBarService);
}  // namespace

}  // namespace Framework::UI

HOST_REGISTER_TYPE(Framework::UI::HealthBar, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::UI::TextHealthBar, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::UI::DamageDebugView, Tallowpine::UI::BaseView);
