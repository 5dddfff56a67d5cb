/*
 * Turns tracker values into completed tiers, claimable rewards and rank bonuses. The database
 * builds each series from the data sheets, and the manager then starts tracking, so a series'
 * saved position has to be in place before the manager is constructed. A series listens through
 * one tier at a time; when that tier's condition holds, the series moves to the next tier and
 * broadcasts "finachieve", which the manager turns into a pop-up. Claiming runs on a second index
 * that trails the first and broadcasts "acceptachieve". Completing a tier of the rank series also
 * renews the player's stat bonuses.
 */
#include "game/features/quests/Achievements.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/ui/ModalDialogManager.h"
#include "framework/util/EnumNames.h"
#include "framework/util/FormatExtensions.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Affixes.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/AchievementNotificationDialog.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/stages/adventure/AdventureProgression.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"

namespace Framework::Quests {

using Tallowpine::Util::Format;
using Tallowpine::Util::FormatArg;
using Tallowpine::Util::ToInvariantString;

namespace AchievementsText {

// Whether every "{n...}" of the pattern names one of `count` arguments and is closed ("{{" and
// "}}" are literal braces): the formatter shows a bad pattern as it stands, which must not reach
// the player as a description.
bool FitsArguments(std::string_view pattern, std::size_t count) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A closing brace met here belongs to no placeholder, since the code below skips past the
        // brace that ends one. It passes only as half of a "}}" pair.
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                ++i;
                continue;
            }
            return false;
        }
        if (c != '{') continue;
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            ++i;
            continue;
        }
        // Reads the argument number and then skips any format part up to the closing brace. With
        // one argument, "{0}" and "{0:0.0}" fit, while "{1}" fails because 1 is not below the
        // count, "{}" fails for lack of digits and "{0" fails for lack of an end.
        std::size_t j = i + 1;
        std::size_t index = 0;
        bool digits = false;
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
            index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
            digits = true;
            ++j;
        }
        if (!digits || index >= count) return false;
        const std::size_t close = pattern.find('}', j);
        if (close == std::string_view::npos) return false;
        i = close;
    }
    return true;
}

std::string FloatText(float value) { return ToInvariantString(value); }

}  // namespace AchievementsText

// Stores localisation keys instead of finished texts. Name and Description look the keys up on
// every call, so a change of language shows without rebuilding the tiers.
void BaseAchievementTier::SetTexts(const std::string& nameKey, const std::string& descKey, const std::string& iconKey, float rewardPoints,
                                   AchievementCategory category) {
    nameKey_ = nameKey;
    descKey_ = descKey;
    iconKey_ = iconKey;
    rewardPoints_ = rewardPoints;
    category_ = category;
}

// ---- the float kinds ----

bool AchievementFloat::InitData(const std::string& nameKey, const std::string& descKey, const std::string& iconKey,
                                const std::string& condition, const std::shared_ptr<BaseStatisticTracker>& tracker, float rewardPoints,
                                AchievementCategory category) {
    // The cast gives null for a missing tracker as well as for one of another type. The result is
    // reported through the return value, and CreateSeries then drops the whole series.
    tracker_ = std::dynamic_pointer_cast<FloatValueTracker>(tracker);
    SetTexts(nameKey, descKey, iconKey, rewardPoints, category);
    try {
        // A condition that cannot be parsed is logged and replaced by 0, so one bad cell in the
        // sheet does not stop the loading of the rest.
        ConditionValue = ParseStatisticFloat(condition);
    } catch (const std::invalid_argument&) {
        Host::Log::Error("Achievement " + nameKey + " has the condition \"" + condition + "\", which is no number; it counts as 0");
        ConditionValue = 0.f;
    }
    return tracker_ != nullptr;
}

std::string AchievementFloat::Name() const { return ServiceLocatorUtils::Localize(nameKey_); }

