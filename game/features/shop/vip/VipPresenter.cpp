/*
 * Runs the VIP screen: one page per rank with its benefits and rewards, the progress to the next
 * rank, and the daily claim with its countdown. Refresh is the central step: it has the VipManager
 * recalculate the rank, then redraws progress, page and countdown. Showing the screen and claiming
 * both go through Refresh first and AnnounceRankRewards after it, because the recalculation fills
 * the reward cache that the announcement reads. Lines and icons come from pools that are hidden
 * and reused from page to page.
 */
#include "game/features/shop/vip/VipPresenter.h"

#include "game/core/HookWalk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "framework/events/Messenger.h"
#include "framework/util/TextCase.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/Loot.h"
#include "game/features/shop/vip/VipManager.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"

namespace Framework {

namespace VipPresenterFile {

// A label that is unassigned or already destroyed is skipped, so a layout may leave texts out.
void SetVipText(const Host::Handle<Host::UI::Text>& label, const std::string& text) {
    if (Host::UI::Text* l = label.get()) l->SetText(text);
}

void ShowVipPart(const Host::Handle<Host::UI::Button>& button, bool shown) {
    if (Host::UI::Button* b = button.get()) b->gameObject().SetActive(shown);
}

// Earlier listeners are removed first, so the button ends up with this action alone, however often
// it is wired.
Host::ListenerToken OnVipClick(const Host::Handle<Host::UI::Button>& button, std::function<void()> action) {
    Host::UI::Button* b = button.get();
    if (!b) return {};
    b->onClick.RemoveAllListeners();
    return b->onClick.AddListener(std::move(action));
}

// The next copy of the template under the root, shown; later copies stay hidden.
template <class T>
T* SpawnNext(std::vector<Host::Handle<T>>& pool, int& used, T* prefab, Host::Transform* root) {
    // The pool only grows when all its copies are in use: after a page with 3 lines, a page with 5
    // reuses those 3 and instantiates 2 more. On a null result the used count stays as it was.
    if (!prefab || !root) return nullptr;
    const auto index = static_cast<std::size_t>(used);
    if (index == pool.size()) pool.emplace_back(Host::Instantiate(prefab->gameObject(), *root).template GetComponent<T>());
    T* item = pool[index].get();
    if (!item) return nullptr;
    ++used;
    item->gameObject().SetActive(true);
    return item;
}

// Nothing is destroyed; the copies are hidden and the count goes back to 0, so the next SpawnNext
// starts again from the first copy.
template <class T>
void HideAll(std::vector<Host::Handle<T>>& pool, int& used) {
    for (auto& handle : pool)
        if (T* item = handle.get()) item->gameObject().SetActive(false);
    used = 0;
}

// The first entries up to the used count are the visible ones, since SpawnNext hands them out in
// order; destroyed copies are left out.
template <class T>
std::vector<T*> Shown(const std::vector<Host::Handle<T>>& pool, int used) {
    std::vector<T*> items;
    for (int i = 0; i < used && i < static_cast<int>(pool.size()); ++i)
        if (T* item = pool[static_cast<std::size_t>(i)].get()) items.push_back(item);
    return items;
}

}  // namespace VipPresenterFile

// ---- Boxes ----

void VipAffix::DeclareFields(Host::TypeBuilder<VipAffix>& builder) {
    builder.Field("text", &VipAffix::text).Field("numberText", &VipAffix::numberText).Field("newIcon", &VipAffix::newIcon);
}

void VipAffixBox::SetTittle(const std::string& text) { VipPresenterFile::SetVipText(title, text); }
VipAffix* VipAffixBox::SpawnAffix() { return VipPresenterFile::SpawnNext(lines_.value(), used_.get(), lineTemplate.get(), lineRoot.get()); }
void VipAffixBox::CleanAffix() { VipPresenterFile::HideAll(lines_.value(), used_.get()); }
std::vector<VipAffix*> VipAffixBox::Lines() const { return VipPresenterFile::Shown(lines_.value(), used_.get()); }

void VipAffixBox::DeclareFields(Host::TypeBuilder<VipAffixBox>& builder) {
    builder.Field("title", &VipAffixBox::title).Field("lineTemplate", &VipAffixBox::lineTemplate).Field("lineRoot", &VipAffixBox::lineRoot);
}

void VipRewardBox::CleanIcons() { VipPresenterFile::HideAll(slots_.value(), used_.get()); }
SelectableIconSlot* VipRewardBox::SpawnSelectableIconSlot() {
    return VipPresenterFile::SpawnNext(slots_.value(), used_.get(), iconSlot.get(), slotRoot.get());
}
std::vector<SelectableIconSlot*> VipRewardBox::Icons() const { return VipPresenterFile::Shown(slots_.value(), used_.get()); }

void VipRewardBox::DeclareFields(Host::TypeBuilder<VipRewardBox>& builder) {
    builder.Field("title", &VipRewardBox::title).Field("iconSlot", &VipRewardBox::iconSlot).Field("slotRoot", &VipRewardBox::slotRoot);
}

// The token is empty when there is no button or no action. Unlike OnVipClick, this keeps listeners
// that are already on the button.
Host::ListenerToken VipDialogInfo::Setup(const std::string& description, std::function<void()> onClickShop) {
    VipPresenterFile::SetVipText(descriptionText, description);
    if (Host::UI::Button* button = shopButton.get(); button && onClickShop)
        return button->onClick.AddListener(std::move(onClickShop));
    return {};
}

void VipDialogInfo::DeclareFields(Host::TypeBuilder<VipDialogInfo>& builder) {
    builder.Field("title", &VipDialogInfo::title)
        .Field("rankText", &VipDialogInfo::rankText)
        .Field("descriptionText", &VipDialogInfo::descriptionText)
        .Field("shopButton", &VipDialogInfo::shopButton);
}

void VipView::DeclareFields(Host::TypeBuilder<VipView>& builder) {
    builder.Field("levelText", &VipView::levelText)
        .Field("requirementText", &VipView::requirementText)
        .Field("countdownText", &VipView::countdownText)
        .Field("storeButton", &VipView::storeButton)
        .Field("claimButton", &VipView::claimButton)
        .Field("previousButton", &VipView::previousButton)
        .Field("nextButton", &VipView::nextButton)
        .Field("affixBox", &VipView::affixBox)
        .Field("instantBox", &VipView::instantBox)
        .Field("dailyBox", &VipView::dailyBox)
        .Field("progressBar", &VipView::progressBar);
}

// ---- Presenter ----

VipPresenter::VipPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, VipManager& vipManager,
                           LootFactory& lootFactory, VipScreenServices services)
    : BaseViewPresenter(scenePresenter, root), vip_(vipManager), lootFactory_(lootFactory), services_(std::move(services)) {
    RequireHooks(services_, "VipScreenServices");
}

