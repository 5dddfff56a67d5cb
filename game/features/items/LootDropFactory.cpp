/*
 * Decides what a killed monster drops and places the drop objects in the world. Initialize parses
 * the loot table once, so the drop creators and the loot factory's own creators have to be
 * registered before it. For each kill SpawnLoot then filters the parsed rows by level and tag,
 * sets the rarity bonus on their options and rolls them; Drop passes each winning option to the
 * drop creator of its loot type, which spawns pooled objects. Roll enters the same path with
 * options the caller built through CreateLootDropData. Bonus weights and the weight buffer are
 * shared state rewritten by the rolls, so calls must not overlap.
 */
#include "game/features/items/LootDropFactory.h"

#include <cmath>

#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/tags/Tagger.h"
#include "framework/util/EnumNames.h"
#include "game/battle/actors/stats/IStatGroup.h"
#include "game/data/tables/FormulaHelper.h"
#include "game/features/items/DropObjects.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Items {

using Tallowpine::Math::MathUtils;
using Tallowpine::Util::EnumToString;

namespace {
// A range currency loot is split into this many coins whatever the monster's level or rarity.
constexpr int kRangeCurrencyCoins = 15;

// The debugging text of an item loot, as the failed-drop message shows it.
std::string ItemDropLootText(const ItemLoot& loot) {
    std::string text = "<b>--- Equipment Stat Data ---</b>\n";
    text += "<b>LootType:</b> " + EnumToString(loot.LootType()) + "\n";
    text += "<b>Amount:</b> " + std::to_string(loot.amount) + "\n";
    text += "<b>Rarity:</b> " + EnumToString(loot.Rarity) + "\n";
    text += "<b>ItemLevel:</b> " + std::to_string(loot.ItemLevel) + "\n";
    for (std::size_t i = 0; i < loot.Tags.size(); ++i) text += "<b>Tags " + std::to_string(i) + ":</b> " + loot.Tags[i] + " ";
    return text;
}

std::string DropTagListText(const std::vector<std::string>& tags) {
    std::string text;
    for (const auto& tag : tags) text += (text.empty() ? "" : ", ") + tag;
    return text;
}

Host::SpritePtr GoldIconOf(const DropCreatorSources& sources) {
    return sources.icons ? sources.icons->GoldInGameIcon() : nullptr;
}

// One shared tag is enough. A row without tags matches no monster and so never drops.
bool ShareATag(const std::vector<std::string>& rowTags, const Tallowpine::Tag::ITagger& tagger) {
    for (const auto& tag : rowTags)
        if (tagger.HasTag(tag)) return true;
    return false;
}
}  // namespace

// ---- creators

template <class Drop>
Drop* IDropCreator::SpawnDrop(Host::Vector3 position) const {
    Host::GameObject* prefab = DropTemplate();
    // Without a template or a live pool manager there is nothing to spawn from. Callers take null
    // as "skip this object" and go on with the rest.
    if (prefab == nullptr || !Tallowpine::Pooling::PoolManager::DoesInstanceExist()) return nullptr;
    auto drop = Tallowpine::Pooling::PoolFactory::Spawn<Drop>(*prefab, position, Host::Rotation::identity());
    Drop* object = drop.get();
    if (object) object->SetPosition(position);
    return object;
}

std::shared_ptr<LootDropData> IDropCreator::CreateDropData(float weight, const Data::LootParams& lootParams) const {
    LootPtr loot = _sources.lootFactory ? _sources.lootFactory->CreateLoot(lootParams) : nullptr;
    // A loot that could not be made still becomes an option with its own weight. It keeps its
    // place in the roll, so the other options do not become more likely because of it.
    if (!loot) loot = NullLoot::Instance();
    return std::make_shared<LootDropData>(weight, std::move(loot));
}

std::shared_ptr<LootDropData> NullDropCreator::CreateDropData(float weight, const Data::LootParams&) const {
    return std::make_shared<LootDropData>(weight, NullLoot::Instance());
}

namespace {
// Spawns the coins one by one, each carrying the same share of the value. The callers have already
// divided the total by the count, so a coin that cannot be spawned takes its share with it.
void SpawnCoins(const IDropCreator& creator, Data::CurrencyType type, float valuePerCoin, int count, Host::Vector3 position) {
    for (int i = 0; i < count; ++i) {
        auto* coin = creator.SpawnDrop<CurrencyDropObject>(position);
        if (coin == nullptr) continue;
        // The values are set before Spawn, as for the other drops here, since a pooled object may
        // still hold those of its last use.
        coin->CurrencyType = type;
        coin->Amount = valuePerCoin;
        coin->Spawn(GoldIconOf(creator.Sources()));
    }
}
}  // namespace

