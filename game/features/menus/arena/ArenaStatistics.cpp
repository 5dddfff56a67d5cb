/*
 * Fills the arena's statistics tab and its two reward panels, and lets the player claim daily and
 * last-season rewards. ActivatePresenter takes the player's record and the server's state, writes
 * them into the view, stops the waiting spinners and then asks the server for the rank. The two
 * reward buttons either claim what is due or open a list, decided at the click from the same
 * conditions that drive the highlights. The stored rank and record are shared: a season claim
 * needs a rank of at least 1 and last-season details in the record. OnExecute drives the spinners
 * and the season countdown each frame.
 */
#include "game/features/menus/arena/ArenaStatistics.h"

#include <cmath>
#include <cstdio>

#include "framework/events/Messenger.h"
#include "framework/localization/StringNumber.h"
#include "framework/ui/LoadingIcon.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/arena/ArenaTransport.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/IconSlots.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/time/Time.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Menus {

namespace ArenaStatistics {
// These helpers skip an empty handle, so a layout may leave out a widget without every setter
// having to test for it.
void SetLabel(const Host::Handle<Host::UI::TextLabel>& label, std::string_view text) {
    if (auto* l = label.get()) l->SetText(text);
}
void SetSpinnerText(const Host::Handle<Tallowpine::UI::LoadingTextMeshPro>& spinner, std::string text) {
    if (auto* s = spinner.get()) s->SetText(std::move(text));
}
void SetSprite(const Host::Handle<Host::UI::Image>& image, const std::string& sprite) {
    if (auto* i = image.get()) i->sprite = sprite;
}
void SetShown(const Host::Handle<Host::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}
// Gives back an empty token when the button is missing; otherwise the caller has to keep the token
// it gets.
Host::ListenerToken OnClick(const Host::Handle<Host::UI::Button>& button, std::function<void()> action) {
    if (auto* b = button.get()) return b->onClick.AddListener(std::move(action));
    return {};
}
// A float as the invariant culture writes it: 3 for 3.0, 2.5 for 2.5.
std::string InvariantFloat(float value) {
    // The %g format keeps six significant digits and drops trailing zeros, so 1234567 would come
    // out as 1.23457e+06. It suits small counts such as daily wins.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
}  // namespace ArenaStatistics

namespace Stat = ArenaStatistics;

// ---- one reward row

void ArenaRankInfoCell::SetIcon(const std::string& sprite) { Stat::SetSprite(rankIcon, sprite); }
void ArenaRankInfoCell::SetTitle(const std::string& title) { Stat::SetLabel(titleText, title); }
void ArenaRankInfoCell::SetDescriptionText(const std::string& text) { Stat::SetLabel(descText, text); }
std::string ArenaRankInfoCell::Title() const { return titleText ? titleText->text() : std::string(); }

// Hides the slots made so far; slots that PrepareEnoughIconSlot adds later come up active.
void ArenaRankInfoCell::HideAllRewardBox() {
    for (const auto& slot : rewardSlots)
        if (auto* s = slot.get()) s->gameObject().SetActive(false);
}

// Grows the row's slots to at least `count` and keeps those it has: with 1 slot and a count of 3
// it makes 2 copies, with 3 slots and a count of 1 it changes nothing. Surplus slots are not
// hidden. Without a template no slot is made, so callers must still check the list's size.
void ArenaRankInfoCell::PrepareEnoughIconSlot(int count) {
    GeneralItemIconSlot* slotTemplate = rewardSlotTemplate.get();
    // A layout without a content parent gets its slots directly under the row.
    Host::Transform* parent = content ? content.get() : &transform();
    if (!slotTemplate) return;
    while (static_cast<int>(rewardSlots.size()) < count) {
        Host::GameObject& copy = Host::Instantiate(slotTemplate->gameObject(), *parent);
        copy.SetActive(true);
        // The entry is added even when the copy has no slot component. The list then still grows,
        // which is what ends the loop, and readers must expect empty handles.
        rewardSlots.emplace_back(copy.GetComponent<GeneralItemIconSlot>());
    }
}

void ArenaRankInfoCell::DeclareFields(Host::TypeBuilder<ArenaRankInfoCell>& builder) {
    // rewardSlots is not bound; it fills up at run time from rewardSlotTemplate.
    builder.Field("rankIcon", &ArenaRankInfoCell::rankIcon)
        .Field("titleText", &ArenaRankInfoCell::titleText)
        .Field("descText", &ArenaRankInfoCell::descText)
        .Field("content", &ArenaRankInfoCell::content)
        .Field("rewardSlotTemplate", &ArenaRankInfoCell::rewardSlotTemplate);
}

// ---- the statistics view

void ArenaStatView::SeasonTitle(const std::string& text) { Stat::SetLabel(seasonTitle, text); }
void ArenaStatView::SeasonEndTime(const std::string& text) { Stat::SetLabel(seasonTimeLeftText, text); }
void ArenaStatView::PlayerIcon(const std::string& sprite) { Stat::SetSprite(playerIcon, sprite); }
void ArenaStatView::PlayerPowerText(const std::string& text) { Stat::SetLabel(playerPowerText, text); }
void ArenaStatView::PlayerRankText(const std::string& text) { Stat::SetSpinnerText(playerRankText, text); }
void ArenaStatView::WonText(const std::string& text) { Stat::SetSpinnerText(wonText, text); }
void ArenaStatView::LostText(const std::string& text) { Stat::SetSpinnerText(lostText, text); }
void ArenaStatView::WinRateText(const std::string& text) { Stat::SetSpinnerText(winRateText, text); }
void ArenaStatView::WinStreakText(const std::string& text) { Stat::SetSpinnerText(winStreakText, text); }
void ArenaStatView::SetPlayerName(const std::string& text) { Stat::SetLabel(playerNameText, text); }

// The image may still be switched off by ResetAnimation when its sprite is set; StopAllAnimation
// makes it visible.
void ArenaStatView::SetPlayerRankAndPoint(const std::string& rankIcon, const std::string& points) {
    Stat::SetSprite(playerRankIcon, rankIcon);
    Stat::SetSpinnerText(playerPointText, points);
}

// Starts the countdown but writes no text; the next UpdateAnimation does that. Calling it again
// simply replaces the dates.
void ArenaStatView::SetSeasonTime(Tallowpine::Util::DateTime start, Tallowpine::Util::DateTime end) {
    seasonStartDate = start;
    seasonEndDate = end;
    _countdownRunning = true;
}

// With 2 wins of 5 the label reads "2/5" and the bar is filled to 0.4. The label is switched on
// again here because HideProgressRewards switches it off.
void ArenaStatView::SetDailyRewardProgress(float current, float require) {
    if (auto* label = dailyRewardProgressText.get()) {
        label->SetEnabled(true);
        label->SetText(Stat::InvariantFloat(current) + "/" + Stat::InvariantFloat(require));
    }
    // A requirement of zero gives an empty bar instead of a division by zero. The ratio is not
    // capped here: 7 of 5 passes 1.4 on.
    if (auto* bar = rewardProgressImage.get()) bar->SetFillAmount(require > 0.f ? current / require : 0.f);
}

void ArenaStatView::HideProgressRewards() {
    if (auto* label = dailyRewardProgressText.get()) label->SetEnabled(false);
    if (auto* bar = rewardProgressImage.get()) bar->SetFillAmount(0.f);
}

void ArenaStatView::HighlightDailyRewardWin() { Stat::SetShown(dailyRewardHighlightEffect, true); }
void ArenaStatView::StopHighlightDailyReward() { Stat::SetShown(dailyRewardHighlightEffect, false); }
void ArenaStatView::HighLightSeasonRewards() { Stat::SetShown(rankRewardHighlightEffect, true); }
void ArenaStatView::StopHighLightSeasonRewards() { Stat::SetShown(rankRewardHighlightEffect, false); }
bool ArenaStatView::IsDailyRewardHighlighted() const { return dailyRewardHighlightEffect && dailyRewardHighlightEffect->activeSelf(); }
bool ArenaStatView::IsSeasonRewardHighlighted() const { return rankRewardHighlightEffect && rankRewardHighlightEffect->activeSelf(); }

// Collects the six labels that wait for server data, leaving out those the layout lacks. A new
// spinner label must be added here to be started, advanced and stopped with the others.
std::vector<Tallowpine::UI::LoadingTextMeshPro*> ArenaStatView::Spinners() const {
    std::vector<Tallowpine::UI::LoadingTextMeshPro*> spinners;
    for (const auto* spinner : {&playerRankText, &playerPointText, &wonText, &lostText, &winRateText, &winStreakText})
        if (auto* s = spinner->get()) spinners.push_back(s);
    return spinners;
}

// Puts the view into its waiting state. The rank icon stays off until StopAllAnimation, so an old
// icon is not shown beside running spinners.
void ArenaStatView::ResetAnimation() {
    for (auto* spinner : Spinners()) spinner->StartAnimation();
    if (auto* icon = playerRankIcon.get()) icon->SetEnabled(false);
    StopHighlightDailyReward();
}

void ArenaStatView::StartPlayerRankAnimation() {
    if (auto* s = playerRankText.get()) s->StartAnimation();
}
void ArenaStatView::StopPlayerRankAnimation() {
    if (auto* s = playerRankText.get()) s->StopAnimation();
}

// The counterpart of ResetAnimation: it ends all six spinners, the rank's too, and shows the rank
// icon again.
void ArenaStatView::StopAllAnimation() {
    for (auto* spinner : Spinners()) spinner->StopAnimation();
    if (auto* icon = playerRankIcon.get()) icon->SetEnabled(true);
}

// Called each frame by the tab's OnExecute. The countdown runs apart from the spinners, so it goes
// on after they have stopped.
void ArenaStatView::UpdateAnimation(float deltaTime) {
    for (auto* spinner : Spinners())
        if (spinner->IsRunningAnimation()) spinner->UpdateAnimation(deltaTime);
    if (_countdownRunning) TickCountdown();
}

std::string ArenaStatView::RemainingText(std::chrono::seconds remaining) {
    // 93784 seconds give "1d 2h 3m 4s": 86400 + 2 * 3600 + 3 * 60 + 4. Division and remainder both
    // round toward zero, so -61 gives "0d 0h -1m -1s".
    const long long total = remaining.count();
    // Each part carries the sign of the whole, as a time span's parts do.
    return std::to_string(total / 86400) + "d " + std::to_string(total / 3600 % 24) + "h " + std::to_string(total / 60 % 60) +
           "m " + std::to_string(total % 60) + "s";
}

// Takes a fraction, not a percentage: 0.625 gives "62.50 %".
std::string ArenaStatView::PercentText(float rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", static_cast<double>(rate) * 100.0);
    return text;
}

void ArenaStatView::TickCountdown() {
    // The cast cuts toward zero, so half a second past the end still counts as 0. The countdown
    // therefore stops once a full second has passed.
    const auto remaining =
        std::chrono::duration_cast<std::chrono::seconds>(seasonEndDate - Tallowpine::Util::DateTimeExtension::UtcNow());
    const auto* presenter = ViewPresenter();
    const std::string parts = RemainingText(remaining);
    const Tallowpine::Util::FormatArg args[] = {parts};
    // Without a presenter there is no localized sentence to put the time in, so the bare time is
    // shown.
    SeasonEndTime(presenter ? presenter->GetLocalizedString("SeasonEnd", args) : parts);
    // The frame whose time was past the end keeps its text; the countdown ends there.
    if (remaining.count() < 0) _countdownRunning = false;
}

Host::ListenerToken ArenaStatView::SetOnclickDailyRewardButton(std::function<void()> action) {
    return Stat::OnClick(dailyRewardListButton, std::move(action));
}
Host::ListenerToken ArenaStatView::SetOnclickRewardListButton(std::function<void()> action) {
    return Stat::OnClick(rankRewardListButton, std::move(action));
}
Host::ListenerToken ArenaStatView::SetOnclickCommunity(std::function<void()> action) {
    return Stat::OnClick(fbGroup, std::move(action));
}

void ArenaStatView::Dispose() { Hide(); }

// Showing the view again does not resume the countdown; that takes another SetSeasonTime.
void ArenaStatView::Hide() {
    _countdownRunning = false;
    BaseView::Hide();
}

void ArenaStatView::DeclareFields(Host::TypeBuilder<ArenaStatView>& builder) {
    // The season dates and the countdown flag are run-time state and are not bound.
    builder.Field("seasonTitle", &ArenaStatView::seasonTitle)
        .Field("seasonTimeLeftText", &ArenaStatView::seasonTimeLeftText)
        .Field("playerNameText", &ArenaStatView::playerNameText)
        .Field("playerPowerText", &ArenaStatView::playerPowerText)
        .Field("dailyRewardProgressText", &ArenaStatView::dailyRewardProgressText)
        .Field("playerIcon", &ArenaStatView::playerIcon)
        .Field("playerRankIcon", &ArenaStatView::playerRankIcon)
        .Field("rewardProgressImage", &ArenaStatView::rewardProgressImage)
        .Field("playerRankText", &ArenaStatView::playerRankText)
        .Field("playerPointText", &ArenaStatView::playerPointText)
        .Field("wonText", &ArenaStatView::wonText)
        .Field("lostText", &ArenaStatView::lostText)
        .Field("winRateText", &ArenaStatView::winRateText)
        .Field("winStreakText", &ArenaStatView::winStreakText)
        .Field("dailyRewardListButton", &ArenaStatView::dailyRewardListButton)
        .Field("rankRewardListButton", &ArenaStatView::rankRewardListButton)
        .Field("fbGroup", &ArenaStatView::fbGroup)
        .Field("dailyRewardHighlightEffect", &ArenaStatView::dailyRewardHighlightEffect)
        .Field("rankRewardHighlightEffect", &ArenaStatView::rankRewardHighlightEffect);
}

// ---- the daily rewards panel

void ArenaWinStreakInfoView::Initialize() {
    BaseView::Initialize();
    // A layout names no list of cells: the panel's own rows, in their order, are the cells.
    if (cells.empty())
        for (ArenaRankInfoCell* cell : gameObject().GetComponentsInChildren<ArenaRankInfoCell>(true)) cells.emplace_back(cell);
    KeepListener(Stat::OnClick(CloseButton, [this] { Hide(); }));
}

// An index outside the cells is ignored, so a reward table longer than the panel loses its last
// entries instead of failing.
void ArenaWinStreakInfoView::SetCell(int index, const std::string& title) {
    if (index < 0 || index >= static_cast<int>(cells.size())) return;
    if (ArenaRankInfoCell* cell = cells[static_cast<std::size_t>(index)].get()) cell->SetTitle(title);
}

// Marks a reached reward: the first slot gets the done picture and loses its amount text. Further
// slots are left as they are.
void ArenaWinStreakInfoView::SetCellDone(int index, const std::string& title) {
    if (index < 0 || index >= static_cast<int>(cells.size())) return;
    ArenaRankInfoCell* cell = cells[static_cast<std::size_t>(index)].get();
    if (!cell) return;
    cell->SetTitle(title);
    // A cell that has shown no loot yet has no slot to carry the picture, so one is made. It can
    // still be missing without a slot template, hence the test below.
    cell->PrepareEnoughIconSlot(1);
    if (GeneralItemIconSlot* first = cell->rewardSlots.empty() ? nullptr : cell->rewardSlots.front().get()) {
        first->SetIcon(DoneImage);
        first->SetText("");
    }
}

void ArenaWinStreakInfoView::DeclareFields(Host::TypeBuilder<ArenaWinStreakInfoView>& builder) {
    builder.Field("CloseButton", &ArenaWinStreakInfoView::CloseButton).Field("DoneImage", &ArenaWinStreakInfoView::DoneImage);
}

// ---- the rank reward list

Host::ListenerToken ArenaRankRewardView::SetCloseButtonEvent(std::function<void()> action) {
    return Stat::OnClick(closeButton, std::move(action));
}

namespace {
// Appends `total` rows to those already there; it does not grow the list to that size. Two calls
// with 5 leave 10 rows, so each list must be sized once, which InitData's flag ensures.
void GrowArenaRankRows(ArenaRankInfoCell* rowTemplate, Host::Transform* parent, std::vector<Host::Handle<ArenaRankInfoCell>>& rows,
                       int total, bool hideRewards) {
    if (!rowTemplate || !parent) return;
    for (int i = 0; i < total; ++i) {
        Host::GameObject& copy = Host::Instantiate(rowTemplate->gameObject(), *parent);
        copy.SetActive(true);
        ArenaRankInfoCell* cell = copy.GetComponent<ArenaRankInfoCell>();
        if (cell && hideRewards) cell->HideAllRewardBox();
        // Stored even when the copy has no cell component, so that list positions keep matching
        // the reward rows.
        rows.emplace_back(cell);
    }
}
}  // namespace

void ArenaRankRewardView::SetTopRankContentSize(int total) {
    GrowArenaRankRows(rowTemplate.get(), topRankContentParent.get(), topRankCells, total, false);
}
void ArenaRankRewardView::SetRankContentSize(int total) {
    GrowArenaRankRows(rowTemplate.get(), rankContentParent.get(), rankRewardCells, total, true);
}
// Gives null for an index out of range as well as for a row without a cell, so one test at the
// caller covers both.
ArenaRankInfoCell* ArenaRankRewardView::GetTopRankCell(int index) const {
    return index >= 0 && index < static_cast<int>(topRankCells.size()) ? topRankCells[static_cast<std::size_t>(index)].get() : nullptr;
}
ArenaRankInfoCell* ArenaRankRewardView::GetRankCell(int index) const {
    return index >= 0 && index < static_cast<int>(rankRewardCells.size()) ? rankRewardCells[static_cast<std::size_t>(index)].get()
                                                                           : nullptr;
}

void ArenaRankRewardView::DeclareFields(Host::TypeBuilder<ArenaRankRewardView>& builder) {
    builder.Field("closeButton", &ArenaRankRewardView::closeButton)
        .Field("rowTemplate", &ArenaRankRewardView::rowTemplate)
        .Field("topRankContentParent", &ArenaRankRewardView::topRankContentParent)
        .Field("rankContentParent", &ArenaRankRewardView::rankContentParent);
}

ArenaRankRewardPresenter::ArenaRankRewardPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                                   const Arena::ArenaManager* arenaManager,
                                                   std::function<std::string(const std::string&)> rankIcon,
                                                   const GeneralItemIconSlotHandler* iconSlotHandler)
    : BaseViewPresenter(scenePresenter, transform),
      arenaManager(arenaManager),
      _rankIcon(std::move(rankIcon)),
      _iconSlotHandler(iconSlotHandler) {}