// Checks the localised pattern before formatting, because a translation can name arguments that
// are not supplied. Such a pattern gives the text "Error" and a log entry with the name key, so
// the faulty row can be found.
std::string AchievementFloat::FormatOrError(const std::string& key, const std::vector<std::string>& args) const {
    const std::string pattern = ServiceLocatorUtils::Localize(key);
    if (!AchievementsText::FitsArguments(pattern, args.size())) {
        Host::Log::Error("Achievement description format error " + nameKey_);
        return "Error";
    }
    std::vector<FormatArg> list(args.begin(), args.end());
    return Format(pattern, std::span<const FormatArg>(list));
}

std::string AchievementFloat::Description() const { return FormatOrError(descKey_, {AchievementsText::FloatText(ConditionValue)}); }

std::string AchievementFloat::ConditionDesc() const { return AchievementsText::FloatText(ConditionValue); }

std::string AchievementFloat::CurrentProgressDesc() const { return AchievementsText::FloatText(tracker_ ? tracker_->Value() : 0.f); }

// Listens for later changes and does not look at the current value itself. A value that was
// reached earlier is picked up by ForceCheckCondition.
void AchievementFloat::StartTracking() {
    if (!tracker_) return;
    listening_ = tracker_->OnValueChange.Subscribe([this](float value) { EvaluateCondition(value); });
}

void AchievementFloat::ForceCheckCondition() {
    if (tracker_) EvaluateCondition(tracker_->Value());
}

// Pushed changes and forced checks both end here, so a kind of tier changes its rule by supplying
// its own Meets.
void AchievementFloat::EvaluateCondition(float value) {
    if (Meets(value)) OnCompleteAchievement();
}

// The cast cuts off the fraction, so 1499.9 points are looked up as 1499. Without a lookup
// function the rank is UnRanked. The enum's name doubles as the localisation key.
std::string AchievementArenaLeagueRank::RankName(float points) const {
    const ArenaRank rank = rankOf_ ? rankOf_(static_cast<int>(points)) : ArenaRank::UnRanked;
    return ServiceLocatorUtils::Localize(Tallowpine::Util::EnumName(rank));
}

std::string AchievementArenaLeagueRank::Description() const { return FormatOrError(descKey_, {RankName(ConditionValue)}); }

std::string AchievementArenaLeagueRank::DetailProgressDesc() const {
    return ServiceLocatorUtils::LocalizeFormat("CurrentRank", RankName(tracker_ ? tracker_->Value() : 0.f));
}

std::string AchievementArenaTopRank::DetailProgressDesc() const {
    return FormatOrError("HighestRank", {std::to_string(static_cast<int>(tracker_ ? tracker_->Value() : 0.f))});
}

// ---- a map finished at a difficulty ----

bool AchievementFinishMap::InitData(const std::string& nameKey, const std::string& descKey, const std::string& iconKey,
                                    const std::string& condition, const std::shared_ptr<BaseStatisticTracker>& tracker, float rewardPoints,
                                    AchievementCategory category) {
    tracker_ = std::dynamic_pointer_cast<CompleteMapDifficultyTracker>(tracker);
    SetTexts(nameKey, descKey, iconKey, rewardPoints, category);
    // An unknown difficulty name falls back to Normal without a log entry, so a misspelt condition
    // shows up as a tier for Normal.
    difficulty_ = Tallowpine::Util::EnumParse<Data::Difficulty>(condition, false).value_or(Data::Difficulty::Normal);
    return tracker_ != nullptr;
}

std::string AchievementFinishMap::Name() const { return ServiceLocatorUtils::Localize(nameKey_); }

std::string AchievementFinishMap::Description() const {
    const std::string difficulty = ServiceLocatorUtils::Localize("Dif_" + std::string(Tallowpine::Util::EnumName(difficulty_)));
    return ServiceLocatorUtils::LocalizeFormat(descKey_, difficulty);
}

std::string AchievementFinishMap::ConditionDesc() const { return std::to_string(tracker_ ? tracker_->TotalStage() : 0); }

std::string AchievementFinishMap::CurrentProgressDesc() const { return std::to_string(FinishedStages()); }

// Asks the adventure progression on each call and stores nothing, so the result follows the
// current save. A missing tracker, progression or map counts as 0 finished stages.
int AchievementFinishMap::FinishedStages() const {
    if (!tracker_ || !tracker_->AdventureProgression) return 0;
    const Stages::AdventureMapProgression* map = tracker_->AdventureProgression->GetMapProgression(difficulty_, tracker_->MapId);
    return map ? map->GetFinishStages() : 0;
}

