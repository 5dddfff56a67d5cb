/*
 * Creates the trackers under fixed names, wires them to their sources and copies their values to
 * and from the save record. Init runs the Track methods in turn; since a taken name throws, a
 * second Init needs a Statistic::Reset before it. Loading fills only trackers that are already
 * registered, so Init has to come before LoadAllStatistic. Some sources are bus events, others are
 * objects reached through the player's data or the crafting manager, such as currencies and level
 * handlers.
 */
#include "game/features/quests/StatisticManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game/battle/actors/Actor.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/StageRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/StatisticDirector.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::Quests {

using Data::CurrencyType;
using Data::EnumCollection;
using D = StatisticDirector;
using Tallowpine::Util::EnumName;

namespace {

// Gives the first entry of the type, or null if the bag has none. The bag's entry keeps ownership.
Items::Currency* FindCurrency(const Items::CurrencyBag& bag, CurrencyType type) {
    for (const auto& c : bag.Currencies())
        if (c->Type == type) return c.get();
    return nullptr;
}

// Rises into one tracker, falls into another (each watch keeps its own previous amount).
void TrackCurrency(const Items::CurrencyBag& bag, CurrencyType type, const char* gained, const char* consumed) {
    // Both trackers are registered before the lookup, so the names exist and can be loaded even
    // when the bag lacks the currency. With gold going 100, 250, 200, the first gains 150 and the
    // second 50.
    const TrackerPtr gain = D::NewFloatValueTracker(gained);
    const TrackerPtr spend = D::NewFloatValueTracker(consumed);
    if (Items::Currency* currency = FindCurrency(bag, type)) {
        D::WatchResourceAppendValue(gain, *currency);
        D::WatchConsumeResourceValue(spend, *currency);
    }
}

}  // namespace

void StatisticManager::Init(PlayerData& playerData, Progression::CraftingManager& craftingManager) {
    TrackCashMoney();
    TrackAchievementRankPoint();
    TrackMoney(playerData);
    TrackPlayerMastery(playerData);
    TrackMaterials(playerData);
    TrackPlayerEquipment(playerData);
    // This step also hands back the player's adventure progression, which the next two steps need.
    Stages::AdventureProgression& progression = TrackPlayerDeadCount(playerData);
    TrackPlayerProgression(progression);
    TrackKillCount(progression);
    TrackBlackSmith();
    TrackTowerProgress();
    TrackArena();
    TrackAds();
    TrackCrafting(craftingManager);
    // Set last, so an exception from any step above leaves it unset.
    initialized_ = true;
}

// The store adds each real-money purchase's price.
void StatisticManager::TrackCashMoney() { D::NewFloatValueTracker("CASH_SPEND"); }

void StatisticManager::TrackAchievementRankPoint() {
    D::ListenAndAddValue<AchievementSeries*, IAchievement*>(D::NewFloatValueTracker("TOTAL_ACHIEVEMENT_POINTS"), "acceptachieve",
                                                            [](AchievementSeries*, IAchievement* achievement) {
                                                                // A null achievement adds 0 points, yet the change
                                                                // event is still raised, because AddAmount raises it
                                                                // for 0 too.
                                                                return achievement ? achievement->RewardPoints() : 0;
                                                            });
}

void StatisticManager::TrackMoney(PlayerData& playerData) {
    TrackCurrency(playerData.CurrencyBag, CurrencyType::Gold, "TOTAL_GOLD", "TOTAL_GOLD_CONSUME");
    TrackCurrency(playerData.CurrencyBag, CurrencyType::Gem, "TOTAL_GEM", "TOTAL_GEM_CONSUME");
    // Whichever hero levelled last.
    const TrackerPtr level = D::NewFloatValueTracker("LEVEL");
    // All heroes feed the same tracker and each level step overwrites it: one hero reaching 12 and
    // then another reaching 3 leaves 3. Subscribing does not read the current level, so the
    // tracker keeps 0 or its loaded value until a level changes.
    for (const auto& [hero, handler] : playerData.ExpHandlers) D::WatchResourceValue(level, *handler);
    // Every currency looted raises the event; only gold adds.
    D::ListenAndAddValue<CurrencyType, float>(D::NewFloatValueTracker("TOTAL_GOLD_LOOT"), "addCucLoot",
                                              [](CurrencyType type, float amount) { return type == CurrencyType::Gold ? amount : 0.f; });
    // Registered without a source here, so that its value can be saved, loaded and changed by
    // name.
    D::NewFloatValueTracker("ARENA_TICKET_NOT_SEND");
}

