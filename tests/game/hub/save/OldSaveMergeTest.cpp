// The one-hero era's files: a warrior Save-0 and a witch Save-Witch-0 merge into Save-2 once, and
// the player hears of it on the main menu.

#include "game/features/menus/MainMenuPresenter.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "tests/game/hub/save/SaveTestFixture.h"

namespace SaveTest {
namespace {

using Data::CharacterType;
using Data::ItemType;

// Both heroes' files have the same shape and differ in the hero's name, the ring's type id, the
// gems and the orb's experience, so each merged value can be traced to its file.
Json OldFile(const std::string& name, float gems, int orbExp) {
    SaveRootVer0 root;
    root.CurrencySave.Gem = gems;
    root.WeaponMasterySaveRoot.WeaponMasterySaves = {{.MasteryType = ItemType::GreatSword}, {.MasteryType = ItemType::Orb, .CurrentExp = static_cast<float>(orbExp)}};
    EquipmentSave ring;
    ring.Slot = Data::SlotType::Ring;
    ring.ItemType = ItemType::Ring;
    ring.BaseTypeId = name + "Ring";
    ring.IsEquipped = true;
    // The ring is equipped but names no character, so the merge has to fill in the owner from the
    // file the ring came from.
    ring.EquippedCharacter = CharacterType::None;
    root.InventorySave.Equipments = {ring};
    root.MaterialBagSave.MaterialItemSaves = {{static_cast<Data::MaterialType>(1), 3}};
    Json file = root;
    file["PlayerInfoSave"]["Name"] = name;  // the one-hero era named the hero in the profile record
    return file;
}

TEST_F(SaveFixture, ASave0AndASaveWitch0MergeIntoSave2AndTheNoticeWaitsForTheMainMenu) {
    SaveStore::Write("Save-0", OldFile("Hero", 10, 1), SettingsForVersion(0));
    SaveStore::Write("Save-Witch-0", OldFile("Wanda", 5, 99), SettingsForVersion(0));
    manager_->Load();

    // Load alone does the whole merge: Save-2 is already written and both old files are gone
    // before any call to Save.
    EXPECT_EQ(Files(), std::vector<std::string>{"Save-2"});
    const SaveRootVer0 merged = ReadRoot("Save-2", SettingsForVersion(2));
    // Gems add up, 10 + 5, while masteries are merged by type: two records remain, not four, and
    // the orb keeps the witch's 99 over the warrior's 1.
    EXPECT_FLOAT_EQ(merged.CurrencySave.Gem, 15);
    ASSERT_TRUE(merged.PlayerInfoSave.CharacterBasicInfos);
    EXPECT_EQ(merged.PlayerInfoSave.CharacterBasicInfos->at(CharacterType::Warrior).Name, "Hero");
    EXPECT_EQ(merged.PlayerInfoSave.CharacterBasicInfos->at(CharacterType::Witch).Name, "Wanda");
    ASSERT_EQ(merged.WeaponMasterySaveRoot.WeaponMasterySaves.size(), 2u);
    EXPECT_EQ(merged.WeaponMasterySaveRoot.WeaponMasterySaves[1].MasteryType, ItemType::Orb);
    EXPECT_FLOAT_EQ(merged.WeaponMasterySaveRoot.WeaponMasterySaves[1].CurrentExp, 99);  // the witch's orb
    ASSERT_EQ(merged.InventorySave.Equipments.size(), 2u);
    EXPECT_EQ(merged.InventorySave.Equipments[0].EquippedCharacter, CharacterType::Warrior);
    EXPECT_EQ(merged.InventorySave.Equipments[1].EquippedCharacter, CharacterType::Witch);
    // The merged ring is also worn in the running game, not only recorded in the file.
    EXPECT_EQ(hub_->PlayerData->GetEquipmentHandler(CharacterType::Witch).EquipedItems().size(), 1u);

    // The witch's rewards wait behind the locked popup queue until the notice on the main menu closes.
    RewardsEffectManager& rewards = (*hub_->RewardsEffectManager);
    EXPECT_TRUE(rewards.Locked);
    // The batch holds the witch's share only, 5 gems and not the merged 15. Gold reads 0 here
    // because neither file was given any.
    const Framework::MixLootRewards& batch = rewards.Batch();
    EXPECT_TRUE(rewards.IsQueueing());
    ASSERT_EQ(batch.currencies.size(), 2u);
    EXPECT_EQ(batch.currencies.begin()->first, Framework::Data::CurrencyType::Gem);
    EXPECT_EQ(batch.currencies.Get(Framework::Data::CurrencyType::Gem), 5);
    EXPECT_EQ(batch.currencies.Get(Framework::Data::CurrencyType::Gold), 0);
    ASSERT_EQ(batch.items.size(), 1u);
    EXPECT_EQ(batch.items[0]->BaseTypeId, "WandaRing");
    EXPECT_EQ(batch.materials.Get(static_cast<Framework::Data::MaterialType>(1)), 3);
    EXPECT_TRUE(Notices().empty());
    Menus::MainMenuPresenter* menu = nullptr;  // the notice does not read the page
    Tallowpine::EventSystem::Messenger::Broadcast("mainmenu", menu);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0],
              "Your character Witch progress and items and have been merged with Warrior Character.\nNon-merge Items will be refunded.");
    // Showing the notice is not enough; the queue opens when the notice is hidden.
    EXPECT_TRUE(rewards.Locked);
    OpenNotices()[0]->Hide();
    EXPECT_FALSE(rewards.Locked);
    Tallowpine::EventSystem::Messenger::Broadcast("mainmenu", menu);  // heard once only
    EXPECT_EQ(Notices().size(), 1u);

    // The second start finds only Save-2, so nothing is merged again and the queue is not locked.
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "Hero");
    EXPECT_FALSE(hub_->RewardsEffectManager->Locked);
}

}  // namespace
}  // namespace SaveTest
