#pragma once
// Achievements: series of tiers counted on the statistics trackers. A series tracks one tier at a
// time; the tracked tier's completion advances the check index and re-checks the next tier at
// once, so a counter that jumps past several conditions completes them all in order. Claims run
// strictly behind completions and add the tier's points to "TOTAL_ACHIEVEMENT_POINTS", on which the
// rank series climbs; the rank reached grants the player bonus stats.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/data/rows/RowEnums.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Loot.h"
#include "game/features/quests/QuestServices.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticTrackers.h"
#include "host/core/Handle.h"
#include "host/events/MulticastEvent.h"
#include "host/sprites/SpriteAtlas.h"
#include "game/core/Hook.h"

namespace Framework {
class PlayerData;
struct AchievementSeriesData;
struct AchievementRankData;
namespace Data {
class RSDAsset;
}
namespace Items {
class AffixFactory;
}
}  // namespace Framework
namespace Tallowpine::UI {
class ModalDialogManager;
}

namespace Framework::Quests {

using Data::AchievementCategory;

// The order the screens list the categories in: the tabs, then the hidden one.
inline constexpr AchievementCategory kAchievementCategories[] = {
    AchievementCategory::Character,  AchievementCategory::Adventure, AchievementCategory::Challenge, AchievementCategory::Collection,
    AchievementCategory::Blacksmith, AchievementCategory::Arena,     AchievementCategory::Production, AchievementCategory::None};

// The arena's rank for a number of arena points (the arena manager's rule).
using ArenaRankLookup = std::function<ArenaRank(int points)>;

// One tier of a series.
class IAchievement {
public:
    virtual ~IAchievement() = default;
    virtual std::string Name() const = 0;
    virtual const std::string& IconKey() const = 0;
    virtual std::string Description() const = 0;
    virtual std::string ConditionDesc() const = 0;
    virtual std::string CurrentProgressDesc() const = 0;
    virtual std::string DetailProgressDesc() const = 0;
    virtual float RewardPoints() const = 0;
    virtual BaseStatisticTracker* Tracker() const = 0;
    virtual AchievementCategory Category() const = 0;
    // The series is the one listener.
    void AddOnAchievementComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    void RemoveOnAchievementComplete() { onComplete_ = nullptr; }
    // False when the tracker is not of the kind this tier counts on.
    virtual bool InitData(const std::string& nameKey, const std::string& descKey, const std::string& iconKey,
                          const std::string& condition, const std::shared_ptr<BaseStatisticTracker>& tracker, float rewardPoints,
                          AchievementCategory category) = 0;
    virtual void StartTracking() = 0;
    virtual void StopTracking() = 0;
    virtual void ForceCheckCondition() = 0;

protected:
    // No "done" flag: every evaluation that meets the condition fires again.
    void OnCompleteAchievement() {
        if (onComplete_) onComplete_();
    }

private:
    std::function<void()> onComplete_;
};

// What every tier kind keeps alike: its keys, points and category, and its one tracker listener.
class BaseAchievementTier : public IAchievement {
public:
    const std::string& IconKey() const override { return iconKey_; }
    std::string DetailProgressDesc() const override { return {}; }
    float RewardPoints() const override { return rewardPoints_; }
    AchievementCategory Category() const override { return category_; }
    void StopTracking() override { listening_.Unsubscribe(); }

protected:
    void SetTexts(const std::string& nameKey, const std::string& descKey, const std::string& iconKey, float rewardPoints,
                  AchievementCategory category);

    std::string nameKey_, descKey_, iconKey_;
    AchievementCategory category_ = AchievementCategory::None;
    float rewardPoints_ = 0.f;
    Host::EventSubscription listening_;
};

// Completes when the counter reaches the condition.
class AchievementFloat : public BaseAchievementTier {
public:
    std::string Name() const override;
    std::string Description() const override;
    std::string ConditionDesc() const override;
    std::string CurrentProgressDesc() const override;
    BaseStatisticTracker* Tracker() const override { return tracker_.get(); }
    bool InitData(const std::string& nameKey, const std::string& descKey, const std::string& iconKey, const std::string& condition,
                  const std::shared_ptr<BaseStatisticTracker>& tracker, float rewardPoints, AchievementCategory category) override;
    void StartTracking() override;
    void ForceCheckCondition() override;
    virtual void EvaluateCondition(float value);

