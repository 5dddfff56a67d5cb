#pragma once
// The vocabulary every driver of an actor (the pad, a behaviour tree, a monster brain) uses to
// steer it; character states subscribe to the codes they accept.

namespace Framework::Character {

enum class ControlCode : int {
    Move = -1,           // move in the current joystick direction
    Jump = 0,
    Attack = 1,          // a tap of the attack button
    HoldingAttack = 2,   // attack button pressed and held
    Dash = 3,
    Skill1 = 4,
    Skill2 = 5,
    Skill3 = 6,
    Skill4 = 7,          // the ultimate
    SwitchWeapon = 8,
};

inline constexpr int kControlCodeCount = 10;
// Slot of a code in a fixed table; -1 for a value outside the enumeration.
constexpr int ControlSlot(ControlCode code) {
    const int slot = static_cast<int>(code) + 1;
    return slot >= 0 && slot < kControlCodeCount ? slot : -1;
}

}  // namespace Framework::Character
