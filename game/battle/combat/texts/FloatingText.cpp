/*
 * Animates pooled damage numbers, picks and spawns one for each successful hit that has a defender
 * and a template, and drives the combo counter. A damage event reaches the spawner, which chooses
 * a template, takes a copy from the pool, writes the number and calls Begin; three tweens then run
 * side by side, and the end of the fade returns the copy to the pool. Copies are reused, so Begin
 * has to reset position, alpha and scale itself. The combo counter is separate: its presenter
 * polls the player's combo and touches the view only when the value changes.
 */
#include "game/battle/combat/texts/FloatingText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/localization/StringNumber.h"
#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/core/CombatEvents.h"
#include "host/core/TypeRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/random/Random.h"
#include "host/ui/Renderer.h"
#include "host/ui/Text.h"

namespace Framework::Combat {

// Keys must be in ascending time order, because the first key at or after `time` ends the search.
// With keys (0, 1) and (1, 2), time 0.25 gives 1 + 1 * 0.25 = 1.25. When two keys share a time,
// the earlier one answers at that exact time and the later one starts the next stretch. The `b.x >
// a.x` test keeps the division away from a zero span.
float ScaleCurve::Evaluate(float time) const {
    if (keys.empty()) return 1.f;
    if (time <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Host::Vector2 a = keys[i - 1];
        const Host::Vector2 b = keys[i];
        if (time <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x) : b.y;
    }
    return keys.back().y;
}

namespace {
// The pop: out and back `vibrato` times, each swing smaller by the elasticity, at rest at the end.
float PunchOffset(float t, int vibrato, float elasticity) {
    // A vibrato below 1 still gives one swing. One swing makes the exponent below 0, so elasticity
    // has no effect and the pop is a single half sine. With 3 swings and elasticity 1, t = 0.5
    // gives sin(1.5 pi) = -1 times 0.5 squared, or -0.25: a dip below the resting size.
    const int swings = std::max(1, vibrato);
    const float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings) * t);
    const float decay = std::pow(1.f - t, std::clamp(elasticity, 0.f, 1.f) * static_cast<float>(swings - 1));
    return wave * decay;
}
}  // namespace

// ---- FloatingText

void FloatingText::Awake() { FindText(); }

void FloatingText::FindText() {
    _textMesh = gameObject().GetComponentInChildren<Host::UI::Text>(true);
    _textRenderer = gameObject().GetComponentInChildren<Host::Renderer>(true);
}

Host::UI::Text* FloatingText::TextMesh() const { return _textMesh.get(); }

void FloatingText::SetText(std::string_view text) {
    if (Host::UI::Text* mesh = _textMesh.get()) mesh->SetText(text);
}

void FloatingText::Begin(float ScaleHealthValue) {
    Host::UI::Text* mesh = _textMesh.get();
    if (mesh == nullptr) return;
    // Tweens left from an earlier run must stop before the reset, or they would go on writing
    // position, scale and alpha over the new values.
    KillTweens();
    Host::Transform& t = mesh->transform();
    const float start = useRandomStartHeight ? Host::RandomStreams::Get("floating-text").Range(randomStartHeight.x, randomStartHeight.y) : _startHeight;
    t.SetLocalPosition({0.f, start, 0.f});
    mesh->SetAlpha(1.f);
    Host::Vector3 scale = DefaultScale;
    if (scaleTextWithHealthDmgHitPortion) {
        // std::clamp passes a NaN through, so NaN is turned into a full share first.
        const float share = std::isnan(ScaleHealthValue) ? 1.f : std::clamp(ScaleHealthValue, 0.f, 1.f);
        const float factor = scaleCurve.Evaluate(share);
        scale = {scale.x * factor, scale.y * factor, scale.z * factor};
    }
    t.SetLocalScale(scale);
    // The punch multiplies this stored size, not the current one, so its steps do not compound. It
    // must be set before the tween below reads it.
    _punchBase = scale;

    // The callbacks hold a handle instead of `this` and look it up on each call, so one that fires
    // after the component is gone does nothing.
    const Host::Handle<FloatingText> self(*this);
    tween = Host::Tweens::To(0.f, 1.f, _punchDuration, [self](float progress) {
                FloatingText* text = self.get();
                Host::UI::Text* m = text ? text->_textMesh.get() : nullptr;
                if (m == nullptr) return;
                // With a punch scale of 0.5 and an offset of 1, k is 1.5, so a base of 0.04 swells
                // to 0.06.
                const float k = 1.f + text->_punchScale * PunchOffset(progress, text->_punchVibrato, text->_punchElas);
                const Host::Vector3 b = text->_punchBase;
                m->transform().SetLocalScale({b.x * k, b.y * k, b.z * k});
            })
                .SetEase(_punchEase)
                .SetTarget(*this);
    tween2 = Host::Tweens::LocalMoveY(t, start + _distY, _moveYDuration).SetEase(_moveEaseType);
    // The fade alone decides when the text ends. With the default durations it finishes after 0.5
    // s while the rise needs 1 s, so Despawn cuts the rise short.
    tween3 = Host::Tweens::Fade(*mesh, 0.f, _fadeDuration).SetEase(_fadeEase).SetTarget(*this).OnComplete([self] {
        if (FloatingText* text = self.get()) text->Despawn();
    });
}

