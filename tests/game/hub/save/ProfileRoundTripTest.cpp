// A whole profile saved, loaded by a fresh start of the game, and saved again gives the same file.

#include "framework/util/DateTimeExtension.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/progression/crafting/CraftingDatabase.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "game/data/rows/EconomyRows.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/FeatureRecords.h"
#include "game/hub/save/PetRecords.h"
#include "host/random/Random.h"
#include "tests/game/hub/save/SaveTestFixture.h"
#include "game/features/quests/Statistic.h"
#include "game/hub/save/KeptSaveRecords.h"
#include "tests/game/features/progression/PetTestSupport.h"
#include "tests/game/hub/save/TextStoreItem.h"

namespace SaveTest {
namespace {

using Data::CharacterType;
using Data::ItemType;

// What the game's data gives every start the same: the masteries, bags, boosters, pets, store,
// quests and floors the records refer to.
void BuildGameData(GameSceneManager& hub) {
    // Play and the saved records find these objects by id, type or position, so changing an id or
    // the order here means changing Play as well.
    auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
    mastery->MasteryType = ItemType::GreatSword;
    for (int id : {0, 1}) {
        auto skill = std::make_shared<Progression::WeaponSkillRuntime>();
        skill->Id = id;
        mastery->AddSkill(skill);
    }
    // The bare index is there for its side effect: it leaves a Passive entry with no skills in it.
    mastery->SkillSets[MasterySkillSet::Passive];
    // Both slots exist from the start with no skill. Play fills Active_2 only, so an empty and a
    // filled slot both pass through the file.
    mastery->SlotSkills = {{Data::SkillSlotType::Active_1, nullptr}, {Data::SkillSlotType::Active_2, nullptr}};
    // Play never touches the bow, so the profile also carries a mastery with a cost and no
    // progress.
    auto bow = std::make_shared<Progression::WeaponMasteryRuntime>();
    bow->MasteryType = ItemType::Bow;
    bow->UnlockCost = 300;
    hub.WeaponMasteryDatabase->Masteries = {mastery, bow};
    *hub.materials = Items::MaterialBag(ItemsTest::MaterialRows({{Data::MaterialType::Bone, {}}, {Data::MaterialType::Heart, {}}}));
    hub.BoosterDatabase->Add("ExpChar");
    hub.BoosterDatabase->Add("Gold");
    *hub.PetDatabase = Progression::PetDatabase(PetTest::PetExpRows());
    hub.PetDatabase->AddPetData(PetTest::PetRow("Cat"));
    hub.PetDatabase->AddPetRarity(Data::ItemRarity::Magic, PetTest::RarityRow(Data::ItemRarity::Magic, 0));
    // Play casts this item to TextStoreItem and uses the result unchecked, so the entry has to
    // keep this type and key.
    hub.StoreManager->StoreItems = {{"gem.pack", std::make_shared<TextStoreItem>()}};
    auto recipe = std::make_shared<CraftingRecipeData>();
    recipe->Id = "sword.recipe";
    // Play looks up the crafting job's experience under the same "Weapon", and its queue entry
    // names the recipe by Id.
    recipe->TypeId = "Weapon";
    recipe->Active = true;
    recipe->MinuteProdTime = 30.f;
    hub.CraftingDatabase->AllRecipes.emplace(recipe->Id, recipe);
    UseDailyQuests(hub, {"kill", "craft"}, {{"p20", 20}, {"p40", 40}});
    Quests::StatisticDirector::NewFloatValueTracker("CASH_SPEND");
    Quests::StatisticDirector::NewFloatValueTracker("KILLS");
    AddAchievementSeries(hub, "Hunter");
    AddAchievementSeries(hub, "Smith");
    std::vector<std::shared_ptr<TowerFloorData>> floors;
    // Floors 0 to 4 exist and Play completes 0 and 1, leaving later floors that are not complete.
    for (int id = 0; id < 5; ++id) {
        floors.push_back(std::make_shared<TowerFloorData>());
        floors.back()->FloorId = id;
    }
    *hub.towerProgress = Stages::TowerProgression(floors);
    hub.VipManager->VipDataList = {std::make_shared<VipPlayerData>(VipPlayerData{.Rank = 1, .Point = 100, .AutoPlay = true}),
                                   std::make_shared<VipPlayerData>(VipPlayerData{.Rank = 2, .Point = 300})};
}

// A player's progress across every feature.
void Play(GameSceneManager& hub) {
    PlayerData& data = *hub.PlayerData;
    data.PlayerInfo.SetName(CharacterType::Warrior, "Rowan");
    data.ExpHandlers.at(CharacterType::Warrior)->SetAmount(1234, false);
    // The half shows how a fraction is treated: after the reload the total reads 5401.
    data.CurrencyBag.SetAmount(Data::CurrencyType::Gold, 5400.5f);
    data.CurrencyBag.SetAmount(Data::CurrencyType::Gem, 88);
    data.MaterialBag.SetMaterialAmount(Data::MaterialType::Heart, 4);
    data.RuneBag.SetRuneAmount(Data::RuneType::Space, 3, 2);
    auto ring = hub.ItemFactory->CreateEquipment(ItemType::Ring, Data::ItemRarity::Rare, 12, "Set2", "ring1", 4, 5.5f, 2,
                                                {{"hp", {"10"}}}, {}, {}, {{"crit", {"0.05"}}}, {});
    // Adds a socket with nothing placed in it, so an unused socket is part of the saved ring.
    ring->AddSocket();
    data.EquipmentBag.AddItemToInventory(ring, true);
    auto& sword = *hub.WeaponMasteryDatabase->Masteries[0];
    sword.SetExp(300);
    Progression::WeaponSkillPtr skill;
    // The result is not checked: active skill 1 must exist in the mastery from BuildGameData, or
    // the next line would use a null pointer.
    sword.TryGetSkill(MasterySkillSet::Active, 1, skill);
    skill->Learn();
    skill->LevelUp(3);
    sword.EquipSkill(Data::SkillSlotType::Active_2, skill);
    hub.WeaponMasteryDatabase->CharacterRemainingPoint[CharacterType::Warrior] = 4;
    // Index 1 needs both boosters that BuildGameData adds.
    hub.BoosterDatabase->BoosterRuntimes()[1]->SetAmount(3);
    hub.BoosterDatabase->BoosterRuntimes()[1]->IsSelected = true;
    hub.EnergyController->SetCapacity(30);
    hub.EnergyController->SetEnergy(21);
    // With the recharge time set to now, hardly any time has passed when the second start loads,
    // so the energy should still be 21 of 30.
    hub.EnergyController->RestoreLastRechargeTime(Tallowpine::Util::DateTimeExtension::UtcNow());
    // The 150 lies between the 100 of rank 1 and the 300 of rank 2, which agrees with the rank 1
    // given here.
    hub.VipManager->ApplyVipRank(150, 1);
    hub.BlackMarketManager->RandomSeed = 99;
    hub.BlackMarketManager->PurchasedItemsIndex = {2};
    hub.PetManager->LoadPet("Cat", Data::ItemRarity::Magic, 40,
                           hub.PetFactory->LoadPetEquipment({}, ItemType::Pet, Data::ItemRarity::Magic, 3, "", "collar", 1, 2, 2, {}, {}));
    // The pet has to be loaded first, since the equipped pet is taken from the loaded ones.
    hub.PetManager->CurrentEquipPet = hub.PetManager->PetRuntimes()[0];
    hub.CraftingManager->CraftingQueue.push_back({std::string("sword.recipe"), 5, std::string("638000000000000000")});
    hub.CraftingManager->JobExpHandlerTable.at("Weapon")->SetAmount(220, false);
    hub.CraftingManager->RefreshEnergyCapacity();
    hub.CraftingManager->CraftEnergy.SetEnergy(40);
    hub.CraftingManager->CraftEnergy.RestoreLastRechargeTime(Tallowpine::Util::DateTimeExtension::UtcNow());
    hub.towerProgress->SetFloorCompletion(0, true);
    hub.towerProgress->SetFloorCompletion(1, true);
    hub.RaidModeManager->RaidCounter[RaidModeType::Gold] = 1;
    std::dynamic_pointer_cast<TextStoreItem>(hub.StoreManager->StoreItems.at("gem.pack"))->Text = "bought:1";
    Quests::Statistic::SetFloatValueToTracker("KILLS", 17.25f, false);
    // Only Smith advances; Hunter stays as it was built, so a touched and an untouched series are
    // both saved.
    hub.AchievementDatabase->SeriesAchievement.Find("Smith")->CurrentAchievementCheckIndex = 2;
    hub.AchievementDatabase->SeriesAchievement.Find("Smith")->AchievementRewardIndex = 1;
    hub.DailyQuestManager->ActiveQuests()[1]->IsClaim = true;
    hub.DailyQuestManager->PointController().ActivePointRewards()[0]->Receive = true;
    // The 25 points pass the 20 of p20 and fall short of the 40 of p40.
    hub.DailyQuestManager->PointController().SetPoint(25);
    hub.DailyRewardManager->rewards[0].SetTaken(true);
    hub.XmasManager->save.XmasChargePoint = 6;
    hub.TutorialSave->CompleteFirstPlayAdventure = true;
    *hub.SettingSave = {0.3f, 0.6f, SystemLanguage::Korean};
    hub.UserAnalyticSave->ShowStarterPackCount = 2;
    hub.ArenaManager->Unlock = true;
    Account::Save().UserId = std::string("player-1");
}

class ProfileRoundTripTest : public SaveFixture {
protected:
    // A fresh start of the game: nothing of the last run survives but the save folder.
    void FreshStart() {
        // The old hub is destroyed before the engine is reset, and the folders are set again
        // before NewRun builds the next hub.
        hub_.reset();
        Host::Engine::Reset();
        Host::Preferences::SetFolder(folder_ / "prefs");
        SaveStore::SetFolder(folder_);
        NewRun();
        // The data must be in place before the caller loads, because the records refer to it.
        BuildGameData(*hub_);
        // Seeding comes last, so random numbers drawn while building the hub and its data cannot
        // shift the sequence. Both starts enter Load with the same random state.
        Host::Random::InitState(20260101);
    }
    // Returns the raw text, not parsed values, so the tests also notice a change in key order or
    // number format.
    static std::string SavedText() { return SaveStore::ReadText("Save-2", SettingsForVersion(2)); }
};

TEST_F(ProfileRoundTripTest, SavedLoadedByAFreshStartAndSavedAgainGivesTheSameFile) {
    FreshStart();
    manager_->Load();  // a new game
    Play(*hub_);
    manager_->Save();
    const std::string first = SavedText();

    FreshStart();
    manager_->Load();
    EXPECT_EQ(hub_->PlayerData->PlayerName(), "Rowan");
    EXPECT_EQ(hub_->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmount(), 5401);
    EXPECT_EQ(hub_->PlayerData->EquipmentBag.Inventory().size(), 2u);
    EXPECT_EQ(hub_->SettingSave->CurrentLanguage, SystemLanguage::Korean);
    EXPECT_TRUE(hub_->DailyQuestManager->ActiveQuests()[1]->IsClaim);
    manager_->Save();
    const std::string second = SavedText();
    // Record by record first, so a difference names its record.
    const Json a = Json::parse(first), b = Json::parse(second);
    // This walks the first file's records only; one found solely in the second file is caught by
    // the text comparison below.
    for (const auto& [key, value] : a.items()) EXPECT_EQ(b.at(key).dump(), value.dump()) << key;
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole profiles.
    EXPECT_TRUE(second == first);
    // Every record is live: none goes back merely as it was read.
    std::set<std::string> all;
    for (auto name : SaveRootVer0::RecordNames()) all.emplace(name);
    EXPECT_TRUE(hub_->KeptSaveRecords().KeptNames(all).empty());
}

// The quest engine's state and goal saves on a daily quest's entry: the daily quests use neither,
// but a whole profile's load and save give them back byte for byte.
TEST_F(ProfileRoundTripTest, TheQuestEnginesFieldsOfADailyQuestSurviveAWholeProfilesLoadAndSave) {
    FreshStart();
    manager_->Load();
    Play(*hub_);
    manager_->Save();
    std::string edited = SavedText();
    // The match depends on the saved text's exact key order and spacing, and on the kill quest's
    // reward being unclaimed. If any of these changes, the assertion below stops the test before
    // the insert.
    const std::string entry = R"("QuestDataId":"kill","ReceiveReward":false)";
    const auto at = edited.find(entry);
    ASSERT_NE(at, std::string::npos);
    // The text goes in right after ReceiveReward, inside the same object, which is why it starts
    // with a comma. It mixes a whole 30, a fraction 1.5 and a Note, so writing 30 back as 30.0 or
    // dropping the Note would fail.
    edited.insert(at + entry.size(),
                  R"(,"QuestState":2,"QuestGoalSaves":[{"CurrentStep":30,"Note":"x"},{"CurrentStep":1.5}])");
    SaveStore::WriteText("Save-2", edited, SettingsForVersion(2));

    // Play is not called this time, so the inserted fields can reach the new file only through the
    // load.
    FreshStart();
    manager_->Load();
    manager_->Save();
    const std::string saved = SavedText();
    // The one record is compared first, so a failure in the daily quests shows up apart from a
    // difference elsewhere in the file.
    EXPECT_EQ(Json::parse(saved).at("DailyQuestSave").dump(),
              Json::parse(edited).at("DailyQuestSave").dump());
    EXPECT_TRUE(saved == edited);
}

}  // namespace
}  // namespace SaveTest
