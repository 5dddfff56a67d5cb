/*
 * Reads a save root from disk or raw text, hands its records to the feature loaders, and merges
 * older save files into version 2. Load tries the main file and then its copies, RootFromJson
 * turns the JSON into a root, and RunStrategies passes that one root through the strategies in the
 * order they were added. The JSON as read travels beside the root, because RunStrategies hands it
 * to KeptSaveRecords with the names of the records that loaded. The version 2 loader runs the
 * merges first when its own file is absent, then loads in the ordinary way.
 */
#include "game/data/rows/PetRows.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/hub/save/GameLoaders.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "framework/events/Messenger.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/Runes.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/hub/save/RecordOwners.h"
#include "game/data/save/EconomyRecords.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/KeptSaveRecords.h"
#include "framework/ui/StockDialogs.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/GameSavers.h"
#include "game/hub/save/FeatureRecords.h"
#include "game/hub/save/InventoryRecords.h"
#include "game/hub/save/PetRecords.h"
#include "game/hub/save/PlayerInfoRecords.h"
#include "host/log/Log.h"

namespace Framework::Save {

using Host::SaveGame::SaveDecodeError;
using Host::SaveGame::SaveStore;

namespace {

// Load calls this for a file error that ends the whole load. A main file that merely cannot be
// read or decoded goes to the copies instead, without this dialog.
void ShowLoadFailure(const std::exception& error) {
    DialogHelper::ShowOkDialog(DiskUtil::IsDiskFull(error) ? "Cannot load data because of full disk. Please clean up storage!"
                                                           : "Cannot load data. Please contact us for support!");
}

// Turns JSON of the wrong shape into a SaveDecodeError, so callers treat it like a file that
// cannot be decoded and go on to the next copy. The what text only names the source in the
// message.
SaveRootVer0 RootFromJson(const Json& json, std::string_view what) {
    try {
        SaveRootVer0 root;
        from_json(json, root);
        root.FixNullSaveContainers();
        return root;
    } catch (const nlohmann::json::exception& e) {
        // Record fields of the wrong kind: the file is not a save root. nlohmann's message names
        // the type only, never the value.
        throw SaveDecodeError(std::string(what) + ": is not a save root (" + e.what() + ")");
    }
}

}  // namespace

// The optional read gets the JSON only after the conversion has succeeded. When this throws, the
// caller's Json is as it was, so a refused file leaves nothing behind for the next copy tried.
SaveRootVer0 ReadRoot(const std::string& name, const SaveSettings& settings, Json* read) {
    Json json = SaveStore::Read(name, settings);
    SaveRootVer0 root = RootFromJson(json, name);
    if (read) *read = std::move(json);
    return root;
}

// ---- BaseGameLoader ----

template <class T>
void BaseGameLoader<T>::AddLoadStrategy(std::shared_ptr<ILoadStrategy<T>> loadStrategy) {
    // Compares the shared pointers, so it finds the same object added twice, not two objects of
    // one class.
    if (std::find(LoadStrategies_.begin(), LoadStrategies_.end(), loadStrategy) != LoadStrategies_.end()) {
        Host::Log::Error("Load strategy has already been added " + loadStrategy->TypeName());
        return;
    }
    LoadStrategies_.push_back(std::move(loadStrategy));
}

// Returns true only when no strategy threw. One failure does not stop the rest: if the
// CurrencySave loader throws, the later loaders still run, and Keep receives the set of names
// without CurrencySave.
template <class T>
bool BaseGameLoader<T>::RunStrategies(T& root, bool firstLoad, Json read) {
    // The strategies are fixed once the loader is built: their names are gathered once, and a
    // load copies them (a copy of the set compares no names).
    if (loadedNamesCount_ != LoadStrategies_.size()) {
        loadedNames_.clear();
        for (const auto& strategy : LoadStrategies_) loadedNames_.insert(strategy->RecordName());
        loadedNamesCount_ = LoadStrategies_.size();
    }
    bool allLoaded = true;
    std::set<std::string> loaded = loadedNames_, failed;
    for (const auto& strategy : LoadStrategies_) {
        try {
            strategy->Load(SaveFileVersion(), root, owners_, firstLoad);
        } catch (const Host::FileError&) {
            // A file error ends the whole load instead of counting as one failed record, and Keep
            // is not reached. It needs its own handler ahead of the next one, which would
            // otherwise catch it as a std::exception.
            throw;
        } catch (const std::exception& e) {
            Host::Log::Exception(e.what());
            Host::Log::Error("Load strategy " + strategy->TypeName() + " failed");
            failed.insert(strategy->RecordName());
            allLoaded = false;
        }
    }
    // A record whose loader failed stays as read too: the live state holds only part of it.
    for (const std::string& name : failed) loaded.erase(name);
    // A first load has no file behind it, so an empty Json is kept in place of one that was read.
    owners_.KeptSaveRecords.Keep(firstLoad ? Json() : std::move(read), std::move(loaded));
    return allLoaded;
}

// False does not mean that nothing was loaded: a root taken from a copy, or a load in which one
// strategy failed, also gives false. With neither the main file nor a copy on disk, a new profile
// starts and the result can still be true.
template <class T>
bool BaseGameLoader<T>::Load(const std::string& fileName) {
    const int version = SaveFileVersion();
    // Both fields describe one call, so they are cleared before anything can return. loadedFrom_
    // stays empty when a new profile starts.
    damagedUnkept_ = false;
    loadedFrom_.clear();
    // Copies to fall back on when the file cannot be read, newest first.
    const std::string fallbacks[] = {SaveFileNames::Recovery(fileName), SaveFileNames::Backup(fileName),
                                     SaveFileNames::LastGood(version)};
    Json read;  // the root as read, kept for the saves of this run
    // A file that cannot be kept aside must not be replaced by this run's saves.
    auto keepAside = [&](const std::string& name, std::string_view why) {
        // An empty result from KeepAside means the bytes were not kept. The flag is only ever
        // raised during a load, so one failure among several files is not hidden by a later
        // success.
        if (KeepAside(name, why).empty()) damagedUnkept_ = true;
    };
    // Stops at the first copy that reads. With no recovery copy, an unreadable backup and a
    // readable last good save, the backup is kept aside, root comes from the last good save and
    // loadedFrom_ holds that name.
    auto tryFallbacks = [&](T& root) {
        for (const std::string& name : fallbacks) {
            if (!SaveStore::Exists(name)) continue;
            try {
                // The assignment happens only once ReadRoot has returned, so a refused copy leaves
                // root default constructed for the next copy or for a new profile.
                root = ReadRoot(name, SaveGameSettings(), &read);
                Host::Log::Warning("Loaded the save from its copy " + name);
                loadedFrom_ = name;
                return true;
            } catch (const SaveDecodeError& e) {
                Host::Log::Error(std::string("The save copy cannot be read either: ") + e.what());
            } catch (const Host::FileError& e) {
                Host::Log::Error(std::string("The save copy cannot be read either: ") + e.what());
            }
            // Refused for this run only (a permission, the size cap): the next saves replace
            // the copies, so its bytes are kept under a name of their own.
            keepAside(name, "it cannot be read");
        }
        return false;
    };
    try {
        T root;
        bool firstLoad = false;
        bool ok = true;
        // Keeps the main file aside before trying the copies, and clears ok even when a copy is
        // found, so the caller learns that the main file was not used.
        auto refuseMain = [&](std::string_view why) {
            keepAside(fileName, why);
            firstLoad = !tryFallbacks(root);
            if (firstLoad) Host::Log::Error("No readable copy of the save is left; a new profile starts");
            ok = false;
        };
        if (!SaveStore::Exists(fileName)) {
            // A missing file with a copy left is a lost file, not a new player.
            firstLoad = !tryFallbacks(root);
            // With no copy either, this is an ordinary first start and ok stays true.
            if (!firstLoad) ok = false;
        } else {
            try {
                root = ReadRoot(fileName, SaveGameSettings(), &read);
                loadedFrom_ = fileName;
            } catch (const SaveDecodeError& e) {
                Host::Log::Error(std::string("Load Save Game Failed ") + fileName + ": " + e.what());
                const std::string raw = SaveStore::ReadRaw(fileName);
                Host::Log::Error("The unreadable save is " + Host::SaveGame::DescribeWithoutContent(raw));
                refuseMain("it cannot be read");
            } catch (const Host::FileError& e) {
                // No permission, over the size cap, an I/O error: the error says which (the errno
                // text, or the size against the cap). The bytes may be good, so they are kept too.
                Host::Log::Error(std::string("Load Save Game Failed ") + fileName + ": " + e.what());
                refuseMain("it cannot be read");
            }
        }
        // From here read is moved from and must not be used again. The strategies run for a new
        // profile too, with firstLoad true and a default root.
        if (!RunStrategies(root, firstLoad, std::move(read))) {
            // What the failing loader did not take is still in the file: keep it aside too.
            if (!firstLoad && SaveStore::Exists(fileName)) keepAside(fileName, "a loader failed on it");
            ok = false;
        }
        return ok;
    } catch (const Host::FileError& error) {
        Host::Log::Error("Load Save Game Failed " + fileName);
        ShowLoadFailure(error);
        return false;
    }
}

template <class T>
std::string BaseGameLoader<T>::GetRawFileText(const std::string& filename) {
    // Uses this version's settings but builds no root and tries no copies. An error from the store
    // goes straight to the caller.
    return SaveStore::ReadText(filename, SaveGameSettings());
}

// The template bodies are in this .cpp, so other sources link against this instantiation. A loader
// for another root type needs a line of its own here.
template class BaseGameLoader<SaveRootVer0>;

// ---- GameLoaderVer0 ----

GameLoaderVer0::GameLoaderVer0(RecordOwners& owners) : BaseGameLoader(owners) {
    // Every feature's strategy in the loader order (the storage after the inventory).
    AddLoadStrategy(std::make_shared<AccountLoaderV0>());
    // RunStrategies follows this order, and a later loader sees whatever an earlier one changed in
    // the root. A strategy left out here also keeps its record's name out of the set given to
    // KeptSaveRecords.
    AddLoadStrategy(std::make_shared<PlayerInfoLoaderVer0>());
    AddLoadStrategy(std::make_shared<CurrencyLoaderVer0>());
    AddLoadStrategy(std::make_shared<AdventureLoaderVer0>());
    AddLoadStrategy(std::make_shared<InventoryLoaderVer0>());
    AddLoadStrategy(std::make_shared<StorageLoaderVer0>());
    AddLoadStrategy(std::make_shared<MaterialLoaderVer0>());
    AddLoadStrategy(std::make_shared<RuneLoaderVer0>());
    AddLoadStrategy(std::make_shared<SettingLoaderVer0>());
    AddLoadStrategy(std::make_shared<TutorialLoaderVer0>());
    AddLoadStrategy(std::make_shared<WeaponMasteryLoaderVer0>());
    AddLoadStrategy(std::make_shared<ChargeMasteryLoaderVer0>());
    AddLoadStrategy(std::make_shared<DailyRewardLoaderVer0>());
    AddLoadStrategy(std::make_shared<AchievementLoaderVer0>());
    AddLoadStrategy(std::make_shared<StatisticLoaderVer0>());
    AddLoadStrategy(std::make_shared<DailyQuestLoaderVer0>());
    AddLoadStrategy(std::make_shared<BoosterLoaderVer0>());
    AddLoadStrategy(std::make_shared<TowerLoaderVer0>());
    AddLoadStrategy(std::make_shared<AdsGiftLoaderVer0>());
    AddLoadStrategy(std::make_shared<EnergyLoaderVer0>());
    AddLoadStrategy(std::make_shared<ArenaLoaderVer0>());
    AddLoadStrategy(std::make_shared<VipLoaderVer0>());
    AddLoadStrategy(std::make_shared<UserAnalyticLoaderVer0>());
    AddLoadStrategy(std::make_shared<BlackMarketLoaderV0>());
    AddLoadStrategy(std::make_shared<CostumeLoaderVer0>());
    AddLoadStrategy(std::make_shared<PetLoaderVer0>());
    AddLoadStrategy(std::make_shared<CraftingLoaderVer0>());
    AddLoadStrategy(std::make_shared<ShopLoaderV0>());
    AddLoadStrategy(std::make_shared<RaidModeLoaderV0>());
    AddLoadStrategy(std::make_shared<XmasLoaderVer0>());
}

// True means that the text was a readable root, not that every loader took its record. With
// useLoadStrategy false the text is only converted and the live state is left alone. On failure
// outSaveRoot is empty.
bool GameLoaderVer0::LoadFromRaw(const std::string& rawData, std::unique_ptr<ISaveRoot>& outSaveRoot,
                                 bool useLoadStrategy) {
    outSaveRoot.reset();
    std::unique_ptr<SaveRootVer0> root;
    Json read;
    try {
        read = SaveStore::Parse(rawData, "raw text");
        root = std::make_unique<SaveRootVer0>(RootFromJson(read, "raw text"));
    } catch (const std::exception& e) {
        // The text holds the user id: the log gives its length and hash only.
        Host::Log::Error(std::string("Load raw text Failed ") + e.what() + "\n" +
                         Host::SaveGame::DescribeWithoutContent(rawData));
        Host::Log::Exception(e.what());
        return false;
    }
    // Runs outside the try above, so a file error from a strategy reaches the caller, with
    // outSaveRoot still empty.
    if (useLoadStrategy) RunStrategies(*root, false, std::move(read));
    outSaveRoot = std::move(root);
    return true;
}

// Pairs each saver with the loader of the same version. The pairs are built over the same owners,
// so whichever one runs works on the same live state.
void AddEveryVersion(ISaveLoadManager& manager, RecordOwners& owners) {
    manager.AddSaveLoadStrategy(std::make_shared<GameSaverVer0>(owners), std::make_shared<GameLoaderVer0>(owners));
    manager.AddSaveLoadStrategy(std::make_shared<GameSaverVer1>(owners), std::make_shared<GameLoaderVer1>(owners));
    manager.AddSaveLoadStrategy(std::make_shared<GameSaverVer2>(owners), std::make_shared<GameLoaderVer2>(owners));
}

// ---- GameLoaderVer2 ----

bool GameLoaderVer2::Load(const std::string& fileName) {
    // The upgrade is attempted only while the version 2 file is absent. If it throws, the
    // exception leaves before the base Load runs. If there is nothing to merge, the base Load goes
    // on to the copies or a new profile.
    if (!SaveStore::Exists(fileName)) UpgradeOldSaveVersionToVersion2();
    return BaseGameLoader::Load(fileName);
}

void GameLoaderVer2::UpgradeOldSaveVersionToVersion2() {
    try {
        MergeOldSave0ToVer2();
        MergeOldSave1ToVer2();
        Host::Log::Info("Finish Merge save game");
    } catch (const std::exception& e) {
        Host::Log::Exception(e.what());
        // Swallowing the error would let Load carry on as if there were no old saves.
        throw;
    }
}

// Works in memory until the saver writes Save-2, so a throw from reading or merging leaves the old
// files as they were.
void GameLoaderVer2::MergeOldSaveToVer2(int version) {
    const std::string main = SaveFileNames::Main(version);
    const std::string witchName = "Save-Witch-" + std::to_string(version);
    if (!SaveStore::Exists(main)) {
        Host::Log::Info("Skip merge save " + std::to_string(version) + " to ver 2");
        return;
    }
    // The old files are read with the settings of their own version, while the saver below writes
    // in the form of version 2.
    const SaveSettings settings = SettingsForVersion(version);
    SaveRootVer0 warrior = ReadRoot(main, settings);
    UpdateSaveGameWarrior(warrior);
    SaveRootVer0* result = &warrior;
    SaveRootVer0 witch;
    const bool hasWitch = SaveStore::Exists(witchName);
    if (hasWitch) {
        witch = ReadRoot(witchName, settings);
        // MergeSaveGame returns its first argument, so result points at warrior with or without a
        // witch save.
        result = &MergeSaveGame(warrior, witch);
    } else {
        Host::Log::Warning("Player have no witch save game. Not run merger code");
    }
    // The old files go only once the new file is written: a failed write keeps them, and the
    // load fails rather than starting a new profile.
    GameSaverVer2 saver(owners_);
    if (!saver.Save(*result, "Save-2"))
        throw std::runtime_error("Failed to write Save-2 from " + main + "; the old save files are kept");
    // The main file goes first: once it is gone the check at the top skips this version, so a
    // leftover witch file cannot be merged a second time.
    SaveStore::Delete(main);
    SaveStore::Delete(witchName);
}

// Fills in the hero that the old records leave unset and keeps values already there. It must run
// once per save, because the expansions are added: a bag of 2 and a storage of 3 give 5, and a
// second run would give 8.
void GameLoaderVer2::UpdateSaveGameWarrior(SaveRootVer0& warrior) {
    for (auto& item : warrior.InventorySave.Equipments)
        if (item.IsEquipped && item.EquippedCharacter == Data::CharacterType::None)
            item.EquippedCharacter = Data::CharacterType::Warrior;
    // An existing Warrior entry is kept. A new one takes the profile's name, or an empty name
    // where there is none.
    auto& info = warrior.PlayerInfoSave;
    if (!info.CharacterBasicInfos) info.CharacterBasicInfos.emplace();
    if (!info.CharacterBasicInfos->contains(Data::CharacterType::Warrior))
        info.CharacterBasicInfos->emplace(Data::CharacterType::Warrior, CharacterInfo(info.Name.value_or("")));
    if (info.SelectedCharacter == Data::CharacterType::None) info.SelectedCharacter = Data::CharacterType::Warrior;
    // Storage expansions count into the bag only for files of the one-hero era, whose storage
    // record was the bag's; a later file keeps its own storage.
    warrior.InventorySave.ExpandCount += warrior.StorageSave.ExpandCount;
}

// Folds the witch into the warrior's root: amounts are added, levels and experience take the
// higher value, and item lists are appended. Much of what she brings is also put in the reward
// queue. Her root is changed too, since her equipped items are marked. The throws stop the merge
// before anything is written.
SaveRootVer0& GameLoaderVer2::MergeSaveGame(SaveRootVer0& warrior, SaveRootVer0& witch) {
    Host::Log::Warning(" start merge save game");
    RewardsEffectManager& rewards = (*owners_.RewardsEffectManager);

    // 1. Player info.
    auto& wi = warrior.PlayerInfoSave;
    auto& ti = witch.PlayerInfoSave;
    // Play time adds up while experience takes the higher value: 10 and 4 hours give 14, but 500
    // and 800 Exp give 800.
    wi.TotalHoursPlayTime += ti.TotalHoursPlayTime;
    wi.Exp = std::max(wi.Exp, ti.Exp);
    // The selected hero comes from the stored preference, not from either save, and replaces what
    // UpdateSaveGameWarrior set.
    wi.SelectedCharacter = Data::Constant::CurrentCharacterPlayerPref();
    if (!wi.CharacterBasicInfos) wi.CharacterBasicInfos.emplace();
    // A Witch entry means that this save already holds a witch, and emplace would silently keep
    // the old one.
    if (wi.CharacterBasicInfos->contains(Data::CharacterType::Witch))
        throw std::runtime_error("merge: the warrior's save already has a Witch entry");
    wi.CharacterBasicInfos->emplace(Data::CharacterType::Witch, CharacterInfo(ti.Name.value_or("")));
    Host::Log::Info("Merge Witch Name");

    // 2. Currency.
    warrior.CurrencySave.Gem += witch.CurrencySave.Gem;
    warrior.CurrencySave.Gold += witch.CurrencySave.Gold;
    Host::Log::Info("Merge Currency");
    // The root receives the full amount. The queue takes whole numbers, so the cast drops any
    // fraction there only.
    rewards.QueueCurrency(Data::CurrencyType::Gem, static_cast<int>(witch.CurrencySave.Gem));
    rewards.QueueCurrency(Data::CurrencyType::Gold, static_cast<int>(witch.CurrencySave.Gold));

    // 3. The witch's orb mastery replaces the warrior's.
    auto& wm = warrior.WeaponMasterySaveRoot.WeaponMasterySaves;
    auto isOrb = [](const WeaponMasterySave& m) { return m.MasteryType == Data::ItemType::Orb; };
    auto wOrb = std::find_if(wm.begin(), wm.end(), isOrb);
    auto tOrb = std::find_if(witch.WeaponMasterySaveRoot.WeaponMasterySaves.begin(), witch.WeaponMasterySaveRoot.WeaponMasterySaves.end(), isOrb);
    // Both entries must exist before either list is touched, since the next two steps dereference
    // both iterators.
    if (wOrb == wm.end() || tOrb == witch.WeaponMasterySaveRoot.WeaponMasterySaves.end())
        throw std::runtime_error("merge: a save has no Orb mastery");
    // Erasing from the warrior's list leaves tOrb valid, because it points into the witch's list.
    // The orb entry ends up last, whatever its place was before.
    wm.erase(wOrb);
    wm.push_back(*tOrb);
    Host::Log::Info("replace Orb masery to warrior");

    // 4. Charge masteries, paired by position.
    auto& wc = warrior.ChargeMasterySave.ChargeLevelSaveData;
    const auto& tc = witch.ChargeMasterySave.ChargeLevelSaveData;
    // The warrior's lists set the bounds. The at calls throw if the witch's are shorter, and
    // entries she has beyond them are ignored. A locked skill at level 3 paired with an unlocked
    // one at level 5 becomes unlocked at level 5.
    for (std::size_t i = 0; i < wc.size(); ++i) {
        for (std::size_t j = 0; j < wc[i].SkillSaveData.size(); ++j) {
            const SkillSave& other = tc.at(i).SkillSaveData.at(j);
            SkillSave& mine = wc[i].SkillSaveData[j];
            mine.Unlocked = mine.Unlocked || other.Unlocked;
            mine.CurrentLevel = std::max(mine.CurrentLevel, other.CurrentLevel);
        }
    }
    Host::Log::Info("Take higher charge mastery");

    // 5. Adventure: the extra-reward counters only.
    warrior.AdventureSave.XPlayerExpCount += witch.AdventureSave.XPlayerExpCount;
    warrior.AdventureSave.XMasteryExpCount += witch.AdventureSave.XMasteryExpCount;
    warrior.AdventureSave.XGoldCount += witch.AdventureSave.XGoldCount;
    warrior.AdventureSave.XItemCount += witch.AdventureSave.XItemCount;
    Host::Log::Info("Skip Merge Adventure save level and star");

    // 6. Inventory.
    for (auto& record : witch.InventorySave.Equipments) {
        // The mark must be set before the records are copied into the warrior's inventory below,
        // or her equipped items would arrive without their hero.
        if (record.IsEquipped) record.EquippedCharacter = Data::CharacterType::Witch;
        // The item is built only for the reward queue. A record that yields none is still appended
        // to the inventory below.
        Items::ItemPtr item =
            Data::SlotTypeHelper::IsCostumeType(record.Slot)
                ? InventoryLoaderVer0::LoadCostumeItem(record, (*owners_.ItemDatabase),
                                                       (*owners_.CostumeFactory), (*owners_.CostumeDatabase))
                : InventoryLoaderVer0::LoadItem(record, (*owners_.ItemFactory), (*owners_.SocketFactory));
        if (item) rewards.QueueItem(item);
    }
    warrior.InventorySave.ExpandCount += witch.InventorySave.ExpandCount;
    for (const auto& record : witch.InventorySave.Equipments) warrior.InventorySave.Equipments.push_back(record);

    // 7. Runes.
    for (const auto& rune : witch.RuneBagSave.RuneItemSaves) {
        // Appended without looking for the same rune in the warrior's bag: amounts of 3 and 2 stay
        // two records here and are not summed.
        warrior.RuneBagSave.RuneItemSaves.push_back(rune);
        if (rune.Amount > 0) {
            // The queue needs the rune's runtime object, not its record. A rune that the lookup
            // does not find still goes into the bag but is not queued.
            RuneRuntime* runtime = nullptr;
            if (owners_.runes->TryGetRuneItem(rune.RuneType, rune.Level, runtime))
                rewards.QueueRune(*runtime, rune.Amount);
        }
    }
    // 8. Materials.
    for (const auto& material : witch.MaterialBagSave.MaterialItemSaves) {
        warrior.MaterialBagSave.MaterialItemSaves.push_back(material);
        // A record with no amount is carried over, but gives no reward entry.
        if (material.Amount > 0) rewards.QueueMaterial(material.MaterialType, material.Amount);
    }
    // 9. Boosters.
    for (const auto& booster : witch.BoosterDatabaseSave.BoosterSaves) warrior.BoosterDatabaseSave.BoosterSaves.push_back(booster);
    // 10. Energy.
    warrior.EnergySave.CurrentCapacity = std::max(warrior.EnergySave.CurrentCapacity, witch.EnergySave.CurrentCapacity);
    // Each field takes its own maximum: 40 of 60 and 55 of 50 give 55 of 60.
    warrior.EnergySave.CurrentEnergy = std::max(warrior.EnergySave.CurrentEnergy, witch.EnergySave.CurrentEnergy);

    // 11. Pets: one the warrior has already is refunded with its gem price.
    auto& pets = warrior.PetRootSave.PetSaves;
    for (const auto& pet : witch.PetRootSave.PetSaves) {
        // Searches the merged list as it grows, so a pet that appears twice in the witch's save
        // counts as owned the second time.
        const bool owned = std::any_of(pets.begin(), pets.end(), [&](const PetSave& p) { return p.Id == pet.Id; });
        if (owned) {
            Progression::PetData data;
            if (owners_.PetDatabase->TryGetPetData(pet.Id.value_or(""), data)) {
                // This refund goes straight into the balance, after the currency step has queued
                // its amounts, so it gets no reward entry.
                warrior.CurrencySave.Gem += static_cast<float>(data.Gem);
                Host::Log::Info("Give Pet " + data.Name + " Price gem  " + std::to_string(static_cast<int>(data.Gem)));
            }
        } else {
            pets.push_back(pet);
            Host::Log::Info("Give pet from witch to player warrior " + pet.Id.value_or(""));
        }
    }
    // The warrior's own choice stays. Without one, the first pet of the merged list is equipped,
    // which may be one of the witch's.
    if (!warrior.PetRootSave.EquippedPetId && !pets.empty()) warrior.PetRootSave.EquippedPetId = pets.front().Id;

    // 12. Crafting.
    auto& wcraft = warrior.CraftingSave;
    const auto& tcraft = witch.CraftingSave;
    if (wcraft.CraftExpTable) {
        // Goes through the warrior's jobs only. The witch's table must exist and hold each of
        // them, or value or at throws and the merge stops.
        for (auto& [job, exp] : *wcraft.CraftExpTable) exp = std::max(exp, tcraft.CraftExpTable.value().at(job));
    }
    // Needs both records. With only one present, the warrior's side stays as it is.
    if (wcraft.CraftingEnergySave && tcraft.CraftingEnergySave) {
        wcraft.CraftingEnergySave->CurrentEnergy =
            std::max(wcraft.CraftingEnergySave->CurrentEnergy, tcraft.CraftingEnergySave->CurrentEnergy);
        wcraft.CraftingEnergySave->CurrentCapacity =
            std::max(wcraft.CraftingEnergySave->CurrentCapacity, tcraft.CraftingEnergySave->CurrentCapacity);
    }
    if (tcraft.QueueItems) {
        if (!wcraft.QueueItems) wcraft.QueueItems.emplace();
        // The witch's orders follow the warrior's own and keep their sequence.
        for (const auto& order : *tcraft.QueueItems) wcraft.QueueItems->push_back(order);
    }

    // 13. Shop.
    auto& wshop = warrior.ShopSave.ShopItems;
    const auto& tshop = witch.ShopSave.ShopItems;
    // Accepts a text only when the whole of it is a number: "12" gives 12, while "12a" uses 2 of
    // its 3 characters and is refused. Empty or out of range text makes stoi throw, which also
    // gives false.
    auto asInt = [](const std::string& text, int& out) {
        try {
            std::size_t used = 0;
            out = std::stoi(text, &used);
            return used == text.size();
        } catch (const std::exception&) {
            return false;
        }
    };
    auto w = wshop.find("OwnedCraftingQueueStoreItem");
    auto t = tshop.find("OwnedCraftingQueueStoreItem");
    // Added up only when both saves have the entry and both texts are numbers: "2" and "3" become
    // "5". Otherwise the warrior's map is left unchanged here.
    if (w != wshop.end() && t != tshop.end()) {
        int a = 0, b = 0;
        if (asInt(w->second, a) && asInt(t->second, b)) w->second = std::to_string(a + b);
    }
    auto endsWith = [](const std::string& s, std::string_view end) {
        // The size test comes first because the subtraction is unsigned and would wrap round for a
        // text shorter than the ending.
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    };
    for (const auto& [id, text] : tshop)
        if (endsWith(id, "starterpack_witch") || endsWith(id, "levelpackage_witch")) wshop[id] = text;

    // Comes last, so a merge that throws on the way neither locks the queue nor announces itself.
    ShowCombineSaveGameDialog();
    return warrior;
}

namespace {
// Hears "mainmenu" once for the merge notice.
struct MergeNotice {
    // Not owned. ShowCombineSaveGameDialog sets it before it adds the listener, and OnMainMenu
    // relies on that.
    RewardsEffectManager* rewards = nullptr;
    void OnMainMenu(Menus::MainMenuPresenter* presenter);
};
MergeNotice& TheMergeNotice() {
    // The listener is bound to this object and may fire long after the loader's call has ended, so
    // it needs static lifetime.
    static MergeNotice notice;
    return notice;
}
void MergeNotice::OnMainMenu(Menus::MainMenuPresenter* presenter) {
    (void)presenter;
    // Removed before the dialog is shown, so opening the main menu again does not repeat the
    // notice. The event name and callback match those given to AddListener.
    Tallowpine::EventSystem::Messenger::RemoveListener("mainmenu", Host::Callback(*this, &MergeNotice::OnMainMenu), true);
    RewardsEffectManager* queue = rewards;
    auto* dialog = DialogHelper::ShowOkDialog(
        "Your character Witch progress and items and have been merged with Warrior Character.\nNon-merge Items will be refunded.");
    // The queue is unlocked when the player closes the notice. If no dialog was made there is
    // nothing to close, so it is unlocked at once rather than left locked. The lambda holds a
    // plain pointer, so the queue must outlive the dialog.
    if (dialog) dialog->AddOnHideAction([queue] { queue->Locked = false; });
    else queue->Locked = false;
}
}  // namespace

// Locks the reward queue during the load and leaves the unlocking to OnMainMenu, since the notice
// waits for the main menu. Without that event the queue would stay locked.
void GameLoaderVer2::ShowCombineSaveGameDialog() {
    owners_.RewardsEffectManager->Locked = true;
    MergeNotice& notice = TheMergeNotice();
    notice.rewards = &(*owners_.RewardsEffectManager);
    Tallowpine::EventSystem::Messenger::AddListener("mainmenu", Host::Callback(notice, &MergeNotice::OnMainMenu), true);
}

}  // namespace Framework::Save