void FloatingText::KillTweens() {
    tween.Kill();
    tween2.Kill();
    tween3.Kill();
}

// Tweens are killed before the object goes back, so none of them moves a copy waiting in the pool
// or one already showing another hit. With `autoDespawnOnEnd` off the object stays out and its
// owner must return it.
void FloatingText::Despawn() {
    KillTweens();
    if (autoDespawnOnEnd) Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

// ---- DamageTextSpawner

namespace {

// Many monsters hitting at once would grow a text pool by a copy on most hits: once all but a
// quarter of its copies are out, the pool doubles (by kLargestGrowth copies at most, so a burst
// makes few more than it needs), so a fight grows it a few times, ahead of its peaks, and the
// spare copies wait idle, unseen.
constexpr int kLargestGrowth = 16;

void GrowAhead(Host::GameObject& prefab) {
    Tallowpine::Pooling::PoolManager* manager = Tallowpine::Pooling::PoolManager::Instance();
    Tallowpine::Pooling::GameObjectPool* pool = manager ? manager->PoolOf(prefab) : nullptr;
    // Idle copies are compared with a quarter of the total in whole numbers. With 8 copies, 5 in
    // use leaves 3 idle and 12 > 8, so nothing happens; 6 in use leaves 2 and 8 > 8 fails, so 8
    // more are made. A pool of 40 would grow by 16.
    if (!pool || 4 * (pool->Count() - pool->CountUsedItems()) > pool->Count()) return;
    pool->Warm(std::min(static_cast<int>(pool->Count()), kLargestGrowth));
}

}  // namespace

// The callback is bound to this object, so the subscription is held only while the component is
// enabled and OnDisable drops it.
void DamageTextSpawner::OnEnable() {
    _damageResult = Tallowpine::EventSystem::Subscription(
        Damage::Events::DamageResult, Damage::DamageResultCallback::Bind<&DamageTextSpawner::OnDamageResult>(*this));
}

void DamageTextSpawner::OnDisable() { _damageResult.Reset(); }

void DamageTextSpawner::OnDamageResult(Character::Actor*, Character::Actor* defender, Damage::DamageSource&,
                                       Damage::HitResult result) {
    if (defender != nullptr) Show(*defender, result);
}

Host::LifeHandle<FloatingText> DamageTextSpawner::Show(Character::Actor& defender,
                                                       const Damage::HitResult& result) {
    return Show(_normalDamageText.get(), _criticalDamageText.get(), _heroDamageText.get(), _localHero.get(), defender,
                result);
}

Host::LifeHandle<FloatingText> DamageTextSpawner::Show(Host::GameObject* normal, Host::GameObject* critical,
                                                       Host::GameObject* hero, const Character::Actor* localHero,
                                                       Character::Actor& defender, const Damage::HitResult& result) {
    if (!result.Success()) return nullptr;
    // Critical is tested first, so a critical hit on the local hero uses the critical template. A
    // null `localHero` matches no defender and leaves the normal one.
    Host::GameObject* prefab = result.Critical() ? critical : &defender == localHero ? hero : normal;
    if (prefab == nullptr) return nullptr;
    const auto spawned = Tallowpine::Pooling::PoolFactory::Spawn<FloatingText>(
        *prefab, defender.TopPosition(), Host::Rotation::identity());
    FloatingText* text = spawned.get();
    if (text == nullptr) return nullptr;
    // The rounded-up value is used both for the text and for the share below: 12.1 damage shows as
    // 13.
    const float shown = std::ceil(result.Damage());
    text->SetText(Tallowpine::Localization::StringNumber::ToIntText(shown));
    // A kill leaves no health: the hit took all of it.
    const float health = defender.Health().CurrentHealth();
    // The divisor is the health the defender has at this moment. 30 shown against 60 gives 0.5; 90
    // against 60 gives 1.5, which Begin clamps to 1. Testing for health above 0 also avoids
    // dividing by zero.
    text->Begin(health > 0.f ? shown / health : 1.f);
    // This comes after the spawn, so that the copy just taken is counted as used.
    GrowAhead(*prefab);
    return spawned;
}

// ---- the combo counter

void ComboView::SetComboActive(bool active) {
    if (Host::Transform* root = _groupTransform.get()) root->gameObject().SetActive(active);
}

void ComboView::SetCombo(int combo) {
    // The previous tween has to end before the scale is set back, or two tweens would drive the
    // same root when the combo changes quickly. The id is cleared at once, so the early return
    // below leaves no stale id behind.
    Host::Tweens::Kill(_tweenId);
    _tweenId = 0;
    Host::Transform* root = _groupTransform.get();
    if (root == nullptr) return;
    root->SetLocalScale({0.7f, 0.7f, 0.7f});
    if (Host::UI::Text* text = _comboText.get()) text->SetText(Tallowpine::Localization::StringNumber::IntToText(combo));
    _tweenId = Host::Tweens::Scale(*root, 1.f, _punchDuration).id();
}

ComboPresenter::ComboPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                               Character::PlayerActor* player)
    : BaseViewPresenter(scenePresenter, root), _player(player) {}

