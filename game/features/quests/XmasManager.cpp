/*
 * Wires the event's charge points to existing trackers, opens socks into loot and decides how many
 * socks a won stage drops. The constructor subscribes to the trackers, and their notifications
 * pass through AddChargePoint into the save record. Earning points and dropping socks depend on
 * the remote switch, while RollSock does not ask it. RollSock hands its loot out itself, whereas
 * GetMapRewards only returns loot to its caller.
 */
#include "game/features/quests/XmasManager.h"

#include <charconv>
#include <string>
#include <string_view>

#include "framework/util/SpotifyRandom.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/StageRows.h"
#include "game/data/tables/Config.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/Statistic.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Quests {

using Data::Config;

namespace XmasManagerFile {

// "min-max" with whole numbers and min <= max; nothing for any other text.
std::optional<std::pair<int, int>> ParseSockRange(std::string_view text) {
    // The search skips the first character so that a leading minus is not taken for the separator:
    // "-3-5" splits into -3 and 5 and is then refused for its negative minimum.
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string_view::npos) return std::nullopt;
    const auto whole = [](std::string_view part, int& out) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        // from_chars stops at the first character that does not fit, so the whole part must be
        // used up; "2 -5" fails on the blank.
        return error == std::errc() && end == part.data() + part.size() && !part.empty();
    };
    int min = 0, max = 0;
    if (!whole(text.substr(0, dash), min) || !whole(text.substr(dash + 1), max) || min < 0 || min > max)
        return std::nullopt;
    return std::pair{min, max};
}

}  // namespace XmasManagerFile

XmasManager::XmasManager(const std::vector<std::shared_ptr<SockRewards>>& sockRows, PlayerData& playerData,
                         QuestServices rewardPopup, LootHandler& lootHandler, LootFactory& lootFactory,
                         const std::vector<std::shared_ptr<ChargePointRewards>>& chargePointRows,
                         XmasRemote remote)
    : playerData_(playerData),
      rewardPopup_(std::move(rewardPopup)),
      lootHandler_(lootHandler),
      lootFactory_(lootFactory),
      pointRewards_(chargePointRows),
      remote_(std::move(remote)) {
    // Null rows are left out, so RollSock can use the rows it draws without a check.
    sockWeights_.reserve(sockRows.size());
    for (const auto& row : sockRows)
        if (row) sockWeights_.emplace_back(row, row->Ratio);
    ListenForCharge("ARENA_WIN", Config::ChargeEvent_WinArena);
    ListenForCharge("DAILY_PLAY_RAID", Config::ChargeEvent_WinRaid);
    ListenForCharge("DAILY_KILL_BOSS", Config::ChargeEvent_BossMonster);
    ListenForCharge("DAILY_KILL_MONSTER", Config::ChargeEvent_NormalMonster);
    ListenForCharge("DAILY_KILL_ELITE", Config::ChargeEvent_EliteMonster);
}

// The listener keeps a reference to points and reads it at each notification, so a changed config
// value applies at once. The argument must outlive the listener; a temporary would dangle.
void XmasManager::ListenForCharge(const char* trackerName, const int& points) {
    std::shared_ptr<FloatValueTracker> tracker;
    // A missing tracker costs only its own source of points; the others are still wired.
    if (!Statistic::TryGetTracker(trackerName, tracker)) {
        Host::Log::Warning(std::string("XmasManager::: no tracker ") + trackerName +
                           " to earn charge points from");
        return;
    }
    // Every notification counts, also one that restores the old value.
    chargeListeners_.push_back(
        tracker->OnValueChange.Subscribe([this, &points](float) { AddChargePoint(points); }));
    // Moved only after the subscription, which still needs the pointer.
    chargeTrackers_.push_back(std::move(tracker));
}

DateTime XmasManager::CurrentDate() {
    return Tallowpine::Util::DateTimeExtension::UtcNow();
}

void XmasManager::AddChargePoint(int points) {
    // Points that arrive while the event is off are lost, not kept for later.
    if (!IsEventDay()) return;
    save.XmasChargePoint += points;
}

int XmasManager::SockAmount() const {
    MaterialRuntime* sock = nullptr;
    if (!playerData_.MaterialBag.TryGetMaterialItem(Data::MaterialType::XmasSock, sock) || !sock) return 0;
    return static_cast<int>(sock->StackAmount());
}

int XmasManager::RollSock(int n) {
    if (n <= 0 || sockWeights_.empty()) return 0;
    // Draws more entries than are opened: 3 socks ask for 15 and use the first 3. From 1000 socks
    // on, the list is exactly 1000 long, which also caps what is opened.
    const int length = n < kMaxSocksPerRoll ? 5 * n : kMaxSocksPerRoll;
    const auto order = Tallowpine::Math::SpotifyRandom::ReturnRandomList(sockWeights_, length, 100.f);
    // The list may be shorter than n, so the smaller count bounds the loop and is what the caller
    // gets back.
    const int opened = std::min(n, static_cast<int>(order.size()));
    for (int i = 0; i < opened; ++i) {
        LootPtr loot = lootFactory_.CreateLoot(order[static_cast<std::size_t>(i)]->Rewards);
        lootHandler_.HandleLoot(*loot);
        rewardPopup_.Queue(loot);
    }
    return opened;
}

LootPtr XmasManager::GetMapRewards(const AdventureLevelData& stage) const {
    if (!IsEventDay() || !Config::XmasSockWin) return NullLoot::Instance();
    const auto text = Config::XmasSockWin->find(stage.Difficulty);
    // A difficulty without an entry drops nothing and, unlike an unreadable range, is not logged.
    if (text == Config::XmasSockWin->end()) return NullLoot::Instance();
    const auto range = XmasManagerFile::ParseSockRange(text->second);
    if (!range) {
        Host::Log::Error("XmasManager::: the sock range \"" + text->second +
                         "\" is not two whole numbers joined by \"-\"; no socks dropped");
        return NullLoot::Instance();
    }
    // The added 1 makes the configured maximum reachable, as the upper bound is exclusive: "1-3"
    // gives 1, 2 or 3.
    const int socks = Host::Random::Range(range->first, range->second + 1);
    // A range such as "0-2" can draw 0, which becomes the null loot instead of an empty stack.
    if (socks <= 0) return NullLoot::Instance();
    return std::make_shared<MaterialLoot>(std::vector<std::string>{"XmasSock"}, socks);
}

}  // namespace Framework::Quests
