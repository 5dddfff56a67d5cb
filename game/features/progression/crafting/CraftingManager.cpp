/*
 * Turns the settings rows into tables and job counters, then takes orders from queueing through
 * timing to the claim. An order holds a recipe id, a start time and a seed; readiness, end and
 * rush price are worked out from the recipe and the clock at each call. A claim hands over the
 * loot, adds job experience and removes the order, and a level gained that way raises the energy
 * capacity. Orders are addressed by queue position, so a claim shifts those behind it. The
 * services and the capacity stat are held by reference and must outlive the manager.
 */
#include "game/features/progression/crafting/CraftingManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "framework/events/Messenger.h"
#include "framework/util/EnumNames.h"
#include "framework/util/MathUtils.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/CostumeRows.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/crafting/CraftingDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Progression {

namespace CraftingManagerFile {

using Tallowpine::Util::DateTime;
using Tallowpine::Util::DateTimeExtension;
using Tallowpine::Util::StringExtension;

constexpr int kMinCapacity = 50;
constexpr int kMaxCapacity = 130;
// Without a usable period the meter would credit without end; the stamina's period stands in.
constexpr int kDefaultRechargeMinutes = 5;

Tallowpine::Stat::Stat& CapacityStatOf(PlayerStat& playerStat) {
    // The 50 and 130 repeat kMinCapacity and kMaxCapacity; change them together.
    if (auto* made = playerStat.CreateStat(CraftingManager::kCapacityStat, 50.f, 50.f, 130.f)) return *made;
    // A second manager over the same group (tests) shares the stat.
    return *playerStat.Find(CraftingManager::kCapacityStat);
}

// Scans the rows itself because CraftEnergy needs the period during member initialisation, before
// ReadSetting has run. The last matching row wins, as it does there. The fallback goes to the
// meter alone; ActionPointRechargeTimeInMinutes keeps the sheet's value.
int RechargeMinutesOf(const std::vector<std::shared_ptr<CraftingSettingData>>& settings) {
    int minutes = 0;
    for (const auto& row : settings)
        if (row && row->TypeId == "ActionPointRechargeTimeInMinutes") minutes = row->IntValue1;
    if (minutes > 0) return minutes;
    Host::Log::Warning("Crafting settings give no positive ActionPointRechargeTimeInMinutes; the craft energy recharges every " +
                       std::to_string(kDefaultRechargeMinutes) + " minutes");
    return kDefaultRechargeMinutes;
}

// The save's date text as the loader reads it: digits with one optional sign, blanks around.
bool ReadsAsDate(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so one plus is removed. "+-5" keeps its plus and is
    // refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" parses as 12 but stops before the x and is refused. A
    // number beyond 64 bits fails through the error code.
    return !text.empty() && res.ec == std::errc() && res.ptr == text.data() + text.size();
}

DateTime PlusMinutes(DateTime start, double minutes) {
    // Going through a floating-point duration allows fractions: 1.5 minutes adds 90 seconds. What
    // is smaller than one tick is cut off.
    return start + std::chrono::duration_cast<Tallowpine::Util::Ticks>(std::chrono::duration<double, std::ratio<60>>(minutes));
}

}  // namespace CraftingManagerFile

namespace CMF = CraftingManagerFile;

// CraftEnergy is built from _capacityStat, so the stat must stay declared before it in the class:
// members are initialised in declaration order, whatever the order of this list.
CraftingManager::CraftingManager(CraftingDatabase& craftingDatabase, const std::vector<std::shared_ptr<CraftingSettingData>>& settings,
                                 PlayerStat& playerStat, Items::ItemFactory& itemFactory, LootHandler& lootHandler,
                                 RewardsEffectManager& rewardsEffectManager, StoreManager& storeManager)
    : _craftingDatabase(craftingDatabase),
      _itemFactory(itemFactory),
      _lootHandler(lootHandler),
      _rewardsEffectManager(rewardsEffectManager),
      _storeManager(storeManager),
      _capacityStat(CMF::CapacityStatOf(playerStat)),
      CraftEnergy(_capacityStat, std::chrono::minutes(CMF::RechargeMinutesOf(settings))) {
    // An empty table for each of these rarities lets GetItemCraftExp tell a rarity without rows,
    // which silently gives 0, from one it does not handle, which logs a warning.
    for (const auto rarity : {Data::ItemRarity::Normal, Data::ItemRarity::Magic, Data::ItemRarity::Rare, Data::ItemRarity::Legendary})
        CraftItemExpDataTable[rarity];
    std::vector<ExpData> jobRows;
    for (const auto& row : settings)
        if (row) ReadSetting(*row, jobRows);
    if (jobRows.empty()) {
        // Without level rows a counter has no level at all; every job stays at level 1.
        Host::Log::Warning("Crafting settings give no JobExp rows; every crafting job stays at level 1");
        jobRows.emplace_back("1", 0);
    }
    for (const char* job : kCraftTypes) {
        auto handler = std::make_unique<ExpHandler>(jobRows);
        // The callback captures this, which would dangle in a copied manager; the class forbids
        // copies. The subscriptions are declared last in the class, so they are destroyed before
        // the counters they listen to.
        _levelEvents.push_back(handler->OnLevelChanged.Subscribe([this](int from, int to) { ExpHandlerOnOnLevelChanged(from, to); }));
        JobExpHandlerTable.emplace(job, std::move(handler));
    }
}

