/*
 * Cleans text for the server, maps a weapon to its hero, copies live stats into a save and judges
 * a downloaded snapshot. The judging walks the snapshot's parts in a fixed order and stops at the
 * first problem, whose description is the result; an empty result means the snapshot passed. Lists
 * are measured before their elements are visited, so the work has a ceiling whatever the data
 * claims. No state is kept between calls.
 */
#include "game/features/arena/ArenaUtils.h"

#include <cmath>

#include "framework/util/EnumNames.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/EquipableItem.h"

namespace Framework::Arena {

std::string ArenaUtils::RemoveIllegalCharacter(const std::optional<std::string>& value) {
    std::string text = value.value_or("");
    // After an erase the search resumes at the same index, because the following text has moved
    // into the gap. With a""b the first quote goes from index 1, the second is then found at 1
    // too, and ab remains.
    for (std::string_view remove : CharsToRemove)
        for (auto at = text.find(remove); at != std::string::npos; at = text.find(remove, at)) text.erase(at, remove.size());
    return text;
}

std::optional<Data::CharacterType> ArenaUtils::HeroOfWeapon(Data::ItemType weapon) {
    try {
        // The lookup reports a type it can't map by throwing std::out_of_range, which becomes an
        // empty result here. Other exceptions still reach the caller.
        return Data::EnumCollection::ToCharacter(weapon);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

Save::StatGroupSave& ArenaUtils::CreateStatGroupSave(Save::StatGroupSave& save, const Attributes::StatGroup& stats,
                                                     int totalMasteryLevel) {
    // Built aside and moved in whole, so stats already in the save are replaced and not merged.
    // The save passed in is also the one returned.
    std::map<std::string, float> values;
    for (auto& [name, value] : stats.ConvertToDictionary()) values[name] = value;
    save.StatDictionary = std::move(values);
    save.TotalMasteryLevel = totalMasteryLevel;
    return save;
}

namespace ArenaSnapshotCheck {

// Bounds well past anything the game makes, so that a hostile upload cannot make a rebuild loop
// or allocate without end.
constexpr int kMaxLevel = 10'000;
// kMaxSkills bounds four lists: mastery skills, skill slots, charge levels and the skills within
// one charge level.
constexpr std::size_t kMaxItems = 64, kMaxSkills = 128, kMaxAffixes = 64, kMaxStats = 512, kMaxSockets = 16;

// An enumeration read from data can hold a number that no enumerator has, so each one is tested
// before it is relied on.
template <class E>
bool Known(E value) {
    return Tallowpine::Util::IsDefined(value);
}

// Both ends are allowed: 0 and 10000 pass, -1 and 10001 don't.
bool InLevelRange(int value) { return value >= 0 && value <= kMaxLevel; }

// Puts `where` in front of the reason, so the same checks serve worn items and the pet's item, as
// in "item 3 has 17 sockets".
std::optional<std::string> CheckItem(const Save::EquipmentSave& item, std::string_view where) {
    const std::string at(where);
    if (!Known(item.ItemType)) return at + " has an unknown item type " + std::to_string(static_cast<int>(item.ItemType));
    if (!Known(item.Slot)) return at + " has an unknown slot " + std::to_string(static_cast<int>(item.Slot));
    if (!Known(item.Rarity)) return at + " has an unknown rarity " + std::to_string(static_cast<int>(item.Rarity));
    if (!InLevelRange(item.ItemLevel) || !InLevelRange(item.EnhanceLevel) || !InLevelRange(item.Tier) ||
        !InLevelRange(item.CostumeTier))
        return at + " has a level out of range";
    if (item.SocketNumber < 0 || static_cast<std::size_t>(item.SocketNumber) > kMaxSockets)
        return at + " has " + std::to_string(item.SocketNumber) + " sockets";
    // NaN fails every ordered comparison and would slip through a plain range test, so finiteness
    // is asked for directly.
    if (!std::isfinite(item.Exp) || !std::isfinite(item.BaseStatValue) || !std::isfinite(item.OriginalBaseStatValue))
        return at + " has a value that is not finite";
    // Pointers avoid copying the lists. The limit holds for each list by itself, so one item may
    // carry up to 5 * 64 = 320 affix ids.
    for (const auto* list : {&item.HiddenAffixIds, &item.BaseAffixIds, &item.PrimaryAffixIds, &item.SecondaryAffixIds,
                             &item.SpecialAffixIds})
        if (list->size() > kMaxAffixes) return at + " has too many affixes";
    if (item.Sockets && item.Sockets->size() > kMaxSockets) return at + " has too many socket records";
    return std::nullopt;
}

}  // namespace ArenaSnapshotCheck

std::optional<std::string> ArenaUtils::CheckDownloadedSnapshot(const ArenaPlayerCompleteInfo& info) {
    using namespace ArenaSnapshotCheck;
    // The Exp field is held to the level range, and the message calls it a level.
    if (!InLevelRange(info.PlayerInfo.Exp)) return "the level " + std::to_string(info.PlayerInfo.Exp) + " is out of range";
    const auto& mastery = info.WeaponMasterySaveRoot;
    if (!Known(mastery.MasteryType)) return "the mastery type is unknown";
    if (!std::isfinite(mastery.CurrentExp)) return "the mastery experience is not finite";
    // An absent list is accepted; only one that is present is measured and walked.
    if (mastery.SkillSaves) {
        if (mastery.SkillSaves->size() > kMaxSkills) return "too many mastery skills";
        for (const auto& skill : *mastery.SkillSaves)
            if (!Known(skill.SkillSet) || !InLevelRange(skill.Level)) return "a mastery skill is out of range";
    }
    if (mastery.SkillSlotSaves) {
        if (mastery.SkillSlotSaves->size() > kMaxSkills) return "too many skill slots";
        for (const auto& slot : *mastery.SkillSlotSaves)
            if (!Known(slot.SkillSlotType)) return "a skill slot is unknown";
    }
    if (info.ChargeMasterySave.ChargeLevelSaveData.size() > kMaxSkills) return "too many charge levels";
    for (const auto& level : info.ChargeMasterySave.ChargeLevelSaveData) {
        if (!Known(level.ChargeLevel)) return "a charge level is unknown";
        // With both limits at 128, the nested loops visit at most 128 * 128 = 16384 charge skills.
        if (level.SkillSaveData.size() > kMaxSkills) return "too many charge skills";
        for (const auto& skill : level.SkillSaveData)
            if (!InLevelRange(skill.CurrentLevel)) return "a charge skill level is out of range";
    }
    if (info.InventorySave.Equipments.size() > kMaxItems) return "too many items";
    // Items are numbered from 0 in the message, matching their index in the save.
    for (std::size_t i = 0; i < info.InventorySave.Equipments.size(); ++i)
        if (auto fault = CheckItem(info.InventorySave.Equipments[i], "item " + std::to_string(i))) return fault;
    if (!Known(info.PetSave.Rarity) || !std::isfinite(info.PetSave.Exp)) return "the pet is out of range";
    // The pet's item is examined only when an Id is set, while rarity and experience are checked
    // either way.
    if (info.PetSave.Id)
        if (auto fault = CheckItem(info.PetSave.PetItem, "the pet item")) return fault;
    if (info.StatGroupSave.StatDictionary) {
        if (info.StatGroupSave.StatDictionary->size() > kMaxStats) return "too many stats";
        for (const auto& [name, value] : *info.StatGroupSave.StatDictionary)
            if (!std::isfinite(value)) return "the stat " + name + " is not finite";
    }
    if (info.StatGroupSave.TotalMasteryLevel < 0) return "the total mastery level is negative";
    return std::nullopt;
}

}  // namespace Framework::Arena
