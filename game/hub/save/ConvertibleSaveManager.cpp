#include "game/hub/save/ConvertibleSaveManager.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "framework/ui/StockDialogs.h"
#include "game/hub/save/GameLoaders.h"
#include "host/log/Log.h"

namespace Framework::Save {

using Host::SaveGame::SaveDecodeError;
using Host::SaveGame::SaveStore;

std::string KeepAside(const std::string& name, std::string_view why) {
    try {
        const std::string base = "Damaged-" + name;
        int unusable = 0;
        for (int i = 0;; ++i) {
            const std::string aside = i == 0 ? base : base + "." + std::to_string(i);
            if (SaveStore::Exists(aside)) continue;
            try {
                // A second name: no byte is read or written, and the store only ever renames new
                // files over `name`, so these bytes stay as they are.
                if (!SaveStore::Link(name, aside)) return {};
            } catch (const Host::FileError& e) {
                // A directory at a free-looking name: the next number does.
                if (e.code() != EISDIR || ++unusable > 8) throw;
                Host::Log::Warning("The save cannot keep a copy as " + aside + ": " + e.what());
                continue;
            }
            Host::Log::Error(name + " is kept as " + aside + " because " + std::string(why));
            return aside;
        }
    } catch (const std::exception& e) {
        Host::Log::Error(name + " could not be kept aside: " + e.what());
        return {};
    }
}

namespace {

// The load's tidying of copies it no longer needs: a failure (a directory at the name, an I/O
// error) leaves the copy for the next start and is reported, never a failed load.
template <class Fn>
void Tidy(std::string_view what, Fn&& step) {
    try {
        step();
    } catch (const Host::FileError& e) {
        Host::Log::Warning("The save could not " + std::string(what) + ": " + e.what());
    }
}

bool ReadsAsSave(const std::string& name, const SaveSettings& settings) {
    try {
        ReadRoot(name, settings);
        return true;
    } catch (const SaveDecodeError&) {
        return false;
    } catch (const Host::FileError&) {
        return false;
    }
}

// A recovery copy left beside the main file: the save before an interrupted one, or before one
// whose last steps failed after the new file was written. Whichever decodes is kept, the main
// file first (it is never torn: every write renames a whole file over it); the other goes aside,
// so a damaged copy never replaces a good file and a durable save is never rolled back.
void SettleRecoveryCopy(const std::string& main, const std::string& recovery, int version) {
    const SaveSettings settings = SettingsForVersion(version);
    if (SaveStore::Exists(main) && ReadsAsSave(main, settings)) {
        if (!ReadsAsSave(recovery, settings)) {
            KeepAside(recovery, "it cannot be read");
        } else {
            // The file before the last save: what the save would have kept as the last-good copy.
            Tidy("keep the previous save as the last-good copy",
                 [&] { SaveStore::Link(recovery, SaveFileNames::LastGood(version)); });
        }
        Tidy("remove its recovery copy", [&] { SaveStore::Delete(recovery); });
        return;
    }
    if (!ReadsAsSave(recovery, settings)) return;  // the loader tries the other copies
    if (SaveStore::Exists(main)) KeepAside(main, "it cannot be read");
    Host::Log::Warning("The save is put back from " + recovery);
    SaveStore::Replace(recovery, main);
}

// A load that returned false because it left the named file (unreadable, or a record's loader
// failed on it) and took a copy or a new profile: it said so itself, no conversion or creation failed.
bool FellBack(const IGameLoader& loader, const std::string& name) {
    const std::string from = loader.LoadedFrom();
    if (from.empty() && !SaveStore::Exists(name)) return false;
    Host::Log::Warning(from.empty() ? name + " was refused; a new profile started"
                                    : "The profile was loaded from " + from +
                                          (from == name ? ", less what a loader refused" : ""));
    return true;
}

}  // namespace

// The hub stays in the signature: the strategies reach it through their record owners now.
ConvertibleSaveManager::ConvertibleSaveManager(Tallowpine::UI::ModalDialogManager& dialogManager)
    : _dialogManager(dialogManager) {}

void ConvertibleSaveManager::ShowNotice(const std::string& text) {
    Tallowpine::UI::NotificationOkDialog* dialog = nullptr;
    if (_dialogManager.TryShowModalDialog(DialogId::GenericOk, dialog)) dialog->SetContentText(text);
}

bool ConvertibleSaveManager::NeedRecoverFromCorruptedSave() const {
    const auto names = SaveStore::List();
    return std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.find("-Recovery") != std::string::npos; });
}