void ArenaRankRewardPresenter::AddViews() {
    rewardView = AddView<ArenaRankRewardView>(true);
    if (rewardView) KeepListener(rewardView->SetCloseButtonEvent([this] { Hide(); }));
}

// Runs at each showing, but InitData builds the rows just the first time.
void ArenaRankRewardPresenter::OnShow() { InitData(); }

void ArenaRankRewardPresenter::InitData() {
    // The flag is set after the checks, so a showing without a manager or view leaves the work for
    // a later one. Once built, the rows do not follow later changes in the manager's reward
    // tables.
    if (isInit || !arenaManager || !rewardView) return;
    isInit = true;
    const auto& top = arenaManager->TopRankerBasedRewardData;
    const auto& pts = arenaManager->RankPointBasedRewardData;
    const int topCount = static_cast<int>(top.size());
    const int ptsCount = static_cast<int>(pts.size());
    // The first list holds the top-ranker rows followed by the point-based rows; the second
    // repeats the point-based ones as descriptions. With 3 top rows and 5 point rows, point row 2
    // lands at index 5 of the first list and index 2 of the second.
    rewardView->SetTopRankContentSize(topCount + ptsCount);
    rewardView->SetRankContentSize(ptsCount);
    for (int i = 0; i < topCount; ++i)
        if (ArenaRankInfoCell* cell = rewardView->GetTopRankCell(i); cell && top[static_cast<std::size_t>(i)])
            SetRewardCellAt(*cell, *top[static_cast<std::size_t>(i)]);
    for (int j = 0; j < ptsCount; ++j) {
        const auto& row = pts[static_cast<std::size_t>(j)];
        // An empty table entry is passed over but keeps its place, so the rows after it stay at
        // their own positions.
        if (!row) continue;
        if (ArenaRankInfoCell* cell = rewardView->GetTopRankCell(topCount + j)) SetRewardCellAt(*cell, *row);
        if (ArenaRankInfoCell* cell = rewardView->GetRankCell(j)) SetRewardCellInfoOnlyAt(*cell, *row);
    }
}

