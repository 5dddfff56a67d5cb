/*
 * Counts the hero's hits and drops the count once enough steps pass without a new one.
 */
#include "game/combat/texts/ComboCounter.h"

namespace Framework::Combat {

ComboCounter::Reaction ComboCounter::OnHeroHit(Damage::MethodType method) {
    switch (method) {
        case Damage::MethodType::OVERTIME: return Reaction::Flash;
        case Damage::MethodType::REFLECT: return Reaction::None;
        default:
            _canResetCombo = true;
            ++_currentCombo;
            // Each counted hit restarts the full delay. With a delay of 3, later steps leave 2, 1
            // and 0, and the third clears the combo; a delay of 2.5 also takes three.
            _comboResetTimer = _resetComboDelay;
            return Reaction::CountAndFlash;
    }
}

void ComboCounter::Clear() {
    _comboResetTimer = 0.f;
    _currentCombo = 0;
    _canResetCombo = false;
}

void ComboCounter::Step() {
    if (!_canResetCombo) return;
    _comboResetTimer -= 1.f;
    if (_comboResetTimer <= 0.f) Clear();
}

}  // namespace Framework::Combat
