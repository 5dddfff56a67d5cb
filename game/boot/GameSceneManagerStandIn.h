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
    static void SetUp(Tallowpine::UI::ModalDialogManager* manager) { Manager() = manager; }
    static Tallowpine::UI::NotificationOkDialog* ShowOkDialog(const std::string& text) {
        Tallowpine::UI::NotificationOkDialog* dialog = nullptr;
        if (Manager() && Manager()->TryShowModalDialog(Tallowpine::UI::DialogId::GenericOk, dialog))
            dialog->SetContentText(text);
        return dialog;
    }
    static void Reset() { Manager() = nullptr; }

private:
    static Tallowpine::UI::ModalDialogManager*& Manager() {
        static Tallowpine::UI::ModalDialogManager* manager = nullptr;
        return manager;
    }
};

// The previous application versions the upgrade step compares with (filled by the profile loader).
class GameUpgradeManager {
public:
    Save::NullableString PreviousAndroidVersion, PreviousIosVersion;
};

// The player's live progress, as far as the save records built so far reach: the profile, the
// equipment bag and each hero's worn equipment and costumes. Hero experience stands in as a number
// per hero until the stats module lands.
class PlayerData {
public:
    PlayerData() {
        for (auto hero : {Data::CharacterType::Warrior, Data::CharacterType::Witch, Data::CharacterType::Fighter}) {
            EquipmentHandlers.emplace(hero, Items::EquipmentHandler(hero));
            CostumeHandlers.emplace(hero, Progression::CostumeHandler(hero));
            Experience.emplace(hero, 0.f);
        }
    }
    Save::PlayerInfo PlayerInfo;
    Items::EquipmentBag EquipmentBag;
    std::map<Data::CharacterType, Items::EquipmentHandler> EquipmentHandlers;
    std::map<Data::CharacterType, Progression::CostumeHandler> CostumeHandlers;
    std::map<Data::CharacterType, float> Experience;
    int Power = 0;

    Items::EquipmentHandler& GetEquipmentHandler(Data::CharacterType c) {
        auto it = EquipmentHandlers.find(c);
        if (it == EquipmentHandlers.end()) throw std::out_of_range(std::string(Tallowpine::Util::EnumName(c)));
        return it->second;
    }
    Progression::CostumeHandler& GetCostumeHandler(Data::CharacterType c) {
        auto it = CostumeHandlers.find(c);
        if (it == CostumeHandlers.end()) throw std::out_of_range(std::string(Tallowpine::Util::EnumName(c)));
        return it->second;
    }
    Items::EquipmentHandler& CurrentEquipmentHandler() { return GetEquipmentHandler(Data::Constant::CurrentCharacter); }
    Progression::CostumeHandler& CurrentCostumeHandler() { return GetCostumeHandler(Data::Constant::CurrentCharacter); }
};

class GameSceneManager {
public:
    GameSceneManager() { DialogHelper::SetUp(&DialogManager); }
    ~GameSceneManager() { DialogHelper::Reset(); }
    GameSceneManager(const GameSceneManager&) = delete;
    GameSceneManager& operator=(const GameSceneManager&) = delete;

    Tallowpine::UI::ModalDialogManager DialogManager;
    Framework::RewardsEffectManager RewardsEffectManager;
    Framework::PlayerData PlayerData;
    Items::Storage Storage;
    Items::ItemFactory ItemFactory;
    Items::SocketFactory SocketFactory;
    Items::ItemDatabase ItemDatabase;
    Progression::CostumeFactory CostumeFactory;
    Progression::CostumeDatabase CostumeDatabase;
    Progression::PetDatabase PetDatabase;
    Progression::PetFactory PetFactory;
    Framework::GameUpgradeManager GameUpgradeManager;
    // The "CASH_SPEND" statistics counter until the statistics module lands.
    float CashSpend = 0;
    // The running application's version.
    std::string ApplicationVersion = "1.7.0";
    std::unique_ptr<Save::ISaveLoadManager> SaveLoadManager;
};

}  // namespace Framework