void ComboPresenter::AddViews() { _view = AddView<ComboView>(true); }

// Once the player's handle reads null, updates stop and the counter keeps its last state.
void ComboPresenter::OnExecute() {
    const Character::PlayerActor* player = _player.get();
    if (_view != nullptr && player != nullptr) UpdateCounter(*_view, LastCombo, player->CurrentCombo());
}

// `lastCombo` starts at -1, so a first reading of 0 already counts as a change and hides the
// group. The sequence 0, 1, 2, 0 hides, shows, only renumbers, then hides again. SetCombo runs
// even when hiding, so the hidden number is current too.
void ComboPresenter::UpdateCounter(ComboView& view, int& lastCombo, int combo) {
    if (combo == lastCombo) return;
    lastCombo = combo;
    if (combo < 1) view.SetComboActive(false);
    if (combo == 1) view.SetComboActive(true);
    view.SetCombo(combo);
}

}  // namespace Framework::Combat

using namespace Framework::Combat;
HOST_REGISTER_TYPE(Framework::Combat::FloatingText, Host::Behaviour)
    .Field("_moveYDuration", &FloatingText::_moveYDuration)
    .Field("_distY", &FloatingText::_distY)
    .Field("_startHeight", &FloatingText::_startHeight)
    .Field("useRandomStartHeight", &FloatingText::useRandomStartHeight)
    .Field("_fadeDuration", &FloatingText::_fadeDuration)
    .Field("_punchScale", &FloatingText::_punchScale)
    .Field("_punchDuration", &FloatingText::_punchDuration)
    .Field("_punchVibrato", &FloatingText::_punchVibrato)
    .Field("_punchElas", &FloatingText::_punchElas)
    .Field("scaleTextWithHealthDmgHitPortion", &FloatingText::scaleTextWithHealthDmgHitPortion)
    .Field("autoDespawnOnEnd", &FloatingText::autoDespawnOnEnd);
// The three templates and the local hero are handles that may be unset; Show then skips the hit or
// falls to the normal template.
HOST_REGISTER_TYPE(Framework::Combat::DamageTextSpawner, Host::Behaviour)
    .Field("_normalDamageText", &DamageTextSpawner::_normalDamageText)
    .Field("_criticalDamageText", &DamageTextSpawner::_criticalDamageText)
    .Field("_heroDamageText", &DamageTextSpawner::_heroDamageText)
    .Field("_localHero", &DamageTextSpawner::_localHero);
HOST_REGISTER_TYPE(Framework::Combat::ComboView, Tallowpine::UI::BaseView)
    .Field("_groupTransform", &ComboView::_groupTransform)
    .Field("_comboText", &ComboView::_comboText)
    .Field("_punchDuration", &ComboView::_punchDuration);