// Each page button works from showingRank_ at the time of the click, and ShowPage clamps the
// result, so the handlers need no range check.
void VipPresenter::AddViews() {
    using namespace VipPresenterFile;
    view_ = AddView<VipView>(true);
    if (!view_) return;
    KeepListener(OnVipClick(view_->claimButton, [this] { ClaimDailyReward(); }));
    KeepListener(OnVipClick(view_->storeButton, [this] { OpenStore(); }));
    KeepListener(OnVipClick(view_->previousButton, [this] { ShowPage(showingRank_ - 1); }));
    KeepListener(OnVipClick(view_->nextButton, [this] { ShowPage(showingRank_ + 1); }));
    ShowPage(vip_.CurrentRank());
}

// Refresh must run before the announcement: it may raise the rank, and only then does the cache
// hold what that rank-up granted.
void VipPresenter::OnShow() {
    Refresh();
    services_.ShowTopBar(Tallowpine::Util::TextCase::ToUpper(ServiceLocatorUtils::Localize("VIP")));
    AnnounceRankRewards();
    Tallowpine::EventSystem::Messenger::Broadcast("showVip");
}

void VipPresenter::Refresh() {
    vip_.RecalculateRank();
    RefreshProgress();
    ShowPage(vip_.CurrentRank());
    // -2 matches neither the -1 that stands for a written "Claim" nor any count of seconds, so the
    // OnExecute call below rewrites the label even if nothing changed.
    shownSeconds_ = -2;
    OnExecute();
}

void VipPresenter::RefreshProgress() {
    using namespace VipPresenterFile;
    if (!view_) return;
    const int points = vip_.VipPoints();
    const auto& current = vip_.CurrentVipData();
    // At the top rank the bar measures against the current row's own Point and the requirement
    // text is emptied. Below it, 120 points with the next row at 300 for rank 3 fill the text with
    // 180 and 3. With an empty table there is no target and both stay untouched.
    const auto target = vip_.IsHighestVipRank() ? current : vip_.NextVipData();
    if (vip_.IsHighestVipRank()) {
        SetVipText(view_->requirementText, "");
    } else if (target) {
        SetVipText(view_->requirementText, ServiceLocatorUtils::LocalizeFormat("VipRequirement", target->Point - points, target->Rank));
    }
    if (auto* bar = view_->progressBar.get(); bar && target) bar->SetProgress(points, target->Point);
    SetVipText(view_->levelText, "Level " + std::to_string(vip_.CurrentRank()));
}

