/*
 * Holds the player's progress as plain structs that nest from a root record down to single
 * entries, for example adventure, difficulty, map, stage. The FRAMEWORK_SAVE_RECORD line after
 * each struct names the fields that take part in its JSON form. Optional members keep "not there"
 * apart from "there but empty", so test them before use. The structs do not keep related fields in
 * step; that is left to the code that fills them.
 */
#pragma once
// The progression's save records: the player profile, adventure, tower, raid, weapon and charge
// masteries, costumes, pets and crafting.

#include <map>
#include <string>
#include <vector>

#include "game/data/rows/RowEnums.h"
#include "game/data/tables/GameEnums.h"
#include "game/data/save/EconomyRecords.h"
#include "game/data/save/EquipmentRecords.h"
#include "game/data/save/SaveJson.h"

namespace Framework::Save {

// A hero's entry of the profile: its name and experience total.
struct CharacterInfo {
    // Needed because the constructor below suppresses the implicit default one.
    CharacterInfo() = default;
    // Explicit, so that a bare string does not silently become a hero entry with Exp 0.
    explicit CharacterInfo(std::string name) : Name(std::move(name)) {}
    NullableString Name;
    float Exp = 0;
};
FRAMEWORK_SAVE_RECORD(CharacterInfo, Name, Exp)

enum class UserType : int { Minnow = 0, Dolphin = 1, Whale = 2 };

struct PlayerInfoSave {
    // A new profile has no map at all, which is a different state from a map without heroes.
    std::optional<EnumMap<Data::CharacterType, CharacterInfo>> CharacterBasicInfos;
    float Exp = 0;
    float Power = 0;
    // None in a new profile, so code that looks up the selected hero must cope with there being
    // none.
    Data::CharacterType SelectedCharacter = Data::CharacterType::None;
    bool LikeFanpage = false;
    bool LikeGroup = false;
    bool FirstPurchase = false;
    // The type is qualified because the member takes the enum's name and hides it inside the
    // struct.
    Save::UserType UserType = Save::UserType::Minnow;
    NullableString ClientVersion;
    NullableString IosClientVersion;
    std::string PatchCode;
    float TotalHoursPlayTime = 0;
    int LastShopRandomSeed = 0;
    int LastBlacksmithRandomSeed = 0;
    int LastPetRandomSeed = 0;
    int SessionCount = 0;
    NullableString FirstOpenTime;
    Data::CharacterType CharacterType = Data::CharacterType::None;
    Data::Difficulty LastPlayedDiff = Data::Difficulty::Normal;
    int LastPlayedMapId = 0;
    int LastPlayedStageId = 0;
    int Open3TimeEventCount = 0;
    NullableString LastOpenTime;
    int InterstitialCount = 0;
    int RewardAdCount = 0;
    std::optional<std::vector<int>> PlayCountFirstWinNormal;
    // Never written; read from one-hero-era files, which carried them (the root's reader).
    NullableString Name;
    NullableString AvatarName;
};
// A field added to the struct but not to this list stays out of the file. Name and AvatarName are
// left out for that reason.
FRAMEWORK_SAVE_RECORD(PlayerInfoSave, CharacterBasicInfos, Exp, Power, SelectedCharacter, LikeFanpage, LikeGroup,
                      FirstPurchase, UserType, ClientVersion, IosClientVersion, PatchCode, TotalHoursPlayTime,
                      LastShopRandomSeed, LastBlacksmithRandomSeed, LastPetRandomSeed, SessionCount, FirstOpenTime,
                      CharacterType, LastPlayedDiff, LastPlayedMapId, LastPlayedStageId, Open3TimeEventCount,
                      LastOpenTime, InterstitialCount, RewardAdCount, PlayCountFirstWinNormal)

struct AdventureStageSave {
    int StarNumber = 0;
    int StageId = 0;
    // A new stage record is open unless this is set, whereas the Unlock flags of the tower and the
    // weapon masteries start out closed.
    bool Locked = false;
};
FRAMEWORK_SAVE_RECORD(AdventureStageSave, StarNumber, StageId, Locked)

struct AdventureMapSave {
    int MapId = 0;
    // vector<bool> packs its flags, so an element is reached through a proxy and cannot be bound
    // to a bool&.
    std::vector<bool> RewardProgressions;
    std::vector<AdventureStageSave> StageSaves;
};
FRAMEWORK_SAVE_RECORD(AdventureMapSave, MapId, RewardProgressions, StageSaves)

struct AdventureDifficultySave {
    // The entry carries its own key, and the list holding it does not prevent two entries for one
    // difficulty.
    Data::Difficulty Difficulty = Data::Difficulty::Normal;
    std::vector<AdventureMapSave> AdventureMapSaves;
};
FRAMEWORK_SAVE_RECORD(AdventureDifficultySave, Difficulty, AdventureMapSaves)

struct AdventureSave {
    // Empty in a new record although CurrentDifficulty is Normal, so Normal is not listed until
    // code adds it.
    std::vector<Data::Difficulty> UnlockedDifficulties;
    Data::Difficulty CurrentDifficulty = Data::Difficulty::Normal;
    int CurrentMapId = 0;
    int CurrentStageId = 0;
    int XPlayerExpCount = 0;
    int XMasteryExpCount = 0;
    int XGoldCount = 0;
    int XItemCount = 0;
    NullableString ResetXRewardTime;
    std::vector<AdventureDifficultySave> AdventureDifficultySaves;
};
FRAMEWORK_SAVE_RECORD(AdventureSave, UnlockedDifficulties, CurrentDifficulty, CurrentMapId, CurrentStageId,
                      XPlayerExpCount, XMasteryExpCount, XGoldCount, XItemCount, ResetXRewardTime,
                      AdventureDifficultySaves)

struct TowerFloorSave {
    int FloorId = 0;
    bool Complete = false;
};
FRAMEWORK_SAVE_RECORD(TowerFloorSave, FloorId, Complete)

struct TowerSave {
    bool Unlock = false;
    int CurrentFloorId = 0;
    std::vector<TowerFloorSave> FloorSaves;
};
FRAMEWORK_SAVE_RECORD(TowerSave, Unlock, CurrentFloorId, FloorSaves)

struct RaidModeSave {
    // One whole number per raid type, unlike the single float of the same name in CurrencySave.
    std::optional<EnumMap<Framework::RaidModeType, int>> GoldDungeonTicket;
    NullableString LastRefreshDate;
};
FRAMEWORK_SAVE_RECORD(RaidModeSave, GoldDungeonTicket, LastRefreshDate)

struct MasterySkillSave {
    // Half of the key: SkillId identifies a skill only together with its set.
    Framework::MasterySkillSet SkillSet = Framework::MasterySkillSet::Active;
    int SkillId = 0;
    int Level = 0;
    bool Learnt = false;
};
FRAMEWORK_SAVE_RECORD(MasterySkillSave, SkillSet, SkillId, Level, Learnt)

struct WeaponMasterySave {
    Data::ItemType MasteryType = static_cast<Data::ItemType>(0);
    float CurrentExp = 0;
    int RemainingPoint = 0;
    bool Unlock = false;
    int PurchasedSkillPoint = 0;
    std::optional<std::vector<MasterySkillSave>> SkillSaves;
    std::optional<std::vector<SkillSlotSave>> SkillSlotSaves;