void AchievementFinishMap::StartTracking() {
    if (!tracker_) return;
    // The difficulty the tracker reports is not this tier's: the progression is asked instead.
    listening_ = tracker_->OnValueChange.Subscribe([this](Data::Difficulty) { ForceCheckCondition(); });
}

void AchievementFinishMap::ForceCheckCondition() {
    if (FinishedStages() >= kStagesToFinish) OnCompleteAchievement();
}

// ---- ranks ----

void AchievementRank::InitAchievementRanks(const std::string& nameKey, int index, const std::string& descKey, const std::string& iconKey,
                                           int points, const std::shared_ptr<FloatValueTracker>& tracker,
                                           const std::vector<Data::AffixParams>& affixes) {
    AchievementFloat::InitData(nameKey, descKey, iconKey, std::to_string(points), tracker, 0.f, AchievementCategory::Character);
    index_ = index;
    Affixes = affixes;
    AffixValue.clear();
    for (const auto& affix : affixes) {
        float value = 0.f;
        // The bonus value is the fourth parameter, hence the size test. An affix with fewer
        // parameters, or with a value that cannot be parsed, still adds a 0, which keeps
        // AffixValue in step with Affixes and so keeps the description's placeholders in the right
        // order.
        if (affix.Params.size() > 3) {
            try {
                value = ParseStatisticFloat(affix.Params[3]);
            } catch (const std::invalid_argument&) {
                Host::Log::Error("Achievement rank " + nameKey + " has a bonus value that is no number: " + affix.Params[3]);
            }
        }
        AffixValue.push_back(value);
    }
}

std::string AchievementRank::RankNumber() const { return Tallowpine::Util::IntExtension::ToRomanNumerals(index_ % 5 + 1); }

std::string AchievementRank::Name() const { return ServiceLocatorUtils::Localize(nameKey_) + " " + RankNumber(); }

std::string AchievementRank::Description() const {
    std::vector<FormatArg> args(AffixValue.begin(), AffixValue.end());
    return ServiceLocatorUtils::LocalizeFormat(descKey_, std::span<const FormatArg>(args));
}

// ---- a series ----

AchievementSeries::AchievementSeries(LootFactory& lootFactory, LootHandler& lootHandler, QuestServices services)
    : lootFactory_(lootFactory), lootHandler_(lootHandler), services_(std::move(services)) {}

// Builds all tiers or none. The tracker is looked up once and shared by the tiers, and if a tier
// cannot read it, the tiers built so far are cleared and false is returned, upon which the
// database leaves the series out.
bool AchievementSeries::CreateSeries(const AchievementSeriesData& row, const AchievementKind& kind) {
    SeriesName = row.SeriesNameKey;
    TotalSeriesLv = row.Levels();
    Characters = row.Characters;
    Category = row.Category;
    std::shared_ptr<BaseStatisticTracker> tracker;
    if (!Statistic::TryGetTracker(row.TrackerName, tracker)) return false;
    Tracker = tracker;
    tiers_.clear();
    for (int i = 0; i < TotalSeriesLv; ++i) {
        std::unique_ptr<IAchievement> tier = kind();
        // A level beyond the end of the points list is worth 0 points and does not fail the row.
        const float points = i < static_cast<int>(row.RankRewardPoints.size()) ? static_cast<float>(row.RankRewardPoints[i]) : 0.f;
        if (!tier->InitData(row.SeriesNameKey, row.DescKey, row.IconName, row.RequiredParams[i], tracker, points, row.Category)) {
            Host::Log::Error("Achievement " + row.SeriesNameKey + " counts on " + row.TrackerName +
                             ", a tracker its kind cannot read; the series is left out");
            tiers_.clear();
            return false;
        }
        tiers_.push_back(std::move(tier));
    }
    loots_ = row.LootParam;
    points_ = row.RankRewardPoints;
    return true;
}