    float ConditionValue = 0.f;

protected:
    virtual bool Meets(float value) const { return value >= ConditionValue; }
    // The localized format with its arguments; "Error" (logged) when the format does not fit them.
    std::string FormatOrError(const std::string& key, const std::vector<std::string>& args) const;

    std::shared_ptr<FloatValueTracker> tracker_;
};

// Completes when the counter falls to the condition.
class AchievementFloatLesser : public AchievementFloat {
protected:
    bool Meets(float value) const override { return value <= ConditionValue; }
};

// Arena points: the texts name the arena rank.
class AchievementArenaLeagueRank : public AchievementFloat {
public:
    explicit AchievementArenaLeagueRank(ArenaRankLookup rankOf) : rankOf_(std::move(rankOf)) {}
    std::string Description() const override;
    std::string DetailProgressDesc() const override;

private:
    std::string RankName(float points) const;
    ArenaRankLookup rankOf_;
};

// The best arena position: 0 means none yet.
class AchievementArenaTopRank : public AchievementFloatLesser {
public:
    std::string DetailProgressDesc() const override;

protected:
    bool Meets(float value) const override { return value > 0.f && value <= ConditionValue; }
};

// A map's every stage finished at one difficulty.
class AchievementFinishMap : public BaseAchievementTier {
public:
    static constexpr int kStagesToFinish = 12;

    std::string Name() const override;
    std::string Description() const override;
    std::string ConditionDesc() const override;
    std::string CurrentProgressDesc() const override;
    BaseStatisticTracker* Tracker() const override { return tracker_.get(); }
    bool InitData(const std::string& nameKey, const std::string& descKey, const std::string& iconKey, const std::string& condition,
                  const std::shared_ptr<BaseStatisticTracker>& tracker, float rewardPoints, AchievementCategory category) override;
    void StartTracking() override;
    void ForceCheckCondition() override;

    Data::Difficulty Difficulty() const { return difficulty_; }

private:
    // Without a record at the tier's difficulty: 0.
    int FinishedStages() const;

    std::shared_ptr<CompleteMapDifficultyTracker> tracker_;
    Data::Difficulty difficulty_ = Data::Difficulty::Normal;
};

// One rank of the achievement rank, on "TOTAL_ACHIEVEMENT_POINTS".
class AchievementRank : public AchievementFloat {
public:
    void InitAchievementRanks(const std::string& nameKey, int index, const std::string& descKey, const std::string& iconKey, int points,
                              const std::shared_ptr<FloatValueTracker>& tracker, const std::vector<Data::AffixParams>& affixes);
    std::string Name() const override;
    std::string Description() const override;
    // I to V, then again.
    std::string RankNumber() const;
    int Index() const { return index_; }
    int Points() const { return static_cast<int>(ConditionValue); }

    std::vector<Data::AffixParams> Affixes;
    std::vector<float> AffixValue;

private:
    int index_ = 0;
};

// Makes one tier of a kind.
using AchievementKind = std::function<std::unique_ptr<IAchievement>()>;

class AchievementSeries {
public:
    AchievementSeries(LootFactory& lootFactory, LootHandler& lootHandler, QuestServices services);
    AchievementSeries(const AchievementSeries&) = delete;
    AchievementSeries& operator=(const AchievementSeries&) = delete;

    // False (and the series is unusable) when the row's tracker is not registered, or a tier
    // refuses it.
    bool CreateSeries(const AchievementSeriesData& row, const AchievementKind& kind);
    void CreateAchievementRankSeries(std::string name, const std::shared_ptr<FloatValueTracker>& tracker, const std::string& descKey,
                                     const std::vector<std::shared_ptr<AchievementRankData>>& ranks);

    void StartSeriesTracking();
    void AchievementComplete();
    bool TryGetAchievementRewards();

    bool IsComplete() const { return CurrentAchievementCheckIndex >= TotalSeriesLv; }
    bool CanReceiveRewards() const { return AchievementRewardIndex < CurrentAchievementCheckIndex && AchievementRewardIndex < TotalSeriesLv; }
    int AchievementRewardClampIndex() const { return Clamp(AchievementRewardIndex); }
    IAchievement* CurrentRewardAchievement() const { return TierAt(AchievementRewardIndex); }
    IAchievement* LatestCompleteAchievement() const { return TierAt(CurrentAchievementCheckIndex); }
    std::string NextRewardAchievementName() const;
    std::string LatestAchievementName() const;
    // Made once and kept until claimed, so what a screen shows is what is granted.
    const LootPtr& NextAchvLoot();
    int NextRewardLootPoints() const;
    int OrderNumber() const { return CanReceiveRewards() ? 2 : CurrentAchievementCheckIndex < TotalSeriesLv ? 1 : 0; }
    const std::vector<std::unique_ptr<IAchievement>>& Tiers() const { return tiers_; }
    const std::vector<Data::LootParams>& Loots() const { return loots_; }