// Sorts one row by its TypeId: a repeated single value overwrites the earlier one, while the list
// tables grow in row order. Job rows go to the caller's list, since the counters can be built only
// when all of them are known.
void CraftingManager::ReadSetting(const CraftingSettingData& row, std::vector<ExpData>& jobRows) {
    static const std::map<std::string_view, Data::ItemRarity> kItemExpKeys = {{"CraftNormalItemExp", Data::ItemRarity::Normal},
                                                                             {"CraftMagicItemExp", Data::ItemRarity::Magic},
                                                                             {"CraftRareItemExp", Data::ItemRarity::Rare},
                                                                             {"CraftLegendaryItemExp", Data::ItemRarity::Legendary}};
    const std::string& type = row.TypeId;
    if (type == "StartActionPoint") {
        StartActionPoint = row.IntValue1;
    } else if (type == "ActionPointPerJobLv") {
        ActionPointPerJobLv = row.IntValue1;
    } else if (type == "ActionPointRechargeTimeInMinutes") {
        ActionPointRechargeTimeInMinutes = row.IntValue1;
    } else if (type == "GemPriceFinishEarlyPerMinute") {
        GemPriceFinishEarlyPerMinute = row.IntValue1;
    } else if (type == "JobExp") {
        jobRows.emplace_back(std::to_string(row.IntValue1), row.IntValue2);
    } else if (const auto exp = kItemExpKeys.find(type); exp != kItemExpKeys.end()) {
        CraftItemExpDataTable[exp->second].emplace_back(row.IntValue1, row.IntValue2);
    } else if (type == "LegendaryTierRatio") {
        LegendTierWeight.push_back({.TierId = row.StringValue, .Weight = static_cast<float>(row.IntValue1)});
    } else if (type == "SocketChance") {
        std::vector<std::string_view> fields;
        std::string_view rest = row.StringValue;
        // Cuts at each ';' and keeps empty pieces, so positions hold: a slot name followed by
        // ";1;;2" gives four fields, the third one empty.
        for (std::size_t at; (at = rest.find(';')) != std::string_view::npos; rest.remove_prefix(at + 1)) fields.push_back(rest.substr(0, at));
        // Pushed even when nothing is left, so fields.front() below exists for any text.
        fields.push_back(rest);
        const auto slot = Tallowpine::Util::EnumParse<Data::SlotType>(fields.front(), false);
        if (!slot) {
            // Its weights cannot be placed: the slot is left to its other row or to no sockets.
            Host::Log::Error("parse data SlotType in crafting fail " + std::string(fields.front()));
            return;
        }
        std::vector<float> weights;
        for (std::size_t i = 1; i < fields.size(); ++i) {
            float weight = 0.f;
            // A weight that does not parse is stored as 0 and not skipped, so the weights after it
            // keep their position. from_chars skips no blanks, so " 3" counts 0, while "3x" reads
            // as 3.
            const auto res = std::from_chars(fields[i].data(), fields[i].data() + fields[i].size(), weight);
            if (res.ec != std::errc()) Host::Log::Warning("Crafting socket weight " + std::string(fields[i]) + " is no number; it counts 0");
            weights.push_back(res.ec == std::errc() ? weight : 0.f);
        }
        if (SocketChance.contains(*slot))
            Host::Log::Warning("A second SocketChance row for " + std::string(fields.front()) + " replaces the first");
        SocketChance[*slot] = std::move(weights);
    } else {
        Host::Log::Warning("Crafting Setting Data not support " + row.ToString());
    }
}

// ---- the queue ----

int CraftingManager::MaxAvailableCraftingQueue() const {
    // One slot is there from the start. With the second-queue item owned and the other item
    // holding an OwnedQueue of 2, the result is 1 + 1 + 2 = 4; an item the store does not return
    // adds nothing.
    int slots = 1;
    if (const auto* second = _storeManager.GetStoreItem<Shop::OwnedSecondCraftingQueueStoreItem>(); second && second->Owned()) ++slots;
    if (const auto* bought = _storeManager.GetStoreItem<Shop::OwnedCraftingQueueStoreItem>(); bought && bought->Owned())
        slots += bought->OwnedQueue;
    return slots;
}

