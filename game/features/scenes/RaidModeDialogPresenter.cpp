/*
 * Takes the player from the choice of a raid type to the start of the battle. Awake wires the type
 * buttons to ShowRaidMap, which opens the level list; RefreshRaidLevelView fills that list and
 * gives each level a button leading to ChallengeMap. ChallengeMap has the manager take the
 * challenge, redraws both views, leaves the loadout and the level in the short-term memory and
 * then loads the scene. Ticket counts and the reset countdown belong to raidModeManager, so the
 * views are redrawn from it after each change. The opener sets the manager and the services before
 * Show.
 */
#include "game/features/scenes/RaidModeDialogPresenter.h"

#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/StageRows.h"
#include "game/data/tables/Config.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

namespace {

constexpr Host::Color kRaidPowerMissing{1.f, 0.f, 0.f, 1.f};

// A label the layout leaves unassigned is skipped, so callers needn't test the handle.
void SetRaidLabel(const Host::Handle<Host::UI::TextLabel>& label, const std::string& text) {
    if (Host::UI::TextLabel* l = label.get()) l->SetText(text);
}

}  // namespace

// ---- views

Host::UI::Button* RaidMainView::TypeButton(RaidModeType type) const {
    // There is no default case: a value outside the three types reaches the null at the end, and
    // callers test for null before using the button.
    switch (type) {
        case RaidModeType::Exp: return expButton.get();
        case RaidModeType::Gold: return goldButton.get();
        case RaidModeType::Material: return materialButton.get();
    }
    return nullptr;
}

// Null for an unassigned label as well as for an unlisted type; RefreshMainView tests it once for
// both.
Host::UI::TextLabel* RaidMainView::TicketLabel(RaidModeType type) const {
    switch (type) {
        case RaidModeType::Exp: return expTicketText.get();
        case RaidModeType::Gold: return goldTicketText.get();
        case RaidModeType::Material: return materialTicketText.get();
    }
    return nullptr;
}

void RaidMainView::DeclareFields(Host::TypeBuilder<RaidMainView>& builder) {
    builder.Field("closeButton", &RaidMainView::closeButton)
        .Field("expButton", &RaidMainView::expButton)
        .Field("goldButton", &RaidMainView::goldButton)
        .Field("materialButton", &RaidMainView::materialButton)
        .Field("expTicketText", &RaidMainView::expTicketText)
        .Field("goldTicketText", &RaidMainView::goldTicketText)
        .Field("materialTicketText", &RaidMainView::materialTicketText)
        .Field("descriptionText", &RaidMainView::descriptionText);
}

// Icons are kept between calls: asking for 2 after 5 hides three and still returns a list of 5.
// The list can also be shorter than n, when there is no template or a spawn fails, so callers
// bound their loops by both counts.
const std::vector<Host::LifeHandle<GeneralItemIconSlot>>& RaidLevelDetail::GetIconRewards(int n) {
    ResizePooledList<GeneralItemIconSlot>(_icons, iconSlotTemplate.get(), rewardRoot.get(), n);
    return _icons;
}

void RaidLevelDetail::DeclareFields(Host::TypeBuilder<RaidLevelDetail>& builder) {
    builder.Field("rewardRoot", &RaidLevelDetail::rewardRoot)
        .Field("iconSlotTemplate", &RaidLevelDetail::iconSlotTemplate)
        .Field("powerText", &RaidLevelDetail::powerText)
        .Field("challengeGroup", &RaidLevelDetail::challengeGroup)
        .Field("challengeButton", &RaidLevelDetail::challengeButton);
}

// Returns the member list itself, so a later call that grows it also changes what an earlier
// caller still refers to. Entries past n stay in it, hidden.
const std::vector<Host::LifeHandle<RaidLevelDetail>>& RaidModeSelectionView::ResizeLevels(int n) {
    ResizePooledList<RaidLevelDetail>(_levels, levelTemplate.get(), levelRoot.get(), n);
    return _levels;
}

void RaidModeSelectionView::DeclareFields(Host::TypeBuilder<RaidModeSelectionView>& builder) {
    builder.Field("levelRoot", &RaidModeSelectionView::levelRoot)
        .Field("levelTemplate", &RaidModeSelectionView::levelTemplate)
        .Field("refreshText", &RaidModeSelectionView::refreshText)
        .Field("ticketText", &RaidModeSelectionView::ticketText);
}

// ---- dialog

