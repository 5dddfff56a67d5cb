#pragma once
// Pets: the pet rows and their catalogue, the factory of pet items (an item of type Pet whose
// base stat is the pet's damage and whose primary affixes are the player's bonuses), the owned
// pets and their modifiers on the player, the pet loot, and the battle copy of the equipped pet.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/AssetHandles.h"
#include "game/data/rows/PetRows.h"
#include "game/data/rows/SkillRows.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/LootCreators.h"
#include "host/deferred/Task.h"
#include "host/sprites/SpriteAtlas.h"

namespace Framework {
class ExpHandler;
class IconDatabase;
class PlayerData;
namespace Attributes {
class IStatGroup;
}
}  // namespace Framework

namespace Framework::Progression {

using Items::ItemPtr;
using PetData = Framework::PetData;
using PetRarityData = Framework::PetRarityData;
using PetAffixData = Framework::PetAffixData;

class PetDatabase {
public:
    PetDatabase() = default;
    // Empty pet, rarity and affix tables over the "PetExp" rows.
    explicit PetDatabase(const std::vector<std::shared_ptr<ExpData>>& expRows);

    void AddPetData(const PetData& row) { _pets.push_back(row); }
    void AddPetAffixData(const PetAffixData& row) { _affixes.push_back(std::make_shared<PetAffixData>(row)); }
    void AddPetAffixData(std::shared_ptr<PetAffixData> row) {
        if (row) _affixes.push_back(std::move(row));
    }
    // The first row of a rarity stays.
    void AddPetRarity(Data::ItemRarity rarity, const PetRarityData& row) { _rarities.try_emplace(rarity, row); }

    bool TryGetPetData(const std::string& id, const PetData*& out) const;
    bool TryGetPetData(const std::string& id, PetData& out) const;
    const PetRarityData* GetPetRarityData(Data::ItemRarity rarity) const;
    bool TryGetPetAffixData(const std::string& id, const PetAffixData*& out) const;
    // `amount` distinct rows in random order; outside 1..rows logged, and then none or all.
    std::vector<const PetAffixData*> GetRandomAffixes(int amount) const;
    static float GetAffixValueByLevel(const PetAffixData& row, int level) { return row.ValueAt(level); }
    static std::string GetAffixValueDesc(const PetAffixData& row, float value);

    int AvailablePetNumber() const { return static_cast<int>(_pets.size()); }
    const std::vector<PetData>& AllPetData() const { return _pets; }
    const std::vector<ExpData>& PetExpTable() const { return _exp; }

private:
    std::vector<PetData> _pets;
    std::vector<std::shared_ptr<PetAffixData>> _affixes;
    std::map<Data::ItemRarity, PetRarityData> _rarities;
    std::vector<ExpData> _exp;
};

// One owned pet: its row, its experience counter (whose level is the pet's), rarity and item.
class PetRuntime {
public:
    PetRuntime(const PetData& row, std::unique_ptr<ExpHandler> exp, Host::SpritePtr icon);
    ~PetRuntime();
    PetRuntime(const PetRuntime&) = delete;  // the source of its modifiers on the player
    PetRuntime& operator=(const PetRuntime&) = delete;

    const PetData& Row() const { return _row; }
    ExpHandler& Exp() const { return *_exp; }
    Data::ItemRarity Rarity() const { return _rarity; }
    const PetRarityData* RarityData() const { return _rarityData ? &*_rarityData : nullptr; }
    int MaxLevel() const { return _maxLevel; }
    const ItemPtr& Item() const { return _item; }
    const Host::SpritePtr& Icon() const { return _icon; }

