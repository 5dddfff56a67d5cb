#pragma once
// A save folder of its own, a hub with the manager and the three version pairs, and helpers to
// build a known profile.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/events/Messenger.h"
#include "framework/ui/StockDialogs.h"
#include "tests/support/BareHub.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/save/SaveContracts.h"
#include "host/core/Objects.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "game/hub/save/GameLoaders.h"
#include "game/hub/save/GameSavers.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/hub/wiring/QuestHubServices.h"

namespace SaveTest {

namespace fs = std::filesystem;
using namespace Framework;
using namespace Framework::Save;
using Host::SaveGame::SaveStore;

// The hub's daily quests rebuilt over quest rows of these ids (each on "DAILY_KILL_MONSTER") and
// point rewards of these ids and points, as the sheets would give them, on a fresh day. The
// statistics start again empty, since the new manager registers the daily trackers anew.
inline void UseDailyQuests(GameSceneManager& hub, const std::vector<std::string>& questIds,
                           const std::vector<std::pair<std::string, int>>& pointRewards) {
    Quests::Statistic::Reset();
    std::vector<std::shared_ptr<DailyQuestData>> quests;
    for (const auto& id : questIds)
        quests.push_back(std::make_shared<DailyQuestData>(
            DailyQuestData{.Id = id, .Active = true, .TrackerKey = "DAILY_KILL_MONSTER", .TrackerValue = 30}));
    std::vector<std::shared_ptr<PointRewardData>> rewards;
    for (const auto& [id, point] : pointRewards) rewards.push_back(std::make_shared<PointRewardData>(PointRewardData{.Id = id, .Point = point}));
    hub.DailyQuestManager.reset();
    hub.pointRewards = std::make_shared<Quests::PointRewardController>(*hub.LootFactory, rewards);
    hub.DailyQuestManager = std::make_shared<Quests::DailyQuestManager>(
        quests, hub.PlayerData->AdventureProgression, *hub.pointRewards, *hub.LootFactory, *hub.LootHandler,
        MakeQuestServices(hub.RewardsEffectManager, hub.SaveLoadManager, hub.IconDatabase()), *hub.PlayerData);
    hub.DailyQuestManager->ResetDailyQuest();
}

// A series of no tiers under this key in the hub's catalogue, for the save's own records.
inline Quests::AchievementSeries& AddAchievementSeries(GameSceneManager& hub, const std::string& key) {
    auto series = std::make_unique<Quests::AchievementSeries>(*hub.LootFactory, *hub.LootHandler, Quests::QuestServices{});
    series->SeriesName = key;
    return hub.AchievementDatabase->SeriesAchievement.Add(key, std::move(series));
}

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        hub_.reset();  // a test may set up again; the engine reset below destroys every object
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        folder_ = fs::temp_directory_path() /
                  ("save-game-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        Host::Engine::Reset();
        Host::Preferences::SetFolder(folder_ / "prefs");
        SaveStore::SetFolder(folder_);
        Data::Constant::Reset();
        NewRun();
    }
    void TearDown() override {
        hub_.reset();
        Quests::Statistic::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        fs::remove_all(folder_);
        Host::Log::Reset();
    }

    // A new start of the game over the same folder.
    void NewRun() {
        hub_.reset();
        Data::Constant::Reset();
        Quests::Statistic::Reset();
        hub_ = MakeBareHub();
        // The bare hub's save manager has the three version pairs.
        manager_ = &dynamic_cast<ConvertibleSaveManager&>(*hub_->SaveLoadManager);
    }

    std::string HeroName() { return hub_->PlayerData->PlayerInfo.Name(); }
    void Rename(const std::string& name) { hub_->PlayerData->PlayerInfo.SetName(Data::CharacterType::Warrior, name); }
    // A root holding a profile of that name, as a server save or an old file carries it.
    static SaveRootVer0 RootNamed(const std::string& name) {
        SaveRootVer0 root;
        root.PlayerInfoSave.CharacterBasicInfos.emplace();
        (*root.PlayerInfoSave.CharacterBasicInfos)[Data::CharacterType::Warrior] = CharacterInfo(name);
        root.PlayerInfoSave.SelectedCharacter = Data::CharacterType::Warrior;
        return root;
    }
    std::vector<std::string> Files() { return SaveStore::List(); }
    // The OK notices open now (shown and not yet gone), oldest first.
    static std::vector<Tallowpine::UI::NotificationOkDialog*> OpenNotices() {
        return Host::FindObjectsOfType<Tallowpine::UI::NotificationOkDialog>();
    }
    std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        for (const auto* d : OpenNotices()) texts.push_back(d->_contentText->text());
        return texts;
    }

    fs::path folder_;
    BareHubPtr hub_;
    ConvertibleSaveManager* manager_ = nullptr;
};

}  // namespace SaveTest
