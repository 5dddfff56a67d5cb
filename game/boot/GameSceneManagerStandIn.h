#pragma once
// Thin stand-in for the start-up hub (GameSceneManager) and the shared presentation services the
// save path uses (DialogHelper, RewardsEffectManager): the managers the save records and the save
// manager reach through it. When the start-up module lands, its hub takes these members over.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/ModalDialogStandIns.h"
#include "game/items/ItemStandIns.h"
#include "game/progression/ProgressionStandIns.h"
#include "game/save/KeptSaveRecords.h"
#include "game/quests/StatisticStandIns.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerInfo.h"

namespace Framework {

namespace Save {
class ISaveLoadManager;
}

// The reward popup queue: rewards queued while Locked wait for the unlock.
class RewardsEffectManager {
public:
    bool Locked = false;
    std::vector<std::string> Queued;  // what the next popup shows, as text
    void QueueCurrency(Data::CurrencyType type, int amount) {
        Queued.push_back("currency " + std::to_string(static_cast<int>(type)) + " " + std::to_string(amount));
    }
    void QueueItem(const Items::ItemPtr& item) { Queued.push_back("item " + item->BaseTypeId); }
    void QueueRune(Data::RuneType type, int level, int amount) {
        Queued.push_back("rune " + std::to_string(static_cast<int>(type)) + " " + std::to_string(level) + " " +
                         std::to_string(amount));
    }
    void QueueMaterial(Data::MaterialType type, int amount) {
        Queued.push_back("material " + std::to_string(static_cast<int>(type)) + " " + std::to_string(amount));
    }
};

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

// The previous application versions the upgrade step compares with (filled by the profile loader).
class GameUpgradeManager {
public:
    Save::NullableString PreviousAndroidVersion, PreviousIosVersion;
};

// The icon database's avatars, by hero.
class IconDatabase {
public:
    ImageHandle GetAvatar(Data::CharacterType hero) const { return "Avatar/" + std::string(Tallowpine::Util::EnumName(hero)); }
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
    GameSceneManager() { DialogHelper::SetUp(&DialogManager); }
    ~GameSceneManager() { DialogHelper::Reset(); }
    GameSceneManager(const GameSceneManager&) = delete;
    GameSceneManager& operator=(const GameSceneManager&) = delete;

    Tallowpine::UI::SaveNotices::ModalDialogManager DialogManager;
    Framework::RewardsEffectManager RewardsEffectManager;
    // What the player data is built from (declared first, so they outlive it).
    Items::SetBonusManager SetBonusManager;
    Items::EquipmentBag EquipmentBag;
    Items::RuneBag RuneBag;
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
    Framework::GameUpgradeManager GameUpgradeManager;
    // The running application's version.
    std::string ApplicationVersion = "1.7.0";
    std::unique_ptr<Save::ISaveLoadManager> SaveLoadManager;
    // The records of the last load that go back into every save as they were read.
    Save::KeptSaveRecords KeptSaveRecords;
};

}  // namespace Framework