// Sets neither loots nor reward points, so a rank tier has nothing to claim through
// TryGetAchievementRewards. Its benefit comes from the affixes, which the database applies to the
// player.
void AchievementSeries::CreateAchievementRankSeries(std::string name, const std::shared_ptr<FloatValueTracker>& tracker,
                                                    const std::string& descKey,
                                                    const std::vector<std::shared_ptr<AchievementRankData>>& ranks) {
    SeriesName = std::move(name);
    Tracker = tracker;
    TotalSeriesLv = static_cast<int>(ranks.size());
    tiers_.clear();
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        auto rank = std::make_unique<AchievementRank>();
        rank->InitAchievementRanks(ranks[i]->NameKey, static_cast<int>(i), descKey, ranks[i]->IconName, ranks[i]->Points, tracker,
                                   ranks[i]->RewardParams);
        tiers_.push_back(std::move(rank));
    }
}

// The inner max keeps the upper bound at 0 or more, because std::clamp needs its bounds in order.
// With three levels, -1 gives 0 and 5 gives 2; with no levels the result is 0.
int AchievementSeries::Clamp(int index) const { return std::clamp(index, 0, std::max(0, TotalSeriesLv - 1)); }

IAchievement* AchievementSeries::TierAt(int index) const {
    if (tiers_.empty()) return nullptr;
    // The second limit covers a TotalSeriesLv larger than the number of tiers, as after a failed
    // CreateSeries, where the level count is set before the tiers are built.
    return tiers_[static_cast<std::size_t>(std::min(Clamp(index), static_cast<int>(tiers_.size()) - 1))].get();
}

// The index must already be checked against tiers_. The callback captures this series, so the
// series must not move or die while one of its tiers is tracked.
void AchievementSeries::TrackTier(int index) {
    tracked_ = tiers_[static_cast<std::size_t>(index)].get();
    tracked_->StartTracking();
    tracked_->AddOnAchievementComplete([this] { AchievementComplete(); });
}

void AchievementSeries::StartSeriesTracking() {
    if (CurrentAchievementCheckIndex < 0 || CurrentAchievementCheckIndex >= TotalSeriesLv) return;
    if (CurrentAchievementCheckIndex >= static_cast<int>(tiers_.size())) return;
    // Releases the tier tracked before, so calling this again cannot leave two tiers listening and
    // one value change counted twice.
    if (tracked_) {
        tracked_->StopTracking();
        tracked_->RemoveOnAchievementComplete();
    }
    TrackTier(CurrentAchievementCheckIndex);
}

// Moves the series on by one tier. The order matters: the old tier is silenced first, then the
// index advances and the next tier is tracked, and the broadcast follows after that, so its
// listeners see the new state.
void AchievementSeries::AchievementComplete() {
    IAchievement* completed = tracked_;
    if (!completed) return;
    completed->StopTracking();
    completed->RemoveOnAchievementComplete();
    // Cleared before any callback runs, so a nested call that arrives before the next tier is
    // tracked stops at the null test above and cannot advance the index twice.
    tracked_ = nullptr;
    // This callback still sees the old index, unlike the broadcast and
    // OnSeriesCompleteNewAchievement below, which see the advanced one.
    if (OnAchievementComplete) OnAchievementComplete(*completed);
    ++CurrentAchievementCheckIndex;
    if (CurrentAchievementCheckIndex < TotalSeriesLv && CurrentAchievementCheckIndex < static_cast<int>(tiers_.size()))
        TrackTier(CurrentAchievementCheckIndex);
    Tallowpine::EventSystem::Messenger::Broadcast<AchievementSeries*, IAchievement*>("finachieve", this, completed);
    if (OnSeriesCompleteNewAchievement) OnSeriesCompleteNewAchievement();
    // Comes last because a tier whose condition already holds can lead straight back into this
    // method; by then the index, the tracking and the messages of this round are settled.
    if (IAchievement* next = LatestCompleteAchievement()) next->ForceCheckCondition();
}

std::string AchievementSeries::NextRewardAchievementName() const {
    const IAchievement* tier = CurrentRewardAchievement();
    return (tier ? tier->Name() : std::string()) + " " + Tallowpine::Util::IntExtension::ToRomanNumerals(AchievementRewardClampIndex() + 1);
}

