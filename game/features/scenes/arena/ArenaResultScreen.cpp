/*
 * Fills the arena result screen after a battle, works out the new scores and win streak, reports
 * the outcome to the server and pays out a rewarded-ad bonus. The presenter holds the logic and
 * reaches the rest of the game through a shared hooks object; the view and its two fighter panels
 * only write to widgets. SendBattleResult drives the main path: static panel data, score
 * calculation, counters, animations, network send, save. The ad path runs separately, from the
 * button click through the completion event to a delayed grant, with _adPending linking the steps.
 * Widgets, the view and most collaborators may be absent, so their absence skips that part of the
 * display rather than stopping the flow.
 */
#include "game/features/scenes/arena/ArenaResultScreen.h"

#include <cmath>

#include "framework/ui/BaseScenePresenter.h"
#include "framework/util/TextCase.h"
#include "framework/util/TextFormat.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaRanking.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/arena/ArenaTransport.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootLevelAdjustment.h"
#include "game/data/tables/Config.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/scenes/arena/ArenaSceneHooks.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/tween/Tween.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

namespace {
// An unset or dead handle makes the call a no-op, so the setters below can be used on a panel that
// lacks some widgets.
void SetResultLabel(const Host::Handle<Host::UI::TextLabel>& label, std::string_view text) {
    if (auto* l = label.get()) l->SetText(text);
}
void SetResultSprite(const Host::Handle<Host::UI::Image>& image, const std::string& sprite) {
    if (auto* i = image.get()) i->sprite = sprite;
}
}  // namespace

// ---- one fighter's panel

void ArenaCharacterResultInfo::SetAvatarImage(const std::string& sprite) { SetResultSprite(_avatarImage, sprite); }
void ArenaCharacterResultInfo::SetRankImage(const std::string& sprite) { SetResultSprite(_rankImage, sprite); }
void ArenaCharacterResultInfo::SetCharacterName(const std::string& name) { SetResultLabel(_characterNameText, name); }
void ArenaCharacterResultInfo::SetCharacterLevel(int level) { SetResultLabel(_characterLevelText, "Lv " + std::to_string(level)); }
// Rounds up to a whole number, so 1200.2 is shown as 1201. The cast to long long drops the
// decimals that std::to_string would print for a float.
void ArenaCharacterResultInfo::SetPower(float power) {
    SetResultLabel(_powerText, std::to_string(static_cast<long long>(std::ceil(power))));
}
void ArenaCharacterResultInfo::SetCurrentPoint(int point) { SetResultLabel(_currentPointText, std::to_string(point)); }

// Zero takes the first branch: 0 reads "(0)" and -12 reads "(-12)", both in the down colour, while
// 5 reads "(+5)" in the up colour. The minus sign comes from the number itself; only the plus has
// to be written out.
void ArenaCharacterResultInfo::SetPointChange(int change) {
    auto* label = _pointChangeText.get();
    if (!label) return;
    if (change < 1) {
        label->SetText(Tallowpine::Util::Format("({0})", change));
        label->color = _rankDownColor;
    } else {
        label->SetText(Tallowpine::Util::Format("(+{0})", change));
        label->color = _rankUpColor;
    }
}

// Runs two tweens side by side, one for the change and one for the total. With 1000 points and a
// change of 25, the change label counts from 0 to 25 while the total goes from 1000 to 1025. Both
// share the same duration and easing, which keeps the two numbers in step. currentPoint must be
// the score before the battle, since the change is added here.
void ArenaCharacterResultInfo::DoPointChangeAnim(int currentPoint, int pointChange) {
    // The callbacks run on later frames, when the panel may already be destroyed, so they hold a
    // handle and check it instead of capturing this.
    const Host::Handle<ArenaCharacterResultInfo> self(this);
    Host::Tweens::To(0.f, static_cast<float>(pointChange), time, [self](float value) {
        if (ArenaCharacterResultInfo* info = self.get()) info->SetPointChange(static_cast<int>(value));
    }).SetEase(easeType).SetTarget(gameObject());
    Host::Tweens::To(static_cast<float>(currentPoint), static_cast<float>(currentPoint + pointChange), time, [self](float value) {
        if (ArenaCharacterResultInfo* info = self.get()) info->SetCurrentPoint(static_cast<int>(value));
    })
        .SetEase(easeType)
        .SetTarget(gameObject())
        .OnComplete([self] {
            ArenaCharacterResultInfo* info = self.get();
            Host::UI::TextLabel* points = info ? info->_currentPointText.get() : nullptr;
            if (!points) return;
            // A punch: out to 1.5 times and back, ending at its own size.
            Host::Transform& at = points->transform();
            // The label's transform is a separate object from the panel and can go away on its
            // own, so each stage checks the handles it needs before continuing.
            const Host::Handle<Host::Transform> text(&at);
            Host::Tweens::Scale(at, 1.5f, 0.5f).SetTarget(info->gameObject()).OnComplete([text, self] {
                if (!text || !self) return;
                Host::Tweens::Scale(*text.get(), 1.f, 0.5f).SetTarget(self->gameObject()).OnComplete([text] {
                    // Writes the exact scale at the end, so no rounding left by the tween remains
                    // on the label.
                    if (text) text->SetLocalScale({1.f, 1.f, 1.f});
                });
            });
        });
}

