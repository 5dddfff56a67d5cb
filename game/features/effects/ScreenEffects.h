#pragma once
// Small presentation components used across the scenes: a number label that counts to its new
// value in the colour of the change, a before/after stat row, a particle effect that removes
// itself after its duration, a random turn on enable, an effect spawned with its sound, and two
// highlight helpers that do nothing yet.

#include <string>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"
#include "host/tween/Tween.h"

namespace Host::UI {
class TextLabel;
}

namespace Framework::Effects {

class HighlightsFX;

// Counts its label from one number to another over CountSeconds; the label's colour says whether
// the shown number is below, at or above where the count started.
class TextMeshTween : public Host::Behaviour {
public:
    static constexpr float CountSeconds = 0.6f;
    static constexpr float NeutralTolerance = 0.0001f;

    TextMeshTween() = default;
    TextMeshTween(const TextMeshTween&) = default;

    Host::Handle<Host::UI::TextLabel> text;
    Host::Color positiveNumberColor = Host::Color::white();
    Host::Color neutralNumberColor = Host::Color::white();
    Host::Color negativeNumberColor = Host::Color::white();
    std::string cacheFormatText = "{0}";  // authored first format, replaced by every formatted call

    void SetValueNoTween(float value, const std::string& format);
    void SetValue(int from, int to);
    void SetFormatValue(float from, float to, const std::string& format);
    void TweenNewNumber(float to);

    float ShownNumber() const { return _cacheNewValue; }
    float StartNumber() const { return _oldValue; }

    static void DeclareFields(Host::TypeBuilder<TextMeshTween>& builder);

private:
    void StopCount();
    void ShowNumber();

    Host::RuntimeOnly<float> _cacheNewValue;
    Host::RuntimeOnly<float> _oldValue;
    Host::RuntimeOnly<Host::TweenId> _tweenId;
};

// Three texts of one stat: the value before, the value now and what the stat is. The level-up
// screen, the inventory's auto-equip comparison and the pet level-up share it.
class StatUpgradeRow : public Host::Behaviour {
public:
    StatUpgradeRow() = default;
    StatUpgradeRow(const StatUpgradeRow&) = default;

    Host::Handle<Host::UI::TextLabel> previousStatText, currentStatText, descText;

    void SetPreviousStat(const std::string& text);
    void SetCurrentStat(const std::string& text);
    void SetDesc(const std::string& text);

    static void DeclareFields(Host::TypeBuilder<StatUpgradeRow>& builder);
};

// Removes its particle effect once the effect has played for `_duration` seconds: destroyed, or
// back to its pool. Disabling it starts the count again.
class ParticleAutoDestruct : public Host::Behaviour {
public:
    ParticleAutoDestruct() = default;
    ParticleAutoDestruct(const ParticleAutoDestruct&) = default;

    float _duration = 0.f;
    bool _unscaledTime = false;
    bool DestroyCompletely = false;

    float Counter() const { return _counter; }
    // An authoring aid: the longest main duration of the particle systems here and below.
    void CalculateDuration();

    static void DeclareFields(Host::TypeBuilder<ParticleAutoDestruct>& builder);

protected:
    void Update() override;
    void OnDisable() override;

private:
    Host::RuntimeOnly<float> _counter;
};

enum class RotationSpace : unsigned char { Self, World };

// Turns the object about an axis by a random angle each time it is enabled, from the "effects"
// presentation stream so a headless run repeats.
class RandomRotation : public Host::Behaviour {
public:
    RandomRotation() = default;
    RandomRotation(const RandomRotation&) = default;

    Host::Vector3 _axis{0.f, 0.f, 1.f};
    RotationSpace _space = RotationSpace::Self;

    static void DeclareFields(Host::TypeBuilder<RandomRotation>& builder);

protected:
    void OnEnable() override;
};

// Spawns its effect under a UI parent with a sound, on request.
class EffectSpawn : public Host::Behaviour {
public:
    EffectSpawn() = default;
    EffectSpawn(const EffectSpawn&) = default;

    Host::Handle<Host::GameObject> effect;  // a template
    Host::Handle<Host::Transform> rootSpawn;
    std::string sound;

    void SpawnEffect();

    static void DeclareFields(Host::TypeBuilder<EffectSpawn>& builder);
};

// Placed by authors beside highlights; neither has behaviour.
class HighLightPunch : public Host::Behaviour {
public:
    HighLightPunch() = default;
    HighLightPunch(const HighLightPunch&) = default;
};

class HighlightAutoSetActive : public Host::Behaviour {
public:
    HighlightAutoSetActive() = default;
    HighlightAutoSetActive(const HighlightAutoSetActive&) = default;

    Host::Handle<HighlightsFX> highlightsFX;

    static void DeclareFields(Host::TypeBuilder<HighlightAutoSetActive>& builder);
};

}  // namespace Framework::Effects