void CurrencyDropCreator::CreateDropObject(const ILoot& loot, int monsterLevel, MonsterRarity monsterRarity, Host::Vector3 position) const {
    const auto& currency = static_cast<const CurrencyLoot&>(loot);
    // Gold alone is supported: both the amount formula and the coin icon below are made for it.
    if (currency.currencyType != Data::CurrencyType::Gold) {
        Host::Log::Error("Not implement this loot drop " + EnumToString(currency.currencyType));
        return;
    }
    // The upper bound is exclusive, as the list picks in this file rely on too: 3 or 4 coins for a
    // normal monster, 5 to 9 for other rarities.
    const int coins = monsterRarity == MonsterRarity::Normal ? Host::Random::Range(3, 5) : Host::Random::Range(5, 10);
    // The loot's amount is added to what the level's formula gives, and the sum is shared out. A
    // formula value of 20 with an amount of 10 over 3 coins makes each worth 10, so the coin count
    // changes the look and not the total.
    const float value = (Data::FormulaHelper::GetGoldDropMonster(monsterLevel) + static_cast<float>(currency.amount)) / static_cast<float>(coins);
    SpawnCoins(*this, currency.currencyType, value, coins, position);
}

void RangeCurrencyDropCreator::CreateDropObject(const ILoot& loot, int, MonsterRarity, Host::Vector3 position) const {
    const auto& currency = static_cast<const RangeCurrencyLoot&>(loot);
    SpawnCoins(*this, currency.currencyType, static_cast<float>(currency.amount / kRangeCurrencyCoins), kRangeCurrencyCoins,
               position);
}


void ItemDropCreator::CreateDropObject(const ILoot& loot, int monsterLevel, MonsterRarity, Host::Vector3 position) const {
    const auto& itemLoot = static_cast<const ItemLoot&>(loot);
    const ItemFactory* factory = Sources().itemFactory;
    for (int i = 0; i < itemLoot.amount; ++i) {
        ItemPtr item;
        // The factory receives the monster's level, not the loot's ItemLevel. Each unit is created
        // on its own, so an amount of 2 can give two different items, and a failed one is logged
        // without stopping the others.
        if (factory == nullptr || !factory->TryCreateEquipment(itemLoot.Rarity, monsterLevel, itemLoot.Tags, item) || !item) {
            Host::Log::Error("failed to craete drop object " + ItemDropLootText(itemLoot));
            continue;
        }
        auto* drop = SpawnDrop<ItemDropObject>(position);
        if (drop == nullptr) continue;
        drop->SetItem(item);
        drop->Spawn(Sources().icons ? Sources().icons->ItemIcon(*item) : nullptr);
    }
}

void RuneDropCreator::CreateDropObject(const ILoot& loot, int, MonsterRarity, Host::Vector3 position) const {
    const auto& runeLoot = static_cast<const RuneLoot&>(loot);
    const DropCreatorSources& sources = Sources();
    // Data and stack are looked up once and shared by all the drops of this loot. Either may be
    // null: the drop still appears, without the effect colour or the frame icon.
    std::shared_ptr<RuneData> data = sources.runeDatabase ? sources.runeDatabase->GetRuneData(runeLoot.runeType, runeLoot.level) : nullptr;
    RuneRuntime* stack = nullptr;
    if (sources.runeBag) sources.runeBag->TryGetRuneItem(runeLoot.runeType, runeLoot.level, stack);
    for (int i = 0; i < runeLoot.amount; ++i) {
        auto* drop = SpawnDrop<RuneDropObject>(position);
        if (drop == nullptr) continue;
        drop->SetRuneData(data);
        drop->SetFrameIcon(sources.icons && stack ? sources.icons->RuneFrame(stack->Frame()) : nullptr);
        if (data) drop->SetEffectColor(data->Color);
        drop->Spawn(sources.icons ? sources.icons->RuneIcon(runeLoot.runeType) : nullptr);
    }
}

namespace {
// Picks a material anew for each unit, so an amount of 3 can drop three different kinds, whereas a
// material loot granted directly is a single kind. The picks use the running generator and not the
// loot's seed.
void SpawnMaterials(const IDropCreator& creator, const std::vector<std::string>& tags, int amount, Host::Vector3 position) {
    const DropCreatorSources& sources = creator.Sources();
    for (int i = 0; i < amount; ++i) {
        std::vector<MaterialRuntime*> materials;
        if (sources.materialBag) materials = sources.materialBag->GetMaterials(tags);
        if (materials.empty()) {
            Host::Log::Error("There is no material with tags " + DropTagListText(tags));
            // Leaves the loop altogether: the remaining units would search with the same tags and
            // only repeat the message.
            return;
        }
        MaterialRuntime* material = materials[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(materials.size())))];
        auto* drop = creator.SpawnDrop<MaterialDropObject>(position);
        if (drop == nullptr) continue;
        drop->SetMaterial(material);
        drop->Spawn(sources.icons ? sources.icons->MaterialIcon(*material) : nullptr);
    }
}
}  // namespace