void RaidModeDialogPresenter::Awake() {
    SimpleAnimModalDialog::Awake();
    if (RaidMainView* main = mainView.get()) {
        // The type is captured by value, so each button keeps its own after the loop has ended.
        for (RaidModeType type : {RaidModeType::Exp, RaidModeType::Gold, RaidModeType::Material})
            if (Host::UI::Button* button = main->TypeButton(type))
                KeepListener(button->onClick.AddListener([this, type] { ShowRaidMap(type); }));
        if (Host::UI::Button* close = main->closeButton.get())
            KeepListener(close->onClick.AddListener([this] { Hide(); }));
    }
    // The level list stays off until ShowRaidMap switches it on for a chosen type.
    if (RaidModeSelectionView* option = optionView.get()) option->gameObject().SetActive(false);
}

void RaidModeDialogPresenter::Show() {
    SimpleAnimModalDialog::Show();
    // Without a manager the dialog still opens, but its texts and buttons keep whatever state they
    // had.
    if (!raidModeManager) return;
    // Comes before RefreshMainView, so the tickets are read after any change the reset makes to
    // them.
    raidModeManager->ResetRaidTimer();
    RefreshMainView();
    if (RaidMainView* main = mainView.get())
        SetRaidLabel(main->descriptionText,
                     ServiceLocatorUtils::LocalizeFormat("RaidModeDesc", Data::Config::MaxRaidMonster, Data::Config::RaidWinTimeCondition));
    // A pooled copy may still hold the seconds of its last opening. Since -1 matches no countdown
    // held at zero or above, the call below redraws the label even if the time happens to be the
    // same.
    _shownSeconds = -1;
    RefreshCountdown();
}

void RaidModeDialogPresenter::RefreshMainView() {
    RaidMainView* main = mainView.get();
    if (!main || !raidModeManager) return;
    const int max = raidModeManager->MaxRaidCount();
    for (RaidModeType type : {RaidModeType::Exp, RaidModeType::Gold, RaidModeType::Material}) {
        // A type without levels has nothing to enter: neither its button nor its tickets show.
        const bool offered = raidModeManager->RaidCounter.contains(type);
        if (Host::UI::Button* button = main->TypeButton(type)) button->gameObject().SetActive(offered);
        if (Host::UI::TextLabel* label = main->TicketLabel(type)) {
            label->gameObject().SetActive(offered);
            // With 2 tickets left of 3 the label reads 2/3.
            if (offered) label->SetText(Tallowpine::Util::Format("{0}/{1}", raidModeManager->Tickets(type), max));
        }
    }
}

void RaidModeDialogPresenter::ShowRaidMap(RaidModeType type) {
    if (RaidModeSelectionView* option = optionView.get()) {
        // Switched on before its own Show runs, because Awake left the object inactive.
        option->gameObject().SetActive(true);
        option->Show();
    }
    RefreshRaidLevelView(type);
}

void RaidModeDialogPresenter::RefreshRaidLevelView(RaidModeType type) {
    RaidModeSelectionView* option = optionView.get();
    if (!option || !raidModeManager) return;
    // Kept for ShownType, which tells callers whose levels were drawn last.
    _shownType = type;
    raidModeManager->ResetRaidTimer();
    SetRaidLabel(option->ticketText, Tallowpine::Util::Format("{0}: {1}/{2}", ServiceLocatorUtils::Localize("Ticket"),
                                                              raidModeManager->Tickets(type), raidModeManager->MaxRaidCount()));
    const auto rows = raidModeManager->GetRaidList(type);
    const auto& entries = option->ResizeLevels(static_cast<int>(rows.size()));
    // Missing player data counts as power 0, so a level that requires any power stays closed.
    const int power = playerData ? playerData->Power() : 0;
    for (std::size_t i = 0; i < rows.size() && i < entries.size(); ++i) {
        RaidLevelDetail* entry = entries[i].get();
        if (!entry) continue;
        // The listener below holds this shared pointer, so the row outlives the local list it came
        // from.
        const std::shared_ptr<RaidModeData> row = rows[i];
        // Equal power is enough: for a requirement of 500, a player with 500 gets a white number
        // and the challenge group, one with 499 a red number and no group.
        const bool enough = power >= row->PowerRequired;
        if (Host::UI::TextLabel* label = entry->powerText.get()) {
            label->SetText(std::to_string(row->PowerRequired));
            label->color = enough ? Host::Color::white() : kRaidPowerMissing;
        }
        if (Host::GameObject* group = entry->challengeGroup.get()) group->SetActive(enough);
        if (Host::UI::Button* button = entry->challengeButton.get()) {
            // Entries are reused for other types and later refreshes. Without this, one click
            // would challenge the level shown earlier as well as the present one.
            button->onClick.RemoveAllListeners();
            KeepListener(button->onClick.AddListener([this, row] { ChallengeMap(*row); }));
        }
        // Icon slots belong to the entry and are resized for each row, so an entry reused for a
        // level with fewer rewards hides the surplus.
        const auto& icons = entry->GetIconRewards(static_cast<int>(row->Rewards.size()));
        for (std::size_t r = 0; r < row->Rewards.size() && r < icons.size(); ++r)
            if (GeneralItemIconSlot* icon = icons[r].get(); icon)
                services.FillRewardIcon(*icon, row->Rewards[r]);
    }
}

