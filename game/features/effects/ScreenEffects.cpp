/*
 * Small independent components for effects and result screens: a counting number label, a row of
 * stat texts, a timed remover for particle objects, a random turn and a spawner with sound. The
 * counting label has the most state: a tween moves the current number, and each step rewrites the
 * text and picks a colour by comparing it with the number the count began at. The remover and the
 * spawner both work with the object pool, so an instance may be used many times and has to reset
 * itself.
 */
#include "game/features/effects/ScreenEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/pooling/PoolFactory.h"
#include "framework/util/TextFormat.h"
#include "game/features/effects/Highlights.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/effects/ParticleSystem.h"
#include "host/math/Quaternion.h"
#include "host/random/Random.h"
#include "host/time/Time.h"
#include "host/ui/Text.h"

namespace Framework::Effects {

// ---- TextMeshTween

void TextMeshTween::StopCount() {
    Host::Tweens::Kill(_tweenId);
    _tweenId = 0;
}

// Runs on every step of the count. The colour compares the current number with the start, not with
// the target: counting from 100 to 150 is neutral at 100 and positive once past the tolerance,
// while 100 to 50 turns negative.
void TextMeshTween::ShowNumber() {
    Host::UI::TextLabel* label = text.get();
    if (!label) return;
    label->SetText(Tallowpine::Util::Format(cacheFormatText, _cacheNewValue.get()));
    const float shown = _cacheNewValue, start = _oldValue;
    if (std::fabs(shown - start) <= NeutralTolerance) label->color = neutralNumberColor;
    else label->color = shown < start ? negativeNumberColor : positiveNumberColor;
}

void TextMeshTween::SetValueNoTween(float value, const std::string& format) {
    // A count still running would overwrite the value on its next step.
    StopCount();
    cacheFormatText = format;
    _cacheNewValue = value;
    // Start and current are made equal, so a later count is compared with this value. The label's
    // colour isn't changed here.
    _oldValue = value;
    if (auto* label = text.get()) label->SetText(Tallowpine::Util::Format(format, value));
}

void TextMeshTween::SetValue(int from, int to) {
    // Set before TweenNewNumber, which starts counting from _cacheNewValue.
    _cacheNewValue = static_cast<float>(from);
    _oldValue = static_cast<float>(from);
    if (auto* label = text.get()) label->SetText(std::to_string(from));
    TweenNewNumber(static_cast<float>(to));
}

void TextMeshTween::SetFormatValue(float from, float to, const std::string& format) {
    // Stored for ShowNumber, which formats each later step with it.
    cacheFormatText = format;
    _cacheNewValue = from;
    _oldValue = from;
    if (auto* label = text.get()) label->SetText(Tallowpine::Util::Format(format, from));
    TweenNewNumber(to);
}

// Counts from wherever the number stands and leaves _oldValue alone. If a count from 100 is at 120
// when this is called, the new one runs on from 120, but the colour is still judged against 100.
void TextMeshTween::TweenNewNumber(float to) {
    // Two tweens would otherwise write _cacheNewValue in turn and the label would flicker between
    // them.
    StopCount();
    _tweenId = Host::Tweens::To(_cacheNewValue, to, CountSeconds, [this](float v) {
                   _cacheNewValue = v;
                   ShowNumber();
               })
                   .SetTarget(*this)
                   .id();
}

void TextMeshTween::DeclareFields(Host::TypeBuilder<TextMeshTween>& builder) {
    builder.Field("text", &TextMeshTween::text)
        .Field("positiveNumberColor", &TextMeshTween::positiveNumberColor)
        .Field("neutralNumberColor", &TextMeshTween::neutralNumberColor)
        .Field("negativeNumberColor", &TextMeshTween::negativeNumberColor)
        .Field("cacheFormatText", &TextMeshTween::cacheFormatText);
}

// ---- StatUpgradeRow

void StatUpgradeRow::SetPreviousStat(const std::string& text) {
    // The three labels are independent: a row that lacks one still shows the others.
    if (auto* label = previousStatText.get()) label->SetText(text);
}

void StatUpgradeRow::SetCurrentStat(const std::string& text) {
    if (auto* label = currentStatText.get()) label->SetText(text);
}

void StatUpgradeRow::SetDesc(const std::string& text) {
    if (auto* label = descText.get()) label->SetText(text);
}

void StatUpgradeRow::DeclareFields(Host::TypeBuilder<StatUpgradeRow>& builder) {
    builder.Field("previousStatText", &StatUpgradeRow::previousStatText)
        .Field("currentStatText", &StatUpgradeRow::currentStatText)
        .Field("descText", &StatUpgradeRow::descText);
}

// ---- ParticleAutoDestruct

void ParticleAutoDestruct::Update() {
    // Unscaled time lets the effect run out while the game's time is slowed or stopped.
    _counter = _counter + (_unscaledTime ? Host::Time::unscaledDeltaTime() : Host::Time::deltaTime());
    // A duration of 0 ends the object on its first update.
    if (_counter < _duration) return;
    // Reset before leaving, because a pooled object comes back with this same component and would
    // otherwise expire at once.
    _counter = 0.f;
    if (DestroyCompletely) Host::Destroy(gameObject());
    else Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

// Covers an object switched off before its time was up: its next use starts from zero.
void ParticleAutoDestruct::OnDisable() { _counter = 0.f; }

void ParticleAutoDestruct::CalculateDuration() {
    std::vector<Host::Effects::ParticleSystem*> systems;
    gameObject().GetComponentsInChildren(systems, true);
    if (systems.empty()) {
        Host::Log::Error("ParticleAutoDestruct needs a particle system on " + gameObject().name());
        // _duration keeps the value it had.
        return;
    }
    float longest = 0.f;
    // The systems play side by side, so the longest one counts and not the sum: 0.5, 2 and 1.2
    // give 2.
    for (const auto* system : systems) longest = std::max(longest, system->duration);
    _duration = longest;
}

void ParticleAutoDestruct::DeclareFields(Host::TypeBuilder<ParticleAutoDestruct>& builder) {
    builder.Field("_duration", &ParticleAutoDestruct::_duration)
        .Field("_unscaledTime", &ParticleAutoDestruct::_unscaledTime)
        .Field("DestroyCompletely", &ParticleAutoDestruct::DestroyCompletely);
}

// ---- RandomRotation

void RandomRotation::OnEnable() {
    // Each enabling adds a turn to the current rotation instead of starting from a stored one, so
    // a reused object keeps turning from where it was.
    const float angle = Host::RandomStreams::Get("effects").Range(0.f, 360.f);
    Host::Transform& t = transform();
    const Host::Quaternion turn = Host::Quaternion::AngleAxis(angle, _axis);
    // Self turns about the object's own axis (after its rotation), World about the world's (before).
    if (_space == RotationSpace::Self) t.SetLocalQuaternion(t.localQuaternion() * turn);
    else t.SetLocalQuaternion(turn * t.localQuaternion());
}

void RandomRotation::DeclareFields(Host::TypeBuilder<RandomRotation>& builder) {
    builder.Field("_axis", &RandomRotation::_axis);
}

// ---- EffectSpawn

void EffectSpawn::SpawnEffect() {
    if (Host::GameObject* prefab = effect.get()) {
        auto spawned = Tallowpine::Pooling::PoolFactory::Spawn(*prefab, rootSpawn.get());
        // Without a root, the instance stays where the pool put it.
        if (spawned && rootSpawn) spawned->transform().SetParent(rootSpawn.get(), false);
    }
    if (!sound.empty()) Host::Audio::Current().Play(sound, 1.f);
}

void EffectSpawn::DeclareFields(Host::TypeBuilder<EffectSpawn>& builder) {
    builder.Field("effect", &EffectSpawn::effect).Field("rootSpawn", &EffectSpawn::rootSpawn).Field("sound", &EffectSpawn::sound);
}

void HighlightAutoSetActive::DeclareFields(Host::TypeBuilder<HighlightAutoSetActive>& builder) {
    builder.Field("highlightsFX", &HighlightAutoSetActive::highlightsFX);
}

}  // namespace Framework::Effects

// These stand outside the namespace and so spell out each type's full name. HighLightPunch is
// written with a capital L, unlike HighlightAutoSetActive.
HOST_REGISTER_TYPE(Framework::Effects::TextMeshTween, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Effects::StatUpgradeRow, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Effects::ParticleAutoDestruct, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Effects::RandomRotation, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Effects::EffectSpawn, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Effects::HighLightPunch, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Effects::HighlightAutoSetActive, Host::Behaviour);