// The name strings are independent of the members: renaming a member in C++ leaves the declared
// field name unchanged.
void ArenaCharacterResultInfo::DeclareFields(Host::TypeBuilder<ArenaCharacterResultInfo>& builder) {
    builder.Field("_avatarImage", &ArenaCharacterResultInfo::_avatarImage)
        .Field("_flagImage", &ArenaCharacterResultInfo::_flagImage)
        .Field("_rankImage", &ArenaCharacterResultInfo::_rankImage)
        .Field("_characterNameText", &ArenaCharacterResultInfo::_characterNameText)
        .Field("_characterLevelText", &ArenaCharacterResultInfo::_characterLevelText)
        .Field("_powerText", &ArenaCharacterResultInfo::_powerText)
        .Field("_currentRankText", &ArenaCharacterResultInfo::_currentRankText)
        .Field("_currentPointText", &ArenaCharacterResultInfo::_currentPointText)
        .Field("_pointChangeText", &ArenaCharacterResultInfo::_pointChangeText)
        .Field("time", &ArenaCharacterResultInfo::time);
}

// ---- the view

Host::ListenerToken ArenaResultView::SetHomeButtonCallback(std::function<void()> action) {
    if (auto* b = _homeButton.get()) return b->onClick.AddListener(std::move(action));
    return {};
}
Host::ListenerToken ArenaResultView::SetArenaButtonCallback(std::function<void()> action) {
    if (auto* b = _arenaButton.get()) return b->onClick.AddListener(std::move(action));
    return {};
}
Host::ListenerToken ArenaResultView::SetAdRewardsCallback(std::function<void()> action) {
    if (auto* b = _adRewardButton.get()) return b->onClick.AddListener(std::move(action));
    return {};
}
void ArenaResultView::SetTitleText(const std::string& text) { SetResultLabel(_title, text); }
// Rounds up to whole seconds: 41.2 becomes "42s".
void ArenaResultView::SetBattleTimeText(float secs) {
    SetResultLabel(_battleTimeText, std::to_string(static_cast<long long>(std::ceil(secs))) + "s");
}
void ArenaResultView::SetWinStreakText(const std::string& text) { SetResultLabel(_winStreakText, text); }
// Hides the button's whole object instead of greying it out; IsAdsButtonShown reads that same
// active flag.
void ArenaResultView::DisableAdsButton() {
    if (auto* b = _adRewardButton.get()) b->gameObject().SetActive(false);
}
bool ArenaResultView::IsAdsButtonShown() const { return _adRewardButton && _adRewardButton->gameObject().activeSelf(); }

// Clones the template slot under the reward root and returns the copy, still unfilled. Returns
// null when the template or the root is missing, so callers must check. The copy is activated
// explicitly, which lets the template itself stay inactive in the scene.
GeneralItemIconSlot* ArenaResultView::SpawnNewIconSlotRewards() {
    GeneralItemIconSlot* slotTemplate = iconSlot.get();
    Host::Transform* root = _rewardRoot.get();
    if (!slotTemplate || !root) return nullptr;
    Host::GameObject& copy = Host::Instantiate(slotTemplate->gameObject(), *root);
    copy.SetActive(true);
    return copy.GetComponent<GeneralItemIconSlot>();
}

// Reveals the reward box and removes the ad button, so the bonus can't be requested again from
// this view.
void ArenaResultView::AfterWatchAds() {
    if (auto* box = reward_box.get()) box->SetActive(true);
    DisableAdsButton();
}

void ArenaResultView::DeclareFields(Host::TypeBuilder<ArenaResultView>& builder) {
    builder.Field("_title", &ArenaResultView::_title)
        .Field("_playerInfo", &ArenaResultView::_playerInfo)
        .Field("_opponentInfo", &ArenaResultView::_opponentInfo)
        .Field("_homeButton", &ArenaResultView::_homeButton)
        .Field("_arenaButton", &ArenaResultView::_arenaButton)
        .Field("_adRewardButton", &ArenaResultView::_adRewardButton)
        .Field("_battleTimeText", &ArenaResultView::_battleTimeText)
        .Field("_winStreakText", &ArenaResultView::_winStreakText)
        .Field("_rewardRoot", &ArenaResultView::_rewardRoot)
        .Field("reward_box", &ArenaResultView::reward_box)
        .Field("iconSlot", &ArenaResultView::iconSlot);
}