void ConvertibleSaveManager::AddSaveLoadStrategy(std::shared_ptr<IGameSaver> gameSaver, std::shared_ptr<IGameLoader> gameLoader) {
    _savers.push_back(std::move(gameSaver));
    std::stable_sort(_savers.begin(), _savers.end(), [](auto& a, auto& b) { return a->SaveFileVersion() < b->SaveFileVersion(); });
    _loaders.push_back(std::move(gameLoader));
    std::stable_sort(_loaders.begin(), _loaders.end(), [](auto& a, auto& b) { return a->SaveFileVersion() < b->SaveFileVersion(); });
}

bool ConvertibleSaveManager::Save() {
    if (_savers.empty()) {
        Host::Log::Error("Game cannot be saved. There is no game saver. Require at least one");
        return false;
    }
    if (!loadFinished_) {
        Host::Log::Error("Game is not saved: the save file has not been loaded yet");
        return false;
    }
    if (saveRefused_) {
        Host::Log::Error("Game is not saved: the save file could not be loaded in this run, so it is kept as it is");
        return false;
    }
    BeforeSave.Invoke();
    struct AfterSaveRaiser {
        ISaveLoadManager& manager;
        ~AfterSaveRaiser() { manager.AfterSave.Invoke(); }
    } afterSave{*this};
    IGameSaver& saver = *_savers.back();
    const int version = saver.SaveFileVersion();
    const std::string main = SaveFileNames::Main(version);
    const std::string recovery = SaveFileNames::Recovery(main);
    // The folder is flushed once, after all the renames below: a crash or power cut at any point
    // leaves the file before this save or this one, with its copies.
    SaveStore::Batch batch;
    bool recoveryKept = false;
    bool recoveryIsMain = false;  // and not a copy left by an earlier save
    try {
        // The recovery copy is a second name of the current file (over a leftover one: that was a
        // copy of the same file). The write renames a new file over the main one and never
        // touches these bytes.
        recoveryKept = recoveryIsMain = SaveStore::Link(main, recovery);
    } catch (const Host::FileError& error) {
        Host::Log::Error(std::string(error.what()) + "    ");
        ShowNotice(DiskUtil::IsDiskFull(error) ? "Cannot create recovery data because of full disk. Please clean up storage!"
                                               : "Cannot create recovery data. Please contact us for support!");
        recoveryKept = SaveStore::Exists(recovery);
    }
    if (!saver.Save(main)) {
        Host::Log::Error("Failed to save game version " + std::to_string(version));
        return false;
    }
    // The file before this save becomes the last-good copy by a rename, when it reads as a save:
    // known without decoding it again when this run wrote it or loaded it whole.
    const bool previousReadable = mainReadable_;
    mainReadable_ = true;
    try {
        if (recoveryKept) {
            if ((recoveryIsMain && previousReadable) || ReadsAsSave(recovery, SettingsForVersion(version))) {
                SaveStore::Replace(recovery, SaveFileNames::LastGood(version));
            } else {
                SaveStore::Delete(recovery);
            }
        }
    } catch (const Host::FileError& error) {
        // The new file is written; the copies are kept for the next start to tidy.
        Host::Log::Warning(std::string("Saved, but the previous save could not be kept as the last-good copy: ") + error.what());
    }
    try {
        batch.Commit();
    } catch (const Host::FileError& error) {
        // The new file may not outlast a power cut: as good as a failed write for the player.
        Host::Log::Error("Failed to save game version " + std::to_string(version) + ": " + error.what());
        ShowNotice(DiskUtil::IsDiskFull(error) ? "Cannot load data because of full disk. Please clean up storage!"
                                               : "Cannot load data. Please contact us for support!");
        return false;
    }
    return true;
}

