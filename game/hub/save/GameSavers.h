#pragma once
// The savers: build a fresh root, let each feature's strategy fill its record, and write the root
// under the version's settings as one atomic replace of the file.

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/hub/save/SaveContracts.h"

namespace Framework::Save {

class SaveTextWriter;

template <class T>
class BaseGameSaver : public IGameSaver {
public:
    explicit BaseGameSaver(RecordOwners& owners);
    ~BaseGameSaver() override;

    void AddSaveStrategy(std::shared_ptr<ISaveStrategy<T>> saveStrategy);
    bool Save(const std::string& fileName) override;
    bool Save(const ISaveRoot& saveRoot, const std::string& fileName) override;
    virtual SaveSettings SaveGameSettings() const = 0;
    const std::vector<std::shared_ptr<ISaveStrategy<T>>>& Strategies() const { return _saveStrategies; }

protected:
    RecordOwners& owners_;
    std::vector<std::shared_ptr<ISaveStrategy<T>>> _saveStrategies;

private:
    bool Write(const T* given, const std::string& fileName);
    // The records the strategies write.
    const std::set<std::string>& SavedRecordNames();
    std::set<std::string> _savedNames;
    std::size_t _savedNamesCount = 0;  // the strategies they were gathered from
    // Kept from save to save: its text's buffer is as large as a save already.
    std::unique_ptr<SaveTextWriter> _text;
};

class GameSaverVer0 : public BaseGameSaver<SaveRootVer0> {
public:
    explicit GameSaverVer0(RecordOwners& owners);
    int SaveFileVersion() const override { return 0; }
    SaveSettings SaveGameSettings() const override { return SettingsForVersion(SaveFileVersion()); }
};

class GameSaverVer1 : public GameSaverVer0 {
public:
    using GameSaverVer0::GameSaverVer0;
    int SaveFileVersion() const override { return 1; }
    SaveSettings SaveGameSettings() const override { return SettingsForVersion(SaveFileVersion()); }
};

class GameSaverVer2 : public GameSaverVer1 {
public:
    using GameSaverVer1::GameSaverVer1;
    int SaveFileVersion() const override { return 2; }
    SaveSettings SaveGameSettings() const override { return SettingsForVersion(SaveFileVersion()); }
};

extern template class BaseGameSaver<SaveRootVer0>;

}  // namespace Framework::Save