// Each weapon mastery's level, set from its level handler.
void StatisticManager::TrackPlayerMastery(PlayerData& playerData) {
    const std::pair<const char*, Data::ItemType> masteries[] = {
        {"MASTERY_LV_GREAT_SWORD", Data::ItemType::GreatSword},
        {"MASTERY_LV_BOW", Data::ItemType::Bow},
        {"MASTERY_LV_HAMMER", Data::ItemType::Hammer},
        {"MASTERY_LV_ORB", Data::ItemType::Orb}};
    for (const auto& [name, type] : masteries) {
        const TrackerPtr tracker = D::NewFloatValueTracker(name);
        Progression::WeaponMasteryRuntime* mastery = playerData.MasteryDatabase.GetMastery(type);
        // A missing mastery or handler leaves the tracker registered but unwired; reading it then
        // gives its stored value, not the -1 of an unknown name.
        if (ExpHandler* handler = mastery ? mastery->GetExpHandler() : nullptr)
            D::WatchResourceValue(tracker, *handler);
    }
}

void StatisticManager::TrackMaterials(PlayerData& playerData) {
    auto runes = D::NewTotalBundleItemTracker("TOTAL_RUNE");
    // One tracker watches every rune in the bag at this moment. A rune object added to the bag
    // later is not wired by this loop.
    for (const auto& rune : playerData.RuneBag.RuneItems()) runes->WatchBundle(*rune);
    auto materials = D::NewTotalBundleItemTracker("TOTAL_MATERIAL");
    for (const auto& stack : playerData.MaterialBag.MaterialItems()) materials->WatchBundle(*stack);
    // Makes one tracker for each material type that has a stack in the bag. A type without a stack
    // gets no tracker, so reading its name returns -1.
    for (const Data::MaterialType type : EnumCollection::MaterialTypes())
        for (const auto& stack : playerData.MaterialBag.MaterialItems())
            if (stack->MaterialType == type) {
                D::NewTotalBundleItemTracker(TrackerNameWithSuffix("MATERIAL", EnumName(type)))->WatchBundle(*stack);
                // Only the first stack of a type is watched. Going on to a second one would
                // register the same name again and throw.
                break;
            }
}

void StatisticManager::TrackPlayerEquipment(PlayerData& playerData) {
    Items::EquipmentBag& bag = playerData.EquipmentBag;
    D::NewTotalEquipableItemTracker("TOTAL_ITEM")->WatchBag(bag);
    for (const Data::ItemRarity rarity : EnumCollection::ItemRarities())
        D::NewTotalEquipableItemTracker(TrackerNameWithSuffix("TOTAL_ITEM", EnumName(rarity)))->WatchBagForRarity(bag, rarity);
    Items::EquipmentHandler& warrior = playerData.GetEquipmentHandler(Data::CharacterType::Warrior);
    // One tracker per rarity, all fed from the warrior's equipment handler; other heroes'
    // equipment is not wired here.
    for (const Data::ItemRarity rarity : EnumCollection::ItemRarities())
        D::NewMaxItemSameRankTracker(TrackerNameWithSuffix("ITEM_MAX_EQUIP", EnumName(rarity)))->TrackHandler(warrior, rarity);
}

Stages::AdventureProgression& StatisticManager::TrackPlayerDeadCount(PlayerData& playerData) {
    D::CountEventCall<Character::Actor*>(D::NewFloatValueTracker("COUNT_PLAYER_DEAD"), "acdie", [](Character::Actor* actor) {
        // Every "acdie" broadcast arrives here, so the tags do the filtering. An actor that
        // carries both tags is not counted, nor is a null one.
        return actor && actor->Tags().HasTag("Player") && !actor->Tags().HasTag("Enemy");
    });
    return playerData.AdventureProgression;
}

void StatisticManager::TrackPlayerProgression(Stages::AdventureProgression& progression) {
    for (int map = 0; map < 3; ++map)
        D::NewCompleteMapDifficultyTracker("COMPLETE_MAP_" + std::to_string(map))->DoSomeMagic("cadstage", map, progression);
    // The total is computed afresh on each event and replaces the value, so repeated events do not
    // count stars twice. The handler holds the progression by reference, so that object must
    // outlive the bus listener.
    D::ListenAndChangeValue<>(D::NewFloatValueTracker("TOTAL_STAR"), "backadtoworld",
                              [&progression] { return progression.GetTotalStarNumber(); });
    D::CountEventCall<int, const AdventureLevelData*, float>(D::NewFloatValueTracker("TOTAL_LOST_ADVENTURE"), "losead");
}

void StatisticManager::TrackKillCount(Stages::AdventureProgression& progression) {
    // If a kill tracker already exists, it is returned and this name is ignored. Statistic::Reset
    // drops it along with the registry, so after a reset this call builds and registers a new one.
    // The calls below chain on that one object.
    D::CreateNewKillTracker("TOTAL_KILL")
        .InitListeningEventForActorDie("acdie")
        .WatchFirstTags({"Normal", "Boss", "Elite", "MiniElite"})
        .WatchSecondTagsDifficulty(EnumCollection::Difficulties(), progression)
        .WatchMonstersDifficulty({"Shiva", "Artina", "PhantomHunter"}, {Data::Difficulty::Master}, "Boss");
}

