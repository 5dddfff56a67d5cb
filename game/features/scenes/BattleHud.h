#pragma once
// The fixed part of every battle screen: the boss and elite health bar, and the timer's texts.
// Scene presenters build the ones they need; the scene controller drives the boss bar on hits.

#include <memory>
#include <string>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/ProgressBar.h"
#include "game/data/rows/RowEnums.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/tween/Tween.h"
#include "host/ui/Text.h"

namespace Framework::Character {
class Actor;
class IHealth;
}  // namespace Framework::Character

namespace Framework::Stages {

class BossView : public Tallowpine::UI::BaseView {
public:
    std::string _warningSound;
    Host::Handle<Tallowpine::UI::ProgressBarTMP> _hpBar;
    Host::Handle<Host::UI::RichText> _bossName;
    float _warningDuration = 2.f;

    void SetHpPercentage(float percentage);
    void TweenHpPercentage(float current, float max);
    void SetBossName(const std::string& name);
    void SetActiveBossName(bool active);
    void ShowWarning();
    void EndWarning();
    static void DeclareFields(Host::TypeBuilder<BossView>& builder);
};

// One bar for the boss, or for the elite monster hit last; once a boss shows, no elite replaces it.
class BossViewPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    BossViewPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform);
    ~BossViewPresenter() override { _hideCall.Kill(); }

    BossView* View() const { return _bossView; }
    void ShowBossHealth(Character::IHealth& bossHealth, const std::string& bossName);
    void ShowEliteHealth(Character::IHealth& bossHealth, const std::string& bossName);
    void TryShowEliteHealth(Character::Actor* actor);
    std::string Localize(Framework::MonsterRarity rarity) const;

    bool IsShowingBoss() const { return _isShowingBoss; }
    Character::Actor* TargetActor() const { return _targetActor; }
    Character::IHealth* WatchedHealth() const { return _bossHealth; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;

private:
    void Watch(Character::IHealth& health, const std::string& name);
    std::string _bossName;
    Character::IHealth* _bossHealth = nullptr;
    Host::Tween _hideCall;
    BossView* _bossView = nullptr;
    bool _isShowingBoss = false;
    Character::Actor* _targetActor = nullptr;
};

}  // namespace Framework::Stages
