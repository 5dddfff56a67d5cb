/*
 * Turns the state of a tutorial stage into the messages of a thumb on the pad. Each frame
 * TutorialPadGoal picks a place to head for, and Drive walks the hero there or attacks. The only
 * state kept is whether the stick is held, which pairs every start message with one end message.
 */
#include "game/features/scenes/ScriptedPad.h"

#include <cmath>

#include "framework/events/Messenger.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/features/scenes/TutorialScene.h"
#include "game/features/scenes/events/SpawnWeaponSwitchEvent.h"
#include "host/core/GameObject.h"

namespace Framework::Stages {

void ScriptedPad::Drive(float heroX, const PadGoal& goal, std::int64_t frame) {
    namespace Bus = Tallowpine::EventSystem;
    const float dx = goal.x - heroX;
    if (std::abs(dx) > kReach) {
        // The start goes out once per push, while the move message is repeated on each frame out
        // of reach.
        if (!_moving) Bus::Messenger::Broadcast("injststart");
        _moving = true;
        // Full tilt either way: a hero at 2 with a goal at 5 has dx 3 and sends 1; with a goal at
        // -4 he sends -1.
        Bus::Messenger::Broadcast<Host::Vector2>("injstmv", {dx > 0.f ? 1.f : -1.f, 0.f});
        return;
    }
    Release();
    // Presses fall on frames 0, 12, 24 and so on, not counted from arrival: a hero arriving on
    // frame 13 first swings on frame 24.
    if (goal.fight && frame % kAttackEvery == 0) Bus::Messenger::Broadcast("inatk");
}

// May be called on any frame, since the end message is sent only if the stick was held.
void ScriptedPad::Release() {
    if (_moving) Tallowpine::EventSystem::Messenger::Broadcast("injstend");
    _moving = false;
}

const SpawnWeaponSwitchEvent* WeaponSwitchOf(const TutorialStage& stage) {
    // The first matching event in the list wins; a stage without an event controller gives null.
    if (const StageEventController* events = stage.StageEvents())
        for (const auto& event : events->StageEvents())
            if (const auto* weaponSwitch = dynamic_cast<const SpawnWeaponSwitchEvent*>(event.get())) return weaponSwitch;
    return nullptr;
}

const WeaponSwitchDropObject* LyingWeapon(const TutorialStage& stage) {
    const SpawnWeaponSwitchEvent* weaponSwitch = WeaponSwitchOf(stage);
    const WeaponSwitchDropObject* drop = weaponSwitch ? weaponSwitch->Drop() : nullptr;
    return drop && drop->gameObject().activeInHierarchy() ? drop : nullptr;
}

PadGoal TutorialPadGoal(const TutorialStage& stage, const Character::PlayerActor& hero) {
    const float x = hero.CachedTransform().position().x;
    // Drive stops one reach short, so the goal lies one reach beyond: for a trigger at 10 the goal
    // is 11, and a hero coming from the left lets go at 10.
    if (stage.IsEnteringWave()) return {stage.TriggerNextRoomX() + ScriptedPad::kReach, false};
    PadGoal goal{x, false};
    float best = 1e9f;
    if (const AdventureSpawner* spawner = stage.StageSpawner())
        for (const auto& monster : spawner->SpawnedMonsters())
            if (monster && !monster->IsDead()) {
                const float at = monster->CachedTransform().position().x;
                // Distance is measured along x only, and of two equally near monsters the first in
                // the list is kept.
                if (std::abs(at - x) < best) {
                    best = std::abs(at - x);
                    goal = {at, true};
                }
            }
    if (goal.fight) return goal;
    // Stopping at the drop's x means standing on it.
    if (const WeaponSwitchDropObject* drop = LyingWeapon(stage))
        return {drop->transform().position().x + (drop->transform().position().x > x ? ScriptedPad::kReach : -ScriptedPad::kReach), false};
    // The goal is the hero's own x, so Drive sees a distance of 0 and lets go of the stick.
    return goal;
}

}  // namespace Framework::Stages