    const std::string& Id() const { return _row.Id; }
    const std::string& Name() const { return _row.Name; }
    const std::string& IconName() const { return _row.IconName; }
    const std::string& PrefabPath() const { return _row.PrefabPath; }
    const std::string& SkeletonPath() const { return _row.SkeletonPath; }
    const std::string& SkillIconId() const { return _row.SkillIcon; }
    float BaseDamage() const { return _row.BaseDamage; }
    float DamagePerLevel() const { return _row.DmgPerLevel; }
    float UnlockGem() const { return _row.Gem; }
    float UnlockCash() const { return _row.Cash; }
    // The localized text of the row's skill description key.
    std::string SkillDesc() const;
    int CurrentLevel() const;
    float CurrentExp() const;
    float ExpProgress() const;
    int NextLevel() const;
    bool ReachLevelCap() const;
    float AttackCooldown() const { return _rarityData ? _rarityData->AtkCooldown : 0.f; }
    float GetDamageByLevel(int level) const { return _row.DamageAt(level); }

    // The pet screen's skeleton: loaded from SkeletonPath (a skeleton key, "pets/pet2") on the first
    // request and kept; later requests have it at once. Fails with Host::AssetLoadError.
    Host::Task<SkeletonDataHandle> LoadSkeletonDataAsset();

    void SetItem(ItemPtr item) { _item = std::move(item); }
    // Also applies the rarity's level cap.
    void SetRarity(Data::ItemRarity rarity, const PetRarityData& row);
    void SetLevelCap(int maxLevel);
    std::string ToString() const;

private:
    PetData _row;
    std::unique_ptr<ExpHandler> _exp;
    Data::ItemRarity _rarity = Data::ItemRarity::Normal;
    std::optional<PetRarityData> _rarityData;
    int _maxLevel = 0;
    ItemPtr _item;
    Host::SpritePtr _icon;
    // Shared with a load in flight, so a pet let go meanwhile leaves it nothing dangling.
    std::shared_ptr<SkeletonDataHandle> _skeleton = std::make_shared<SkeletonDataHandle>();
};
using PetPtr = std::shared_ptr<PetRuntime>;

class PetFactory {
public:
    PetFactory() = default;
    PetFactory(PetDatabase& petDatabase, Items::ItemDatabase& itemDatabase, Items::AffixFactory& affixFactory)
        : petDatabase_(&petDatabase), itemDatabase_(&itemDatabase), affixFactory_(&affixFactory) {}
    // Without an item database the item has no base row or set.
    PetFactory(PetDatabase& petDatabase, Items::ItemDatabase* itemDatabase, Items::AffixFactory& affixFactory)
        : petDatabase_(&petDatabase), itemDatabase_(itemDatabase), affixFactory_(&affixFactory) {}

    ItemPtr CreateRawPetItem(const PetData& pet, Data::ItemRarity rarity, int level) const;
    ItemPtr CreatePetItem(const PetData& pet, int level) const { return CreatePetItem(pet, pet.Rarity, level); }
    ItemPtr CreatePetItem(const PetData& pet, Data::ItemRarity rarity, int level) const;
    void RollPetAffixes(Items::EquipableItem& item, Data::ItemRarity rarity, int level) const;
    void AddPetAffixes(Items::EquipableItem& item, Data::ItemRarity rarity, int level) const;
    void AddPetAffixes(Items::EquipableItem& item, int level, int count, bool allowDuplicate) const;
    void LevelUpAffix(Items::EquipableItem& item, int level) const;
    void LevelUp(PetRuntime& pet, int level) const;
    void UpgradeRarity(PetRuntime& pet) const;
    ItemPtr LoadPetEquipment(const PetData& pet, Data::ItemType type, Data::ItemRarity rarity, int itemLevel, std::string setId,
                             std::string baseTypeId, int enhanceLevel, float originalBaseStat, float baseStat,
                             const std::vector<Items::AffixSaveData>& hidden, const std::vector<Items::AffixSaveData>& primary) const;

private:
    void AddAffixRows(Items::EquipableItem& item, const std::vector<const PetAffixData*>& rows, int level, bool allowDuplicate) const;
    PetDatabase* petDatabase_ = nullptr;
    Items::ItemDatabase* itemDatabase_ = nullptr;
    Items::AffixFactory* affixFactory_ = nullptr;
};

class PetManager {
public:
    explicit PetManager(const PetDatabase& database) : database_(database) {}
    PetManager(const PetDatabase& database, PetFactory& petFactory, IconDatabase& iconDatabase, PlayerData& playerData)
        : database_(database), petFactory_(&petFactory), iconDatabase_(&iconDatabase), playerData_(&playerData) {}