void ArenaRankRewardPresenter::SetRewardCellAt(ArenaRankInfoCell& cell, const ArenaRankRewardData& reward) {
    // Without a lookup function the reward's raw icon name is used as the sprite key.
    cell.SetIcon(_rankIcon ? _rankIcon(reward.RankIcon) : reward.RankIcon);
    cell.SetTitle(GetLocalizedString(reward.RankNameKey));
    cell.SetDescriptionText("");
    cell.PrepareEnoughIconSlot(static_cast<int>(reward.LootRewards.size()));
    // Three limits apply: the reward's listed entries, its created loot objects, and the slots
    // that could be made. An empty loot entry leaves its slot unfilled without shifting the
    // others.
    for (std::size_t k = 0; k < reward.LootRewards.size() && k < reward.loots.size() && k < cell.rewardSlots.size(); ++k)
        if (GeneralItemIconSlot* slot = cell.rewardSlots[k].get(); slot && reward.loots[k] && _iconSlotHandler)
            _iconSlotHandler->SetupIconFromLoot(*slot, *reward.loots[k]);
}

// The description variant: it fills the text instead of the loot slots, which suits rows whose
// reward boxes SetRankContentSize has hidden.
void ArenaRankRewardPresenter::SetRewardCellInfoOnlyAt(ArenaRankInfoCell& cell, const ArenaRankRewardData& reward) {
    cell.SetIcon(_rankIcon ? _rankIcon(reward.RankIcon) : reward.RankIcon);
    cell.SetTitle(GetLocalizedString(reward.RankNameKey));
    cell.SetDescriptionText(GetLocalizedString(reward.DescKey));
}