// The order matters: ShowPage puts the new icon on lines counted from the top, so the
// automatic-play switches come before the numeric bonuses. A bonus of 0 gets no line.
std::vector<std::string> VipPresenter::BenefitLines(const VipPlayerData& row) {
    constexpr const char* kSwitchColor = "#E38514";
    std::vector<std::string> lines;
    if (row.AutoNextStage) lines.push_back(ServiceLocatorUtils::LocalizeWrapRichTextColor("AutoNextStageDesc", kSwitchColor));
    if (row.AutoRepeat) lines.push_back(ServiceLocatorUtils::LocalizeWrapRichTextColor("AutoRepeatRoundDesc", kSwitchColor));
    if (row.AutoPlay) lines.push_back(ServiceLocatorUtils::LocalizeWrapRichTextColor("AutoPlayDesc", kSwitchColor));
    if (row.RaidBonusTicket != 0) lines.push_back(ServiceLocatorUtils::LocalizeFormat("RaidBonusTicketDesc", row.RaidBonusTicket));
    const std::pair<const char*, float> bonuses[] = {
        {"Affix_StaminaCap_Flat", row.StaminaBonus},           {"Affix_InventoryCap_Flat", row.InventoryBonus},
        {"Affix_StorageCap_Flat", row.StorageBonus},           {"Affix_GoldFindMul_PercentAdd", row.GoldExp},
        {"Affix_CharacterExpGain_PercentAdd", row.PlayerExp},  {"Affix_PetExpGain_PercentAdd", row.PetExp},
        {"Affix_EnhanceCostReduction_PercentAdd", row.EnhanceCostReduction}};
    for (const auto& [key, value] : bonuses)
        if (value != 0.f) lines.push_back(ServiceLocatorUtils::LocalizeFormat(key, value));
    return lines;
}

// Rank 0, a player without a VIP row, is clamped to page 1, and a rank past the table to the last
// row's rank. An empty table leaves the page as it is.
void VipPresenter::ShowPage(int rank) {
    using namespace VipPresenterFile;
    if (!view_ || vip_.VipDataList.empty()) return;
    const int lastRank = vip_.VipDataList.back()->Rank;
    showingRank_ = std::min(std::max(rank, 1), lastRank);
    const auto row = vip_.GetVipRankData(showingRank_);
    const auto previous = vip_.GetVipRankData(showingRank_ - 1);
    const std::string page = std::to_string(showingRank_);

    if (VipAffixBox* box = view_->affixBox.get()) {
        box->SetTittle("Level " + page);
        // The lines of the page shown before must be put back first, or the new ones would be
        // appended after them.
        box->CleanAffix();
        if (row) {
            const auto lines = BenefitLines(*row);
            const std::size_t before = previous ? BenefitLines(*previous).size() : 0;
            // Only the number of lines is compared: 6 lines against 4 on the rank below mark the
            // first two as new. Page 1 has no rank below it, so all its lines are marked. The test
            // also keeps the unsigned subtraction from wrapping when this rank has fewer lines.
            const std::size_t fresh = lines.size() > before ? lines.size() - before : 0;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                VipAffix* line = box->SpawnAffix();
                if (!line) break;
                SetVipText(line->text, lines[i]);
                SetVipText(line->numberText, std::to_string(i + 1));
                // The icon is switched both on and off, because a reused line still carries the
                // state of the last page.
                if (Host::GameObject* icon = line->newIcon.get()) icon->SetActive(i < fresh);
            }
        }
    }

    const int currentRank = vip_.CurrentRank();
    // Shared by both reward boxes; look gives each slot its state after it is filled. It has to
    // choose one for each slot, since pooled slots come back from other pages.
    const auto fill = [this](VipRewardBox* box, const std::vector<LootParams>& rewards, const std::string& title,
                             const std::function<void(SelectableIconSlot&)>& look) {
        if (!box) return;
        VipPresenterFile::SetVipText(box->title, title);
        box->CleanIcons();
        for (const auto& params : rewards) {
            SelectableIconSlot* slot = box->SpawnSelectableIconSlot();
            if (!slot) break;
            services_.FillIconSlot(*slot, *lootFactory_.CreateLoot(params));
            look(*slot);
        }
    };
    const std::string vipTitle = "VIP " + page + " ";
    fill(view_->instantBox.get(), row ? row->InstantRewards : std::vector<LootParams>{}, vipTitle + ServiceLocatorUtils::Localize("InstantReward"),
         [&](SelectableIconSlot& slot) {
             // Instant rewards are paid when the rank is reached, so pages up to the current rank
             // show them as claimed and later pages as disabled.
             if (currentRank >= showingRank_) slot.ClaimObject();
             else slot.DisableObject();
         });
    const bool claimable = vip_.CanClaimDailyReward();
    fill(view_->dailyBox.get(), row ? row->DailyRewards : std::vector<LootParams>{}, vipTitle + ServiceLocatorUtils::Localize("DailyReward"),
         [&](SelectableIconSlot& slot) {
             // Pages below the current rank show as claimed and pages above it as disabled. Only
             // the current rank's page depends on the clock: enabled while the daily reward can be
             // claimed, claimed until the next one opens.
             if (showingRank_ < currentRank) slot.ClaimObject();
             else if (showingRank_ > currentRank) slot.DisableObject();
             else if (claimable) slot.EnableObject();
             else slot.ClaimObject();
         });
    // The button appears on the current rank's page even while the countdown runs; a click then
    // grants nothing, as TryClaimDailyReward returns an empty list.
    ShowVipPart(view_->claimButton, currentRank > 0 && showingRank_ == currentRank);
    ShowVipPart(view_->previousButton, showingRank_ > 1);
    // The row count stands for the top rank here, so this relies on the table's ranks running from
    // 1 without gaps.
    ShowVipPart(view_->nextButton, showingRank_ < vip_.MaxVipLevel());
}

