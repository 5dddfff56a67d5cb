/*
 * Shows the popup for a weapon mastery level. The presenter fills the view from the player's
 * current mastery and the unlocked skills it was given, then waits for a touch. A touch travels
 * from the view's OnPointerDown through the listener set in OnShow to OnFingerDown, which destroys
 * the presenter once the input lock has passed.
 */
#include "game/features/menus/MasteryLevelUpPresenter.h"

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/localization/LocalizationService.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/widgets/SimpleSkillIcon.h"
#include "game/features/effects/LevelUpEffect.h"
#include "game/features/profile/PlayerData.h"
#include "host/audio/Audio.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework {

// ---- view ----

void MasteryLevelUpView::SetLevelText(int level) {
    if (levelText) levelText->SetText(std::to_string(level));
}

void MasteryLevelUpView::SetLevelUpText(Data::ItemType weapon, int level) {
    if (!levelUpText) return;
    // The weapon's name is localized on its own first, because it is inserted into the sentence
    // below as an argument.
    const std::string weaponName = Progression::LocalizeMasteryText(Tallowpine::Localization::LocalizationKeyHelper::ItemTypeNameKey(weapon));
    // The order counts: weapon name first, level second, and translations of the sentence have to
    // number their placeholders to match.
    const Tallowpine::Util::FormatArg args[] = {weaponName, level};
    // Without a localization service the key itself serves as the format string. It has no
    // placeholders, so the label shows the bare key without weapon or level.
    if (auto manager = Tallowpine::Localization::LocalizationService::Current())
        levelUpText->SetText(manager->GetLocalizedString("MasteryLvUpReachLevel", args));
    else
        levelUpText->SetText(Tallowpine::Util::Format("MasteryLvUpReachLevel", args));
}

void MasteryLevelUpView::SetWeaponIcon(const ImageHandle& icon) {
    if (weaponIcon) weaponIcon->sprite = icon;
}

void MasteryLevelUpView::SetActiveSkillCanvas(bool on) {
    if (skillCanvas) skillCanvas->SetActive(on);
}

void MasteryLevelUpView::AddSkillButtonPrefab(const ImageHandle& icon, const std::string& name) {
    Character::SimpleSkillIcon::Spawn(skillIconTemplate.get(), skillRoot.get(), icon, name);
}

void MasteryLevelUpView::Show() {
    // The base call comes first, so the sound and effect start only after the view has been shown.
    BaseView::Show();
    Effects::PlayLevelUpEffect(levelUpSound, effect.get());
}

void MasteryLevelUpView::OnPointerDown(const Host::UI::PointerEventData& data) {
    (void)data;
    // OnHide empties the listener, so a touch arriving after that is dropped.
    if (_touchListener) _touchListener();
}

void MasteryLevelUpView::DeclareFields(Host::TypeBuilder<MasteryLevelUpView>& builder) {
    builder.Field("levelUpSound", &MasteryLevelUpView::levelUpSound)
        .Field("effect", &MasteryLevelUpView::effect)
        .Field("levelText", &MasteryLevelUpView::levelText)
        .Field("levelUpText", &MasteryLevelUpView::levelUpText)
        .Field("weaponIcon", &MasteryLevelUpView::weaponIcon)
        .Field("skillCanvas", &MasteryLevelUpView::skillCanvas)
        .Field("skillIconTemplate", &MasteryLevelUpView::skillIconTemplate)
        .Field("skillRoot", &MasteryLevelUpView::skillRoot);
}

// ---- presenter ----

MasteryLevelUpPresenter::MasteryLevelUpPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                                 PlayerData& playerData, IconDatabase& iconDatabase,
                                                 std::vector<Progression::WeaponSkillPtr> unlockedSkills)
    : BaseViewPresenter(scenePresenter, transform),
      _playerData(playerData),
      _iconDatabase(iconDatabase),
      _unlockedSkills(std::move(unlockedSkills)) {}

void MasteryLevelUpPresenter::AddViews() {
    _view = AddView<MasteryLevelUpView>(true);
    if (!_view) return;
    // With no current mastery the level, sentence and icon keep what the layout holds, while the
    // skills below are still filled in.
    if (const Progression::WeaponMasteryRuntime* mastery = _playerData.CurrentMasteryData()) {
        _view->SetLevelText(mastery->CurrentLevel);
        _view->SetLevelUpText(mastery->MasteryType, mastery->CurrentLevel);
        // The registry's mastery icon is the icon database's picture for the type.
        _view->SetWeaponIcon(mastery->Icon);
    }
    // An empty list hides the skill area, and the loop then adds nothing. Entries are dereferenced
    // directly, so the list must not contain null.
    _view->SetActiveSkillCanvas(!_unlockedSkills.empty());
    for (const auto& skill : _unlockedSkills) _view->AddSkillButtonPrefab(skill->Icon, skill->LocalizedName());
}

void MasteryLevelUpPresenter::OnShow() {
    // Restarts the input lock on each showing.
    _timer = 0;
    // The view may outlive a presenter dropped while showing: the touch holds it weakly.
    if (_view)
        _view->SetTouchListener([weak = weak_from_this(), this] {
            // `this` is used only after the weak pointer proves the presenter is alive. That
            // requires it to be owned by a shared_ptr; otherwise the pointer is already expired
            // and touches do nothing.
            if (!weak.expired()) OnFingerDown();
        });
}

void MasteryLevelUpPresenter::OnHide() {
    if (_view) _view->SetTouchListener(nullptr);
}

void MasteryLevelUpPresenter::OnExecute() { _timer += Host::Time::deltaTime(); }

void MasteryLevelUpPresenter::OnFingerDown() {
    // An early touch is ignored, not remembered, so the player has to touch again. A timer exactly
    // equal to the lock already counts as passed.
    if (_timer < InputLockSeconds) return;
    DestroyPresenter();
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::MasteryLevelUpView, Tallowpine::UI::BaseView);