// ---- the tab

ArenaStatPresenter::ArenaStatPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                       ArenaStatServices services)
    : BaseViewPresenter(scenePresenter, transform), _services(std::move(services)) {
    // Reads from the member, because the `services` parameter has already been moved from.
    _rewardPresenter = std::make_shared<ArenaRankRewardPresenter>(scenePresenter, transform, _services.arenaManager,
                                                                  _services.rankIcon, _services.iconSlotHandler);
    _rewardPresenter->AllowBackTransition();
}

void ArenaStatPresenter::AddViews() {
    statView = AddView<ArenaStatView>(true);
    if (statView) {
        // The buttons are bound to methods that decide at the click whether to claim or to list,
        // so the listeners stay the same as rewards come and go.
        KeepListener(statView->SetOnclickDailyRewardButton([this] { ShowRewardsListOrClaimIt(); }));
        KeepListener(statView->SetOnclickRewardListButton([this] { ShowSeasonRewardsOrClaim(); }));
        KeepListener(statView->SetOnclickCommunity([this] { OpenGroup(); }));
    }
    winStreakView = AddView<ArenaWinStreakInfoView>(false);
}

void ArenaStatPresenter::AddChildren() { AddChild(_rewardPresenter, false); }

void ArenaStatPresenter::OnShow() { Reset(); }

