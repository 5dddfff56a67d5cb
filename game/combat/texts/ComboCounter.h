#pragma once
// The hero's combo: one more for each successful hit it deals, except damage over time (which
// only flashes the defender) and reflected damage (neither); cleared when a successful hit lands
// on the hero and when no hit came for the reset delay, counted in whole steps of the
// once-a-second combo routine. The hero holds one and feeds it its "damresult" reactions.
#include "game/combat/HitRecords.h"

namespace Framework::Combat {

class ComboCounter {
public:
    explicit ComboCounter(float resetComboDelay = 3.f) : _resetComboDelay(resetComboDelay) {}

    enum class Reaction { None, Flash, CountAndFlash };
    // A successful hit by the hero: what the hero does with the defender's graphic follows.
    Reaction OnHeroHit(Damage::MethodType method);
    // A successful hit on the hero.
    void Clear();
    // One step of the combo routine (once a second).
    void Step();

    int CurrentCombo() const { return _currentCombo; }
    float ResetComboDelay() const { return _resetComboDelay; }
    void SetResetComboDelay(float delay) { _resetComboDelay = delay; }

private:
    float _resetComboDelay;
    bool _canResetCombo = false;
    float _comboResetTimer = 0.f;
    int _currentCombo = 0;
};

}  // namespace Framework::Combat
