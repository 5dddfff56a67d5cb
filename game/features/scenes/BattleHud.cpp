#include "game/features/scenes/BattleHud.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/core/engines/IHealth.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Stages {

// ---- BossView

void BossView::SetHpPercentage(float percentage) {
    if (auto* bar = _hpBar.get()) bar->SetProgress(percentage);
}
void BossView::TweenHpPercentage(float current, float max) {
    if (auto* bar = _hpBar.get()) bar->SetProgress(current, max);
}
void BossView::SetBossName(const std::string& name) {
    if (auto* label = _bossName.get()) label->SetText(name);
}
void BossView::SetActiveBossName(bool active) {
    if (auto* label = _bossName.get()) label->gameObject().SetActive(active);
}
void BossView::ShowWarning() {
    if (!_warningSound.empty()) Host::Audio::Current().Play(_warningSound);
}
void BossView::EndWarning() {
    if (!_warningSound.empty()) Host::Audio::Current().StopGroup(_warningSound);
}

void BossView::DeclareFields(Host::TypeBuilder<BossView>& builder) {
    builder.Field("_warningSound", &BossView::_warningSound)
        .Field("_hpBar", &BossView::_hpBar)
        .Field("_bossName", &BossView::_bossName)
        .Field("_warningDuration", &BossView::_warningDuration);
}

// ---- BossViewPresenter

BossViewPresenter::BossViewPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform)
    : BaseViewPresenter(scenePresenter, transform) {}

void BossViewPresenter::AddViews() { _bossView = AddView<BossView>(true); }

void BossViewPresenter::OnShow() {
    // Nothing to show until a bar is asked for.
    if (!_bossHealth || _bossName.empty()) Hide();
}

void BossViewPresenter::OnHide() { _hideCall.Kill(); }

void BossViewPresenter::Watch(Character::IHealth& health, const std::string& name) {
    _hideCall.Kill();
    _bossHealth = &health;
    _bossName = name;
    if (_bossView) {
        _bossView->gameObject().SetActive(true);
        _bossView->SetBossName(name);
    }
}

void BossViewPresenter::ShowBossHealth(Character::IHealth& bossHealth, const std::string& bossName) {
    Watch(bossHealth, bossName);
    if (_bossView) {
        _bossView->SetHpPercentage(1.f);
        _bossView->ShowWarning();
    }
    _isShowingBoss = true;
    Show();
}

void BossViewPresenter::ShowEliteHealth(Character::IHealth& bossHealth, const std::string& bossName) {
    Watch(bossHealth, bossName);
    if (_bossView) _bossView->SetHpPercentage(bossHealth.HealthPercentage());
    Show();
}

void BossViewPresenter::TryShowEliteHealth(Character::Actor* actor) {
    if (_isShowingBoss || !actor || actor == _targetActor) return;
    if (!actor->Tags().HasTag("Elite") && !actor->Tags().HasTag("MiniElite")) return;
    _targetActor = actor;
    const auto* monster = dynamic_cast<const AI::NpcActor*>(actor);
    ShowEliteHealth(actor->Health(), Localize(monster ? monster->MonsterRarity() : Framework::MonsterRarity::Normal));
}

std::string BossViewPresenter::Localize(Framework::MonsterRarity rarity) const {
    switch (rarity) {
        case Framework::MonsterRarity::Rare: return GetLocalizedString("Elite");
        case Framework::MonsterRarity::Magic: return GetLocalizedString("MiniElite");
        default: return {};
    }
}

void BossViewPresenter::OnExecute() {
    if (!_bossHealth) return;
    if (_bossView) _bossView->TweenHpPercentage(_bossHealth->CurrentHealth(), _bossHealth->MaxHealth());
    if (_bossHealth->CurrentHealth() > 0.f) return;
    _bossHealth = nullptr;
    _targetActor = nullptr;
    // A bar asked for within the second keeps the presenter up.
    _hideCall = Host::Tweens::DelayedCall(1.f, [this] {
        if (!_bossHealth) Hide();
    });
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::BossView, Tallowpine::UI::BaseView);
