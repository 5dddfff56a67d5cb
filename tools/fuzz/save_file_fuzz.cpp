// Any bytes as a save file, read by a new start of the game: the first byte chooses whether they
// are the stored file (the cipher must refuse them) or the decoded text of a well-sealed one (the
// records and every loader read them). A load keeps a bad file aside and goes on; nothing escapes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/events/Messenger.h"
#include "game/data/save/SaveSettings.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/quests/Statistic.h"
#include "game/hub/boot/BareHub.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "host/core/Engine.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/save/SaveGameStore.h"
#include "tools/fuzz/FuzzTarget.h"

using namespace Framework;
using Host::SaveGame::SaveStore;

RPG_FUZZ_TARGET(save_file) {
    if (size == 0) return 0;
    const bool sealed = data[0] & 1;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto settings = Save::SettingsForVersion(2);
    // A new start of the game each time, as the save tests make one.
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    Data::Constant::Reset();
    Quests::Statistic::Reset();
    auto files = std::make_shared<Host::MemoryFileSource>();
    files->Add("Save-2", sealed ? Host::SaveGame::SaveCipher::Encode(bytes, settings.password, settings.saveVersion) : bytes);
    SaveStore::SetSource(files);
    {
        BareHubPtr hub = MakeBareHub();
        hub->SaveLoadManager->Load();
        // A pause right after: the save goes through, or is refused while the bad file is unkept.
        hub->SaveLoadManager->Save();
    }
    Quests::Statistic::Reset();
    Tallowpine::EventSystem::Messenger::Reset();
    return 0;
}