std::string AchievementSeries::LatestAchievementName() const {
    const IAchievement* tier = LatestCompleteAchievement();
    // The index counts completed tiers, so it needs no + 1: after the first tier it is 1 and the
    // numeral is I. The reward name above starts from a zero-based index and therefore adds 1.
    return (tier ? tier->Name() : std::string()) + " " + Tallowpine::Util::IntExtension::ToRomanNumerals(CurrentAchievementCheckIndex);
}

// Creates the loot once and keeps it until it is claimed, so the reward shown is the very object
// handed out later. The result is null if the level has no loot entry.
const LootPtr& AchievementSeries::NextAchvLoot() {
    if (!pendingLoot_) {
        const int index = AchievementRewardClampIndex();
        if (index < static_cast<int>(loots_.size())) pendingLoot_ = lootFactory_.CreateLoot(loots_[static_cast<std::size_t>(index)]);
    }
    return pendingLoot_;
}

int AchievementSeries::NextRewardLootPoints() const {
    const int index = AchievementRewardClampIndex();
    return index < static_cast<int>(points_.size()) ? points_[static_cast<std::size_t>(index)] : 0;
}

// Claims one tier per call. With a completion index of 2 and a reward index of 1, the first call
// grants the tier at index 1 and moves the reward index to 2, and a second call is refused.
bool AchievementSeries::TryGetAchievementRewards() {
    if (AchievementRewardIndex >= CurrentAchievementCheckIndex) {
        Host::Log::Error(SeriesName + " not have not complete current achievement yet");
        return false;
    }
    const LootPtr loot = NextAchvLoot();
    if (!loot) return false;
    if (loot->LootType() == Data::LootType::Currency) {
        loot->LocationId = "Achievement";
        loot->ProductId = "Achievement";
    }
    // A refused loot leaves the index and pendingLoot_ as they were, so the same reward can be
    // claimed again later.
    if (!lootHandler_.HandleLoot(*loot)) return false;
    services_.Queue(loot);
    // Has to go together with the index step below; otherwise the next tier would show and grant
    // the loot that was just claimed.
    pendingLoot_.reset();
    // Fetched before the index moves, because afterwards the lookup would give the following tier
    // and the broadcast would name the wrong one.
    IAchievement* claimed = CurrentRewardAchievement();
    ++AchievementRewardIndex;
    Tallowpine::EventSystem::Messenger::Broadcast<AchievementSeries*, IAchievement*>("acceptachieve", this, claimed);
    return true;
}

// ---- the catalogue ----

AchievementSeries& AchievementSeriesMap::Add(std::string key, std::unique_ptr<AchievementSeries> series) {
    if (AchievementSeries* found = Find(key)) return *found;
    // Copies the key before the next line moves it, and uses the current size as the position the
    // new entry is about to take.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(series));
    return *entries_.back().second;
}

AchievementSeries* AchievementSeriesMap::Find(const std::string& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].second.get();
}

