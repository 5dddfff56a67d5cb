#pragma once
// The loaders: read the root of a file (or of a downloaded text) and let each feature's strategy
// copy its record into the live managers; the version-2 loader first merges the files of older
// versions into Save-2.

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/hub/save/SaveContracts.h"

namespace Framework::Save {

template <class T>
class BaseGameLoader : public IGameLoader {
public:
    explicit BaseGameLoader(RecordOwners& owners) : owners_(owners) {}

    void AddLoadStrategy(std::shared_ptr<ILoadStrategy<T>> loadStrategy);
    bool Load(const std::string& fileName) override;
    std::string GetRawFileText(const std::string& filename) override;
    SaveSettings SaveGameSettings() const override { return {}; }
    const std::vector<std::shared_ptr<ILoadStrategy<T>>>& LoadStrategies() const { return LoadStrategies_; }
    bool DamagedFileUnkept() const override { return damagedUnkept_; }
    std::string LoadedFrom() const override { return loadedFrom_; }

protected:
    // Every strategy in order; one that fails is logged and the next still runs. False when one
    // failed. Then the hub keeps what no loader took (`read`, the file's root as read; null for a
    // first load) for the next saves: it takes the tree over, a save's worth of nodes not copied.
    bool RunStrategies(T& root, bool firstLoad, Json read);

    RecordOwners& owners_;
    std::vector<std::shared_ptr<ILoadStrategy<T>>> LoadStrategies_;
    bool damagedUnkept_ = false;
    std::string loadedFrom_;
    // The records the strategies load, and how many strategies they were gathered from.
    std::set<std::string> loadedNames_;
    std::size_t loadedNamesCount_ = 0;
};

class GameLoaderVer0 : public BaseGameLoader<SaveRootVer0> {
public:
    explicit GameLoaderVer0(RecordOwners& owners);
    int SaveFileVersion() const override { return 0; }
    SaveSettings SaveGameSettings() const override { return SettingsForVersion(SaveFileVersion()); }
    bool LoadFromRaw(const std::string& rawData, std::unique_ptr<ISaveRoot>& outSaveRoot, bool useLoadStrategy) override;
};

class GameLoaderVer1 : public GameLoaderVer0 {
public:
    using GameLoaderVer0::GameLoaderVer0;
    int SaveFileVersion() const override { return 1; }
    SaveSettings SaveGameSettings() const override { return SettingsForVersion(SaveFileVersion()); }
};

class GameLoaderVer2 : public GameLoaderVer1 {
public:
    using GameLoaderVer1::GameLoaderVer1;
    int SaveFileVersion() const override { return 2; }
    SaveSettings SaveGameSettings() const override { return SettingsForVersion(SaveFileVersion()); }
    bool Load(const std::string& fileName) override;

    void UpgradeOldSaveVersionToVersion2();
    void MergeOldSave0ToVer2() { MergeOldSaveToVer2(0); }
    void MergeOldSave1ToVer2() { MergeOldSaveToVer2(1); }
    static void UpdateSaveGameWarrior(SaveRootVer0& warrior);
    SaveRootVer0& MergeSaveGame(SaveRootVer0& warrior, SaveRootVer0& witch);
    void ShowCombineSaveGameDialog();

private:
    void MergeOldSaveToVer2(int version);
};

extern template class BaseGameLoader<SaveRootVer0>;

// Gives the manager every version's saver and loader over the owners, versions 0 to 2 in order:
// the hub, the bare hub and the benches wire their save managers through this one list.
void AddEveryVersion(ISaveLoadManager& manager, RecordOwners& owners);

// Reads a root from a file of the store; SaveDecodeError when it is not one. `read` receives the
// file's root as read.
SaveRootVer0 ReadRoot(const std::string& name, const SaveSettings& settings, Json* read = nullptr);

}  // namespace Framework::Save
