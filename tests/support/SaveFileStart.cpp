#include "tests/support/SaveFileStart.h"

#include <memory>

#include "framework/events/Messenger.h"
#include "game/data/save/SaveSettings.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/Runes.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/Statistic.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "game/hub/save/GameLoaders.h"
#include "host/core/Engine.h"
#include "host/io/MemoryFileSource.h"
#include "host/prefs/Preferences.h"
#include "host/random/Random.h"
#include "host/save/SaveCipher.h"
#include "host/save/SaveGameStore.h"
#include "host/time/Clock.h"

namespace Framework {

using Host::SaveGame::SaveStore;

namespace {

// What a start reads besides the hub, as a first start finds it: the generator and the clock
// at their start-up state, no hero chosen, no preferences, an empty store.
void StartFresh() {
    Host::Random::Reset();
    Host::Clock::Reset();
    Data::Constant::Reset();
    Host::Preferences::Reset();
    Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
    SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
}

Save::ConvertibleSaveManager& Manager(GameSceneManager& hub) {
    return dynamic_cast<Save::ConvertibleSaveManager&>(*hub.SaveLoadManager);
}

// Keeps the version pairs the game's wiring gives a manager, to hand the same ones to every
// start's manager: a saver and a loader start each save and load afresh (what they keep between
// them are buffers the next one overwrites), so building ninety strategies again per start buys
// nothing.
class VersionPairs final : public Save::ConvertibleSaveManager {
public:
    using ConvertibleSaveManager::ConvertibleSaveManager;
    void AddSaveLoadStrategy(std::shared_ptr<Save::IGameSaver> saver,
                             std::shared_ptr<Save::IGameLoader> loader) override {
        pairs.emplace_back(std::move(saver), std::move(loader));
    }
    std::vector<std::pair<std::shared_ptr<Save::IGameSaver>, std::shared_ptr<Save::IGameLoader>>> pairs;
};

}  // namespace

SaveFileStart::SaveFileStart() {
    Host::Engine::Reset();
    Quests::Statistic::Reset();
    StartFresh();
    hub_ = MakeBareHub();
    for (const auto& currency : hub_->PlayerData->CurrencyBag.Currencies())
        currencies_.push_back(currency->TotalAmountFloat());
    for (const auto& rune : hub_->PlayerData->RuneBag.RuneItems()) runes_.push_back(rune->Amount());
    marketSlots_ = hub_->BlackMarketManager->TotalUnlockedSlot;
    for (const auto& tracker : Quests::Statistic::AllTrackers())
        statistics_.emplace_back(tracker, tracker->SaveValue());
    VersionPairs versions(*hub_->DialogManager());
    Save::AddEveryVersion(versions, hub_->RecordOwners());
    versions_ = std::move(versions.pairs);
}

void SaveFileStart::PutProfileBack() {
    // The wallet first: a change of it counts into the statistics put back after it.
    const auto& currencies = hub_->PlayerData->CurrencyBag.Currencies();
    for (std::size_t i = 0; i < currencies.size(); ++i) currencies[i]->SetAmount(currencies_[i], true);
    const auto& runes = hub_->PlayerData->RuneBag.RuneItems();
    for (std::size_t i = 0; i < runes.size(); ++i) runes[i]->SetAmount(runes_[i]);
    hub_->BlackMarketManager->TotalUnlockedSlot = marketSlots_;
    for (const auto& [tracker, value] : statistics_)
        if (!value.empty()) tracker->LoadValue(value);
}

SaveFileStart::~SaveFileStart() {
    statistics_.clear();
    versions_.clear();
    hub_.reset();
    Quests::Statistic::Reset();
    Tallowpine::EventSystem::Messenger::Reset();
    Data::Constant::Reset();
    SaveStore::Reset();
    Host::Preferences::Reset();
    Host::Engine::Reset();
}

void SaveFileStart::Run(std::string_view bytes, bool sealed) {
    StartFresh();
    PutProfileBack();
    const auto settings = Save::SettingsForVersion(2);
    auto files = std::make_shared<Host::MemoryFileSource>();
    files->Add("Save-2",
               sealed ? Host::SaveGame::SaveCipher::Encode(bytes, settings.password, settings.saveVersion)
                      : std::string(bytes));
    SaveStore::SetSource(files);
    // A manager of its own: one that refused a file keeps saving off for its run.
    auto manager = std::make_shared<Save::ConvertibleSaveManager>(*hub_->DialogManager());
    for (const auto& [saver, loader] : versions_) manager->AddSaveLoadStrategy(saver, loader);
    hub_->SaveLoadManager = manager;
    manager->Load();
    // A pause right after: the save goes through, or is refused while the bad file is unkept.
    manager->Save();
}

std::map<std::string, std::string> SaveFileStart::Files() const {
    const auto settings = Save::SettingsForVersion(2);
    std::map<std::string, std::string> files;
    for (const std::string& name : SaveStore::List()) {
        try {
            files[name] = SaveStore::ReadText(name, settings);
        } catch (const Host::SaveGame::SaveDecodeError&) {
            files[name] = SaveStore::ReadRaw(name);
        }
    }
    return files;
}

bool SaveFileStart::SaveRefused() const {
    return Manager(*hub_).SaveRefused();
}

}  // namespace Framework