void VipPresenter::OnExecute() {
    Host::UI::Text* label = view_ ? view_->countdownText.get() : nullptr;
    if (!label) return;
    if (vip_.CanClaimDailyReward()) {
        // -1 records that "Claim" is already written, so later frames leave the label alone until
        // the state changes.
        if (shownSeconds_ == -1) return;
        shownSeconds_ = -1;
        label->SetText(ServiceLocatorUtils::Localize("Claim"));
        return;
    }
    // The clock is read again after the claim test and may have passed the claim time in between;
    // the clamp then gives 0 instead of a negative countdown.
    const auto left = Tallowpine::Util::DateTimeExtension::PreventNegative(vip_.NextDailyRewardTime - Tallowpine::Util::DateTimeExtension::UtcNow());
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    if (seconds == shownSeconds_) return;  // a frame within the same second writes nothing
    shownSeconds_ = seconds;
    char text[16];
    // 5025 seconds read as 01:23:45. The hours wrap at 24, so a full day left would show 00:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
    label->SetText(std::string_view(text));
}

// A daily reward can itself be VIP points, which do not change the rank on their own. The refresh
// after the claim turns them into a rank-up, and the announcement then shows what it paid.
void VipPresenter::ClaimDailyReward() {
    for (const LootPtr& loot : vip_.TryClaimDailyReward()) services_.QueueLoot(loot);
    Refresh();
    AnnounceRankRewards();
    Tallowpine::EventSystem::Messenger::Broadcast("showVip");
}

void VipPresenter::OpenStore() {
    Hide();
    services_.OpenGemShop();
}

void VipPresenter::AnnounceRankRewards() {
    if (vip_.CacheVipRewardsForShow.empty()) return;
    VipManager* vip = &vip_;
    // The callback runs later, from the dialog, so it captures a copy of the hook and a pointer to
    // the manager instead of this. It does not need the presenter, but the manager must outlive
    // the dialog.
    auto queue = services_.QueueLoot;
    auto announce = [vip, queue] {
        // The cache is taken when the callback runs, not when the dialog opens; until then it
        // stays filled and a later call announces it again. The loot was already handled in
        // RecalculateRank, so it is only queued here, not granted twice.
        std::vector<LootPtr> granted = std::move(vip->CacheVipRewardsForShow);
        vip->CacheVipRewardsForShow.clear();
        for (const LootPtr& loot : granted) queue(loot);
        ServiceLocator::ValidateAllNotify();
    };
    const std::string text = ServiceLocatorUtils::LocalizeFormat("Noti_NewVipRank", vip_.CurrentRank());
    services_.ShowOk(text, std::move(announce));
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::VipAffix, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::VipAffixBox, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::VipRewardBox, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::VipDialogInfo, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::VipView, Tallowpine::UI::BaseView);