void CraftingManager::QueueCraftItem(const CraftingRecipeData& recipe) {
    if (!CanCraftItem()) {
        Host::Log::Warning("Craft item over limit");
        return;
    }
    Save::CraftingItemOrder order;
    order.StartTime = CMF::DateTimeExtension::ToUniversalBinaryString(CMF::DateTimeExtension::UtcNow());
    order.Id = recipe.Id;
    order.Seed = Host::Random::Range(0, 10'000'000);
    CraftingQueue.push_back(std::move(order));
}

void CraftingManager::QueueCraftItem(std::string_view recipeId) {
    // GetRecipe falls back to switched-off recipes, so one of those can be queued here as well; an
    // unknown id queues nothing.
    if (const CraftingRecipeData* recipe = _craftingDatabase.GetRecipe(recipeId)) QueueCraftItem(*recipe);
}

// Null stands for both an index outside the queue and an order whose recipe is unknown; a caller
// that must tell them apart checks the index again, as the claim does.
const CraftingRecipeData* CraftingManager::RecipeOf(std::size_t index) const {
    if (index >= CraftingQueue.size()) return nullptr;
    return _craftingDatabase.GetRecipe(CraftingQueue[index].Id.value_or(""));
}

CMF::DateTime CraftingManager::GetOrderStartTime(std::size_t index) const {
    // With no recipe either, the end is also now, and the rush price falls to its minimum.
    if (index >= CraftingQueue.size()) return CMF::DateTimeExtension::UtcNow();
    return CMF::StringExtension::ToBinaryUniversalDateTime(CraftingQueue[index].StartTime.value_or(""));
}

CMF::DateTime CraftingManager::GetOrderEndTime(std::size_t index) const {
    const CraftingRecipeData* recipe = RecipeOf(index);
    return CMF::PlusMinutes(GetOrderStartTime(index), recipe ? recipe->MinuteProdTime : 0.0);
}

bool CraftingManager::IsItemReady(std::size_t index) const {
    // Without this check an unknown recipe would get a production time of 0 and count as ready as
    // soon as its start had passed.
    if (!RecipeOf(index)) return false;
    return GetOrderEndTime(index) < CMF::DateTimeExtension::UtcNow();
}

bool CraftingManager::IsAnyItemCraftDone() const {
    for (std::size_t i = 0; i < CraftingQueue.size(); ++i)
        if (IsItemReady(i)) return true;
    return false;
}

bool CraftingManager::TryClaimCraftItemFromQueue(std::size_t index) {
    if (!IsItemReady(index)) return false;
    ClaimCraftItemFromQueue(index);
    return true;
}

void CraftingManager::ClaimCraftItemFromQueue(std::size_t index) {
    const CraftingRecipeData* recipe = RecipeOf(index);
    if (!recipe) {
        if (index < CraftingQueue.size()) Host::Log::Error("A crafting order of an unknown recipe cannot be claimed");
        return;
    }
    // The new loot also becomes the recipe's cached output, so a later GetExp reads this one until
    // the next claim.
    const LootPtr loot = _craftingDatabase.GetNewLoot(recipe->Id);
    if (loot) _lootHandler.HandleLoot(*loot);
    Tallowpine::EventSystem::Messenger::Broadcast<const CraftingRecipeData*>("TakeCraftItem", recipe);
    if (loot && ShowReward) ShowReward(loot);
    ExpHandler* job = nullptr;
    // A recipe whose type is no job still gives its loot, but no experience and no notice.
    if (const auto it = JobExpHandlerTable.find(recipe->TypeId); it != JobExpHandlerTable.end()) job = it->second.get();
    const int before = job ? job->CurrentLevel() : 0;
    if (job) {
        // Stays 0 when a recipe of another job yields something other than a CraftItemLoot.
        int exp = 0;
        if (recipe->TypeId == "Alchemy")
            exp = recipe->ExpBonus;
        else if (const auto* item = dynamic_cast<const CraftItemLoot*>(loot.get()))
            exp = GetItemCraftExp(item->ItemLevel, item->Rarity);
        job->Add(static_cast<float>(exp), true);
    }
    // The order leaves the queue only here, so the loot handler, the broadcast's listeners and the
    // reward popup still see it. They must not reorder or shorten the queue, because index is used
    // again. The recipe stays readable afterwards, as it belongs to the database and not to the
    // order.
    CraftingQueue.erase(CraftingQueue.begin() + static_cast<std::ptrdiff_t>(index));
    // Compared once after the whole gain, so several levels at a time give one notice naming the
    // final level.
    if (job && job->CurrentLevel() > before) {
        if (ShowNotice)
            ShowNotice(Tallowpine::Util::Format(ServiceLocatorUtils::Localize("Noti_ReachNewLevel"),
                                                ServiceLocatorUtils::Localize(recipe->TypeId), job->CurrentLevel()));
        RefreshEnergyCapacity();
    }
}