// ---- the presenter

ArenaResultPresenter::ArenaResultPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                           Host::Transform& transform,
                                           std::shared_ptr<const ArenaSceneHooks> hooks,
                                           const Arena::ArenaManager* arenaManager, const LootFactory*,
                                           const LootHandler* lootHandler,
                                           const GeneralItemIconSlotHandler* iconSlotHandler)
    : BaseViewPresenter(scenePresenter, transform),
      _hooks(std::move(hooks)),
      arenaManager(arenaManager),
      _lootHandler(lootHandler),
      _iconSlotHandler(iconSlotHandler) {}

// Without a view no listeners are attached, and arenaResultView stays null; the other methods test
// it before use.
void ArenaResultPresenter::AddViews() {
    arenaResultView = AddView<ArenaResultView>(true);
    if (!arenaResultView) return;
    KeepListener(arenaResultView->SetHomeButtonCallback([this] { OnClickHome(); }));
    KeepListener(arenaResultView->SetArenaButtonCallback([this] { OnClickArena(); }));
    KeepListener(arenaResultView->SetAdRewardsCallback([this] { OnClickAds(); }));
}

// Prefers the complete profile and falls back to the basic one. With neither, name, level and
// power keep what the panel already shows, but avatar and points are still set. The rank icon also
// needs the arena manager.
void ArenaResultPresenter::SetPlayerInfo(ArenaCharacterResultInfo& result, const Arena::ArenaData& data) {
    const Arena::ArenaPlayerBasicInfo* basic = data.completePlayerInfo ? &data.completePlayerInfo->PlayerInfo : data.basicPlayerInfo.get();
    if (basic) {
        result.SetPower(static_cast<float>(basic->Power));
        result.SetCharacterLevel(basic->Exp);
        result.SetCharacterName(basic->PlayerName);
    }
    result.SetAvatarImage(_hooks->avatarIcon(data.FindCharacter()));
    result.SetCurrentPoint(data.point);
    if (arenaManager) result.SetRankImage(_hooks->rankIcon(arenaManager->CalculateRank(data.point).IconName));
}

// The local copies of the fighters and hooks keep those objects alive across the co_await. After
// that point the code uses only these locals, never a member or the view, and it must stay that
// way because the presenter may be gone.
Host::Task<void> ArenaResultPresenter::SendBattleResult(const Arena::ArenaBattleData& battleData, bool isWin) {
    // The record outlives the screen's frame: the send is not awaited by the scene.
    const std::shared_ptr<Arena::ArenaData> me = battleData.MainPlayerData;
    const std::shared_ptr<Arena::ArenaData> opponent = battleData.OpponentData;
    // Held by the send: the screen may be gone when it returns.
    const std::shared_ptr<const ArenaSceneHooks> held = _hooks;
    const ArenaSceneHooks& hooks = *held;
    try {
        // Caught below in this same function: no counter changes and nothing is sent, but the save
        // at the end still runs.
        if (!me || !opponent) throw std::invalid_argument("The arena battle record has no fighters");
        // A hero with no streak counter yet has no streak.
        const float streak = std::max(0.f, StatisticOf("ARENA_WIN_STREAK"));
        ArenaResultView* view = arenaResultView;
        if (view && view->PlayerInfo()) SetPlayerInfo(*view->PlayerInfo(), *me);
        if (view && view->OpponentInfo()) SetPlayerInfo(*view->OpponentInfo(), *opponent);
        const float mine = static_cast<float>(me->point);
        const float theirs = static_cast<float>(opponent->point);
        float myNew = mine, theirNew = theirs;
        int newStreak = 0;
        if (isWin) {
            // CalculatePoints takes the winner first and returns the new scores in the same order.
            // It gets the streak from before this win: with a streak of 3 it receives 3, while 4
            // is stored and shown.
            std::tie(myNew, theirNew) = Arena::ArenaRankingMath::CalculatePoints(mine, theirs, streak);
            newStreak = static_cast<int>(streak) + 1;
            hooks.addStatistic("ARENA_TODAY_WIN", 1.f, false);
            hooks.setStatistic("ARENA_WIN_STREAK", streak + 1.f, false);
            if (view) view->SetTitleText(Tallowpine::Util::TextCase::ToUpper(GetLocalizedString("Victory")));
        } else {
            // The opponent won, so both the arguments and the tied results are swapped to keep the
            // winner first. The streak passed is 0, and the player's own streak is reset.
            std::tie(theirNew, myNew) = Arena::ArenaRankingMath::CalculatePoints(theirs, mine, 0.f);
            hooks.setStatistic("ARENA_WIN_STREAK", 0.f, false);
            if (view) {
                view->SetTitleText(Tallowpine::Util::TextCase::ToUpper(GetLocalizedString("Lost")));
                view->DisableAdsButton();
            }
        }
        // The cast drops the fraction toward zero: going from 1000 to 1012.7 animates +12, and
        // from 1000 to 987.4 animates -12. me->point still holds the score from before the battle,
        // as the animation expects.
        if (view && view->PlayerInfo()) view->PlayerInfo()->DoPointChangeAnim(me->point, static_cast<int>(myNew - mine));
        if (view && view->OpponentInfo()) view->OpponentInfo()->DoPointChangeAnim(opponent->point, static_cast<int>(theirNew - theirs));
        if (view) view->SetWinStreakText(std::to_string(newStreak));
        // The only suspension point. A std::exception from the send is logged below and does not
        // roll back the counters set above.
        co_await Arena::ArenaWebRequest::SendBattleResult(me->userId, opponent->userId, isWin);
    } catch (const std::exception& error) {
        Host::Log::Error(std::string("The arena battle's result was not sent: ") + error.what());
    }
    // The local counters and the display have changed already: they are saved either way.
    hooks.saveGameAsync();
}