void ArenaStatPresenter::OnExecute() {
    if (statView) statView->UpdateAnimation(Host::Time::deltaTime());
}

// Starts the spinners for the server's values and fills in at once what the local services know:
// avatar, level, name and power. The other fields wait for ActivatePresenter.
void ArenaStatPresenter::Reset() {
    ++_resets;
    if (!statView) return;
    statView->ResetAnimation();
    statView->PlayerIcon(_services.avatarIcon(Data::Constant::CurrentCharacter));
    const int level = _services.playerLevel();
    const std::string name = _services.playerName();
    const Tallowpine::Util::FormatArg args[] = {level, name};
    statView->SetPlayerName(GetLocalizedString("LvlAndName", args));
    const float power = _services.playerPower();
    // The cast cuts off the fraction: 1234.9 is shown as 1234.
    statView->PlayerPowerText(std::to_string(static_cast<long long>(power)));
}

// The entry point once the server's data is there; either record may be null, and the steps that
// need it are then skipped. Show comes first because OnShow resets the spinners and the daily
// highlight, which would undo what the later steps set. SetRanks comes after StopAllAnimation
// because it starts the rank spinner again, which that call would stop.
void ArenaStatPresenter::ActivatePresenter(std::shared_ptr<Arena::ArenaData> arenaData,
                                           std::shared_ptr<Arena::ArenaServerData> serverInfo, Host::CancellationToken token) {
    ++_activations;
    _serverInfo = std::move(serverInfo);
    _arenaData = std::move(arenaData);
    if (!IsShowing()) Show();
    if (_serverInfo) SetServerInfo(*_serverInfo);
    CheckForDailyReward();
    if (_arenaData) SetPlayerInformation(*_arenaData);
    if (statView) statView->StopAllAnimation();
    SetRanks(token).Forget();
    CheckLastSeasonRankRewards();
}

