#pragma once
// What the save strategies copy records to and from: references to the hub's slots for the live
// owners and records, filled once by the hub, so a strategy includes the owners it fills and never
// the hub. A slot may be empty when the strategies are made: start-up builds some owners after the
// save manager, and a load makes the live records it lacks.

#include <memory>
#include <string>

namespace Framework {
class AdsGiftManager;
class BlackMarketManager;
class EnergyController;
class GameUpgradeManager;
class PlayerData;
class RewardsEffectManager;
class StoreManager;
class VipManager;
namespace Arena {
class ArenaManager;
}
namespace Items {
class BoosterDatabase;
class ItemDatabase;
class ItemFactory;
class RuneBag;
class SocketFactory;
class Storage;
}  // namespace Items
namespace Progression {
class ChargeMasteryDatabase;
class CostumeDatabase;
class CostumeFactory;
class CraftingManager;
class PetDatabase;
class PetFactory;
class PetManager;
class WeaponMasteryDatabase;
}  // namespace Progression
namespace Quests {
class AchievementDatabase;
class DailyQuestManager;
class DailyRewardManager;
class XmasManager;
}  // namespace Quests
namespace Stages {
class RaidModeManager;
}
}  // namespace Framework

namespace Framework::Save {

class KeptSaveRecords;
struct SettingSave;
struct ShopSave;
struct TutorialSave;
struct UserAnalyticSave;

struct RecordOwners {
    // ---- the profile, items and pets ----
    std::shared_ptr<Framework::PlayerData>& PlayerData;
    std::shared_ptr<Items::Storage>& Storage;
    std::shared_ptr<Items::ItemDatabase>& ItemDatabase;
    std::shared_ptr<Items::ItemFactory>& ItemFactory;
    std::shared_ptr<Items::SocketFactory>& SocketFactory;
    std::shared_ptr<Items::RuneBag>& runes;
    std::shared_ptr<Items::BoosterDatabase>& BoosterDatabase;
    std::shared_ptr<Progression::CostumeDatabase>& CostumeDatabase;
    std::shared_ptr<Progression::CostumeFactory>& CostumeFactory;
    std::shared_ptr<Progression::PetDatabase>& PetDatabase;
    std::shared_ptr<Progression::PetFactory>& PetFactory;
    std::shared_ptr<Progression::PetManager>& PetManager;
    // ---- economy ----
    std::shared_ptr<Framework::EnergyController>& EnergyController;
    std::shared_ptr<Framework::StoreManager>& StoreManager;
    std::shared_ptr<Framework::BlackMarketManager>& BlackMarketManager;
    std::shared_ptr<Framework::VipManager>& VipManager;
    std::shared_ptr<Framework::AdsGiftManager>& AdsGiftManager;
    // ---- progression ----
    std::shared_ptr<Progression::WeaponMasteryDatabase>& WeaponMasteryDatabase;
    std::shared_ptr<Progression::ChargeMasteryDatabase>& ChargeMasteryDatabase;
    std::shared_ptr<Progression::CraftingManager>& CraftingManager;
    std::shared_ptr<Stages::RaidModeManager>& RaidModeManager;
    std::shared_ptr<Arena::ArenaManager>& ArenaManager;
    // ---- quests, rewards and events ----
    std::shared_ptr<Quests::AchievementDatabase>& AchievementDatabase;
    std::shared_ptr<Quests::DailyQuestManager>& DailyQuestManager;
    std::shared_ptr<Quests::DailyRewardManager>& DailyRewardManager;
    std::shared_ptr<Quests::XmasManager>& XmasManager;
    // The queue the version-2 merge hands the witch's refunds to.
    std::shared_ptr<Framework::RewardsEffectManager>& RewardsEffectManager;
    // ---- the live records, made by a load when missing ----
    std::shared_ptr<Save::ShopSave>& ShopSave;
    std::shared_ptr<Save::TutorialSave>& TutorialSave;
    std::shared_ptr<Save::SettingSave>& SettingSave;
    std::shared_ptr<Save::UserAnalyticSave>& UserAnalyticSave;
    // ---- the save path's own state ----
    std::shared_ptr<Framework::GameUpgradeManager>& GameUpgradeManager;
    Save::KeptSaveRecords& KeptSaveRecords;
    bool& NewGameStaminaPending;
    const std::string& ApplicationVersion;
};

}  // namespace Framework::Save