void ArenaResultPresenter::SetBattleTime(float battleTimeSecs) {
    if (arenaResultView) arenaResultView->SetBattleTimeText(battleTimeSecs);
}

// Hides the ad button once the number of watched ads has reached MaxArenaAds, then subscribes to
// ad completion. OnHide drops the subscription, so the two must stay paired.
void ArenaResultPresenter::OnShow() {
    if (arenaResultView &&
        StatisticOf("ARENA_TODAY_ADS_WATCHED") >= static_cast<float>(Data::Config::MaxArenaAds))
        arenaResultView->DisableAdsButton();
    _adCompleted = _hooks->listenRewardedAdCompleted([this] { AdsManagerOnRewardedAdCompleted(); });
}

void ArenaResultPresenter::OnHide() { _adCompleted.Unsubscribe(); }

float ArenaResultPresenter::StatisticOf(std::string_view name) const {
    return _hooks->getStatistic(name);
}

void ArenaResultPresenter::OnClickHome() {
    _hooks->loadMenu(false);
}

// Loads the same menu as the home button; only the flag differs.
void ArenaResultPresenter::OnClickArena() {
    _hooks->loadMenu(true);
}

// Ignores further clicks while an ad is pending. If showRewardedAd returns false, the flag stays
// clear and the player can click again.
void ArenaResultPresenter::OnClickAds() {
    if (_adPending) return;
    _adPending = _hooks->showRewardedAd(AdPlacement);
}

void ArenaResultPresenter::AdsManagerOnRewardedAdCompleted() {
    // Completions that this screen did not ask for are ignored. Clearing the flag before
    // scheduling the grant means a repeated event can't pay twice for one ad.
    if (!_adPending) return;
    _adPending = false;
    // Bound to the screen's scene object: leaving the scene first drops the call.
    Tallowpine::UI::BaseScenePresenter* owner = ScenePresenter();
    if (!owner) return;
    Host::Tweens::DelayedCall(AdRewardDelay, [this] { GrantAdReward(); }).SetTarget(owner->gameObject());
}

// Gives the loot first, then shows it: a missing view or icon handler costs only the icon, not the
// reward.
void ArenaResultPresenter::GrantAdReward() {
    std::shared_ptr<CurrencyLoot> loot = GetArenaAdsLoots();
    // Both ids are set before HandleLoot, so the handler and the popup see the completed loot.
    loot->LocationId = "Arena";
    loot->ProductId = "AdGem";
    if (_lootHandler) _lootHandler->HandleLoot(*loot);
    if (arenaResultView)
        if (GeneralItemIconSlot* slot = arenaResultView->SpawnNewIconSlotRewards(); slot && _iconSlotHandler)
            _iconSlotHandler->SetupIconFromLoot(*slot, *loot);
    _hooks->queueRewardPopup(loot);
    // This is the counter OnShow compares with the limit. It is raised before the save below, so
    // that the loot and the count are saved together.
    _hooks->addStatistic("ARENA_TODAY_ADS_WATCHED", 1.f, false);
    if (arenaResultView) arenaResultView->AfterWatchAds();
    _hooks->saveGameAsync();
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::ArenaCharacterResultInfo, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::ArenaResultView, Tallowpine::UI::BaseView);