int CraftingManager::GetRushPriceFromQueue(std::size_t index) const {
    const auto remaining = GetOrderEndTime(index) - CMF::DateTimeExtension::UtcNow();
    const double minutes = std::chrono::duration<double, std::ratio<60>>(remaining).count();
    // The default rounding mode sends halves to the even neighbour.
    const float price = std::nearbyint(static_cast<float>(minutes * GemPriceFinishEarlyPerMinute));
    // Written as a negated comparison so that NaN also ends here. Converting NaN or a float beyond
    // the int range would be undefined behaviour.
    if (!(price < static_cast<float>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    // At 2 gems a minute, 10.25 minutes left give 20.5, which rounds to 20. Twenty seconds left
    // give 0.67, rounded to 1 and raised to 2; a finished order has a negative remainder and also
    // costs 2.
    return std::max(static_cast<int>(price), GemPriceFinishEarlyPerMinute);
}

// ---- experience and tiers ----

int CraftingManager::GetItemCraftExp(int itemLevel, Data::ItemRarity rarity) const {
    const auto rows = CraftItemExpDataTable.find(rarity);
    if (rows == CraftItemExpDataTable.end()) {
        Host::Log::Warning("Crafted items of rarity " + std::string(Tallowpine::Util::EnumToString(rarity)) + " give no job experience");
        return 0;
    }
    // The first row whose bound reaches the item level wins, so the rows must ascend by bound.
    // With rows (5, 10) and (8, 20), level 12 gives 8 and level 25 gives 0.
    for (const auto& [exp, bound] : rows->second)
        if (bound >= itemLevel) return exp;
    return 0;
}

int CraftingManager::GetExp(const CraftingRecipeData& recipe) const {
    if (recipe.TypeId == "Alchemy") return recipe.ExpBonus;
    // The returned pointer is a temporary that ends with this statement; the row's cache keeps the
    // item alive, which is why the raw pointer can still be read below.
    const auto* item = dynamic_cast<const CraftItemLoot*>(_craftingDatabase.GetOutputItem(recipe.Id).get());
    return item ? GetItemCraftExp(item->ItemLevel, item->Rarity) : 0;
}

int CraftingManager::GetRandomLegendaryCraftingTier() const {
    // The roulette's pick is a position counted from 0, so picking the third row returns 3.
    return Tallowpine::Math::MathUtils::SpinRoulette(LegendTierWeight, [](const TierWeight& w) { return w.Weight; }) + 1;
}

void CraftingManager::RefreshEnergyCapacity() {
    int levels = 0;
    for (const auto& [job, handler] : JobExpHandlerTable) levels += handler->CurrentLevel();
    // Four jobs at level 1 give 54. The upper limit is reached when the levels sum to 80; further
    // levels add nothing.
    CraftEnergy.SetCapacity(std::clamp(CMF::kMinCapacity + levels, 0, CMF::kMaxCapacity));
}

// The levels passed in are ignored: the sum is taken afresh from all counters, so it cannot drift
// from them.
void CraftingManager::ExpHandlerOnOnLevelChanged(int, int) { RefreshEnergyCapacity(); }

// ---- the record ----

void CraftingManager::LoadQueue(std::vector<Save::CraftingItemOrder> orders) {
    CraftingQueue.clear();
    // Taken once, so all orders repaired in this load share the same start.
    const std::string now = CMF::DateTimeExtension::ToUniversalBinaryString(CMF::DateTimeExtension::UtcNow());
    for (auto& order : orders) {
        const std::string id(order.Id.value_or(""));
        // Asks the two maps directly, because GetRecipe would log errors for a recipe that is
        // merely switched off.
        if (!_craftingDatabase.AllRecipes.contains(id) && !_craftingDatabase.DisableRecipes.contains(id)) {
            Host::Log::Warning("The crafting order of recipe " + id + " is dropped: the recipe no longer exists");
            continue;
        }
        if (!CMF::ReadsAsDate(order.StartTime.value_or(""))) {
            Host::Log::Warning("The crafting order of recipe " + id + " has no readable start; it starts now");
            order.StartTime = now;
        }
        // The queue limit is not applied here: a save with more orders than slots keeps them all,
        // and CanCraftItem refuses new ones until enough are claimed.
        CraftingQueue.push_back(std::move(order));
    }
}

std::map<std::string, int> CraftingManager::SaveExpTable() const {
    std::map<std::string, int> table;
    // The cast drops the fraction, so a total of 149.9 is saved as 149.
    for (const auto& [job, handler] : JobExpHandlerTable) table[job] = static_cast<int>(handler->TotalAmountFloat());
    return table;
}

}  // namespace Framework::Progression
