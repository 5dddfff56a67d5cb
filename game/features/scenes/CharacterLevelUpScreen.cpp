/*
 * Shows a level-up notice and closes it on a touch once a short lock has passed. The caller sets
 * the previous stat values on the presenter before showing it; AddViews then fills the unlocked
 * skills, and OnShow reads the new level and current stats from the player data. OnShow also
 * restarts the lock timer and begins listening for touches, OnExecute advances the timer, and
 * OnFingerDown compares it with the limit before destroying the presenter. OnHide ends the
 * listening.
 */
#include "game/features/scenes/CharacterLevelUpScreen.h"

#include <cmath>

#include "framework/localization/LocalizationService.h"
#include "framework/localization/StringNumber.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/widgets/SimpleSkillIcon.h"
#include "game/features/effects/LevelUpEffect.h"
#include "game/features/effects/ScreenEffects.h"
#include "game/features/profile/PlayerData.h"
#include "host/audio/Audio.h"
#include "host/core/TypeRegistry.h"
#include "host/input/Touch.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"
#include "host/ui/Text.h"

namespace Framework {

namespace {
// Rounds up to a whole number: 100.2 becomes 101, while exactly 100 stays 100. Both columns use
// it, so a rise from 100.2 to 100.9 reads as 101 on each side.
std::string LevelUpCeilText(float value) {
    return std::string(Tallowpine::Localization::StringNumber::IntToText(static_cast<int>(std::ceil(value))));
}
}  // namespace

// ---- view

void CharacterLevelUpView::SetLevelText(int level) {
    // The two labels are independent: this one takes the bare number, the other a sentence
    // containing it, and either may be unassigned.
    if (auto* label = levelText.get()) label->SetText(std::to_string(level));
    if (auto* label = levelUpText.get()) {
        const Tallowpine::Util::FormatArg args[] = {level};
        if (auto manager = Tallowpine::Localization::LocalizationService::Current())
            label->SetText(manager->GetLocalizedString("YouReachLevel", args));
        else
            label->SetText(Tallowpine::Util::Format("YouReachLevel", args));
    }
}

void CharacterLevelUpView::SetActiveChargeSkillCanvas(bool on) {
    if (auto* canvas = chargeSkillCanvas.get()) canvas->SetActive(on);
}

void CharacterLevelUpView::AddChargeSkillIcon(const ImageHandle& icon, const std::string& name) {
    Character::SimpleSkillIcon::Spawn(skillIconTemplate.get(), chargeSkillRoot.get(), icon, name);
}

// The base class shows the view first, then the sound and graphic are started, so the effect plays
// again on each Show.
void CharacterLevelUpView::Show() {
    BaseView::Show();
    Effects::PlayLevelUpEffect(levelUpSound, effectGraphic.get());
}

// A new serialized member needs its own entry here as well as its declaration in the class.
void CharacterLevelUpView::DeclareFields(Host::TypeBuilder<CharacterLevelUpView>& builder) {
    builder.Field("levelUpSound", &CharacterLevelUpView::levelUpSound)
        .Field("effectGraphic", &CharacterLevelUpView::effectGraphic)
        .Field("levelText", &CharacterLevelUpView::levelText)
        .Field("levelUpText", &CharacterLevelUpView::levelUpText)
        .Field("hp", &CharacterLevelUpView::hp)
        .Field("damage", &CharacterLevelUpView::damage)
        .Field("stamina", &CharacterLevelUpView::stamina)
        .Field("chargeSkillCanvas", &CharacterLevelUpView::chargeSkillCanvas)
        .Field("skillIconTemplate", &CharacterLevelUpView::skillIconTemplate)
        .Field("chargeSkillRoot", &CharacterLevelUpView::chargeSkillRoot);
}

// ---- presenter

CharacterLevelUpPresenter::CharacterLevelUpPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                                     PlayerData& playerData, std::vector<Progression::ChargeSkillPtr> unlockedChargeSkills)
    : BaseViewPresenter(scenePresenter, transform), _playerData(playerData), _unlockedChargeSkills(std::move(unlockedChargeSkills)) {}

// Skills are filled in here rather than in OnShow, so showing the view again does not add their
// icons twice. With no unlocked skills the whole skill section is switched off.
void CharacterLevelUpPresenter::AddViews() {
    _view = AddView<CharacterLevelUpView>(true);
    if (!_view) return;
    _view->SetActiveChargeSkillCanvas(!_unlockedChargeSkills.empty());
    for (const auto& skill : _unlockedChargeSkills)
        if (skill) _view->AddChargeSkillIcon(skill->Icon, skill->LocalizedName());
}

// The Prev values must be set by now, as they are copied into the rows here and later changes are
// not picked up. The timer restarts so that every showing gets its full lock.
void CharacterLevelUpPresenter::OnShow() {
    lockInputTimer = 0.f;
    if (_view) {
        _view->SetLevelText(_playerData.PlayerLevel());
        // The current values are read now, after the new level's stats were set.
        const PlayerStat* stats = _playerData.Stat();
        // Missing player stats count as 0, as does a stat that is not found, so the rows are still
        // filled.
        const auto current = [stats](const char* name) { return stats ? stats->GetValue(name, 0.f) : 0.f; };
        // Each entry pairs a row with its old and new value. The stamina row reads "StaminaCap",
        // the maximum, so PrevStamina must hold the earlier cap for the two numbers to compare.
        const struct {
            Effects::StatUpgradeRow* row;
            float previous, now;
        } rows[] = {{_view->Hp(), PrevHp, current("Hp")},
                    {_view->Damage(), PrevDamage, current("Damage")},
                    {_view->Stamina(), PrevStamina, current("StaminaCap")}};
        for (const auto& r : rows)
            if (r.row) {
                r.row->SetPreviousStat(LevelUpCeilText(r.previous));
                r.row->SetCurrentStat(LevelUpCeilText(r.now));
            }
    }
    // The callback captures this presenter, so the subscription is kept in a member and must not
    // outlive it.
    _fingerDown = Host::Touch::OnFingerDown().Subscribe([this](const Host::Finger& finger) { OnFingerDown(finger); });
}

// Assigning an empty subscription drops the current one, so touches no longer reach a hidden
// notice.
void CharacterLevelUpPresenter::OnHide() { _fingerDown = {}; }

// Adds up frame times since OnShow; at a steady 0.02 seconds a frame the lock lasts about 50
// frames.
void CharacterLevelUpPresenter::OnExecute() { lockInputTimer += Host::Time::deltaTime(); }

void CharacterLevelUpPresenter::OnFingerDown(const Host::Finger& finger) {
    (void)finger;
    // Keeps a touch left over from the screen beneath from closing the notice at once. A touch at
    // 0.9 seconds is dropped, not remembered, so the player has to touch again; one at exactly 1
    // second counts.
    if (lockInputTimer < InputLockSeconds) return;
    // Keep this as the last step, since the presenter should not be used once it is destroyed.
    DestroyPresenter();
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::CharacterLevelUpView, Tallowpine::UI::BaseView);
