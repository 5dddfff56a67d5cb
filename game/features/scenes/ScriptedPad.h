#pragma once
// A headless player's thumb on the battle pad: it presses the codes the touch controls press
// ("injststart", "injstmv", "injstend", "inatk"), so a scripted run plays a stage the way a
// player does. The main program's --play and the stage tests drive the tutorial with it.

#include <cstdint>

namespace Framework::Character {
class PlayerActor;
}

namespace Framework::Stages {

class TutorialStage;
class SpawnWeaponSwitchEvent;
class WeaponSwitchDropObject;

// Where the player heads this frame and whether to swing once there.
struct PadGoal {
    float x = 0.f;
    bool fight = false;
};

class ScriptedPad {
public:
    // Nearer than this the stick is let go.
    static constexpr float kReach = 1.f;
    // One attack press every so many frames while in reach, as a player taps.
    static constexpr std::int64_t kAttackEvery = 12;

    // One frame: the stick toward the goal while out of reach; else let go and, on a fight,
    // attack every kAttackEvery frames.
    void Drive(float heroX, const PadGoal& goal, std::int64_t frame);
    // Lets go of the stick.
    void Release();
    bool Moving() const { return _moving; }

private:
    bool _moving = false;
};

// The stage's weapon-switch event, or null; and its weapon while it lies on the ground.
const SpawnWeaponSwitchEvent* WeaponSwitchOf(const TutorialStage& stage);
const WeaponSwitchDropObject* LyingWeapon(const TutorialStage& stage);

// The tutorial player's goal: past the trigger while the next room waits; else the nearest living
// monster; else, while the second weapon lies on the ground, to it (walking over picks it up);
// else where the hero stands.
PadGoal TutorialPadGoal(const TutorialStage& stage, const Character::PlayerActor& hero);

}  // namespace Framework::Stages
