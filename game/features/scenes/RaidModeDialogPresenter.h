#pragma once
// The raid dialog: the three raid types with their tickets, then the levels of the chosen type
// with the power each needs and its rewards; a challenge spends a ticket and starts the raid
// battle. The power rule is kept only by hiding the challenge of a level the player is below.

#include <functional>
#include <string>
#include <vector>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/BaseView.h"
#include "game/data/rows/RowEnums.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Tallowpine::SceneManagement {
class ShortTermMemory;
}
namespace Tallowpine::UI {
class ModalDialogData;
}

namespace Framework {
class IconSlotHandler;
class PlayerData;
class GeneralItemIconSlot;
class PlayerGameplayData;
struct RaidModeData;
namespace Data {
struct LootParams;
}
}  // namespace Framework

namespace Framework::Stages {

class RaidModeManager;

// The first n entries of a list spawned from `entryTemplate` under `root`, spawning as needed;
// the rest are hidden, kept for a later refill.
template <class T>
void ResizePooledList(std::vector<Host::LifeHandle<T>>& entries, Host::GameObject* entryTemplate, Host::Transform* root, int n) {
    while (static_cast<int>(entries.size()) < n && entryTemplate) {
        auto spawned = Tallowpine::Pooling::PoolFactory::Spawn<T>(*entryTemplate, root, Host::Rotation::identity());
        if (!spawned) break;
        entries.push_back(spawned);
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (T* entry = entries[i].get()) entry->gameObject().SetActive(static_cast<int>(i) < n);
}

// What the dialog reaches on the hub's floor; the opener fills it.
struct RaidDialogServices {
    // The auto-hide notice with this (localized) text.
    Hook<void(const std::string&)> ShowAutoHideNotice{"ShowAutoHideNotice"};
    // The icon slot shows the reward.
    Hook<void(GeneralItemIconSlot&, const Data::LootParams&)> FillRewardIcon{"FillRewardIcon"};
    // The battle loadout of the current profile.
    Hook<PlayerGameplayData()> CreateLocalPlayerData{"CreateLocalPlayerData"};
    // Loads the raid battle scene.
    Hook<void()> LoadRaidScene{"LoadRaidScene"};
    // Where the chosen level and the loadout are left for the raid scene.
    Tallowpine::SceneManagement::ShortTermMemory* Memory = nullptr;
};

class RaidMainView : public Tallowpine::UI::BaseView {
public:
    RaidMainView() = default;
    RaidMainView(const RaidMainView&) = default;

    Host::Handle<Host::UI::Button> closeButton, expButton, goldButton, materialButton;
    Host::Handle<Host::UI::TextLabel> expTicketText, goldTicketText, materialTicketText, descriptionText;

    Host::UI::Button* TypeButton(RaidModeType type) const;
    Host::UI::TextLabel* TicketLabel(RaidModeType type) const;
    static void DeclareFields(Host::TypeBuilder<RaidMainView>& builder);
};

class RaidLevelDetail : public Host::Behaviour {
public:
    RaidLevelDetail() = default;
    RaidLevelDetail(const RaidLevelDetail&) = default;

    Host::Handle<Host::Transform> rewardRoot;
    Host::Handle<Host::GameObject> iconSlotTemplate;
    Host::Handle<Host::UI::TextLabel> powerText;
    Host::Handle<Host::GameObject> challengeGroup;
    Host::Handle<Host::UI::Button> challengeButton;

    // The reward icons resized to n.
    const std::vector<Host::LifeHandle<GeneralItemIconSlot>>& GetIconRewards(int n);
    static void DeclareFields(Host::TypeBuilder<RaidLevelDetail>& builder);

private:
    Host::RuntimeOnly<std::vector<Host::LifeHandle<GeneralItemIconSlot>>> _icons;
};

class RaidModeSelectionView : public Tallowpine::UI::BaseView {
public:
    RaidModeSelectionView() = default;
    RaidModeSelectionView(const RaidModeSelectionView&) = default;

    Host::Handle<Host::Transform> levelRoot;
    Host::Handle<Host::GameObject> levelTemplate;
    Host::Handle<Host::UI::TextLabel> refreshText, ticketText;

    const std::vector<Host::LifeHandle<RaidLevelDetail>>& ResizeLevels(int n);
    const std::vector<Host::LifeHandle<RaidLevelDetail>>& Levels() const { return _levels; }
    static void DeclareFields(Host::TypeBuilder<RaidModeSelectionView>& builder);

private:
    Host::RuntimeOnly<std::vector<Host::LifeHandle<RaidLevelDetail>>> _levels;
};

class RaidModeDialogPresenter : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    RaidModeDialogPresenter() = default;
    RaidModeDialogPresenter(const RaidModeDialogPresenter&) = default;

    static constexpr const char* kTemplateKey = "ui/RaidModeDialog";
    // The dialog manager's entry: the `GenericOk` of this class, on the built-in screen.
    static Tallowpine::UI::ModalDialogData DialogData();

    Host::Handle<RaidMainView> mainView;
    Host::Handle<RaidModeSelectionView> optionView;
    Host::Handle<Host::GameObject> cheatPanel;  // the developer cheat buttons

    // Set by whoever opens the dialog, before Show; a pooled copy starts without them.
    Host::RuntimeOnly<IconSlotHandler*> iconSlotHandler;
    Host::RuntimeOnly<RaidModeManager*> raidModeManager;
    Host::RuntimeOnly<PlayerData*> playerData;
    Host::RuntimeOnly<RaidDialogServices> services;

    void Show() override;
    void ShowRaidMap(RaidModeType type);
    void ChallengeMap(const RaidModeData& row);
    RaidModeType ShownType() const { return _shownType; }
    static void DeclareFields(Host::TypeBuilder<RaidModeDialogPresenter>& builder);

protected:
    void Awake() override;
    // The refresh countdown, redrawn when its whole seconds change.
    void Update() override;
    void OnHideComplete() override;

private:
    void RefreshMainView();
    void RefreshRaidLevelView(RaidModeType type);
    void RefreshCountdown();

    Host::RuntimeOnly<RaidModeType> _shownType;
    Host::RuntimeOnly<long long, -1> _shownSeconds;
};

}  // namespace Framework::Stages