    const std::vector<PetPtr>& PetRuntimes() const { return _pets; }
    int NumberOfPet() const { return static_cast<int>(_pets.size()); }
    PetPtr CurrentEquipPet;
    void EquipPet(PetPtr pet) { CurrentEquipPet = std::move(pet); }

    // A new level-1 pet, or none for one owned already (its item 10 levels up, and 300 gems).
    PetPtr AddNewPet(const PetData& row);
    void LoadPet(const std::string& id, Data::ItemRarity rarity, float exp, ItemPtr item);
    PetPtr CreatePet(const std::string& id, Data::ItemRarity rarity, float exp, ItemPtr item) const;
    bool TryFindPetRuntime(const std::string& id, PetPtr& out) const;
    bool OwnedPet(const std::string& id) const;
    // The last owned pet of that id, with its modifiers off the player.
    void RemovePet(const std::string& id);
    // Puts back a pet that RemovePet took out (a try stage's lent pet, kept out of a save).
    void RestorePet(PetPtr pet) {
        if (pet) _pets.push_back(std::move(pet));
    }
    void Clear() {
        _pets.clear();
        CurrentEquipPet.reset();
    }

    // Takes the pets' modifiers off the stats and puts every owned pet's stat affixes back: the
    // equipped pet's at full value, the others' at 0.3.
    void RefreshPetModifierToPlayer(Attributes::IStatGroup& playerStats);
    void RemovePetModifierFromPlayer(Attributes::IStatGroup& playerStats) const;

    // Where granted duplicates' gems go; none: not paid.
    Items::CurrencyBag* Wallet = nullptr;
    // The pet icon of an IconName (the hub's icon database); none: pets have no icon.
    std::function<Host::SpritePtr(const std::string&)> IconLookup;

private:
    const PetDatabase& database_;
    std::vector<PetPtr> _pets;
    // The group the last refresh filled, so a pet that leaves takes its modifiers with it.
    Attributes::IStatGroup* _refreshedStats = nullptr;

public:
    PetFactory* petFactory_ = nullptr;
    IconDatabase* iconDatabase_ = nullptr;
    PlayerData* playerData_ = nullptr;
};

// A pet brought into battle, as the loadout carries it.
struct PetGameplayData {
    PetGameplayData(std::string id, std::string assetPath, float baseDamage, float attackTime, bool isEquipped, ItemPtr item)
        : Id(std::move(id)), PrefabPath(std::move(assetPath)), BaseDamage(baseDamage), AttackTime(attackTime),
          IsEquipped(isEquipped), PetItem(std::move(item)) {}
    std::string Id, PrefabPath;
    float BaseDamage, AttackTime;
    bool IsEquipped;
    ItemPtr PetItem;
};

// "Pet;<id>"
class PetLoot : public ILoot {
public:
    explicit PetLoot(const PetData& pet) : Pet(pet) {}
    Data::LootType LootType() const override { return Data::LootType::Pet; }
    int Amount() const override { return 1; }
    PetData Pet;
};

class PetLootCreator : public ILootCreator {
public:
    explicit PetLootCreator(PetDatabase& petDatabase) : petDatabase_(petDatabase) {}
    Data::LootType LootType() const override { return Data::LootType::Pet; }
    LootPtr ParseLootData(const LootParams& params) const override;
    PetDatabase& petDatabase_;
};

// Grants the pet; a first pet is equipped. Neither refreshes the player's stats nor saves.
class PetLootProcessor : public ILootProcessor {
public:
    explicit PetLootProcessor(PetManager& petManager) : petManager_(petManager) {}
    Data::LootType LootType() const override { return Data::LootType::Pet; }
    void ProcessingLoot(const ILoot& loot) override;
    PetManager& petManager_;
};

}  // namespace Framework::Progression
