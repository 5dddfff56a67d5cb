#pragma once
// The VIP screen: one page per rank with its benefit lines and its instant and daily rewards, the
// progress to the next rank and the daily claim. Showing it recalculates the rank and announces
// what a rank-up granted. What it needs of the menus and the hub comes in as VipScreenServices.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/ProgressBar.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlots.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Framework {

class VipManager;
struct VipPlayerData;

struct VipScreenServices {
    Hook<void(const std::string& title)> ShowTopBar{"ShowTopBar"};  // the back control and the title
    Hook<void()> OpenGemShop{"OpenGemShop"};                         // the menu loads the shop on its gem tab
    Hook<void(GeneralItemIconSlot&, const ILoot&)> FillIconSlot{"FillIconSlot"};
    Hook<void(const LootPtr&)> QueueLoot{"QueueLoot"};             // the reward popup queue
    Hook<void(const std::string& text, std::function<void()> onClose)> ShowOk{"ShowOk"};
};

// One benefit line.
class VipAffix : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Text> text, numberText;
    Host::Handle<Host::GameObject> newIcon;
    static void DeclareFields(Host::TypeBuilder<VipAffix>& builder);
};

class VipAffixBox : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Text> title;
    Host::Handle<VipAffix> lineTemplate;
    Host::Handle<Host::Transform> lineRoot;

    void SetTittle(const std::string& text);
    // The next line under the root, shown.
    VipAffix* SpawnAffix();
    // Hides every line.
    void CleanAffix();
    std::vector<VipAffix*> Lines() const;
    static void DeclareFields(Host::TypeBuilder<VipAffixBox>& builder);

private:
    Host::RuntimeOnly<std::vector<Host::Handle<VipAffix>>> lines_;
    Host::RuntimeOnly<int> used_;
};

class VipRewardBox : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Text> title;
    Host::Handle<SelectableIconSlot> iconSlot;  // the hidden template
    Host::Handle<Host::Transform> slotRoot;

    void CleanIcons();
    SelectableIconSlot* SpawnSelectableIconSlot();
    std::vector<SelectableIconSlot*> Icons() const;
    static void DeclareFields(Host::TypeBuilder<VipRewardBox>& builder);

private:
    Host::RuntimeOnly<std::vector<Host::Handle<SelectableIconSlot>>> slots_;
    Host::RuntimeOnly<int> used_;
};

// The VIP information panel: its title, the rank, a description and the button to the shop.
class VipDialogInfo : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Text> title, rankText, descriptionText;
    Host::Handle<Host::UI::Button> shopButton;

    // Shows the description and adds `onClickShop` to the shop button's actions.
    Host::ListenerToken Setup(const std::string& description, std::function<void()> onClickShop);
    static void DeclareFields(Host::TypeBuilder<VipDialogInfo>& builder);
};

class VipView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Text> levelText, requirementText, countdownText;
    Host::Handle<Host::UI::Button> storeButton, claimButton, previousButton, nextButton;
    Host::Handle<VipAffixBox> affixBox;
    Host::Handle<VipRewardBox> instantBox, dailyBox;
    Host::Handle<Tallowpine::UI::ProgressBar> progressBar;
    static void DeclareFields(Host::TypeBuilder<VipView>& builder);
};

class VipPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    VipPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, VipManager& vipManager, LootFactory& lootFactory,
                 VipScreenServices services);

    // The page of rank r, kept within 1 and the last row's rank.
    void ShowPage(int rank);
    void ClaimDailyReward();
    void OpenStore();
    // The rank-up's rewards, when a rank-up left some: an OK notice, then the reward popup.
    void AnnounceRankRewards();
    int showingRank() const { return showingRank_; }
    VipView* View() const { return view_; }
    // A row's benefit lines, in their order.
    static std::vector<std::string> BenefitLines(const VipPlayerData& row);

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnExecute() override;

private:
    void RefreshProgress();
    void Refresh();

    VipManager& vip_;
    LootFactory& lootFactory_;
    VipScreenServices services_;
    VipView* view_ = nullptr;
    int showingRank_ = 1;
    long long shownSeconds_ = -2;  // the countdown's last second; -1 is "Claim"
};

}  // namespace Framework