void ConvertibleSaveManager::SaveAsync(std::function<void()> onComplete) {
    (void)onComplete;
    Save();
}

void ConvertibleSaveManager::LoadAsync(std::function<void()> onComplete) {
    (void)onComplete;
    throw std::logic_error("LoadAsync is not implemented");
}

void ConvertibleSaveManager::Load() {
    if (_loaders.empty()) {
        Host::Log::Error("Game cannot be loaded. There is no game loader. Require at least one");
        return;
    }
    // Whatever the outcome, once it is over: a failed load refuses saving by itself.
    struct Finished {
        bool& flag;
        ~Finished() { flag = true; }
    } finished{loadFinished_};
    try {
        LoadNewest();
        if (std::any_of(_loaders.begin(), _loaders.end(), [](const auto& l) { return l->DamagedFileUnkept(); })) {
            // As after a failed conversion: the unreadable file is all that is left of it.
            saveRefused_ = true;
            Host::Log::Error("The damaged save could not be kept aside; saving is off for this run so that the file is kept");
            ShowNotice("Cannot load data. Please contact us for support!");
        }
    } catch (...) {
        // Whatever step raised (the recovery copy, the server swap, a loader), the file current
        // before the server swap comes back, a copy of it is kept aside (a copy: the next start
        // tries the file again) and nothing replaces it this run.
        KeepMainAfterFailedLoad();
        throw;
    }
}

void ConvertibleSaveManager::KeepMainAfterFailedLoad() {
    const std::string main = SaveFileNames::Main(_loaders.back()->SaveFileVersion());
    const std::string backup = SaveFileNames::Backup(main);
    try {
        if (SaveStore::Exists(backup)) {
            SaveStore::Copy(backup, main);
            SaveStore::Delete(backup);
        }
        if (SaveStore::Exists(main)) KeepAside(main, "the load failed on it");
    } catch (const std::exception& e) {
        Host::Log::Error(std::string("Cannot put the save back after a failed load: ") + e.what());
    }
    saveRefused_ = true;
    Host::Log::Error("The save could not be loaded; saving is off for this run so that the file is kept");
}

void ConvertibleSaveManager::LoadNewest() {
    loadedFrom_.clear();
    const int v = _loaders.back()->SaveFileVersion();
    const std::string main = SaveFileNames::Main(v);
    const std::string backup = SaveFileNames::Backup(main);
    const std::string recovery = SaveFileNames::Recovery(main);
    const std::string old = SaveFileNames::Main(0);
    const std::string waiting = "Save-0-new";

    Tidy("remove the temporaries of an interrupted write", [] { SaveStore::RemoveLeftoverTemporaries(); });
    if (SaveStore::Exists(recovery)) SettleRecoveryCopy(main, recovery, v);

    if (SaveStore::Exists(waiting)) {
        Host::Log::Info("server SaveGame: " + waiting + " detected. try use loader version 0");
        try {
            SaveStore::Delete(backup);
            SaveStore::Move(main, backup);
            SaveStore::Delete(old);
            SaveStore::Move(waiting, old);
        } catch (const Host::FileError& error) {
            Host::Log::Error(error.what());
            ShowNotice(DiskUtil::IsDiskFull(error) ? "Cannot load data because of full disk. Please clean up storage!"
                                                   : "Cannot load data. Please contact us for support!");
        } catch (const std::exception& error) {
            Host::Log::Exception(error.what());
        }
    }

    bool success = false;
    bool found = false;
    for (std::size_t i = 0; i < _loaders.size(); ++i) {
        if (SaveStore::Exists(SaveFileNames::Main(_loaders[i]->SaveFileVersion()))) {
            found = true;
            success = ConvertSaveFileToVer2(static_cast<int>(i), std::string(DefaultFileSavePrefix));
            break;
        }
    }
    if (!found) {
        success = _loaders.back()->Load(main);
        if (success) Host::Log::Info("Create save game version " + std::to_string(v));
        else if (!FellBack(*_loaders.back(), main))
            Host::Log::Error("Failed to create save game version " + std::to_string(v));
    }
    loadedFrom_ = _loaders.back()->LoadedFrom();
    // A load that went through read the main file whole (a missing one is made by the first save).
    mainReadable_ = success;
    if (success) {
        Tidy("remove its recovery copy", [&] { SaveStore::Delete(recovery); });
    } else if (SaveStore::Exists(backup)) {
        SaveStore::Copy(backup, main);
    }
    Tidy("remove its backup", [&] { SaveStore::Delete(backup); });
}