void MaterialDropCreator::CreateDropObject(const ILoot& loot, int, MonsterRarity, Host::Vector3 position) const {
    const auto& material = static_cast<const MaterialLoot&>(loot);
    SpawnMaterials(*this, material.tags, material.amount, position);
}

void RangeMaterialDropCreator::CreateDropObject(const ILoot& loot, int, MonsterRarity, Host::Vector3 position) const {
    const auto& material = static_cast<const RangeMaterialLoot&>(loot);
    SpawnMaterials(*this, material.tags, material.amount, position);
}

// ---- the factory

void LootDropFactory::AddDropCreator(std::shared_ptr<IDropCreator> creator) {
    if (!creator) return;
    // One creator per loot type. A later one takes over the place of the earlier, which is
    // released unless someone else holds it, so pointers from GetDropCreator should not be kept
    // across this call.
    for (auto& existing : _creators)
        if (existing->LootType() == creator->LootType()) {
            existing = std::move(creator);
            return;
        }
    _creators.push_back(std::move(creator));
}

// Replaces all earlier rows, so it can be called again with a new table. The loots made here are
// reused for every later kill, and a creator added afterwards does not bring back options skipped
// now.
void LootDropFactory::Initialize(std::vector<std::shared_ptr<LootTableData>> rows) {
    _rows = std::move(rows);
    _parsed.clear();
    std::size_t widest = 0;
    for (const auto& row : _rows) {
        if (!row || !row->Spawnable) continue;
        ParsedDropData parsed{.Id = row->Id, .MonsterTags = row->MonsterTags, .MonsterLevelRange = row->MonsterLevel,
                              .RollType = row->RollType, .LootOptions = {}};
        for (std::size_t i = 0; i < row->LootParams.size(); ++i) {
            IDropCreator* creator = GetDropCreator(row->LootParams[i].LootType);
            // Skips only this option; the row stays, even if it ends up with none.
            if (creator == nullptr) continue;
            // Indexed by the position in the row, not in the option list, so a skipped option does
            // not shift the weights: if the second of three has no creator, the third still takes
            // Weights[2]. A missing weight counts as 0.
            const float weight = i < row->Weights.size() ? row->Weights[i] : 0.f;
            parsed.LootOptions.push_back(creator->CreateDropData(weight, row->LootParams[i]));
        }
        widest = std::max(widest, parsed.LootOptions.size());
        _parsed.push_back(std::move(parsed));
    }
    // Room for the row with the most options, so that rolling parsed rows during play does not
    // have to allocate.
    _weightScratch.reserve(widest);
}

// Builds options for Roll from a caller's own lists. Types without a creator are left out, so the
// result can be shorter than the input; the original weights then no longer match it in length,
// and a OneOf roll refuses them.
std::vector<std::shared_ptr<LootDropData>> LootDropFactory::CreateLootDropData(const std::vector<Data::LootParams>& lootParams,
                                                                               const std::vector<float>& weights) const {
    std::vector<std::shared_ptr<LootDropData>> options;
    for (std::size_t i = 0; i < lootParams.size(); ++i)
        if (IDropCreator* creator = GetDropCreator(lootParams[i].LootType))
            options.push_back(creator->CreateDropData(i < weights.size() ? weights[i] : 0.f, lootParams[i]));
    return options;
}

