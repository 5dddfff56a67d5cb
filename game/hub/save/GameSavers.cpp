/*
 * Turns the state of the live managers into one save file. A save runs the strategies in the order
 * they were added, each working on the same fresh root, then puts back the records kept from
 * loading, turns the root into text and hands that text to the store. The strategies see the root
 * once more after the text exists, so they can take their buffers out of it. A caller that already
 * has a root shares the same write, but no strategy runs for it. The text writer and the gathered
 * record names live on between saves, so one saver must not run two saves at once.
 */
#include "game/hub/save/GameSavers.h"

#include <algorithm>
#include <set>

#include "game/hub/save/RecordOwners.h"
#include "game/data/save/SaveText.h"
#include "game/hub/save/KeptSaveRecords.h"
#include "framework/ui/StockDialogs.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/FeatureRecords.h"
#include "game/hub/save/InventoryRecords.h"
#include "game/hub/save/PetRecords.h"
#include "game/hub/save/PlayerInfoRecords.h"
#include "host/log/Log.h"

namespace Framework::Save {

using Host::SaveGame::SaveStore;

template <class T>
BaseGameSaver<T>::BaseGameSaver(RecordOwners& owners) : owners_(owners), _text(std::make_unique<SaveTextWriter>()) {}

// Defined here because the header only declares SaveTextWriter, and the unique_ptr needs the full
// type to delete it.
template <class T>
BaseGameSaver<T>::~BaseGameSaver() = default;

// Compares pointers, so only the same object is refused; two objects of one type would both be
// added and both run.
template <class T>
void BaseGameSaver<T>::AddSaveStrategy(std::shared_ptr<ISaveStrategy<T>> saveStrategy) {
    if (std::find(_saveStrategies.begin(), _saveStrategies.end(), saveStrategy) != _saveStrategies.end()) {
        Host::Log::Error("Save strategy has already been added " + saveStrategy->TypeName());
        return;
    }
    _saveStrategies.push_back(std::move(saveStrategy));
}

template <class T>
const std::set<std::string>& BaseGameSaver<T>::SavedRecordNames() {
    // The strategies are fixed once the saver is built: their names are gathered once, not at
    // every save.
    if (_savedNamesCount != _saveStrategies.size()) {
        // Compared by the number of strategies, not by the size of the set, since two strategies
        // that share a RecordName leave one entry. Strategies are only appended, so an equal count
        // means the same list.
        _savedNames.clear();
        for (const auto& strategy : _saveStrategies) _savedNames.insert(strategy->RecordName());
        _savedNamesCount = _saveStrategies.size();
    }
    return _savedNames;
}

template <class T>
bool BaseGameSaver<T>::Save(const std::string& fileName) {
    return Write(nullptr, fileName);
}

template <class T>
bool BaseGameSaver<T>::Save(const ISaveRoot& saveRoot, const std::string& fileName) {
    // The test is on the C++ type, which the savers of versions 0 to 2 share, so each of them
    // takes a SaveRootVer0. Another type throws before the file is touched.
    const auto* root = dynamic_cast<const T*>(&saveRoot);
    if (!root) throw std::invalid_argument("the save root is of another version than this saver's");
    return Write(root, fileName);
}

// Only a FileError becomes a false result with a dialog; an exception of another type, from a
// strategy for example, passes on to the caller.
template <class T>
bool BaseGameSaver<T>::Write(const T* given, const std::string& fileName) {
    try {
        // Straight to text: the tree a save would otherwise build costs more than the write.
        SaveTextWriter& text = *_text;
        text.Clear();
        if (given) {
            WriteText(text, *given);
        } else {
            T root;
            for (const auto& strategy : _saveStrategies) strategy->Save(SaveFileVersion(), root, owners_);
            // What no feature of this build both loads and saves goes back as it was read.
            owners_.KeptSaveRecords.PutBack(root, SavedRecordNames());
            WriteText(text, root);
            // Must follow WriteText, since a strategy may empty its part of the root here, as the
            // inventory saver does. It runs before the file is written, so the buffers come back
            // even when the disk write fails.
            for (const auto& strategy : _saveStrategies) strategy->Written(root);
        }
        // The write renames a whole new file over the old one: a failure leaves the old file as it
        // was, so no copy of it is taken first.
        SaveStore::WriteText(fileName, text.Text(), SaveGameSettings());
        return true;
    } catch (const Host::FileError& error) {
        Host::Log::Error("Save Failed " + fileName + " " + error.what() + " ");
        if (auto* dialog = DialogHelper::ShowOkDialog(DiskUtil::IsDiskFull(error)
                                                          ? "Cannot load data because of full disk. Please clean up storage!"
                                                          : "Cannot load data. Please contact us for support!")) {
            (void)dialog;
        }
        return false;
    }
}

// The header declares this instantiation extern, so the template's members are generated here for
// the other sources to link to.
template class BaseGameSaver<SaveRootVer0>;

// The savers of versions 1 and 2 inherit this constructor and so run the same list; they differ in
// the version number passed to the strategies and in the settings drawn from it.
GameSaverVer0::GameSaverVer0(RecordOwners& owners) : BaseGameSaver(owners) {
    // Every feature's strategy in the saver order (the storage after the inventory).
    AddSaveStrategy(std::make_shared<AccountSaverV0>());
    AddSaveStrategy(std::make_shared<PlayerInfoSaveVer0>());
    AddSaveStrategy(std::make_shared<CurrencySaverVer0>());
    AddSaveStrategy(std::make_shared<AdventureSaverVer0>());
    AddSaveStrategy(std::make_shared<DailyQuestSaverVer0>());
    AddSaveStrategy(std::make_shared<InventorySaverVer0>());
    AddSaveStrategy(std::make_shared<StorageSaverVer0>());
    AddSaveStrategy(std::make_shared<MaterialSaverVer0>());
    AddSaveStrategy(std::make_shared<RuneSaverVer0>());
    AddSaveStrategy(std::make_shared<SettingSaverVer0>());
    AddSaveStrategy(std::make_shared<TutorialSaverVer0>());
    AddSaveStrategy(std::make_shared<WeaponMasterySaverVer0>());
    AddSaveStrategy(std::make_shared<ChargeMasterySaverVer0>());
    AddSaveStrategy(std::make_shared<DailyRewardSaverVer0>());
    AddSaveStrategy(std::make_shared<AchievementSaverVer0>());
    AddSaveStrategy(std::make_shared<StatisticSaverVer0>());
    AddSaveStrategy(std::make_shared<BoosterSaverVer0>());
    AddSaveStrategy(std::make_shared<TowerSaverVer0>());
    AddSaveStrategy(std::make_shared<AdsGiftSaverVer0>());
    AddSaveStrategy(std::make_shared<EnergySaverVer0>());
    AddSaveStrategy(std::make_shared<ArenaSaverVer0>());
    AddSaveStrategy(std::make_shared<ShopSaverV0>());
    AddSaveStrategy(std::make_shared<UserAnalyticSaverVer0>());
    AddSaveStrategy(std::make_shared<BlackMarketSaverV0>());
    AddSaveStrategy(std::make_shared<CostumeSaverVer0>());
    AddSaveStrategy(std::make_shared<PetSaverVer0>());
    AddSaveStrategy(std::make_shared<VipSaverVer0>());
    AddSaveStrategy(std::make_shared<CraftingSaverVer0>());
    AddSaveStrategy(std::make_shared<RaidModeSaverV0>());
    AddSaveStrategy(std::make_shared<XmasSaverVer0>());
}

}  // namespace Framework::Save
