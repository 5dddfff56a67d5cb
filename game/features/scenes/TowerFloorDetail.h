#pragma once
// The panel of one tower floor: its title, its status (locked, completed, coming soon), its reward
// and, for the current floor only, Fight. The tower screen of the menu fills it when a floor is
// tapped; the tower battle's victory and lose screens open it for the next floor or a retry.

#include <functional>
#include <memory>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"

namespace Host::UI {
class Button;
class TextLabel;
}  // namespace Host::UI
namespace Framework {
class ILoot;
class LootFactory;
class TowerDatabase;
class GeneralItemIconSlot;
class GeneralItemIconSlotHandler;
struct TowerFloorData;
}  // namespace Framework

namespace Framework::Stages {

struct TowerSceneHooks;

// A floor's reward, the same every time: the loot of its row made from a fixed seed, the
// shared generator's state put back, so a preview disturbs no other draw. Null loot without a factory.
std::shared_ptr<ILoot> MakeTowerFloorReward(const LootFactory* lootFactory, const TowerFloorData& row);

// The panel's view with its widgets, each on its own object under the root.
void BuildFloorDetailView(Host::Transform& uiRoot);

class FloorDetailView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> closeButton;
    Host::Handle<Host::UI::Button> fightButton;
    Host::Handle<Host::UI::TextLabel> titleText;
    Host::Handle<Host::UI::TextLabel> statusText;
    Host::Handle<GeneralItemIconSlot> RewardSlot;

    void SetActiveCloseButton(bool active);
    void SetActiveFightButton(bool active);
    void SetTitle(const std::string& text);
    void SetStatusText(const std::string& text);
    void SetActiveStatusText(bool active);
    void SetActiveRewardSlot(bool active);
    Host::ListenerToken SetFightCallback(std::function<void()> onFight);
    // Also kept as the device back key's action.
    Host::ListenerToken SetCloseCallback(std::function<void()> onClose);
    // The device's back key closes the panel (Android).
    void BackKey();

    bool IsCloseButtonShown() const;
    bool IsFightButtonShown() const;
    bool IsStatusTextShown() const;
    bool IsRewardSlotShown() const;
    std::string StatusText() const;
    std::string Title() const;

    static void DeclareFields(Host::TypeBuilder<FloorDetailView>& builder);

protected:
    void Update() override;

private:
    Host::RuntimeOnly<std::function<void()>> _closeAction;
};

class FloorDetailPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    FloorDetailPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                         std::shared_ptr<const TowerSceneHooks> hooks, const TowerDatabase* towerDatabase,
                         const LootFactory* lootFactory, const GeneralItemIconSlotHandler* iconSlotHandler);

    int FloorId() const { return _floorId; }
    FloorDetailView* View() const { return _view; }

    void UpdateTitle();
    // A floor that is not usable yet: no Fight, no reward.
    void SetComingSoon(int floorId);
    void UpdateFloorInformation(int floorId, bool currentFloor, bool complete, bool locked);
    // MakeTowerFloorReward with this presenter's factory.
    std::shared_ptr<ILoot> GetLoot(const TowerFloorData& row) const;
    // Hands the floor and its reward to the tower scene with the player's loadout, and loads it.
    void OnFight();

    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;

protected:
    void AddViews() override;
    void AddChildren() override {}

private:
    std::shared_ptr<const TowerSceneHooks> _hooks;
    const TowerDatabase* _towerDatabase;
    const LootFactory* _lootFactory;
    const GeneralItemIconSlotHandler* _iconSlotHandler;
    FloorDetailView* _view = nullptr;
    int _floorId = 0;
};

}  // namespace Framework::Stages