void RaidModeDialogPresenter::ChallengeMap(const RaidModeData& row) {
    if (!raidModeManager) return;
    // Tested at the click, because the button shows whenever the power is enough, whatever the
    // ticket count. A refusal leaves the dialog open with only a notice.
    if (!raidModeManager->CanChallenge(row)) {
        services.ShowAutoHideNotice(
            ServiceLocatorUtils::LocalizeFormat("Noti_NotEnough", ServiceLocatorUtils::Localize("Ticket")));
        return;
    }
    // The manager records the challenge first, so both redraws below already show the new ticket
    // count.
    raidModeManager->Challenge(row);
    RefreshMainView();
    RefreshRaidLevelView(row.RaidType);
    if (Tallowpine::SceneManagement::ShortTermMemory* memory = services.Memory) {
        // Both memories are written before the scene loads, since the raid scene looks up its
        // level there while requesting assets. The row is matched by address, not by content: an
        // equal copy of a table row would leave no level behind.
        memory->Remember(LocalPlayerMemory(services.CreateLocalPlayerData()));
        // The memory keeps the table's own row, which lives for the whole run.
        for (const auto& kept : raidModeManager->Rows())
            if (kept.get() == &row) memory->Remember(RaidDungeonMemory(kept));
    }
    services.LoadRaidScene();
}

void RaidModeDialogPresenter::Update() {
    SimpleAnimModalDialog::Update();
    if (!raidModeManager) return;
    // Reset before the label is redrawn, so the new countdown appears in the same frame. A
    // countdown of exactly zero isn't reset yet.
    if (raidModeManager->resetCountdown().count() < 0) raidModeManager->ResetRaidTimer();
    RefreshCountdown();
}

void RaidModeDialogPresenter::RefreshCountdown() {
    RaidModeSelectionView* option = optionView.get();
    if (!option || !raidModeManager) return;
    // The cast drops fractions: 59.9 seconds left shows as 59.
    const auto left = Tallowpine::Util::DateTimeExtension::PreventNegative(
        std::chrono::duration_cast<std::chrono::seconds>(raidModeManager->resetCountdown()));
    // Update calls this every frame; the text is localized and set again only when the whole
    // second differs.
    if (left.count() == _shownSeconds) return;
    _shownSeconds = left.count();
    SetRaidLabel(option->refreshText,
                 ServiceLocatorUtils::LocalizeFormat("RefreshAfter", Tallowpine::Util::DateTimeExtension::ToReadablePositiveTimeFormat(left)));
}

Tallowpine::UI::ModalDialogData RaidModeDialogPresenter::DialogData() {
    return Tallowpine::UI::ModalDialogData::Of<RaidModeDialogPresenter>(DialogId::GenericOk, Host::TemplateRegistry::Get(kTemplateKey));
}

// The copy goes back to its pool, so the level entries and icons it has spawned can serve the next
// opening.
void RaidModeDialogPresenter::OnHideComplete() { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

void RaidModeDialogPresenter::DeclareFields(Host::TypeBuilder<RaidModeDialogPresenter>& builder) {
    builder.Field("mainView", &RaidModeDialogPresenter::mainView)
        .Field("optionView", &RaidModeDialogPresenter::optionView)
        .Field("cheatPanel", &RaidModeDialogPresenter::cheatPanel);
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::RaidMainView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Stages::RaidModeSelectionView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Stages::RaidLevelDetail, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::RaidModeDialogPresenter, Tallowpine::UI::SimpleAnimModalDialog);
