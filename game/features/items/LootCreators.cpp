/*
 * Reads loot texts into loot objects and grants the finished loots to their stores. The creators
 * share a few positional readers that throw on bad input, so a loot is built only from parameters
 * that all parsed. The kinds differ in when chance comes in: a rune loot has its type drawn while
 * it is created, whereas items, materials and random runes are drawn by their processors under the
 * seed the loot carries. Rolling such a loot for display therefore leaves the later grant
 * unchanged, as long as the candidates stay the same.
 */
#include "game/features/items/LootCreators.h"

#include <charconv>

#include "framework/util/RandomStateScope.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework {

namespace {
// The whole text has to be one number that fits an int. "12" and "-5" pass; "12x" stops before the
// end, while an empty text, " 5", "+5" and an overflowing number are errors of from_chars.
bool TryParseLootInt(const std::string& text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

const std::string& LootTextParam(const LootParams& params, std::size_t index) {
    if (index >= params.Params.size()) throw LootParseError("missing parameter " + std::to_string(index));
    return params.Params[index];
}

int LootIntParam(const LootParams& params, std::size_t index) {
    const std::string& text = LootTextParam(params, index);
    int value = 0;
    if (!TryParseLootInt(text, value)) throw LootParseError("not a whole number at position " + std::to_string(index) + ": " + text);
    return value;
}

// Unlike the other readers this one does not throw when nothing is left: tags are optional, and a
// start at or past the end gives an empty list.
std::vector<std::string> LootTagParams(const LootParams& params, std::size_t from) {
    if (from >= params.Params.size()) return {};
    return {params.Params.begin() + static_cast<std::ptrdiff_t>(from), params.Params.end()};
}

// ---- creators

LootPtr CurrencyLootCreator::ParseLootData(const LootParams& params) const {
    return std::make_shared<CurrencyLoot>(LootEnumParam<Data::CurrencyType>(params, 0), LootIntParam(params, 1));
}

LootPtr ItemLootCreator::ParseLootData(const LootParams& params) const {
    // The text order is amount, level, rarity, but the ItemLoot constructor takes the rarity
    // before the level. "Item;1;20;Normal;a;b" gives amount 1, level 20, rarity Normal and the
    // tags a and b.
    const int amount = LootIntParam(params, 0);
    const int itemLevel = LootIntParam(params, 1);
    const auto rarity = LootEnumParam<Data::ItemRarity>(params, 2);
    return std::make_shared<ItemLoot>(amount, rarity, itemLevel, LootTagParams(params, 3));
}

LootPtr CustomItemLootCreator::ParseLootData(const LootParams& params) const {
    return std::make_shared<CustomItemLoot>(LootIntParam(params, 0), LootTextParam(params, 1));
}

LootPtr RuneLootCreator::ParseLootData(const LootParams& params) const {
    const int amount = LootIntParam(params, 0);
    const int level = LootIntParam(params, 1);
    const std::vector<std::string> tags = LootTagParams(params, 2);
    const std::vector<RuneRuntime*> stacks = runeBag_.GetRuneItems(tags, level);
    // Returned early because the draw below needs at least one candidate.
    if (stacks.empty()) {
        for (const std::string& tag : tags) Host::Log::Error("Create Rune Loot Error Tag " + tag);
        return NullLoot::Instance();
    }
    // Drawn from the generator's current state and not from a seed, so the same text can give
    // another rune each time it is created. The loot stores the picked type, which keeps what is
    // shown and what is granted the same.
    const RuneRuntime* picked = stacks[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(stacks.size())))];
    return std::make_shared<RuneLoot>(picked->Type(), level, amount);
}

LootPtr RandomRuneLootCreator::ParseLootData(const LootParams& params) const {
    const int amount = LootIntParam(params, 0);
    const int level = LootIntParam(params, 1);
    // No candidates is accepted here, unlike in the rune creator above; the processor then rolls
    // nothing. The loot holds pointers to the bag's stacks, so those must still exist at the
    // grant.
    return std::make_shared<RandomRuneLoot>(runeBag_.GetRuneItems(LootTagParams(params, 2), level), amount);
}

LootPtr MaterialLootCreator::ParseLootData(const LootParams& params) const {
    const int amount = LootIntParam(params, 0);
    return std::make_shared<MaterialLoot>(LootTagParams(params, 1), amount);
}

LootPtr BoosterLootCreator::ParseLootData(const LootParams& params) const {
    const int amount = LootIntParam(params, 0);
    return std::make_shared<BoosterLoot>(LootTextParam(params, 1), amount);
}

LootPtr StaminaLootCreator::ParseLootData(const LootParams& params) const {
    return std::make_shared<StaminaLoot>(LootIntParam(params, 0));
}