int ArenaStatPresenter::DailyWin() const {
    return static_cast<int>(_services.getStatistic("ARENA_TODAY_WIN"));
}

// Sets the title at once; the remaining time appears with the next frame's countdown.
void ArenaStatPresenter::SetServerInfo(const Arena::ArenaServerData& serverInfo) {
    if (!statView) return;
    const Tallowpine::Util::FormatArg args[] = {serverInfo.currentSeason};
    statView->SeasonTitle(GetLocalizedString("ArenaSeason", args));
    statView->SetSeasonTime(serverInfo.seasonTimeStart, serverInfo.seasonTimeEnd);
}

// Refreshes the manager's daily state first, so that the requirement read afterwards is the one in
// force now. It runs on activation and again after a claim.
void ArenaStatPresenter::CheckForDailyReward() {
    Arena::ArenaManager* manager = _services.arenaManager;
    if (!manager || !statView) return;
    manager->RefreshDailyReward();
    const float require = static_cast<float>(manager->GetCurrentClaimReward().RequireWin);
    statView->SetDailyRewardProgress(static_cast<float>(DailyWin()), require);
    // The same condition decides in ShowRewardsListOrClaimIt whether a click claims; change both
    // together, or the highlight will promise something else than the click does.
    if (DailyWin() >= manager->GetCurrentClaimReward().RequireWin && !manager->IsReceiveAllRewards())
        statView->HighlightDailyRewardWin();
    else
        statView->StopHighlightDailyReward();
}