AchievementDatabase::AchievementDatabase(const Data::RSDAsset& core, Items::AffixFactory& affixFactory, PlayerData& playerData,
                                         LootFactory& lootFactory, LootHandler& lootHandler, QuestServices services,
                                         ArenaRankLookup arenaRankOf)
    : affixFactory_(affixFactory), playerData_(playerData), arenaRankOf_(std::move(arenaRankOf)) {
    SeriesAchievement.reserve(64);
    // Creates an empty list for each known category, so a category without rows is still present
    // in the map.
    for (AchievementCategory category : kAchievementCategories) CategoryAchievement[category];

    Kinds["AchievementFloat"] = [] { return std::make_unique<AchievementFloat>(); };
    Kinds["AchievementFloatLesser"] = [] { return std::make_unique<AchievementFloatLesser>(); };
    // Captures the database to reach its rank lookup, so the database must stay at its address for
    // as long as this factory can be called.
    Kinds["AchievementArenaLeagueRank"] = [this] { return std::make_unique<AchievementArenaLeagueRank>(arenaRankOf_); };
    Kinds["AchievementArenaTopRank"] = [] { return std::make_unique<AchievementArenaTopRank>(); };
    Kinds["AchievementFinishMap"] = [] { return std::make_unique<AchievementFinishMap>(); };
    Kinds["AchievementRank"] = [] { return std::make_unique<AchievementRank>(); };

    for (const auto& row : core.GetSheet<AchievementSeriesData>()) {
        if (row->TrackerName.empty()) {
            Host::Log::Warning("Achievement " + row->SeriesNameKey + " dont have tracker name. Skip add to achievement database");
            continue;
        }
        const std::string className = row->CustomAchievementClassName.empty() ? "AchievementFloat" : row->CustomAchievementClassName;
        const auto kind = Kinds.find(className);
        if (kind == Kinds.end()) {
            Host::Log::Error("Achievement " + row->SeriesNameKey + " names the kind " + className + ", which does not exist; it is left out");
            continue;
        }
        auto series = std::make_unique<AchievementSeries>(lootFactory, lootHandler, services);
        // The factory is called once per level inside CreateSeries. A row that fails there is
        // passed over and loading goes on with the next one.
        if (!series->CreateSeries(*row, kind->second)) continue;
        AchievementSeries& added = SeriesAchievement.Add(row->SeriesNameKey, std::move(series));
        CategoryAchievement[added.Category].push_back(&added);
    }

    const auto ranks = core.GetSheet<AchievementRankData>();
    // The data build refuses an empty rank table; a rank series without tiers just grants nothing.
    if (ranks.empty()) Host::Log::Error("The achievement rank table has no row");
    std::shared_ptr<FloatValueTracker> points;
    Statistic::TryGetTracker("TOTAL_ACHIEVEMENT_POINTS", points);
    auto rank = std::make_unique<AchievementSeries>(lootFactory, lootHandler, std::move(services));
    rank->CreateAchievementRankSeries({}, points, "ACHV_DESC_rank", ranks);
    // The rank series goes into the map but into no category list. StartSeriesTracking therefore
    // reaches it, while the category tabs and HasClaimableAchievement do not.
    RankAchievementSeries = &SeriesAchievement.Add(kRankSeriesKey, std::move(rank));
    RankAchievementSeries->OnSeriesCompleteNewAchievement = [this] { RefreshAchievementBonusStatToPlayer(); };
}

AchievementRank* AchievementDatabase::CurrentAchievementTier() const {
    return RankAchievementSeries ? dynamic_cast<AchievementRank*>(RankAchievementSeries->LatestCompleteAchievement()) : nullptr;
}

void AchievementDatabase::RefreshAchievementBonusStatToPlayer() {
    PlayerStat* stats = playerData_.Stat();
    if (!stats) return;
    // Removes the bonuses that carry this database as their source before adding new ones, so
    // repeated calls replace them instead of stacking. If there is no current tier, the player is
    // left without a rank bonus.
    stats->RemoveModifiersFromSource(this);
    const AchievementRank* tier = CurrentAchievementTier();
    if (!tier) return;
    for (const auto& affix : tier->Affixes) {
        const auto created = affixFactory_.CreateAffixInstance(tier->Name(), affix.Params, nullptr, 1);
        const auto* stat = dynamic_cast<const Items::StatAffix*>(created.get());
        // A bonus that yields no stat affix is logged and skipped, and the tier's other bonuses
        // still apply.
        if (!stat) {
            Host::Log::Error("Achievement rank " + tier->Name() + " has a bonus that is no stat affix: " + affix.ToString());
            continue;
        }
        stats->AddModifier(Attributes::StatKey(stat->StatName()),
                           std::make_shared<Tallowpine::Stat::StatModifier>(stat->Value(), stat->ModifierType(), this), this);
    }
}

bool AchievementDatabase::HasClaimableAchievement() const {
    const int hero = static_cast<int>(Data::Constant::CurrentCharacter);
    for (const auto& [category, list] : CategoryAchievement) {
        if (category == AchievementCategory::None) continue;
        for (const AchievementSeries* series : list)
            if (series->CanReceiveRewards() && (static_cast<int>(series->Characters) & hero) != 0) return true;
    }
    return false;
}