LootPtr RangeCurrencyLootCreator::ParseLootData(const LootParams& params) const {
    const auto type = LootEnumParam<Data::CurrencyType>(params, 0);
    const int min = LootIntParam(params, 1);
    return std::make_shared<RangeCurrencyLoot>(type, min, LootIntParam(params, 2));
}

LootPtr RangeMaterialCreator::ParseLootData(const LootParams& params) const {
    const int min = LootIntParam(params, 0);
    const int max = LootIntParam(params, 1);
    return std::make_shared<RangeMaterialLoot>(LootTagParams(params, 2), min, max);
}

LootPtr ExpLootCreator::ParseLootData(const LootParams& params) const {
    return std::make_shared<ExpLoot>(LootIntParam(params, 0));
}

// ---- processors

void CurrencyLootProcessor::ProcessingLoot(const ILoot& loot) {
    // The cast is unchecked, here and in the other processors. It holds because the loot handler
    // chooses a processor by loot type, so a direct caller must pass the matching kind.
    const auto& currency = static_cast<const CurrencyLoot&>(loot);
    if (loot.LocationId.empty() || loot.ProductId.empty())
        currencyBag_.AddAmount(currency.currencyType, static_cast<float>(currency.amount), true);
    else
        currencyBag_.AddAmount(currency.currencyType, static_cast<float>(currency.amount), loot.LocationId, loot.ProductId);
}

Items::ItemPtr ItemLootProcessor::CreateItem(const ItemLoot& loot) const {
    // A named variable, so the seed stays in force until the item is made; an unnamed temporary
    // would end on this very line.
    Tallowpine::Math::RandomStateScope seeded(loot.Seed);
    Items::ItemPtr item;
    return itemFactory_.TryCreateEquipment(loot, item) ? item : nullptr;
}

void ItemLootProcessor::ProcessingLoot(const ILoot& loot) {
    if (Items::ItemPtr item = CreateItem(static_cast<const ItemLoot&>(loot))) ProcessingItem(item);
}

void RuneLootProcessor::ProcessingRune(const RuneLoot& loot) {
    // Filled only because the lookup requires it; the call serves as the test that the bag knows
    // this type and level.
    RuneRuntime* stack = nullptr;
    if (runeBag_.TryGetRuneItem(loot.runeType, loot.level, stack)) runeBag_.AddRune(loot.runeType, loot.level, loot.amount, true);
}

const MaterialRuntime* MaterialLootProcessor::RollMaterial(const MaterialLoot& loot) const {
    // The seed fixes the draw, not the list: a preview and the grant agree only while the bag
    // returns the same materials in the same order for these tags.
    const std::vector<MaterialRuntime*> matching = bag_.GetMaterials(loot.tags);
    if (matching.empty()) return nullptr;
    Tallowpine::Math::RandomStateScope seeded(loot.Seed);
    return matching[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(matching.size())))];
}

void MaterialLootProcessor::ProcessingLoot(const ILoot& loot) {
    const auto& material = static_cast<const MaterialLoot&>(loot);
    // The full amount goes to the one material picked, so an amount of 5 adds five of the same
    // kind.
    if (const MaterialRuntime* picked = RollMaterial(material)) ProcessMaterialLoot(*picked, material.amount);
}

void BoosterLootProcessor::ProcessingBooster(const BoosterLoot& loot) {
    BoosterRuntime* booster = nullptr;
    if (boosterDatabase_.TryGetBoosterInstance(loot._id, booster)) booster->Add(loot.amount);
}

std::vector<RuneRuntime*> RandomRuneLootProcessor::RollRunes(const std::vector<RuneRuntime*>& possibleRunes, int totalAmount,
                                                             int seed) const {
    std::vector<RuneRuntime*> rolled;
    if (possibleRunes.empty()) return rolled;
    // One scope spans the whole loop. Seeding again for each pick would repeat the first rune
    // every time.
    Tallowpine::Math::RandomStateScope seeded(seed);
    for (int i = 0; i < totalAmount; ++i)
        rolled.push_back(possibleRunes[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(possibleRunes.size())))]);
    return rolled;
}

void RandomRuneLootProcessor::ProcessingLoot(const ILoot& loot) {
    // A default-constructed processor has no bag and grants nothing.
    if (!runeBag_) return;
    const auto& runes = static_cast<const RandomRuneLoot&>(loot);
    // Each pick adds one rune, so a stack rolled three times gains 3.
    for (RuneRuntime* rune : RollRunes(runes.AvailableRollRune, runes.Amount(), runes.Seed))
        runeBag_->AddRune(rune->Type(), rune->Level(), 1, true);
}

}  // namespace Framework
