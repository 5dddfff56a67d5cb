#pragma once
// The full-screen notice that the current weapon mastery reached a new level: the level, the
// weapon's icon, a sentence naming both, and the skills the level made available. A touch closes
// it once it has been open for a second. Nothing opens it yet; the victory screen shows its own.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/core/AssetHandles.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/progression/WeaponMastery.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Graphic.h"
#include "host/ui/Pointer.h"
#include "host/ui/Text.h"

namespace Host::Skeleton {
class SkeletonGraphic;
}

namespace Framework {

class IconDatabase;
class PlayerData;

// Hands the notice over between scenes through the scene memory; it carries nothing.
struct MasteryLevelUpMemory {};

class MasteryLevelUpView : public Tallowpine::UI::BaseView, public Host::UI::IPointerDownHandler {
public:
    MasteryLevelUpView() = default;
    MasteryLevelUpView(const MasteryLevelUpView&) = default;

    std::string levelUpSound;
    Host::Handle<Host::Skeleton::SkeletonGraphic> effect;
    Host::Handle<Host::UI::RichText> levelText;
    Host::Handle<Host::UI::Text> levelUpText;
    Host::Handle<Host::UI::Image> weaponIcon;
    Host::Handle<Host::GameObject> skillCanvas;
    Host::Handle<Host::GameObject> skillIconTemplate;
    Host::Handle<Host::Transform> skillRoot;

    void SetLevelText(int level);
    void SetLevelUpText(Data::ItemType weapon, int level);
    void SetWeaponIcon(const ImageHandle& icon);
    void SetActiveSkillCanvas(bool on);
    void AddSkillButtonPrefab(const ImageHandle& icon, const std::string& name);
    void Show() override;

    // A touch anywhere on the notice; the presenter listens while it shows.
    void OnPointerDown(const Host::UI::PointerEventData& data) override;
    void SetTouchListener(std::function<void()> listener) { static_cast<std::function<void()>&>(_touchListener) = std::move(listener); }

    static void DeclareFields(Host::TypeBuilder<MasteryLevelUpView>& builder);

private:
    Host::RuntimeOnly<std::function<void()>> _touchListener;
};

class MasteryLevelUpPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr float InputLockSeconds = 1.f;

    MasteryLevelUpPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                            IconDatabase& iconDatabase, std::vector<Progression::WeaponSkillPtr> unlockedSkills);

    void OnFingerDown();
    float InputLockTimer() const { return _timer; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;

private:
    PlayerData& _playerData;
    [[maybe_unused]] IconDatabase& _iconDatabase;
    std::vector<Progression::WeaponSkillPtr> _unlockedSkills;
    MasteryLevelUpView* _view = nullptr;
    float _timer = 0;
};

}  // namespace Framework
