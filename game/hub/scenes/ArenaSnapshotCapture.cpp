// The arena snapshot makers and the opponent rebuild that read the player's profile, the account
// and the hub's managers and factories: declared with the arena's records (ArenaUtils.h,
// ArenaRecords.h), defined here because only the hub's floor sees all of them.

#include <nlohmann/json.hpp>

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/util/EnumNames.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/arena/ArenaUtils.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/InventoryRecords.h"
#include "host/app/Application.h"
#include "host/log/Log.h"

namespace Framework::Arena {

// Fills the short record shown for a player; CreateArenaPlayerCompleteInfo uses it too, so both
// snapshots clean the names in the same way.
ArenaPlayerBasicInfo& ArenaUtils::CreateBasicPlayerInfo(ArenaPlayerBasicInfo& info, const PlayerData& player) {
    info.PlayerName = RemoveIllegalCharacter(player.PlayerName());
    info.AccountName = RemoveIllegalCharacter(Save::Account::UserName());
    // Tested after the clean-up, so an account name that it leaves empty also falls back to the
    // player's name.
    if (info.AccountName.empty()) info.AccountName = info.PlayerName;
    // Exp carries the level, not experience points: a level 40 player is stored as 40, and
    // CreateTupleStatAndEquipment passes that 40 on as the level.
    info.Exp = player.PlayerLevel();
    info.Power = player.Stat() ? player.Power() : 0;
    return info;
}

Save::WeaponMasterySave& ArenaUtils::CreateWeaponMasterySave(Save::WeaponMasterySave& save, const PlayerData& player) {
    save.MasteryType = player.CurrentMasteryType();
    // Both lists are made before the early return, so a player without mastery data still gets
    // present but empty lists. On a reused record this also drops the old entries.
    save.SkillSaves.emplace();
    save.SkillSlotSaves.emplace();
    const Progression::WeaponMasteryRuntime* mastery = player.CurrentMasteryData();
    if (!mastery) return save;
    for (const auto& [slot, skill] : mastery->EquippedWeaponSkillRuntime()) {
        // A slot may hold no skill; it then leaves no entry in either list.
        if (!skill) continue;
        save.SkillSaves->push_back({skill->SkillSet, skill->Id, skill->CurrentLevel, skill->Learnt});
        save.SkillSlotSaves->push_back({slot, skill->Id});
    }
    // Learnt passives are gathered from the whole skill list, and without a slot entry, since the
    // loop above reaches just the skills in slots.
    for (const auto& skill : mastery->Skills)
        if (skill->Learnt && skill->SkillSet == MasterySkillSet::Passive)
            save.SkillSaves->push_back({MasterySkillSet::Passive, skill->Id, skill->CurrentLevel, true});
    return save;
}

// Appends to the list it is given, so the caller must pass an empty record or the entries pile up.
Save::ChargeMasterySave& ArenaUtils::CreateChargeMasterySave(Save::ChargeMasterySave& save, GameSceneManager& hub) {
    for (const auto& charge : hub.ChargeMasteryDatabase->ChargeMasteries) {
        // A charge with no skill selected is left out of the copy.
        const auto& skill = charge->SelectedSkill;
        if (!skill) continue;
        // The copy always fights with the charge skill at level 1.
        save.ChargeLevelSaveData.push_back({skill->ChargeLevel, skill->Id, {Save::SkillSave{skill->Id, true, 1}}});
    }
    return save;
}

// Worn equipment and costumes share one list; the rebuild tells them apart again by each record's
// slot type. Empty places are skipped.
Save::InventorySave& ArenaUtils::CreateInventorySave(Save::InventorySave& save, const PlayerData& player) {
    for (const auto& item : player.CurrentEquipmentHandler().EquipedItems())
        if (item) save.Equipments.push_back(Save::InventorySaverVer0::CreateEquipmentSave(*item));
    for (const auto& item : player.CurrentCostumeHandler().EquipedItems())
        if (item) save.Equipments.push_back(Save::InventorySaverVer0::CreateEquipmentSave(*item));
    return save;
}

Save::PetSave& ArenaUtils::CreatePetSave(Save::PetSave& save, const Progression::PetManager& petManager) {
    const auto& pet = petManager.CurrentEquipPet;
    // Without a pet the record stays as the caller passed it, which is why the caller resets it
    // first.
    if (!pet) return save;
    save.Id = pet->Id();
    save.Rarity = pet->Rarity();
    save.Exp = pet->CurrentExp();
    if (pet->Item()) save.PetItem = Save::InventorySaverVer0::CreateEquipmentSave(*pet->Item());
    return save;
}

// Takes the whole snapshot from the hub, whose player data and pet manager must be set because
// both are dereferenced unchecked. Each part is reset before its maker runs, since some makers
// append and others may return early, leaving old values in a reused record.
ArenaPlayerCompleteInfo& ArenaUtils::CreateArenaPlayerCompleteInfo(ArenaPlayerCompleteInfo& info, GameSceneManager& hub) {
    const PlayerData& player = *hub.PlayerData;
    info.PlayerInfo = {};
    CreateBasicPlayerInfo(info.PlayerInfo, player);
    info.WeaponMasterySaveRoot = {};
    CreateWeaponMasterySave(info.WeaponMasterySaveRoot, player);
    info.ChargeMasterySave = {};
    CreateChargeMasterySave(info.ChargeMasterySave, hub);
    info.InventorySave = {};
    CreateInventorySave(info.InventorySave, player);
    info.PetSave = {};
    CreatePetSave(info.PetSave, *hub.PetManager);
    info.StatGroupSave = {};
    // With no stats yet, the group stays at the defaults set just above.
    if (player.Stat())
        CreateStatGroupSave(info.StatGroupSave, *player.Stat(), hub.WeaponMasteryDatabase->TotalMasteryCurrentLevel());
    return info;
}

// Turns a snapshot back into stats, equipment and costumes for a fighter. The order matters: stats
// for the level come first, then the handlers built on them, then the items, whose affixes change
// those stats.
ArenaStatAndEquipment ArenaUtils::CreateTupleStatAndEquipment(const ArenaPlayerCompleteInfo& info, GameSceneManager& hub) {
    ArenaStatAndEquipment result;
    result.Stats = PlayerStat::DefaultPlayerStat();
    result.Stats->SetCharacterStatBasedLevel(info.PlayerInfo.Exp);
    Host::Log::Warning("Arena: stats rebuilt from a snapshot's level can differ from the uploader's, "
                       "since the items' affixes are applied on top of them");
    // Both handlers get a raw pointer to the same stats object, so it must exist before them and
    // stay in place while they use it; the result therefore carries all three together.
    result.Equipment = std::make_unique<Items::EquipmentHandler>(Data::CharacterType::Warrior, &(*hub.SetBonusManager), result.Stats.get());
    result.Costumes = std::make_unique<Progression::CostumeHandler>(Data::CharacterType::Warrior, &(*hub.SetBonusManager), result.Stats.get());
    // Each record is a copy, so the snapshot itself stays unchanged.
    for (Save::EquipmentSave record : info.InventorySave.Equipments) {
        // Another player's items: only what this build's tables know is made.
        const BaseEquipmentData* base = nullptr;
        // A record without a type id is looked up as an empty id; a failed lookup drops that one
        // item and the rest go on.
        if (!hub.ItemDatabase->TryGetBaseEquipmentData(record.ItemType, record.BaseTypeId.value_or(""), base)) {
            Host::Log::Error("Arena: an opponent's item has no base row here (" + record.BaseTypeId.value_or("") + "); left out");
            continue;
        }
        // Costumes go to their own handler and skip the socket steps; one that cannot be loaded is
        // left out without a log line.
        if (Data::SlotTypeHelper::IsCostumeType(record.Slot)) {
            if (auto item = Save::InventoryLoaderVer0::LoadCostumeItem(record, *hub.ItemDatabase, *hub.CostumeFactory, *hub.CostumeDatabase))
                result.Costumes->Equip(item);
            continue;
        }
        // The item is loaded from a copy without sockets, and the sockets are then added and
        // filled here, where each bad one can be skipped. A record with SocketNumber 3 and two
        // saved sockets gives an item with three sockets, of which at most two are filled.
        Save::EquipmentSave withoutSockets = record;
        withoutSockets.SocketNumber = 0;
        withoutSockets.Sockets.reset();
        Items::ItemPtr item = Save::InventoryLoaderVer0::LoadItem(withoutSockets, *hub.ItemFactory, *hub.SocketFactory);
        for (int i = 0; i < record.SocketNumber; ++i) item->AddSocket();
        if (record.Sockets) {
            for (const Save::SocketSave& saved : *record.Sockets) {
                Items::ItemSocket* socket = nullptr;
                // A saved index with no matching socket on the item is passed over.
                if (!item->TryGetSocket(saved.SocketIndex, socket)) continue;
                // A socket type with no loader here leaves the socket empty, and the item is still
                // used.
                const Items::ISocketLoader* loader = hub.SocketFactory->GetSocketLoader(saved.SocketType.value_or(""));
                if (!loader) continue;
                // With no data to load from, the whole item record is logged to show which one it
                // was, and the socket stays empty.
                if (saved.SerializedData.empty()) {
                    const Save::Json text = record;
                    Host::Log::Error("Socket null. " + text.dump());
                    continue;
                }
                if (auto socketable = loader->LoadSocket(saved.SerializedData)) socket->Add(std::move(socketable));
            }
        }
        // Equipped last, once its sockets are filled.
        result.Equipment->Equip(item);
    }
    return result;
}

// The basic info and the one inside the complete info are two separate copies from the same maker,
// so changing one later does not change the other.
std::shared_ptr<ArenaData> ArenaData::CreateFromGameScene(GameSceneManager& hub) {
    auto data = std::make_shared<ArenaData>();
    data->basicPlayerInfo = std::make_shared<ArenaPlayerBasicInfo>();
    ArenaUtils::CreateBasicPlayerInfo(*data->basicPlayerInfo, *hub.PlayerData);
    data->completePlayerInfo = std::make_shared<ArenaPlayerCompleteInfo>();
    ArenaUtils::CreateArenaPlayerCompleteInfo(*data->completePlayerInfo, hub);
    data->userId = Save::Account::ArenaId();
    data->CharacterType = Data::Constant::CurrentCharacter;
    using Tallowpine::Localization::SystemLanguage;
    // A system language that does not parse becomes Unknown, so the country lookup still gets a
    // value.
    const auto language = Tallowpine::Util::EnumParse<SystemLanguage>(Host::Application::systemLanguage(), true);
    data->country = Host::RegionInfo::TryCreate(
        Tallowpine::Localization::LocalizationKeyHelper::ToCountryCode(language.value_or(SystemLanguage::Unknown)));
    data->isBlock = false;
    return data;
}

}  // namespace Framework::Arena