bool ConvertibleSaveManager::ConvertSaveFileToVer2(int startLoaderIndex, const std::string& savePrefix) {
    if (startLoaderIndex > 2)
        throw std::runtime_error(
            "Current Save Loader is override upgrade savegame to version 2. Not support any new version. Please change change save game code");
    IGameLoader* loader = _loaders.at(2).get();
    if (!dynamic_cast<GameLoaderVer2*>(loader)) throw std::runtime_error("Missing Loader ver 0 and ver 1");
    const std::string name = savePrefix + std::to_string(loader->SaveFileVersion());
    if (loader->Load(name)) return true;
    if (!FellBack(*loader, name)) Host::Log::Error("Failed to upgrade old save game 0 and 1 to ver 2");
    return false;
}

IGameSaver* ConvertibleSaveManager::GetSaver(int version) {
    if (version < 0 || version >= static_cast<int>(_savers.size())) return nullptr;
    return _savers[static_cast<std::size_t>(version)].get();
}

IGameLoader* ConvertibleSaveManager::GetLoader(int version) {
    if (version < 0 || version >= static_cast<int>(_loaders.size())) return nullptr;
    return _loaders[static_cast<std::size_t>(version)].get();
}

std::string ConvertibleSaveManager::GetRawFileContent() {
    // The newest version: after a save that is the file just written, whatever older files remain.
    for (auto it = _loaders.rbegin(); it != _loaders.rend(); ++it) {
        const auto& loader = *it;
        const std::string name = SaveFileNames::Main(loader->SaveFileVersion());
        if (SaveStore::Exists(name)) return loader->GetRawFileText(name);
    }
    return {};
}

bool ConvertibleSaveManager::HasCharacterSave(Data::CharacterType characterType) const {
    (void)characterType;
    return std::any_of(_loaders.begin(), _loaders.end(),
                       [](const auto& l) { return SaveStore::Exists(SaveFileNames::Main(l->SaveFileVersion())); });
}

void ConvertibleSaveManager::ParseRootToSaveFile(const ISaveRoot& saveRoot, int version) {
    IGameLoader* loader = nullptr;
    for (const auto& l : _loaders)
        if (l->SaveFileVersion() == version) loader = l.get();
    if (!loader) {
        Host::Log::Error("gameLoader " + std::to_string(version) + " not exist. Cannot parse raw string into save file");
        return;
    }
    IGameSaver* saver = nullptr;
    for (const auto& s : _savers)
        if (s->SaveFileVersion() == version) saver = s.get();
    if (!saver) {
        Host::Log::Error("gameSaver " + std::to_string(version) + " not exist. Cannot save file");
        return;
    }
    if (!saver->Save(saveRoot, "Save-" + std::to_string(version) + "-new"))
        Host::Log::Error("failed to save rootSave with " + std::to_string(version) + ". ");
}

}  // namespace Framework::Save