// 5 wins in 8 battles show as 5 won, 3 lost and "62.50 %". Losses are not stored but worked out,
// so a battle that is not a win counts as lost.
void ArenaStatPresenter::SetPlayerInformation(const Arena::ArenaData& arenaData) {
    if (!statView) return;
    statView->WonText(std::to_string(arenaData.winCount));
    statView->LostText(std::to_string(arenaData.battleCount - arenaData.winCount));
    statView->WinStreakText(std::to_string(arenaData.winStreak));
    // No battles yet gives a rate of 0 instead of a division by zero.
    const float rate =
        arenaData.battleCount < 1 ? 0.f : static_cast<float>(arenaData.winCount) / static_cast<float>(arenaData.battleCount);
    statView->WinRateText(ArenaStatView::PercentText(rate));
    // Stays empty without an arena manager, while the points are still shown.
    std::string rankIcon;
    if (_services.arenaManager)
        rankIcon = _services.rankIcon(_services.arenaManager->CalculateRank(arenaData.point).IconName);
    statView->SetPlayerRankAndPoint(rankIcon, std::to_string(arenaData.point));
    // The highest total ever shown: never lowered here.
    if (_services.getStatistic("ARENA_POINT") < static_cast<float>(arenaData.point))
        _services.setStatistic("ARENA_POINT", static_cast<float>(arenaData.point), true);
}

// Fetches the rank by itself, so the rest of the tab does not wait for it. A cancelled request
// ends quietly; other failures are logged and go no further.
Host::Task<void> ArenaStatPresenter::SetRanks(Host::CancellationToken token) {
    if (statView) statView->StartPlayerRankAnimation();
    const std::string id = _services.arenaId();
    try {
        const int rank = co_await Arena::ArenaWebRequest::GetPlayerRank(id, token);
        // Stored apart from the label because TryClaimLastSeasonRewards refuses to run while it is
        // below 1.
        _playerRank = rank;
        if (statView) statView->PlayerRankText("Rank " + std::to_string(rank));
        Tallowpine::EventSystem::Messenger::Broadcast<float>("newArenaRank", static_cast<float>(rank));
        if (statView) statView->StopPlayerRankAnimation();
    } catch (const Host::OperationCanceled&) {
    } catch (const std::exception& error) {
        Host::Log::Error(std::string("The arena rank did not arrive: ") + error.what());
    }
}

// The details are present as long as the reward is unclaimed; a successful claim resets them, and
// the button then opens the list instead.
bool ArenaStatPresenter::CanGetSeasonReward() const { return _arenaData && _arenaData->lastSeasonDetail.has_value(); }

void ArenaStatPresenter::CheckLastSeasonRankRewards() {
    if (!statView) return;
    if (CanGetSeasonReward()) statView->HighLightSeasonRewards();
    else statView->StopHighLightSeasonRewards();
}

// With a reward due, the click claims it and the panel stays closed; otherwise it fills the panel
// and opens it. With 4 wins and requirements of 2, 4 and 6, the first two cells are marked done
// and the third shows its loot.
void ArenaStatPresenter::ShowRewardsListOrClaimIt() {
    Arena::ArenaManager* manager = _services.arenaManager;
    if (!manager) return;
    if (DailyWin() >= manager->GetCurrentClaimReward().RequireWin && !manager->IsReceiveAllRewards()) {
        manager->ClaimCurrentReward();
        // The claim can change which reward is current, so progress and highlight are worked out
        // again before saving.
        CheckForDailyReward();
        _services.saveGameAsync();
        return;
    }
    for (std::size_t i = 0; i < manager->DailyRewards.size(); ++i) {
        const auto& row = manager->DailyRewards[i];
        if (!row) continue;
        const Tallowpine::Util::FormatArg args[] = {row->RequireWin};
        const std::string title = GetLocalizedString("ConsecutiveWin", args);
        if (!winStreakView) continue;
        // The cell takes the row's own position, even when empty rows before it were skipped.
        const int index = static_cast<int>(i);
        if (DailyWin() >= row->RequireWin) {
            winStreakView->SetCellDone(index, title);
            continue;
        }
        if (i < winStreakView->cells.size())
            if (ArenaRankInfoCell* cell = winStreakView->cells[i].get()) {
                cell->PrepareEnoughIconSlot(static_cast<int>(row->loots.size()));
                for (std::size_t k = 0; k < row->loots.size() && k < cell->rewardSlots.size(); ++k)
                    if (GeneralItemIconSlot* slot = cell->rewardSlots[k].get(); slot && row->loots[k] && _services.iconSlotHandler)
                        _services.iconSlotHandler->SetupIconFromLoot(*slot, *row->loots[k]);
            }
        winStreakView->SetCell(index, title);
    }
    if (winStreakView) winStreakView->Show();
}

