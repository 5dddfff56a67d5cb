/*
 * Turns game events into tracker values: stage wins advance a map's difficulty, and deaths, stack
 * rises, crafts, new equipment and equips raise float counters. Setup calls return the tracker
 * itself so that they chain, and the handlers they wire do the counting. The map, bundle and craft
 * trackers give their listeners a shared pointer to themselves, so they must already be owned by a
 * shared_ptr when they are wired, or shared_from_this throws. The kill group and the equipment
 * trackers bind the bare object instead and hold the subscription as a member.
 */
#include "game/features/quests/StatisticTrackers.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "framework/events/Messenger.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "game/data/rows/CostumeRows.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/stages/adventure/AdventureProgression.h"

namespace Framework::Quests {

using Tallowpine::EventSystem::Messenger;
using Tallowpine::Util::EnumName;

std::string UpperInvariant(std::string_view text) {
    std::string upper(text);
    // Only a to z change, whatever the locale; other bytes pass through as they are.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The name keeps its case, so a result can be passed in again for a second suffix:
// "TOTAL_KILL_BOSS" with "Master" gives "TOTAL_KILL_BOSS_MASTER".
std::string TrackerNameWithSuffix(std::string_view name, std::string_view suffix) {
    std::string joined(name);
    joined += '_';
    joined += UpperInvariant(suffix);
    return joined;
}

// ---- map completion ----

int CompleteMapDifficultyTracker::FinishStage() const {
    // 0 until DoSomeMagic has attached the progression.
    return AdventureProgression ? AdventureProgression->NumberOfStagesFinish(MapId, _difficulty) : 0;
}

int CompleteMapDifficultyTracker::TotalStage() const {
    if (!AdventureProgression) return 0;
    // The step past Master has no maps of its own: Master's map, then the first map, stand in.
    for (const auto* map : {AdventureProgression->GetMapProgression(_difficulty, MapId),
                            AdventureProgression->GetMapProgression(Difficulty::Master, MapId),
                            AdventureProgression->GetMapProgression(Difficulty::Master, 0)})
        if (map) return map->TotalStage();
    return 0;
}

CompleteMapDifficultyTracker& CompleteMapDifficultyTracker::DoSomeMagic(std::string_view eventKey, int mapId,
                                                                        Stages::AdventureProgression& progression) {
    // Both fields are set before the listener is added, because Handler compares events with the
    // map id and ignores them without a progression.
    MapId = mapId;
    AdventureProgression = &progression;
    // The bus holds the tracker, so a win broadcast after the registry let go still finds it alive.
    Messenger::AddListener(eventKey,
                           Host::Callback<int, int, int>::Lambda(this, 0, [self = shared_from_this()](int difficulty, int map, int stage) {
                               self->Handler(difficulty, map, stage);
                           }),
                           true);
    return *this;
}

// Advances one step when the last stage of the current difficulty is won. Stage ids count from 0,
// so with a TotalStage of 10 only stage 9 passes. Wins on another map or difficulty are ignored,
// and a repeat of the same win no longer matches once the difficulty has moved on.
void CompleteMapDifficultyTracker::Handler(int difficulty, int mapId, int stageId) {
    if (difficulty != static_cast<int>(_difficulty) || mapId != MapId || !AdventureProgression) return;
    const auto* map = AdventureProgression->GetMapProgression(static_cast<Difficulty>(difficulty), mapId);
    if (!map || map->TotalStage() != stageId + 1) return;
    _difficulty = static_cast<Difficulty>(difficulty + 1);
    OnValueChange.Invoke(_difficulty);
}

std::string CompleteMapDifficultyTracker::ToString() const {
    // A value for which EnumName gives no text is printed as its number.
    const std::string_view name = EnumName(_difficulty);
    return Tallowpine::Util::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "MapId", MapId, "_difficulty",
                                    name.empty() ? std::to_string(static_cast<int>(_difficulty)) : std::string(name), "FinishStage",
                                    FinishStage(), "TotalStage", TotalStage());
}

std::string CompleteMapDifficultyTracker::SaveValue() const { return std::to_string(static_cast<int>(_difficulty)); }

void CompleteMapDifficultyTracker::LoadValue(std::string_view data) {
    std::string_view text = data;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign, so the plus is taken off by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "2x", which from_chars alone would read as 2.
    // The throw comes before the assignment, so a bad text leaves the difficulty as it was.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("The text '" + std::string(data) + "' is not a whole number");
    // The 4 saved after Master is finished loads as 3, and a negative number as 0. OnValueChange
    // is not invoked here.
    _difficulty = static_cast<Difficulty>(std::clamp(value, 0, static_cast<int>(Difficulty::Master)));
}

// ---- kills ----

TotalKillTracker::TotalKillTracker(std::string trackName)
    : _baseName(std::move(trackName)), baseTracker(StatisticDirector::NewFloatValueTracker(_baseName)) {}

// Only stores the key. StartTracking reads it, so this call has to come first, and a key set while
// tracking waits for the next start.
TotalKillTracker& TotalKillTracker::InitListeningEventForActorDie(std::string key) {
    eventKey = std::move(key);
    return *this;
}

// Entry i of both lists belongs to the same tag; OnActorDie relies on that pairing.
TotalKillTracker& TotalKillTracker::WatchFirstTags(const std::vector<std::string>& tags) {
    _basicTags.clear();
    _totalKill_tag.clear();
    for (const auto& tag : tags) {
        _basicTags.push_back(tag);
        _totalKill_tag.push_back(StatisticDirector::NewFloatValueTracker(TrackerNameWithSuffix(_baseName, tag)));
    }
    return *this;
}

// Call it after WatchFirstTags, since it walks the trackers made there and would add nothing
// before. It also supplies the progression from which OnActorDie reads the current difficulty.
TotalKillTracker& TotalKillTracker::WatchSecondTagsDifficulty(const std::vector<Difficulty>& difficulties,
                                                              Stages::AdventureProgression& progression) {
    progess = &progression;
    for (const auto& tagTracker : _totalKill_tag) {
        // One row per first tag, in the same order, so row i holds the difficulty trackers of tag
        // i.
        auto& pairs = _totalKill_tag_difficulty.emplace_back();
        for (const Difficulty d : difficulties)
            pairs.emplace_back(d, StatisticDirector::NewFloatValueTracker(TrackerNameWithSuffix(tagTracker->Name(), EnumName(d))));
    }
    return *this;
}

TotalKillTracker& TotalKillTracker::WatchMonstersDifficulty(const std::vector<std::string>& monsterTags,
                                                            const std::vector<Difficulty>& difficulties, std::string tag) {
    // This tag is a gate: a death must carry it as well as a monster tag to reach the boss
    // trackers. Two monsters and four difficulties make eight trackers.
    bossNameTag = std::move(tag);
    for (const auto& monster : monsterTags)
        for (const Difficulty d : difficulties)
            _totalkill_boss_difficulty.push_back(
                {monster, d, StatisticDirector::NewFloatValueTracker(TrackerNameWithSuffix(TrackerNameWithSuffix(_baseName, monster), EnumName(d)))});
    return *this;
}

void TotalKillTracker::StartTracking() {
    _listening = Tallowpine::EventSystem::Subscription(
        eventKey, Character::ActorDieCallback::Bind<&TotalKillTracker::OnActorDie>(*this), true);
}

// Ends the listening only; the counts stay in their trackers.
void TotalKillTracker::StopTracking() { _listening.Reset(); }

// One death can raise several trackers. With "Boss" watched on Master, an actor tagged "Monster"
// and "Boss" adds 1 to the tag's tracker, to its Master tracker and to the base tracker.
void TotalKillTracker::OnActorDie(Character::Actor* actor) {
    if (!actor) return;
    const auto& tags = actor->Tags();
    // Without a progression every death counts as Normal.
    const Difficulty current = progess ? progess->CurrentDifficulty : Difficulty::Normal;
    for (std::size_t i = 0; i < _basicTags.size(); ++i) {
        if (!tags.HasTag(_basicTags[i])) continue;
        _totalKill_tag[i]->AddAmount(1);
        // There are no rows when WatchSecondTagsDifficulty was not called.
        if (i < _totalKill_tag_difficulty.size())
            for (const auto& [difficulty, tracker] : _totalKill_tag_difficulty[i])
                if (difficulty == current) tracker->AddAmount(1);
    }
    if (!bossNameTag.empty() && tags.HasTag(bossNameTag))
        for (const auto& boss : _totalkill_boss_difficulty)
            if (boss.difficulty == current && tags.HasTag(boss.monsterTag)) boss.tracker->AddAmount(1);
    // The base count depends on the "Monster" tag alone, so it is not the sum of the watched tags.
    if (tags.HasTag("Monster")) baseTracker->AddAmount(1);
}

// ---- stacks ----

TotalBundleItemTracker& TotalBundleItemTracker::WatchBundle(IWatchedStack& stack) {
    // The amount held at wiring is the starting point and is not counted itself. From 10, the
    // changes to 15, 3 and 7 add 5, nothing and 4.
    stack.AddChangeValueListener(Host::Callback<float>::Lambda(
        this, 0, [self = shared_from_this(), previous = stack.StackAmount()](float newAmount) mutable {
            const float difference = newAmount - previous;
            // Updated on falls too; otherwise a rise after spending would be measured from the old
            // peak and partly lost.
            previous = newAmount;
            if (difference > 0) self->AddAmount(difference);
        }));
    return *this;
}

// ---- crafting ----

TotalCraftItemTracker& TotalCraftItemTracker::WatchRarity(const std::vector<ItemRarity>& rarities) {
    std::map<ItemRarity, std::shared_ptr<FloatValueTracker>> trackers;
    for (const ItemRarity r : rarities) trackers[r] = StatisticDirector::NewFloatValueTracker(TrackerNameWithSuffix(Name(), EnumName(r)));
    // The finished map replaces the old one whole, so a second call does not mix two sets of
    // rarities.
    _trackers = std::move(trackers);
    return *this;
}

TotalCraftItemTracker& TotalCraftItemTracker::ListenEvent(std::string_view eventKey) {
    Messenger::AddListener(eventKey,
                           Host::Callback<const CraftingRecipeData*>::Lambda(
                               this, 0, [self = shared_from_this()](const CraftingRecipeData* recipe) { self->OnCraftNewItem(recipe); }),
                           true);
    return *this;
}

// A null recipe still counts in the total. Once rarities are watched, the list must cover each
// rarity that can be crafted, because any other one throws, after the total has already risen.
void TotalCraftItemTracker::OnCraftNewItem(const CraftingRecipeData* recipe) {
    AddAmount(1);
    if (!recipe || _trackers.empty()) return;
    const auto it = _trackers.find(recipe->Rarity);
    if (it == _trackers.end())
        throw std::out_of_range("No crafting tracker for the rarity " + std::string(EnumName(recipe->Rarity)) + " of " + Name());
    it->second->AddAmount(1);
}

// ---- equipment ----

TotalEquipableItemTracker& TotalEquipableItemTracker::WatchBag(Items::EquipmentBag& bag) {
    _bagListener = bag.OnAddNewItem.Subscribe([this](const Items::EquipableItem&) { AddAmount(1); });
    return *this;
}

// Both watch methods store into the one _bagListener, so a tracker has room for a single bag and a
// single filter.
TotalEquipableItemTracker& TotalEquipableItemTracker::WatchBagForRarity(Items::EquipmentBag& bag, ItemRarity rarity) {
    _rarity = rarity;
    _bagListener = bag.OnAddNewItem.Subscribe([this](const Items::EquipableItem& item) {
        if (item.Rarity == _rarity) AddAmount(1);
    });
    return *this;
}

// Items already worn are not counted here; the first count comes with the next equip of the
// tracked rarity.
MaxItemSameRankTracker& MaxItemSameRankTracker::TrackHandler(Items::EquipmentHandler& handler, ItemRarity rarity) {
    _handler = &handler;
    _trackRarity = rarity;
    _equipListener = handler.OnEquipItem.Subscribe([this](const Items::EquipableItem& item) { CheckIfWearMoreItemsThanLastTime(item); });
    return *this;
}

void MaxItemSameRankTracker::CheckIfWearMoreItemsThanLastTime(const Items::EquipableItem& item) {
    if (item.Rarity != _trackRarity || !_handler) return;
    // Counts afresh instead of adding 1, because an equip may replace an item of the same rarity.
    // With three worn and one swapped for its like, the count stays 3.
    const auto worn = static_cast<float>(
        std::count_if(_handler->EquipedItems().begin(), _handler->EquipedItems().end(), [&](const Items::ItemPtr& i) { return i->Rarity == _trackRarity; }));
    // Changes the value only for a new record, so equal counts raise no change.
    if (Value() < worn) ChangeToAmount(worn);
}

}  // namespace Framework::Quests
