// Any bytes as a save file, read by a new start of the game: the first byte chooses whether they
// are the stored file (the cipher must refuse them) or the decoded text of a well-sealed one (the
// records and every loader read them). A load keeps a bad file aside and goes on; nothing escapes.
// The bare hub is built once per process (it takes a third of a second); each input gets a new
// store and a new save manager over the hub's records (one that refused a file keeps saving off
// for its run).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/save/SaveSettings.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/quests/Statistic.h"
#include "tests/support/BareHub.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "game/hub/save/GameLoaders.h"
#include "host/core/Engine.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/save/SaveGameStore.h"
#include "tools/fuzz/FuzzTarget.h"

using namespace Framework;
using Host::SaveGame::SaveStore;

namespace {

GameSceneManager& Hub() {
    static BareHubPtr hub = [] {
        Host::Engine::Reset();
        Host::Log::SetEnabled(false);
        Data::Constant::Reset();
        Quests::Statistic::Reset();
        return MakeBareHub();
    }();
    return *hub;
}

}  // namespace

RPG_FUZZ_TARGET(save_file) {
    if (size == 0) return 0;
    GameSceneManager& hub = Hub();
    const bool sealed = data[0] & 1;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto settings = Save::SettingsForVersion(2);
    auto files = std::make_shared<Host::MemoryFileSource>();
    files->Add("Save-2", sealed ? Host::SaveGame::SaveCipher::Encode(bytes, settings.password, settings.saveVersion) : bytes);
    SaveStore::SetSource(files);
    auto manager = std::make_shared<Save::ConvertibleSaveManager>(*hub.DialogManager());
    Save::AddEveryVersion(*manager, hub.RecordOwners());
    hub.SaveLoadManager = manager;
    manager->Load();
    // A pause right after: the save goes through, or is refused while the bad file is unkept.
    manager->Save();
    return 0;
}