    // The first skill record of that set and id, or null.
    const MasterySkillSave* FindMasterySkillSave(Framework::MasterySkillSet set, int skillId) const {
        // Dereferencing an empty optional is undefined, so this test must come before the loop. To
        // the caller, a missing list looks the same as a skill that is not in it.
        if (!SkillSaves) return nullptr;
        // Iterates by reference because the address of the element is returned; a copy would leave
        // the caller a dangling pointer. The pointer lasts only until SkillSaves is resized or
        // replaced.
        for (const auto& s : *SkillSaves)
            if (s.SkillSet == set && s.SkillId == skillId) return &s;
        return nullptr;
    }
};
FRAMEWORK_SAVE_RECORD(WeaponMasterySave, MasteryType, CurrentExp, RemainingPoint, Unlock, PurchasedSkillPoint,
                      SkillSaves, SkillSlotSaves)

struct WeaponMasterySaveRoot {
    std::vector<WeaponMasterySave> WeaponMasterySaves;
    // Points per hero, stored beside the per-weapon fields of the same name in WeaponMasterySave.
    // Both are saved, and changing one does not change the other.
    std::optional<EnumMap<CharacterType, int>> RemainingPoint;
    std::optional<EnumMap<CharacterType, int>> PurchasedSkillPoint;
};
FRAMEWORK_SAVE_RECORD(WeaponMasterySaveRoot, WeaponMasterySaves, RemainingPoint, PurchasedSkillPoint)

struct ChargeLevelSave {
    Data::ChargeLevel ChargeLevel = Data::ChargeLevel::Level1;
    // 0 in a new record, where SkillSaveData is still empty and so has no entry to match it.
    int SelectSkillId = 0;
    std::vector<SkillSave> SkillSaveData;
};
FRAMEWORK_SAVE_RECORD(ChargeLevelSave, ChargeLevel, SelectSkillId, SkillSaveData)

struct ChargeMasterySave {
    std::vector<ChargeLevelSave> ChargeLevelSaveData;
};
FRAMEWORK_SAVE_RECORD(ChargeMasterySave, ChargeLevelSaveData)

struct CostumeSlotSave {
    Data::SlotType SlotType = Data::SlotType::CostumeWeapon;
    // Starts true, unlike the other flags in this header, so a new slot record is enabled until it
    // is switched off.
    bool Enable = true;
};
FRAMEWORK_SAVE_RECORD(CostumeSlotSave, SlotType, Enable)

struct CostumeSave {
    std::vector<CostumeSlotSave> CostumeSlotSaves;
};
FRAMEWORK_SAVE_RECORD(CostumeSave, CostumeSlotSaves)

struct PetSave {
    NullableString Id;
    float Exp = 0;
    ItemRarity Rarity = ItemRarity::Normal;
    // A whole equipment record held by value, with its own Exp and Rarity. They are separate from
    // the pet's fields above, so an update to one pair does not reach the other.
    EquipmentSave PetItem;
};
FRAMEWORK_SAVE_RECORD(PetSave, Id, Exp, Rarity, PetItem)

struct PetRootSave {
    // Refers to a pet by id and not by position, so reordering PetSaves does not disturb it.
    NullableString EquippedPetId;
    std::vector<PetSave> PetSaves;
};
FRAMEWORK_SAVE_RECORD(PetRootSave, EquippedPetId, PetSaves)

struct CraftingItemOrder {
    NullableString Id;
    int Seed = 0;
    NullableString StartTime;
};
FRAMEWORK_SAVE_RECORD(CraftingItemOrder, Id, Seed, StartTime)

struct CraftingSave {
    std::optional<std::vector<CraftingItemOrder>> QueueItems;
    // No value differs from a default EnergySave, which would read as 0 energy with a capacity of
    // 0.
    std::optional<EnergySave> CraftingEnergySave;
    // Look up with find when only reading: operator[] would insert a 0 entry for an unknown key,
    // and it would then be saved.
    std::optional<std::map<std::string, int>> CraftExpTable;
};
FRAMEWORK_SAVE_RECORD(CraftingSave, QueueItems, CraftingEnergySave, CraftExpTable)

}  // namespace Framework::Save