void StatisticManager::TrackBlackSmith() {
    // Each pair joins a tracker name to its event. There is no predicate, so each broadcast adds 1
    // without the item being looked at. All four events must be sent with the same argument type,
    // since they share this one listener type.
    for (const auto& [name, event] : {std::pair{"TOTAL_ITEM_REFORGE", "reforgeItem"}, std::pair{"TOTAL_ITEM_REROLL", "rerollItem"},
                                      std::pair{"TOTAL_ITEM_UPGRADE", "upgradeItem"}, std::pair{"TOTAL_ITEM_ENHANCE", "enhItem"}})
        D::CountEventCall<Items::EquipableItem*>(D::NewFloatValueTracker(name), event);
    D::CountEventCall<RuneRuntime*>(D::NewFloatValueTracker("TOTAL_RUNE_COMBINE"), "combineRune");
}

void StatisticManager::TrackTowerProgress() {
    // The latest win sets the value, one above the floor id: winning floor id 4 stores 5, and
    // floor id 0 stores 1, which differs from the initial 0.
    D::ListenAndChangeValue<int>(D::NewFloatValueTracker("TOWER_FLOOR"), "winTower", [](int floorId) { return floorId + 1; });
}

void StatisticManager::TrackArena() {
    // The best rank ever: the smaller one, a value of 0 or less being no rank yet.
    D::ListenAndChangeValueBasedOnOldValue<float>(D::NewFloatValueTracker("ARENA_RANK"), "newArenaRank", [](float rank, float best) {
        // Starting from 0, rank 40 is stored as it is; a later 55 leaves 40, and a later 12
        // replaces it. Without the first test, min would keep the initial 0 for good.
        return best <= 0 ? rank : std::min(rank, best);
    });
    // These have no source here and change only through calls by name, which would return false if
    // the names were not registered.
    for (const char* name : {"ARENA_POINT", "ARENA_WIN", "ARENA_LOST", "ARENA_TODAY_WIN", "ARENA_TODAY_ADS_WATCHED", "ARENA_WIN_STREAK",
                             "ARENA_TOTAL_REPORT_TIMES", "ARENA_REPORT_LIMIT"})
        D::NewFloatValueTracker(name);
}

void StatisticManager::TrackAds() {
    // Two listeners feed this one tracker, while the reward event also feeds a second tracker
    // below. Two reward ads and one interstitial give 3 here and 2 in "TOTAL_ADS_REWARD".
    const TrackerPtr watched = D::NewFloatValueTracker("TOTAL_ADS_WATCH");
    D::CountEventCall<>(watched, "watchAdReward");
    D::CountEventCall<>(watched, "watchAdInterstitial");
    D::CountEventCall<>(D::NewFloatValueTracker("TOTAL_ADS_REWARD"), "watchAdReward");
}

void StatisticManager::TrackCrafting(Progression::CraftingManager& craftingManager) {
    // One tracker per job, named with the job as suffix and set to the new level at each level
    // step.
    for (const auto& [job, handler] : craftingManager.JobExpHandlerTable)
        D::WatchResourceValue(D::NewFloatValueTracker(TrackerNameWithSuffix("CRAFTING_LEVEL", job)), *handler);
    D::NewTotalCraftTracker("CRAFTING_TOTAL")->WatchRarity(EnumCollection::ItemRarities()).ListenEvent("TakeCraftItem");
    D::CountEventCall<const CraftingRecipeData*>(D::NewFloatValueTracker("CRAFTING_TOTAL_ITEM_LEGENDARY"), "TakeCraftItem",
                                                 [](const CraftingRecipeData* recipe) {
                                                     // A null recipe is tested first, before its fields
                                                     // are read. Legendary recipes of type "Alchemy" are
                                                     // left out of this count.
                                                     return recipe && recipe->Rarity == Data::ItemRarity::Legendary &&
                                                            recipe->TypeId != "Alchemy";
                                                 });
}

// ---- the statistics record ----

void StatisticManager::SaveAllStatistic(Save::StatisticSave& save) {
    // Emptied first, so that entries whose tracker is gone or now yields empty text do not linger
    // in the record.
    save.Statistics.clear();
    for (const auto& tracker : Statistic::AllTrackers())
        if (std::string text = tracker->SaveValue(); !text.empty()) save.Statistics[tracker->Name()] = std::move(text);
}

void StatisticManager::LoadAllStatistic(const Save::StatisticSave& save) {
    for (const auto& [name, text] : save.Statistics) {
        std::shared_ptr<BaseStatisticTracker> tracker;
        // Asking for the base type accepts a tracker of any kind. An entry with no registered
        // tracker is skipped, and the next SaveAllStatistic into the same record drops it.
        if (!Statistic::TryGetTracker(name, tracker)) continue;
        try {
            // The tracker parses its own text format. Only std::invalid_argument is absorbed; any
            // other exception leaves the loop and the remaining entries stay unread.
            tracker->LoadValue(text);
        } catch (const std::invalid_argument&) {
            // One unreadable counter must not cost the entries after it.
            Host::Log::Warning("The saved value of the statistic " + name + " is not a number; the tracker keeps its value");
        }
    }
}

}  // namespace Framework::Quests

HOST_REGISTER_TYPE(Framework::Quests::StatisticManager, Host::Behaviour);