// The list opens when nothing is waiting. A waiting reward takes the click even if the claim then
// stops because the rank has not arrived.
void ArenaStatPresenter::ShowSeasonRewardsOrClaim() {
    if (CanGetSeasonReward())
        Detach(TryClaimLastSeasonRewards());
    else if (_rewardPresenter) _rewardPresenter->Show();
}

// Works out the reward from last season's rank and points, has the server mark it claimed, and
// only then gives it out. No matching reward means no request, and a refusal keeps the details, so
// the player can try again.
Host::Task<void> ArenaStatPresenter::TryClaimLastSeasonRewards() {
    if (_playerRank < 1 || !_arenaData || !_arenaData->lastSeasonDetail || !_services.arenaManager) co_return;
    // The records stay while the claim runs, whatever the screen does meanwhile.
    const std::shared_ptr<Arena::ArenaData> record = _arenaData;
    const std::shared_ptr<Arena::ArenaServerData> server = _serverInfo;
    // A copy of its own, so the hooks used after the request do not depend on the member.
    const ArenaStatServices services = _services;
    services.setLoadingPanel(true);
    std::exception_ptr failure;
    try {
        const Arena::LastSeasonDetail last = *record->lastSeasonDetail;
        // Without server data the season counts as 0, both for the reward lookup and in the
        // request.
        const int serverSeason = server ? server->currentSeason : 0;
        const auto reward = services.arenaManager->GetSeasonRewardData(last.rank, last.point, last.currentSeason, serverSeason);
        if (reward) {
            const Tallowpine::Util::FormatArg args[] = {last.rank, last.point};
            // The text is made before the request, so that nothing but the dialog call is left to
            // do for it afterwards.
            const std::string dialogText = GetLocalizedString("Arena_season_reward", args);
            const std::string id = services.arenaId();
            // An empty token rather than the activation's one, so cancelling the tab's other
            // requests does not cut off a claim the server may already have accepted.
            const bool accepted = co_await Arena::ArenaWebRequest::ClaimSeasonReward(id, serverSeason, Host::CancellationToken());
            if (accepted) {
                // The server has marked it claimed: the reward is the player's now, dialog or not.
                record->lastSeasonDetail.reset();
                services.arenaManager->ClaimRankReward(*reward);
                services.saveGameAsync();
                // If another record was activated during the request, the highlight now belongs to
                // that one and is left alone.
                if (statView && _arenaData == record) statView->StopHighLightSeasonRewards();
                services.showOk(dialogText, nullptr);
            }
        }
    } catch (...) {
        // Held back until the loading panel is off, then thrown on, so a failed request does not
        // leave the panel over the menu.
        failure = std::current_exception();
    }
    services.setLoadingPanel(false);
    if (failure) std::rethrow_exception(failure);
}

// Shows the season reward for a given rank and point total without asking the server, and leaves
// the record's last-season details untouched.
Host::Task<void> ArenaStatPresenter::TestClaimSeasonRewards(int rank, int point) {
    if (_playerRank < 1 || !_services.arenaManager) co_return;
    const ArenaStatServices services = _services;
    services.setLoadingPanel(true);
    if (const auto reward = services.arenaManager->GetSeasonRewardData(rank, point, 15, 152)) {
        const Tallowpine::Util::FormatArg args[] = {GetLocalizedString(reward->RankNameKey), point};
        Arena::ArenaManager* manager = services.arenaManager;
        const auto save = services.saveGameAsync;
        // The reward is given and saved in the dialog's callback, not before. The callback copies
        // what it needs instead of holding the presenter, but the manager must outlive the dialog.
        services.showOk(GetLocalizedString("Arena_season_reward", args), [manager, reward, save] {
            manager->ClaimRankReward(*reward);
            save();
        });
    }
    services.setLoadingPanel(false);
}

// Prefers the app's address when there is one and the app is installed, and falls back to the
// general address. An empty app address skips the installed check, and with no address left the
// click does nothing.
void ArenaStatPresenter::OpenGroup() {
    const bool inApp =
        !_services.communityAppAddress.empty() && _services.isAppInstalled(_services.communityAppId);
    const std::string& address = inApp ? _services.communityAppAddress : _services.communityAddress;
    if (address.empty()) return;
    _services.openAddress(address);
}

}  // namespace Framework::Menus

// The row and the views are registered with their base types; the presenters are built in code and
// do not appear here.
HOST_REGISTER_TYPE(Framework::Menus::ArenaRankInfoCell, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Menus::ArenaStatView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Menus::ArenaWinStreakInfoView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Menus::ArenaRankRewardView, Tallowpine::UI::BaseView);
