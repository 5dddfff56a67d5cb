#pragma once
// Thin stand-in for the start-up hub (GameSceneManager) and the dialog facade the save path uses
// (DialogHelper): the managers the save records and the save manager reach through it, with the
// real reward popup queue and icon database. When the start-up module lands, its hub takes these members over.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/ModalDialogStandIns.h"
#include "game/boot/presentation/IconDatabase.h"
#include "game/boot/presentation/IconSlotHandler.h"
#include "game/boot/presentation/RewardsEffectManager.h"
#include "game/items/LootStandIns.h"
#include "game/items/ItemStandIns.h"
#include "game/progression/ProgressionStandIns.h"
#include "game/save/KeptSaveRecords.h"
#include "game/quests/StatisticStandIns.h"
#include "game/arena/ArenaStandIns.h"
#include "game/progression/CraftingStandIns.h"
#include "game/quests/QuestStandIns.h"
#include "game/save/GameUpgradeManager.h"
#include "game/shops/ShopStandIns.h"
#include "game/stages/StageStandIns.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerInfo.h"

namespace Framework {

namespace Save {
class ISaveLoadManager;
}

// The static dialog facade, set up by the hub.
class DialogHelper {
public:
    static void SetUp(Tallowpine::UI::SaveNotices::ModalDialogManager* manager) { Manager() = manager; }
    static Tallowpine::UI::SaveNotices::NotificationOkDialog* ShowOkDialog(const std::string& text) {
        Tallowpine::UI::SaveNotices::NotificationOkDialog* dialog = nullptr;
        if (Manager() && Manager()->TryShowModalDialog(Tallowpine::UI::SaveNotices::DialogId::GenericOk, dialog))
            dialog->SetContentText(text);
        return dialog;
    }
    static void Reset() { Manager() = nullptr; }

private:
    static Tallowpine::UI::SaveNotices::ModalDialogManager*& Manager() {
        static Tallowpine::UI::SaveNotices::ModalDialogManager* manager = nullptr;
        return manager;
    }
};

// The "PlayerExp" rows until the hub reads them from the sheets: a level's threshold grows with
// its square, so test profiles never reach the cap.
inline std::vector<ExpData> StandInPlayerExpRows() {
    std::vector<ExpData> rows;
    for (int level = 1; level <= 100; ++level)
        rows.emplace_back(std::to_string(level), static_cast<std::int64_t>(100) * (level - 1) * (level - 1));
    return rows;
}

class GameSceneManager {
public:
    GameSceneManager() {
        DialogHelper::SetUp(&DialogManager);
        IconSlotHandler.Init(this);
    }
    ~GameSceneManager() { DialogHelper::Reset(); }
    GameSceneManager(const GameSceneManager&) = delete;
    GameSceneManager& operator=(const GameSceneManager&) = delete;

    Tallowpine::UI::SaveNotices::ModalDialogManager DialogManager;
    // What the player data and the reward popup queue are built from (declared first, so they outlive them).
    Items::RuneBag RuneBag;
    Items::BoosterDatabase BoosterDatabase;
    Framework::LootFactory LootFactory;
    Framework::LootHandler LootHandler;
    Framework::IconSlotHandler IconSlotHandler;
    // The popup has no real dialog manager here yet (the save path's notices are recorded stand-ins):
    // batches collect and are emptied without a popup.
    Framework::RewardsEffectManager RewardsEffectManager{nullptr, &IconSlotHandler, &LootHandler, &RuneBag,
                                                         &BoosterDatabase, &LootFactory};
    Items::SetBonusManager SetBonusManager;
    Items::EquipmentBag EquipmentBag;
    Items::MaterialBag MaterialBag;
    Items::CurrencyBag CurrencyBag;
    Stages::TowerProgression TowerProgression;
    Progression::WeaponMasteryDatabase WeaponMasteryDatabase;
    Progression::ChargeMasteryDatabase ChargeMasteryDatabase;
    Framework::PlayerData PlayerData{Save::PlayerInfo{}, PlayerStat::DefaultPlayerStat(), StandInPlayerExpRows(),
                                     WeaponMasteryDatabase, SetBonusManager, EquipmentBag, RuneBag, MaterialBag, CurrencyBag,
                                     TowerProgression};
    Items::Storage Storage;
    Items::ItemFactory ItemFactory;
    Items::SocketFactory SocketFactory;
    Items::ItemDatabase ItemDatabase;
    Progression::CostumeFactory CostumeFactory;
    Progression::CostumeDatabase CostumeDatabase;
    Progression::PetDatabase PetDatabase;
    Progression::PetFactory PetFactory;
    Progression::PetManager PetManager{PetDatabase};
    Framework::IconDatabase IconDatabase;
    Quests::Statistic Statistic;
    Framework::GameUpgradeManager GameUpgradeManager{*this};

    // ---- the managers and live records the feature records copy to and from ----
    Shops::StoreManager StoreManager;
    Save::ShopSave ShopSave;  // the live store record
    Shops::BlackMarketManager BlackMarketManager;
    Shops::VipManager VipManager;
    Shops::EnergyController EnergyController;
    Shops::AdsGiftManager AdsGiftManager;
    Progression::CraftingManager CraftingManager;
    Stages::RaidModeManager RaidModeManager;
    Quests::AchievementDatabase AchievementDatabase;
    Quests::DailyQuestManager DailyQuestManager;
    Quests::DailyRewardManager DailyRewardManager;
    Quests::XmasManager XmasManager;
    Arena::ArenaManager ArenaManager;
    Save::TutorialSave TutorialSave;
    Save::SettingSave SettingSave;
    Save::UserAnalyticSave UserAnalyticSave;
    // Set by the stamina loader on a first load: the after-load step fills the bar once the base
    // capacity comes from the player level (Save::FillNewGameStamina).
    bool NewGameStaminaPending = false;
    // The running application's version.
    std::string ApplicationVersion = "1.7.0";
    std::unique_ptr<Save::ISaveLoadManager> SaveLoadManager;
    // The records of the last load that go back into every save as they were read.
    Save::KeptSaveRecords KeptSaveRecords;
};

}  // namespace Framework