// Searches all series, the rank series included, and stops at the first match. The out parameter
// is null when the result is false.
bool AchievementDatabase::TryFindSeriesWithTracker(const std::string& trackerName, AchievementSeries*& series) const {
    series = nullptr;
    for (const auto& [key, s] : SeriesAchievement)
        if (s->Tracker && s->Tracker->Name() == trackerName) {
            series = s.get();
            return true;
        }
    return false;
}

// Looks through one category's list, which suits a tracker shared by series of several categories.
// The rank series cannot be found this way.
bool AchievementDatabase::TryFindSeriesWithTracker(const std::string& trackerName, AchievementCategory category,
                                                   AchievementSeries*& series) const {
    series = nullptr;
    for (AchievementSeries* s : GetCategory(category))
        if (s->Tracker && s->Tracker->Name() == trackerName) {
            series = s;
            return true;
        }
    return false;
}

void AchievementDatabase::ForceCheckAllAchievementsCondition() {
    for (const auto& [key, series] : SeriesAchievement)
        if (IAchievement* tier = series->LatestCompleteAchievement()) tier->ForceCheckCondition();
}

// Returns a reference to a static empty list for an unknown category, so callers can loop over the
// result or keep it without a test.
const std::vector<AchievementSeries*>& AchievementDatabase::GetCategory(AchievementCategory category) const {
    static const std::vector<AchievementSeries*> kNone;
    const auto it = CategoryAchievement.find(category);
    return it == CategoryAchievement.end() ? kNone : it->second;
}

// ---- the runtime glue ----

AchievementManager::AchievementManager(AchievementDatabase& achievementDatabase, Tallowpine::UI::ModalDialogManager& dialogManager,
                                       IconLookup icons)
    : achievementDatabase_(achievementDatabase), icons_(std::move(icons)) {
    // Each series starts at its CurrentAchievementCheckIndex, which is why that index has to be
    // restored beforehand. A series with all its tiers complete is skipped inside the call.
    for (const auto& [key, series] : achievementDatabase_.SeriesAchievement) series->StartSeriesTracking();
    AchievementNotificationDialog* dialog = nullptr;
    if (dialogManager.TryShowModalDialogDelayShow<AchievementNotificationDialog>(DialogId::GenericAutoHide, dialog) && dialog) {
        // The dialog is made once, hidden and kept across scene loads, so a tier completed in any
        // scene can use it.
        dialog->isPersistence = true;
        Host::DontDestroyOnLoad(dialog->gameObject());
        dialog->Hide();
        dialog_ = Host::Handle<AchievementNotificationDialog>(*dialog);
    }
    // Subscribes after the dialog has been stored, so the first message finds it ready.
    listening_ = Tallowpine::EventSystem::Subscription(
        "finachieve", Tallowpine::EventSystem::Callback<AchievementSeries*, IAchievement*>::Bind<&AchievementManager::Handler>(*this), true);
}

AchievementManager::~AchievementManager() { Dispose(); }

AchievementNotificationDialog* AchievementManager::Dialog() const { return dialog_.get(); }

void AchievementManager::Handler(AchievementSeries* series, IAchievement* tier) {
    // The handle is empty if the dialog could not be shown at construction or has been destroyed
    // since, so the handler looks for an existing one before giving up.
    if (!dialog_) {
        if (auto* found = Host::FindObjectOfType<AchievementNotificationDialog>(true)) dialog_ = Host::Handle<AchievementNotificationDialog>(*found);
    }
    if (!series || series->SeriesName.empty() || !tier || tier->Category() == AchievementCategory::None) return;
    AchievementNotificationDialog* dialog = dialog_.get();
    if (!dialog) return;
    // The name is read after the series has advanced its index, so its numeral already counts the
    // tier just completed. Without an icon lookup the entry is queued with a null icon.
    dialog->QueueShowData(series->LatestAchievementName(), icons_ ? icons_(tier->IconKey()) : nullptr);
}

// Ends the "finachieve" callback, which is bound to this object. The destructor calls it too, so
// no message can reach a destroyed manager.
void AchievementManager::Dispose() { listening_.Reset(); }

}  // namespace Framework::Quests
