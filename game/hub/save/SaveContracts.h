#pragma once
// The contracts between the save manager, the savers and loaders of each save version, and the
// per-feature strategies that copy one record to or from the live managers.

#include <functional>
#include <memory>
#include <string>

#include "game/data/save/SaveRootVer0.h"
#include "game/data/save/SaveSettings.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Save {

struct RecordOwners;  // RecordOwners.h

template <class T>
class ISaveStrategy {
public:
    virtual ~ISaveStrategy() = default;
    virtual void Save(int version, T& saveRoot, RecordOwners& owners) = 0;
    virtual std::string TypeName() const = 0;
    // The key of the root's record this strategy writes; a record no saver writes is kept as read.
    virtual std::string RecordName() const = 0;
    // Once the root is written: a strategy may take back what it put there, to refill next time.
    virtual void Written(T& saveRoot) { (void)saveRoot; }
};

template <class T>
class ILoadStrategy {
public:
    virtual ~ILoadStrategy() = default;
    virtual void Load(int version, T& saveRoot, RecordOwners& owners, bool firstLoad) = 0;
    virtual std::string TypeName() const = 0;
    // The key of the root's record this strategy reads; a record no loader reads is kept as read.
    virtual std::string RecordName() const = 0;
};

class IGameSaver {
public:
    virtual ~IGameSaver() = default;
    virtual int SaveFileVersion() const = 0;
    virtual bool Save(const std::string& fileName) = 0;
    virtual bool Save(const ISaveRoot& saveRoot, const std::string& fileName) = 0;
};

class IGameLoader {
public:
    virtual ~IGameLoader() = default;
    virtual int SaveFileVersion() const = 0;
    virtual bool Load(const std::string& fileName) = 0;
    virtual bool LoadFromRaw(const std::string& rawData, std::unique_ptr<ISaveRoot>& outSaveRoot, bool useLoadStrategy) = 0;
    virtual std::string GetRawFileText(const std::string& filename) = 0;
    virtual SaveSettings SaveGameSettings() const = 0;
    // The last load met a file it could not read and could not keep aside either (a full disk):
    // no save of this run may replace it.
    virtual bool DamagedFileUnkept() const { return false; }
    // The file the last load took the profile from (the named one or a copy of it); empty when
    // it started a new profile.
    virtual std::string LoadedFrom() const { return {}; }
};

class ISaveLoadManager {
public:
    virtual ~ISaveLoadManager() = default;
    // Raised around each save of the live profile, `AfterSave` also when the save failed: a scene
    // that lends something to the profile for a visit (a try stage) takes it out before and puts
    // it back after, so the file never holds it.
    Host::MulticastEvent<> BeforeSave;
    Host::MulticastEvent<> AfterSave;
    virtual bool NeedRecoverFromCorruptedSave() const = 0;
    virtual void AddSaveLoadStrategy(std::shared_ptr<IGameSaver> gameSaver, std::shared_ptr<IGameLoader> gameLoader) = 0;
    // True when the live profile is in the file to stay (written and flushed); false when nothing
    // was written, the write failed or it may not outlast a power cut.
    virtual bool Save() = 0;
    virtual void SaveAsync(std::function<void()> onComplete) = 0;
    virtual void Load() = 0;
    virtual void LoadAsync(std::function<void()> onComplete) = 0;
    virtual IGameSaver* GetSaver(int version) = 0;
    virtual IGameLoader* GetLoader(int version) = 0;
    virtual std::string GetRawFileContent() = 0;
    virtual void ParseRootToSaveFile(const ISaveRoot& saveRoot, int version) = 0;
};

// Names of the store's files.
struct SaveFileNames {
    static constexpr std::string_view DefaultFileSavePrefix = "Save-";
    static std::string Main(int version) { return "Save-" + std::to_string(version); }
    static std::string Recovery(const std::string& main) { return main + "-Recovery"; }
    static std::string Backup(const std::string& main) { return main + "-backup"; }
    // The file before the latest successful save, kept for a main file damaged later on disk;
    // no name pattern of the manager matches it.
    static std::string LastGood(int version) { return "LastGood-" + std::to_string(version); }
};

// Keeps an unreadable file aside under the first free of "Damaged-<name>", ".1", ".2", ... (never
// over an earlier copy, past a directory at one of them), as a second
// name for its bytes (nothing to read, so a file over the cap or without read permission is kept
// too); the log says where. Returns the name, or empty when it could not be kept.
std::string KeepAside(const std::string& name, std::string_view why);

}  // namespace Framework::Save
