#pragma once
// The notice over the adventure victory screen when the hero gained a level: the new level, the
// health, damage and stamina before and after, and the charge skills the level unlocked. A touch
// closes it once it has been open for a second, which lets the victory screen go on.

#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/effects/ScreenEffects.h"
#include "game/features/progression/ChargeMastery.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"
#include "host/events/MulticastEvent.h"

namespace Host {
struct Finger;
}
namespace Host::Skeleton {
class SkeletonGraphic;
}
namespace Host::UI {
class TextLabel;
}

namespace Framework {

class PlayerData;

class CharacterLevelUpView : public Tallowpine::UI::BaseView {
public:
    CharacterLevelUpView() = default;
    CharacterLevelUpView(const CharacterLevelUpView&) = default;

    std::string levelUpSound;
    Host::Handle<Host::Skeleton::SkeletonGraphic> effectGraphic;
    Host::Handle<Host::UI::TextLabel> levelText, levelUpText;
    Host::Handle<Effects::StatUpgradeRow> hp, damage, stamina;
    Host::Handle<Host::GameObject> chargeSkillCanvas;
    Host::Handle<Host::GameObject> skillIconTemplate;  // a SimpleSkillIcon template
    Host::Handle<Host::Transform> chargeSkillRoot;

    Effects::StatUpgradeRow* Hp() const { return hp.get(); }
    Effects::StatUpgradeRow* Damage() const { return damage.get(); }
    Effects::StatUpgradeRow* Stamina() const { return stamina.get(); }

    void SetLevelText(int level);
    void SetActiveChargeSkillCanvas(bool on);
    void AddChargeSkillIcon(const ImageHandle& icon, const std::string& name);
    void Show() override;

    static void DeclareFields(Host::TypeBuilder<CharacterLevelUpView>& builder);
};

class CharacterLevelUpPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr const char* ViewTemplate = "UI/UI_PlayerLevelUp";
    static constexpr float InputLockSeconds = 1.f;

    CharacterLevelUpPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                              std::vector<Progression::ChargeSkillPtr> unlockedChargeSkills);

    // The hero's values before the experience was awarded, set by the caller before showing.
    float PrevHp = 0.f, PrevDamage = 0.f, PrevStamina = 0.f;
    int PrevLevel = 0;

    void OnFingerDown(const Host::Finger& finger);
    float LockInputTimer() const { return lockInputTimer; }
    CharacterLevelUpView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;

private:
    PlayerData& _playerData;
    std::vector<Progression::ChargeSkillPtr> _unlockedChargeSkills;
    CharacterLevelUpView* _view = nullptr;
    float lockInputTimer = 0.f;
    Host::EventSubscription _fingerDown;
};

}  // namespace Framework