    std::string SeriesName;
    AchievementCategory Category = AchievementCategory::None;
    Data::CharacterType Characters = Data::CharacterType::None;
    std::shared_ptr<BaseStatisticTracker> Tracker;
    int TotalSeriesLv = 0;
    int CurrentAchievementCheckIndex = 0;
    int AchievementRewardIndex = 0;

    // Each completed tier, before the next one is tracked; the screens hear "finachieve" instead,
    // so nothing sets it yet. Only the rank series sets the second.
    std::function<void(IAchievement&)> OnAchievementComplete;
    std::function<void()> OnSeriesCompleteNewAchievement;

private:
    int Clamp(int index) const;
    IAchievement* TierAt(int index) const;
    void TrackTier(int index);

    LootFactory& lootFactory_;
    LootHandler& lootHandler_;
    QuestServices services_;
    std::vector<std::unique_ptr<IAchievement>> tiers_;
    std::vector<Data::LootParams> loots_;
    std::vector<int> points_;
    IAchievement* tracked_ = nullptr;
    LootPtr pendingLoot_;
};

// Series by key, iterated in the order they were added (the save relies on it).
class AchievementSeriesMap {
public:
    using Entry = std::pair<std::string, std::unique_ptr<AchievementSeries>>;
    void reserve(std::size_t n) { entries_.reserve(n); }
    // A key already present keeps its first series.
    AchievementSeries& Add(std::string key, std::unique_ptr<AchievementSeries> series);
    AchievementSeries* Find(const std::string& key) const;
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

class AchievementDatabase {
public:
    static constexpr const char* kRankSeriesKey = "Ranking achievements";

    // An empty rank table is logged; the rank series then has no tier and grants no bonus.
    AchievementDatabase(const Data::RSDAsset& core, Items::AffixFactory& affixFactory, PlayerData& playerData, LootFactory& lootFactory,
                        LootHandler& lootHandler, QuestServices services, ArenaRankLookup arenaRankOf = {});
    AchievementDatabase(const AchievementDatabase&) = delete;
    AchievementDatabase& operator=(const AchievementDatabase&) = delete;

    AchievementRank* CurrentAchievementTier() const;
    // Takes the database's modifiers off the player's stats and adds those of the rank reached.
    void RefreshAchievementBonusStatToPlayer();
    // For the current hero, categories other than None.
    bool HasClaimableAchievement() const;
    bool TryFindSeriesWithTracker(const std::string& trackerName, AchievementSeries*& series) const;
    bool TryFindSeriesWithTracker(const std::string& trackerName, AchievementCategory category, AchievementSeries*& series) const;
    void ForceCheckAllAchievementsCondition();
    const std::vector<AchievementSeries*>& GetCategory(AchievementCategory category) const;

    AchievementSeriesMap SeriesAchievement;
    std::map<AchievementCategory, std::vector<AchievementSeries*>> CategoryAchievement;
    std::map<std::string, AchievementKind, std::less<>> Kinds;
    AchievementSeries* RankAchievementSeries = nullptr;

private:
    Items::AffixFactory& affixFactory_;
    PlayerData& playerData_;
    ArenaRankLookup arenaRankOf_;
};

class AchievementNotificationDialog;

// Starts every series' tracking and shows the banner for each tier completed anywhere.
class AchievementManager {
public:
    using IconLookup = std::function<Host::SpritePtr(const std::string&)>;
    AchievementManager(AchievementDatabase& achievementDatabase, Tallowpine::UI::ModalDialogManager& dialogManager, IconLookup icons);
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;
    ~AchievementManager();

    void Handler(AchievementSeries* series, IAchievement* tier);
    void Dispose();
    AchievementNotificationDialog* Dialog() const;

private:
    AchievementDatabase& achievementDatabase_;
    IconLookup icons_;
    Host::Handle<AchievementNotificationDialog> dialog_;
    Tallowpine::EventSystem::Subscription listening_;
};

}  // namespace Framework::Quests
