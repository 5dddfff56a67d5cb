#pragma once
// The raid battle's screens: the battle HUD of every battle (character bar, controls, combo, the
// timer with the raid's mode text, the auto-fight toggle), the count of monsters alive against the
// cap, the pause menu, the victory screen that grants the level's rewards and the defeat screen
// on the adventure's defeat view; both result screens retry for one more ticket.

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/RaidSceneHooks.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/math/Vector.h"

namespace Host::UI {
class Button;
class Canvas;
class TextLabel;
}  // namespace Host::UI
namespace Framework {
class GeneralItemIconSlot;
class GeneralItemIconSlotHandler;
class ILoot;
class LootFactory;
class LootHandler;
struct RaidModeData;
}  // namespace Framework
namespace Framework::Controls {
class ControlViewPresenter;
class AutoControlPresenter;
}  // namespace Framework::Controls
namespace Framework::Combat {
class ComboPresenter;
}

namespace Framework::Stages {

class RaidStage;
class RaidModeManager;
class CharacterBarPresenter;
class TimerViewPresenter;
class AdventureLoseView;

// Monsters alive against the cap; the count's colour runs from `lowColor` (none) through
// `middleColor` (half the cap) to `highColor` (the cap).
class RaidMonsterText : public Host::Behaviour {
public:
    RaidMonsterText() = default;
    RaidMonsterText(const RaidMonsterText&) = default;

    Host::Handle<Host::UI::TextLabel> currentText;
    Host::Handle<Host::UI::TextLabel> maxText;
    Host::Color lowColor = Host::Color::white();
    Host::Color middleColor = {1.f, 0.8f, 0.f, 1.f};
    Host::Color highColor = {1.f, 0.f, 0.f, 1.f};

    void SetMax(int max);
    // Redrawn only when the count changes.
    void UpdateCount(int count);
    int Max() const { return _max; }
    int Current() const { return _current; }
    Host::Color ColorAt(float fraction) const;

    static void DeclareFields(Host::TypeBuilder<RaidMonsterText>& builder);

private:
    Host::RuntimeOnly<int> _max;
    Host::RuntimeOnly<int, -1> _current;
};

// The pause menu's raid actions on the adventure's: home leaves for the menu (the ticket stays
// spent), replay does nothing and close hides the pause.
class RaidModePausePresenter : public AdventurePausePresenter {
public:
    RaidModePausePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                           TimerViewPresenter& timer, std::shared_ptr<const RaidSceneHooks> hooks);
    void OnHome();

protected:
    void AddViews() override;

private:
    std::shared_ptr<const RaidSceneHooks> _hooks;
};

class RaidDungeonResultView : public Tallowpine::UI::BaseView {
public:
    RaidDungeonResultView() = default;
    RaidDungeonResultView(const RaidDungeonResultView&) = default;

    Host::Handle<Host::Transform> rewardRoot;
    Host::Handle<Host::GameObject> iconSlotTemplate;
    Host::Handle<Host::UI::Button> goBackButton;
    Host::Handle<Host::UI::Button> retryButton;
    Host::Handle<Host::UI::TextLabel> titleText;
    Host::Handle<Host::UI::TextLabel> ticketText;

    // The reward icons resized to n.
    const std::vector<Host::LifeHandle<GeneralItemIconSlot>>& ResizeRewards(int n);
    const std::vector<Host::LifeHandle<GeneralItemIconSlot>>& Rewards() const { return _rewards; }
    static void DeclareFields(Host::TypeBuilder<RaidDungeonResultView>& builder);

private:
    Host::RuntimeOnly<std::vector<Host::LifeHandle<GeneralItemIconSlot>>> _rewards;
};

// Shows a retry button only while a ticket of the row's type is left; the ticket line of the
// victory screen.
bool RaidRetryAllowed(const RaidModeManager* raidManager, const RaidModeData* row);

class RaidDungeonVictoryPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    RaidDungeonVictoryPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                Host::Transform& transform, std::shared_ptr<const RaidSceneHooks> hooks,
                                const LootFactory* lootFactory, const LootHandler* lootHandler,
                                RaidModeManager* raidManager,
                                const GeneralItemIconSlotHandler* iconSlotHandler);

    // Every reward of the row granted, tagged "Raid", then the game saved in the background.
    void ApplyBattleResult(std::shared_ptr<RaidModeData> row);
    void ShowWin();
    void RetryDungeon();
    void ReturnHome();

    RaidDungeonResultView* View() const { return _view; }
    const std::vector<std::shared_ptr<ILoot>>& Rewards() const { return _rewards; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;

private:
    std::shared_ptr<const RaidSceneHooks> _hooks;
    const LootFactory* _lootFactory;
    const LootHandler* _lootHandler;
    RaidModeManager* _raidManager;
    const GeneralItemIconSlotHandler* _iconSlotHandler;
    RaidDungeonResultView* _view = nullptr;
    std::shared_ptr<RaidModeData> _row;
    std::vector<std::shared_ptr<ILoot>> _rewards;
};

class RaidDungeonLosePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    RaidDungeonLosePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                             std::shared_ptr<const RaidSceneHooks> hooks, RaidModeManager* raidManager);

    void ShowLose(std::shared_ptr<RaidModeData> row);
    void OnClickRetry();
    void OnClickExit();

    AdventureLoseView* View() const { return _view; }
    const std::string& Tip() const { return _tip; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void SetSceneCanvasOverlay(bool overlay);

    std::shared_ptr<const RaidSceneHooks> _hooks;
    RaidModeManager* _raidManager;
    Host::Handle<Host::UI::Canvas> _sceneCanvas;
    AdventureLoseView* _view = nullptr;
    std::shared_ptr<RaidModeData> _row;
    std::string _tip;
};

class RaidScenePresenter : public Tallowpine::UI::BaseScenePresenterOf<RaidStage> {
public:
    RaidScenePresenter() = default;
    RaidScenePresenter(const RaidScenePresenter&) = default;

    Host::Handle<RaidMonsterText> monsterCountText;  // set in the scene

    void UpdateTimer(float remainingSeconds);
    void ShowWin(const std::shared_ptr<RaidModeData>& row);
    void ShowLose(const std::shared_ptr<RaidModeData>& row);
    void OnNextWave(int wave);

    TimerViewPresenter* Timer() const { return _timer.get(); }
    RaidModePausePresenter* Pause() const { return _pause.get(); }
    RaidDungeonVictoryPresenter* Victory() const { return _victory.get(); }
    RaidDungeonLosePresenter* Defeat() const { return _defeat.get(); }
    Controls::AutoControlPresenter* AutoControl() const { return _autoControl.get(); }
    Tallowpine::UI::BaseViewPresenter* Settings() const { return _settings.get(); }

    // The views the screens look for under the scene's UI root, each on its own object.
    static void BuildViews(Host::Transform& uiRoot);

protected:
    void Initialize(RaidStage& stage) override;

private:
    Host::RuntimeOnly<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>> _settings;
    Host::RuntimeOnly<std::shared_ptr<CharacterBarPresenter>> _characterBar;
    Host::RuntimeOnly<std::shared_ptr<Controls::ControlViewPresenter>> _controlView;
    Host::RuntimeOnly<std::shared_ptr<Combat::ComboPresenter>> _combo;
    Host::RuntimeOnly<std::shared_ptr<TimerViewPresenter>> _timer;
    Host::RuntimeOnly<std::shared_ptr<RaidDungeonVictoryPresenter>> _victory;
    Host::RuntimeOnly<std::shared_ptr<RaidDungeonLosePresenter>> _defeat;
    Host::RuntimeOnly<std::shared_ptr<RaidModePausePresenter>> _pause;
    Host::RuntimeOnly<std::shared_ptr<Controls::AutoControlPresenter>> _autoControl;
};

}  // namespace Framework::Stages