void LootDropFactory::SpawnLoot(Host::Vector3 position, int monsterLevel, MonsterRarity monsterRarity,
                                const Tallowpine::Tag::ITagger& monsterTagger, const Attributes::IStatGroup& attackerStat,
                                const Attributes::IStatGroup& defenderStat) {
    for (ParsedDropData& row : _parsed) {
        // Both ends of the range are included: a range of 5 to 10 takes levels 5 and 10.
        if (monsterLevel < row.MonsterLevelRange.x || monsterLevel > row.MonsterLevelRange.y) continue;
        if (!ShareATag(row.MonsterTags, monsterTagger)) continue;
        // The two multipliers are added and 2 is taken off, so at 1 each the bonus is 0. With 1.5
        // and 1.25 it is 0.75, and a sum below 2 is held at 0 so that it never lowers a weight.
        const float rarityBonus =
            std::max(0.f, attackerStat.GetValue("ItemRarityMul", 0.f) + defenderStat.GetValue("MonItemRarityMul", 0.f) - 2.f);
        const float quantityBonus =
            std::max(0.f, attackerStat.GetValue("ItemQuantityMul", 0.f) + defenderStat.GetValue("MonItemQuantityMul", 0.f) - 2.f);
        for (const auto& option : row.LootOptions) {
            const ILoot* loot = option->Loot.get();
            if (loot == nullptr || loot->LootType() != Data::LootType::Item) continue;
            // The rarity bonus favours better items only; Normal items and other kinds of loot
            // keep the weight they have.
            if (static_cast<const ItemLoot*>(loot)->Rarity == Data::ItemRarity::Normal) continue;
            // Assigned and not added, because the option outlives this kill: the bonus of the
            // previous attacker is overwritten. A base weight of 4 with a bonus of 0.5 gives 2.
            option->BonusWeight = rarityBonus * option->BaseWeight;
        }
        Extra extra;
        // Splits the quantity bonus into sure extra drops and a chance of one more: 1.25 gives one
        // extra drop and a 0.25 chance of a second.
        extra.rolls = static_cast<int>(std::floor(quantityBonus));
        extra.chance = quantityBonus - static_cast<float>(extra.rolls);
        if (row.RollType == LootRollType::OneOf) RollOneOf(nullptr, row.LootOptions, position, monsterLevel, monsterRarity, extra);
        else if (row.RollType == LootRollType::Any) RollAny(row.LootOptions, position, monsterLevel, monsterRarity, extra);
    }
}

// The given weights matter for OneOf alone; Any goes by the weight stored in each option. No stat
// bonuses apply here, so an item gets no extra drops, though Drop still makes its draw.
void LootDropFactory::Roll(Host::Vector3 position, int monsterLevel, MonsterRarity monsterRarity, LootRollType rollType,
                           const std::vector<float>& weights, const std::vector<std::shared_ptr<LootDropData>>& lootOptions) {
    if (rollType == LootRollType::OneOf) RollOneOf(&weights, lootOptions, position, monsterLevel, monsterRarity, {});
    else if (rollType == LootRollType::Any) RollAny(lootOptions, position, monsterLevel, monsterRarity, {});
}

void LootDropFactory::Drop(const LootDropData& option, Host::Vector3 position, int monsterLevel, MonsterRarity monsterRarity, Extra extra) {
    // The option must hold a loot; CreateDropData puts the null loot there when it has no other.
    const ILoot& loot = *option.Loot;
    IDropCreator* creator = GetDropCreator(loot.LootType());
    // A loot type without a drop creator leaves nothing on the ground and is not an error, which
    // lets an option stand for "no drop".
    if (creator == nullptr) return;
    creator->CreateDropObject(loot, monsterLevel, monsterRarity, position);
    // The quantity bonus multiplies items only. Every other kind is dropped once, whatever the
    // extra says.
    if (loot.LootType() != Data::LootType::Item) return;
    for (int i = 0; i < extra.rolls; ++i) creator->CreateDropObject(loot, monsterLevel, monsterRarity, position);
    // Drawn at chance 0 as well, so every item drop takes the same number of draws whatever the bonus.
    if (MathUtils::RandomBoolean(extra.chance))
        creator->CreateDropObject(loot, monsterLevel, monsterRarity, position);
}

void LootDropFactory::RollAny(const std::vector<std::shared_ptr<LootDropData>>& options, Host::Vector3 position, int monsterLevel,
                              MonsterRarity monsterRarity, Extra extra) {
    // Each option is tried on its own with its weight as the probability, so one roll can drop
    // several options or none.
    for (const auto& option : options)
        if (MathUtils::RandomBoolean(option->Weight())) Drop(*option, position, monsterLevel, monsterRarity, extra);
}

void LootDropFactory::RollOneOf(const std::vector<float>* weights, const std::vector<std::shared_ptr<LootDropData>>& options,
                                Host::Vector3 position, int monsterLevel, MonsterRarity monsterRarity, Extra extra) {
    // No weights given means the options' own, bonus included. They are collected afresh for each
    // roll because SpawnLoot may just have changed them.
    if (weights == nullptr) {
        _weightScratch.clear();
        for (const auto& option : options) _weightScratch.push_back(option->Weight());
        weights = &_weightScratch;
    }
    // Can fail only for weights passed in by a caller, as the collected ones match by
    // construction. The picked index is used on the options, so a longer weight list could point
    // past their end.
    if (weights->size() != options.size()) {
        Host::Log::Error("Array Length mismatch between Weights and Loot Option");
        return;
    }
    // A row whose options were all skipped reaches this point; there is no index to draw from an
    // empty list.
    if (options.empty()) return;
    const int index = MathUtils::RandomIndexWeighted(std::span<const float>(*weights));
    Drop(*options[static_cast<std::size_t>(index)], position, monsterLevel, monsterRarity, extra);
}

}  // namespace Framework::Items
