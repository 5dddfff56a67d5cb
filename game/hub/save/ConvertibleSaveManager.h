#pragma once
// The save-file manager: decides which file is written and read, keeps a recovery copy while
// writing and a last-good copy after, swaps in a save fetched from the server before loading,
// and sends older versions through the version-2 loader.

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/ModalDialogManager.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework::Save {

class ConvertibleSaveManager : public ISaveLoadManager {
public:
    explicit ConvertibleSaveManager(Tallowpine::UI::ModalDialogManager& dialogManager);

    bool NeedRecoverFromCorruptedSave() const override;
    void AddSaveLoadStrategy(std::shared_ptr<IGameSaver> gameSaver, std::shared_ptr<IGameLoader> gameLoader) override;
    bool Save() override;
    void SaveAsync(std::function<void()> onComplete) override;
    void Load() override;
    void LoadAsync(std::function<void()> onComplete) override;
    IGameSaver* GetSaver(int version) override;
    IGameLoader* GetLoader(int version) override;
    std::string GetRawFileContent() override;
    void ParseRootToSaveFile(const ISaveRoot& saveRoot, int version) override;
    bool HasCharacterSave(Data::CharacterType characterType) const;

    static constexpr std::string_view DefaultFileSavePrefix = SaveFileNames::DefaultFileSavePrefix;
    static std::string GetCurrentCharacterSavePrefix() { return std::string(DefaultFileSavePrefix); }

    // After a load whose conversion failed, saving is refused for the run, so the player's real
    // file is never replaced by an empty profile.
    bool SaveRefused() const { return saveRefused_; }
    // The file the last load took the profile from ("LastGood-2" when Save-2 could not be read);
    // empty when it started a new profile.
    const std::string& LoadedFrom() const { return loadedFrom_; }

private:
    void LoadNewest();
    void KeepMainAfterFailedLoad();
    bool ConvertSaveFileToVer2(int startLoaderIndex, const std::string& savePrefix);
    void ShowNotice(const std::string& text);

    Tallowpine::UI::ModalDialogManager& _dialogManager;
    std::vector<std::shared_ptr<IGameLoader>> _loaders;
    std::vector<std::shared_ptr<IGameSaver>> _savers;
    bool saveRefused_ = false;
    // Load has run: before it the live profile is the empty one, never to be written.
    bool loadFinished_ = false;
    // The main file is known to read as a save: this run loaded it whole or wrote it.
    bool mainReadable_ = false;
    std::string loadedFrom_;
};

}  // namespace Framework::Save
