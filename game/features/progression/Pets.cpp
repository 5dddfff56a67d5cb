/*
 * Holds the pet catalogue, builds and upgrades pet items, and manages the pets a player owns. Loot
 * names a pet by id, the manager creates it with an experience counter, and the factory gives it
 * an item whose base stat and rolled affixes follow rarity and level. Those affixes reach the
 * player's stats as modifiers keyed by the pet's address, which is how they are found and removed
 * again. A pet granted a second time strengthens the owned one instead of adding another.
 */
#include "game/features/progression/Pets.h"

#include <algorithm>
#include <cmath>

#include "framework/util/EnumNames.h"
#include "framework/util/IListExtension.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/stats/ExpHandler.h"
#include "game/battle/actors/stats/IStatGroup.h"
#include "game/core/ServiceLocator.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/progression/StoredAffix.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonDataCache.h"

namespace Framework::Progression {

using Items::EquipableItem;
using Items::StatAffix;
using Tallowpine::Util::EnumToString;

// ---- the catalogue

PetDatabase::PetDatabase(const std::vector<std::shared_ptr<ExpData>>& expRows) {
    // TryGetPetData hands out pointers into this list, and growing past the reserved room would
    // move the rows and leave such pointers dangling.
    _pets.reserve(6);
    for (const auto& row : expRows)
        if (row) _exp.push_back(*row);
}

bool PetDatabase::TryGetPetData(const std::string& id, const PetData*& out) const {
    for (const auto& pet : _pets)
        if (pet.Id == id) {
            out = &pet;
            return true;
        }
    out = nullptr;
    return false;
}

// Copies the row out. Unlike the pointer form, a miss leaves the caller's value as it was.
bool PetDatabase::TryGetPetData(const std::string& id, PetData& out) const {
    const PetData* row = nullptr;
    if (!TryGetPetData(id, row)) return false;
    out = *row;
    return true;
}

const PetRarityData* PetDatabase::GetPetRarityData(Data::ItemRarity rarity) const {
    const auto it = _rarities.find(rarity);
    return it == _rarities.end() ? nullptr : &it->second;
}

bool PetDatabase::TryGetPetAffixData(const std::string& id, const PetAffixData*& out) const {
    for (const auto& row : _affixes)
        if (row->Id == id) {
            out = row.get();
            return true;
        }
    out = nullptr;
    return false;
}

// Draws from bare pointers, so no row is copied; the pointers stay owned by the catalogue. The
// expected amount runs from 1 to the number of affix rows, both included.
std::vector<const PetAffixData*> PetDatabase::GetRandomAffixes(int amount) const {
    std::vector<const PetAffixData*> rows;
    rows.reserve(_affixes.size());
    for (const auto& row : _affixes) rows.push_back(row.get());
    if (amount < 1 || amount > static_cast<int>(rows.size()))
        Host::Log::Error("Amount must be between 1 and list count: " + std::to_string(amount));
    return Tallowpine::Util::IListExtension::GetRandomElements(rows, amount);
}

std::string PetDatabase::GetAffixValueDesc(const PetAffixData& row, float value) { return Tallowpine::Util::Format(row.ValueFormat, value); }

// ---- one owned pet

PetRuntime::PetRuntime(const PetData& row, std::unique_ptr<ExpHandler> exp, Host::SpritePtr icon)
    : _row(row), _exp(std::move(exp)), _icon(std::move(icon)) {}
// Defined here because destroying the experience counter needs the full ExpHandler type, which
// this file includes.
PetRuntime::~PetRuntime() = default;

std::string PetRuntime::SkillDesc() const {
    return ServiceLocatorUtils::Localize(_row.SkillDescKey);
}
int PetRuntime::CurrentLevel() const { return _exp->CurrentLevel(); }
float PetRuntime::CurrentExp() const { return _exp->TotalAmountFloat(); }
float PetRuntime::ExpProgress() const { return _exp->CurrentLevelProgress(); }
// Stops at the cap: with a cap of 10, level 5 gives 6 and level 10 gives 10. The inner max keeps
// the upper bound at 1 or more while no cap is set, as clamp requires ordered bounds.
int PetRuntime::NextLevel() const { return std::clamp(CurrentLevel() + 1, 1, std::max(1, _maxLevel)); }
bool PetRuntime::ReachLevelCap() const { return _exp->CurrentLevel() == _exp->CapLevel; }

void PetRuntime::SetRarity(Data::ItemRarity rarity, const PetRarityData& row) {
    _rarityData = row;
    _rarity = rarity;
    SetLevelCap(row.MaxLevel);
}

// The number is remembered even when the counter does not take it. NextLevel goes by this
// remembered number, ReachLevelCap by the counter's own cap.
void PetRuntime::SetLevelCap(int maxLevel) {
    _maxLevel = maxLevel;
    // A cap outside the experience table cannot be applied; the table's own end stands.
    if (maxLevel >= 1 && maxLevel <= _exp->MaxLevel()) _exp->SetLevelCap(maxLevel);
}

namespace {
// A free function with parameters by value, so the coroutine keeps the shared slot and the key
// alive even if the pet is destroyed while the load is waiting. Once the slot is filled, later
// calls return it without loading; calls made before that each start their own load.
Host::Task<SkeletonDataHandle> PetsLoadKeptSkeleton(std::shared_ptr<SkeletonDataHandle> kept, std::string key) {
    if (!*kept) *kept = co_await Host::Skeleton::SkeletonDataCache::LoadAsync(std::move(key));
    co_return *kept;
}
}  // namespace

Host::Task<SkeletonDataHandle> PetRuntime::LoadSkeletonDataAsset() {
    return PetsLoadKeptSkeleton(_skeleton, _row.SkeletonPath);
}

std::string PetRuntime::ToString() const {
    return Tallowpine::Util::Format("{0}: {1}, {2}: {3}, {4}: {5}", "Id", _row.Id, "Name", _row.Name, "Rarity", EnumToString(_rarity));
}

// ---- pet items

namespace {
// The modifier is flat whatever the base row says; the row's own type appears only in the
// description key.
std::shared_ptr<StatAffix> PetBaseStat(const BaseEquipmentData& base, float value) {
    return StatAffix::Create("base", "", "Base_" + base.BaseStatName + "_" + EnumToString(base.ModType), base.BaseStatName,
                             Items::ModType::Flat, value);
}
}  // namespace

// Builds the item without affixes. OriginalBaseStat keeps the damage before levelling, while the
// base stat holds the damage at the given level. Without an item database the null base row and an
// empty set stand in, so an item still comes out.
ItemPtr PetFactory::CreateRawPetItem(const PetData& pet, Data::ItemRarity rarity, int level) const {
    const BaseEquipmentData* base = &BaseEquipmentData::NullValue();
    Items::SetRow set;
    if (itemDatabase_) {
        itemDatabase_->TryGetBaseEquipmentData(Data::ItemType::Pet, "Pet", base);
        set = itemDatabase_->GetSetById("Set1");
    }
    auto item = EquipableItem::Create(Data::ItemType::Pet, Data::SlotType::Pet, pet.IconName, base->Id, set, base->BaseName,
                                      base->TypeName, 1, 1, 1, rarity, pet.Tags, 0.f, 0.f, 0, Data::CharacterType::None);
    item->OriginalBaseStat = pet.BaseDamage;
    item->SetBaseStat(PetBaseStat(*base, pet.DamageAt(level)));
    return item;
}

ItemPtr PetFactory::CreatePetItem(const PetData& pet, Data::ItemRarity rarity, int level) const {
    ItemPtr item = CreateRawPetItem(pet, rarity, level);
    RollPetAffixes(*item, rarity, level);
    return item;
}

// Clears first, so rolling again replaces the old affixes rather than adding to them.
void PetFactory::RollPetAffixes(EquipableItem& item, Data::ItemRarity rarity, int level) const {
    item.ClearPrimaryAffixes();
    AddPetAffixes(item, rarity, level);
    LevelUpAffix(item, level);
}

void PetFactory::AddAffixRows(EquipableItem& item, const std::vector<const PetAffixData*>& rows, int level, bool allowDuplicate) const {
    if (!affixFactory_) return;
    for (const PetAffixData* row : rows) {
        // The rows are already drawn at this point, so a skipped duplicate is not replaced by
        // another and the item may gain fewer affixes than were asked for.
        if (!allowDuplicate && item.HasPrimaryAffix(row->Id)) continue;
        // This instance is a pattern for the id, group, stat and modifier type; its own value is
        // dropped.
        const Items::AffixPtr made = affixFactory_->CreateAffixInstance(row->Id, row->BaseParams, nullptr, 1);
        const auto* stat = dynamic_cast<const StatAffix*>(made.get());
        if (stat == nullptr) {
            Host::Log::Error("Pet affix " + row->Id + " is not a stat affix");
            continue;
        }
        // Made again at the level's value, so its saved value is that value too.
        item.AddPrimaryAffix(StatAffix::Create(stat->Id, stat->GroupId, stat->DescKey, stat->StatName(), stat->ModifierType(),
                                               row->ValueAt(level)));
    }
}

// The rarity row decides how many affixes are drawn, and the same affix may appear more than once.
// A rarity without a row adds none.
void PetFactory::AddPetAffixes(EquipableItem& item, Data::ItemRarity rarity, int level) const {
    const PetRarityData* row = petDatabase_ ? petDatabase_->GetPetRarityData(rarity) : nullptr;
    if (!row) return;
    AddAffixRows(item, petDatabase_->GetRandomAffixes(row->AffixNumber), level, true);
}

void PetFactory::AddPetAffixes(EquipableItem& item, int level, int count, bool allowDuplicate) const {
    if (!petDatabase_) return;
    AddAffixRows(item, petDatabase_->GetRandomAffixes(count), level, allowDuplicate);
}

// Makes each affix again with its row's value at the new level. The new list is built aside,
// because the item's own list is being walked and is cleared only afterwards. An affix that is not
// a stat affix, or has no row in the pet catalogue, is not carried over.
void PetFactory::LevelUpAffix(EquipableItem& item, int level) const {
    std::vector<Items::AffixPtr> rebuilt;
    for (const auto& affix : item.PrimaryAffixes()) {
        const PetAffixData* row = nullptr;
        const auto* stat = dynamic_cast<const StatAffix*>(affix.get());
        if (!stat || !petDatabase_ || !petDatabase_->TryGetPetAffixData(affix->Id, row)) continue;
        rebuilt.push_back(StatAffix::Create(stat->Id, stat->GroupId, stat->DescKey, stat->StatName(), stat->ModifierType(), row->ValueAt(level)));
    }
    item.ClearPrimaryAffixes();
    for (auto& affix : rebuilt) item.AddPrimaryAffix(std::move(affix));
}

// The pet must already have an item. The level passed in sets the strength of that item and may
// differ from the pet's current level, as it does when AddNewPet calls this; no experience is
// added here.
void PetFactory::LevelUp(PetRuntime& pet, int level) const {
    EquipableItem& item = *pet.Item();
    item.OriginalBaseStat = pet.BaseDamage();
    const BaseEquipmentData* base = &BaseEquipmentData::NullValue();
    if (itemDatabase_) itemDatabase_->TryGetBaseEquipmentData(Data::ItemType::Pet, "Pet", base);
    item.SetBaseStat(PetBaseStat(*base, pet.GetDamageByLevel(level)));
    LevelUpAffix(item, level);
    if (const PetRarityData* rarity = pet.RarityData()) pet.SetLevelCap(rarity->MaxLevel);
}

// Moves the pet to the next rarity with a new item, keeping its affixes. When the next rarity has
// no row the pet is left unchanged, since that is checked before anything is built.
void PetFactory::UpgradeRarity(PetRuntime& pet) const {
    const Data::ItemRarity next = Items::ItemDatabase::GetNextRarity(pet.Rarity());
    const PetRarityData* nextRow = petDatabase_ ? petDatabase_->GetPetRarityData(next) : nullptr;
    if (!nextRow) return;
    const int level = pet.CurrentLevel();
    const std::vector<Items::AffixPtr> kept = pet.Item() ? pet.Item()->PrimaryAffixes() : std::vector<Items::AffixPtr>{};
    ItemPtr item = CreateRawPetItem(pet.Row(), next, level);
    for (const auto& affix : kept) item->AddPrimaryAffix(affix);
    // Only the difference is drawn: with 3 kept affixes and a row asking for 4, one is added. The
    // kept ones are put on first so that the duplicate check can see them.
    AddPetAffixes(*item, level, nextRow->AffixNumber - static_cast<int>(kept.size()), false);
    pet.SetItem(std::move(item));
    pet.SetRarity(next, *nextRow);
}

// Rebuilds an item from saved values instead of rolling it. Nothing random happens here, and both
// base stat numbers come from the save rather than from the pet's row.
ItemPtr PetFactory::LoadPetEquipment(const PetData& pet, Data::ItemType type, Data::ItemRarity rarity, int itemLevel, std::string setId,
                                     std::string baseTypeId, int enhanceLevel, float originalBaseStat, float baseStat,
                                     const std::vector<Items::AffixSaveData>& hidden,
                                     const std::vector<Items::AffixSaveData>& primary) const {
    const BaseEquipmentData* base = &BaseEquipmentData::NullValue();
    Items::SetRow set;
    if (itemDatabase_) {
        itemDatabase_->TryGetBaseEquipmentData(type, baseTypeId, base);
        set = itemDatabase_->GetSetById(setId);
    }
    if (!set) {  // a hub without the item sheet: a set known by its id alone
        auto own = std::make_shared<EquipmentSetData>();
        own->Id = setId;
        set = std::move(own);
    }
    // A pet item is in the pet slot whatever its saved type.
    auto item = EquipableItem::Create(type, Data::SlotType::Pet, pet.IconName, baseTypeId, set, base->BaseName, base->TypeName,
                                      itemLevel, 1, 1, rarity, pet.Tags, 0.f, 0.f, 0, Data::CharacterType::None);
    item->OriginalBaseStat = originalBaseStat;
    // Enhancing comes before the base stat is set, so the saved base stat is the one the item ends
    // with.
    item->EnhanceToLevel(enhanceLevel);
    item->SetBaseStat(StatAffix::Create("base", "", "Base_Damage_" + EnumToString(base->ModType), "Damage", static_cast<Items::ModType>(base->ModType), baseStat));
    for (const auto& save : hidden) {
        const auto row = affixFactory_ && itemDatabase_ ? itemDatabase_->GetAffixData("SpecialAffix", save.Id) : nullptr;
        // Without its row the saved values are kept as they are, so the next save writes them back.
        item->AddHiddenAffix(row ? affixFactory_->LoadAffixInstance(*row, save.SerializedValues)
                                 : std::make_shared<StoredAffix>(save.Id, save.SerializedValues));
    }
    for (const auto& save : primary) {
        const PetAffixData* row = nullptr;
        // Unlike hidden affixes, a saved primary affix whose row cannot be found is left out. The
        // check for empty parameters protects the use of the first one below.
        if (!affixFactory_ || !petDatabase_ || !petDatabase_->TryGetPetAffixData(save.Id, row) || row->BaseParams.empty()) continue;
        item->AddPrimaryAffix(affixFactory_->LoadAffixInstance(row->BaseParams[0], row->Id, row->BaseParams, save.SerializedValues));
    }
    return item;
}

// ---- owned pets

PetPtr PetManager::CreatePet(const std::string& id, Data::ItemRarity rarity, float exp, ItemPtr item) const {
    const PetData* row = nullptr;
    if (!database_.TryGetPetData(id, row)) return nullptr;
    auto counter = std::make_unique<ExpHandler>(database_.PetExpTable());
    counter->SetAmount(exp, true);
    auto pet = std::make_shared<PetRuntime>(*row, std::move(counter), IconLookup ? IconLookup(row->IconName) : nullptr);
    pet->SetItem(std::move(item));
    if (const PetRarityData* rarityRow = database_.GetPetRarityData(rarity)) pet->SetRarity(rarity, *rarityRow);
    else Host::Log::Error("No pet rarity row for " + EnumToString(rarity) + ": pet " + id + " keeps no level cap");
    return pet;
}

// Adds the pet without checking whether its id is already owned, which AddNewPet does. An id
// missing from the catalogue adds nothing.
void PetManager::LoadPet(const std::string& id, Data::ItemRarity rarity, float exp, ItemPtr item) {
    if (auto pet = CreatePet(id, rarity, exp, std::move(item))) _pets.push_back(std::move(pet));
}

// Returns the new pet, or null when the id was already owned. In that case the owned pet's item is
// rebuilt ten levels above its current level, so level 5 gives the values of level 15, and 300
// gems are added if there is a wallet.
PetPtr PetManager::AddNewPet(const PetData& row) {
    PetPtr owned;
    if (TryFindPetRuntime(row.Id, owned)) {
        if (petFactory_) petFactory_->LevelUp(*owned, owned->CurrentLevel() + 10);
        if (Wallet) Wallet->AddAmount(Data::CurrencyType::Gem, 300.f, true);
        return nullptr;
    }
    auto pet = std::make_shared<PetRuntime>(row, std::make_unique<ExpHandler>(database_.PetExpTable()),
                                            IconLookup ? IconLookup(row.IconName) : nullptr);
    _pets.push_back(pet);
    // The roll starts from the stored seed and the generator's seed is stored back afterwards, so
    // pet rolls form a sequence of their own. Any other random draw placed between these two steps
    // would change what later pets get.
    Host::Random::InitState(Data::Constant::LastPetRandomSeed);
    ItemPtr item = petFactory_ ? petFactory_->CreatePetItem(row, 1) : nullptr;
    Data::Constant::LastPetRandomSeed = Host::Random::SeedValue();
    pet->SetItem(std::move(item));
    if (const PetRarityData* rarity = database_.GetPetRarityData(row.Rarity)) pet->SetRarity(row.Rarity, *rarity);
    return pet;
}

// On a miss the output is left as it was, so go by the returned flag.
bool PetManager::TryFindPetRuntime(const std::string& id, PetPtr& out) const {
    for (const auto& pet : _pets)
        if (pet->Id() == id) {
            out = pet;
            return true;
        }
    return false;
}

bool PetManager::OwnedPet(const std::string& id) const {
    PetPtr found;
    return TryFindPetRuntime(id, found);
}

// Searches from the end and removes one pet, the last added of that id.
void PetManager::RemovePet(const std::string& id) {
    for (auto it = _pets.rbegin(); it != _pets.rend(); ++it) {
        if ((*it)->Id() != id) continue;
        // The modifiers are keyed by the pet's address, so they must go while the pet is still in
        // hand; after the erase nothing here could name them.
        if (_refreshedStats) _refreshedStats->RemoveModifiersFromSource(it->get());
        if (CurrentEquipPet == *it) CurrentEquipPet.reset();
        // A reverse iterator's base lies one place past its element. For the last of three pets
        // base() is position 3, and stepping on once first gives position 2, the pet itself.
        _pets.erase(std::next(it).base());
        return;
    }
}

void PetManager::RemovePetModifierFromPlayer(Attributes::IStatGroup& playerStats) const {
    for (const auto& pet : _pets) playerStats.RemoveModifiersFromSource(pet.get());
}

// Call it again after a change of pets, items or the equipped pet, since the modifiers hold values
// worked out at this moment. The stat group is remembered by address for RemovePet, so it must
// stay alive for as long as pets may be removed.
void PetManager::RefreshPetModifierToPlayer(Attributes::IStatGroup& playerStats) {
    _refreshedStats = &playerStats;
    // Taking the old modifiers off first keeps repeated refreshes from stacking.
    RemovePetModifierFromPlayer(playerStats);
    for (const auto& pet : _pets) {
        if (!pet->Item()) continue;
        // The equipped pet gives its affixes in full and the others a share: at an efficiency of
        // 0.2, an affix of 50 adds 10.
        const float share = pet == CurrentEquipPet ? 1.f : Data::Constant::NonEquippedPetStatEfficiency;
        for (const auto& affix : pet->Item()->PrimaryAffixes()) {
            const auto* stat = dynamic_cast<const StatAffix*>(affix.get());
            if (!stat) continue;
            auto modifier = std::make_shared<Tallowpine::Stat::StatModifier>(stat->Value() * share, stat->ModifierType(), pet.get());
            playerStats.AddModifier(Attributes::StatKey(stat->StatName()), modifier, pet.get());
        }
    }
}

// ---- pet loot

LootPtr PetLootCreator::ParseLootData(const LootParams& params) const {
    const PetData* row = nullptr;
    if (params.Params.empty() || !petDatabase_.TryGetPetData(params.Params[0], row)) return NullLoot::Instance();
    return std::make_shared<PetLoot>(*row);
}

// The cast is unchecked, so this processor must be given pet loot and no other kind.
void PetLootProcessor::ProcessingLoot(const ILoot& loot) {
    const auto& pet = static_cast<const PetLoot&>(loot);
    PetPtr granted = petManager_.AddNewPet(pet.Pet);
    // A newly granted pet is equipped when none is. A repeat grant returns null and leaves the
    // equipped pet alone.
    if (granted && !petManager_.CurrentEquipPet) petManager_.CurrentEquipPet = granted;
}

}  // namespace Framework::Progression
