#pragma once
// Thin stand-in for the settings screen until the menus module lands: the presenter with the
// collaborators it is built with, and its view with the loading panel it shows while a sign-in
// or a cloud save runs.

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/ui/Selectable.h"

namespace Framework {

class LootFactory;
class LootHandler;
class RewardsEffectManager;

namespace Save {
class PlayerInfo;
struct SettingSave;
}  // namespace Save

class SettingsView : public Tallowpine::UI::BaseView {
public:
    SettingsView() = default;
    SettingsView(const SettingsView&) = default;
    Host::Handle<Host::GameObject> loadingPanel;
    Host::Handle<Host::UI::Button> communityButton;  // the main menu's settings open the community page with it

    // A hidden settings view with its canvas under `parent`, as a scene builds it.
    static SettingsView& Create(Host::Transform& parent);
};

class SettingsPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    SettingsPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                      Save::SettingSave& settingSave, Save::PlayerInfo& playerInfo, LootFactory& lootFactory,
                      LootHandler& lootHandler, RewardsEffectManager& rewardsEffectManager)
        : BaseViewPresenter(scenePresenter, transform),
          _settingSave(settingSave),
          _playerInfo(playerInfo),
          _lootFactory(lootFactory),
          _lootHandler(lootHandler),
          _rewardsEffectManager(rewardsEffectManager) {}

    Save::SettingSave& SettingSave() const { return _settingSave; }

protected:
    void AddViews() override { AddView<SettingsView>(true); }
    void AddChildren() override {}

private:
    Save::SettingSave& _settingSave;
    [[maybe_unused]] Save::PlayerInfo& _playerInfo;
    [[maybe_unused]] LootFactory& _lootFactory;
    [[maybe_unused]] LootHandler& _lootHandler;
    [[maybe_unused]] RewardsEffectManager& _rewardsEffectManager;
};

}  // namespace Framework
