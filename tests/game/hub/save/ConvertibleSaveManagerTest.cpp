/*
 * Checks how the save manager loads, saves and repairs a profile, using real files in the
 * fixture's folder. A typical test loads, renames the hero as a marker, saves, damages a file or
 * arms a store failure, then calls NewRun and loads again, so the hero's name tells which file
 * won. A save copies the old main file to the recovery name, writes the new one and then moves the
 * recovery copy over the last-good name; many tests break one of these steps. Failures, step hooks
 * and file sources are set on the shared store, so each must be set just before the call it is
 * meant for.
 */
#include <algorithm>
#include <cerrno>
#include <fstream>

#include "host/io/FolderFileSource.h"
#include "tests/game/hub/save/SaveTestFixture.h"

namespace SaveTest {
namespace {

using Data::CharacterType;

class SaveManagerTest : public SaveFixture {};

// A load on an empty folder builds the starting profile in memory only. The first file appears
// with the explicit Save, so a player who quits before that leaves nothing behind.
TEST_F(SaveManagerTest, AFirstRunMakesTheNamelessWarriorWritesNothingThenSavesSave2Encoded) {
    Host::LogCapture log;
    manager_->Load();
    EXPECT_TRUE(log.Contains("Create save game version 2"));
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(HeroName(), "Nameless");
    EXPECT_EQ(Data::Constant::CurrentCharacter, CharacterType::Warrior);

    const auto& bag = hub_->PlayerData->EquipmentBag.Inventory();
    // An ASSERT, because the next line reads element 0 and would be out of range on an empty bag.
    ASSERT_EQ(bag.size(), 1u);
    const Items::EquipableItem& sword = *bag[0];
    EXPECT_EQ(sword.ItemType, Data::ItemType::GreatSword);
    EXPECT_EQ(sword.Rarity, Data::ItemRarity::Normal);
    EXPECT_EQ(sword.ItemLevel(), 1);
    EXPECT_EQ(sword.SetId(), "Set5");
    EXPECT_FALSE(sword.IsNew);
    ASSERT_EQ(sword.SocketNumber(), 1);
    EXPECT_FALSE(sword.Sockets()[0]->IsUsed());
    ASSERT_EQ(sword.HiddenAffixes().size(), 1u);
    // The affix is held through a base pointer. The cast proves its concrete type, and the null
    // check after it must end the test before the derived members are read.
    auto* reduce = dynamic_cast<Items::ReduceLevelRequireAffix*>(sword.HiddenAffixes()[0].get());
    ASSERT_NE(reduce, nullptr);
    EXPECT_EQ(reduce->Id, "ReduceLevelRequirement");
    EXPECT_EQ(reduce->LevelReduction(), 10);
    EXPECT_EQ(reduce->DescKey, "Affix_ReduceLevelRequire");
    // The weapon slot and the bag hold the same pointer: equipping does not take the item out of
    // the bag or make a second one.
    EXPECT_EQ(hub_->PlayerData->GetEquipmentHandler(CharacterType::Warrior).GetEquipableItem(Data::SlotType::Weapon), bag[0]);

    manager_->Save();
    EXPECT_EQ(Files(), std::vector<std::string>{"Save-2"});
    // Plain JSON text cannot begin with these four letters, so this shows that the encoded form
    // reached the disk.
    EXPECT_EQ(SaveStore::ReadRaw("Save-2").substr(0, 4), "RPGS");
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "Nameless");
    // Still one item: a starting sword handed out again on top of the loaded one would make two.
    EXPECT_EQ(hub_->PlayerData->EquipmentBag.Inventory().size(), 1u);
}

TEST_F(SaveManagerTest, ARecoveryFileLeftByAnInterruptedSaveIsRestoredAndRemoved) {
    manager_->Load();
    Rename("Before");
    manager_->Save();
    SaveStore::Copy("Save-2", "Save-2-Recovery");
    Rename("Torn");
    manager_->Save();
    // As if the main file had been torn by a save that died before removing its recovery copy.
    SaveStore::Copy("LastGood-2", "Save-2-Recovery");
    // At this point Save-2 holds "Torn", while LastGood-2, and so the recovery copy made from it,
    // holds "Before". The name found after the next load therefore tells which of the two was
    // used.
    const std::string torn = SaveStore::ReadRaw("Save-2");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before anything else reads it. The other tests damage files in the same way.
    std::ofstream(folder_ / "Save-2", std::ios::binary | std::ios::trunc) << torn.substr(0, torn.size() / 2);
    // Has to be asked before the next load, because that load removes the recovery file.
    EXPECT_TRUE(manager_->NeedRecoverFromCorruptedSave());
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "Before");
    EXPECT_FALSE(SaveStore::Exists("Save-2-Recovery"));
}

// A recovery copy may stand in for a main file only when the main file is unreadable and the copy
// itself reads. The first half breaks the first condition, the second half the second.
TEST_F(SaveManagerTest, ARecoveryCopyNeverRollsBackAReadableMainFileNorReplacesItUnchecked) {
    manager_->Load();
    Rename("Before");
    manager_->Save();
    Rename("After");
    // The new file is written, then renaming the recovery copy over the last-good one fails:
    // the save is done and the next start must load it.
    SaveStore::FailNext(Host::SaveGame::StoreOp::Move, EIO);
    Host::LogCapture log;
    manager_->Save();
    EXPECT_TRUE(log.ContainsSubstring("Saved, but"));
    // The failed move leaves the copy under its recovery name, with "Before" inside, next to a
    // complete main file holding "After".
    ASSERT_TRUE(SaveStore::Exists("Save-2-Recovery"));
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "After");
    EXPECT_FALSE(SaveStore::Exists("Save-2-Recovery"));
    // The load finishes the interrupted rotation: the leftover copy becomes the last-good file
    // instead of being thrown away. The quotes in the search make it match the whole JSON string,
    // not part of a longer name.
    EXPECT_NE(SaveStore::ReadText("LastGood-2", SettingsForVersion(2)).find("\"Before\""), std::string::npos);

    // A damaged recovery copy is kept aside and the good main file stays.
    const std::string good = SaveStore::ReadRaw("Save-2");
    std::ofstream(folder_ / "Save-2-Recovery", std::ios::binary) << good.substr(0, good.size() / 2);
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "After");
    EXPECT_EQ(SaveStore::ReadRaw("Save-2"), good);
    EXPECT_EQ(SaveStore::ReadRaw("Damaged-Save-2-Recovery"), good.substr(0, good.size() / 2));
    EXPECT_FALSE(SaveStore::Exists("Save-2-Recovery"));
}

TEST_F(SaveManagerTest, AMainFileThatCannotBeReadFallsBackToItsCopiesAndSaysWhy) {
    manager_->Load();
    Rename("First");
    manager_->Save();
    Rename("Second");
    manager_->Save();  // LastGood-2 holds "First"
    // Over the size cap: a read failure, not a decode failure.
    const std::size_t cap = fs::file_size(folder_ / "LastGood-2");
    // The cap is the exact size of the last-good copy. If that is 900 bytes, the main file gets
    // 901 and is refused, while the copy at 900 still passes, so the limit is inclusive.
    const std::string huge(cap + 1, 'x');
    std::ofstream(folder_ / "Save-2", std::ios::binary | std::ios::trunc) << huge;
    NewRun();
    SaveStore::SetSource(std::make_shared<Host::FolderFileSource>(folder_, cap));
    Host::LogCapture log;
    manager_->Load();
    EXPECT_EQ(HeroName(), "First");
    EXPECT_TRUE(log.ContainsSubstring("is " + std::to_string(cap + 1) + " bytes, over the limit of " + std::to_string(cap)));
    EXPECT_FALSE(manager_->SaveRefused());
    // Kept aside without being read.
    EXPECT_EQ(fs::file_size(folder_ / "Damaged-Save-2"), huge.size());
    EXPECT_NO_THROW(hub_->PlayerData->CharacterExpHandler());  // the after-load step finds a hero
}

TEST_F(SaveManagerTest, ADamagedFileThatCannotBeKeptAsideIsNeverOverwritten) {
    manager_->Load();
    Rename("Lost");
    manager_->Save();
    std::string flipped = SaveStore::ReadRaw("Save-2");
    // Flips a single bit beyond the four leading letters. The length and the start of the file
    // stay right, so only its content can give the damage away.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x04);
    std::ofstream(folder_ / "Save-2", std::ios::binary | std::ios::trunc) << flipped;
    NewRun();
    // There has been one save, so no last-good copy exists and the damaged file is all that is
    // left of the player's progress. With the copy to the damaged name failing too, the manager
    // must refuse to save.
    SaveStore::FailNext(Host::SaveGame::StoreOp::Copy, ENOSPC);  // the damaged copy
    Host::LogCapture log;
    manager_->Load();
    EXPECT_EQ(HeroName(), "Nameless");
    EXPECT_TRUE(manager_->SaveRefused());
    EXPECT_TRUE(log.ContainsSubstring("saving is off for this run"));
    EXPECT_FALSE(Notices().empty());
    manager_->Save();
    // Save was called just above, yet the bytes are the same: the refusal holds for the whole run,
    // not only for the load.
    EXPECT_EQ(SaveStore::ReadRaw("Save-2"), flipped);
}

// A directory at the name of one of the save's copies: the store cannot use that name, says so,
// and the save goes on under the others, at this start and the next.
TEST_F(SaveManagerTest, ADirectoryAtTheNameOfACopyLeavesTheLoadAndTheSavesWorking) {
    for (const char* name : {"Save-2-Recovery", "Save-2-backup", "LastGood-2"}) {
        SCOPED_TRACE(name);
        // The framework has already called SetUp once before the body, so the first pass calls it
        // a second time with no TearDown between. The fixture must bear that.
        SetUp();
        manager_->Load();
        Rename("Kept");
        manager_->Save();
        // The first save creates Save-2 and the second turns it into LastGood-2. Both then hold
        // "Kept", so the expected name is the same whichever file the load ends up using.
        manager_->Save();
        SaveStore::Delete(name);
        SaveStore::Link("Save-2", "Save-2-Recovery");  // as a save whose last steps failed leaves it
        // When the name is the recovery one, this removes the link just made so that the directory
        // can take its place. For the other names there may be nothing to remove, which fs::remove
        // reports by returning false, not by throwing.
        fs::remove(folder_ / name);
        fs::create_directory(folder_ / name);
        NewRun();
        Host::LogCapture log;
        manager_->Load();
        EXPECT_EQ(HeroName(), "Kept");
        EXPECT_FALSE(manager_->SaveRefused());
        EXPECT_TRUE(log.ContainsSubstring((folder_ / name).string() + ": cannot"));
        EXPECT_TRUE(log.ContainsSubstring("Is a directory"));
        Rename("Later");
        manager_->Save();
        NewRun();
        manager_->Load();
        EXPECT_EQ(HeroName(), "Later");
        EXPECT_FALSE(manager_->SaveRefused());
        const auto files = Files();
        // A directory in the way is not a damaged save, so nothing may be set aside for it.
        EXPECT_TRUE(std::none_of(files.begin(), files.end(),
                                 [](const std::string& f) { return f.starts_with("Damaged-"); }));
        TearDown();
    }
    SetUp();  // the fixture's own TearDown follows
}

TEST_F(SaveManagerTest, ADirectoryAtTheDamagedNameKeepsTheDamagedFileUnderTheNextOne) {
    manager_->Load();
    Rename("First");
    manager_->Save();
    Rename("Second");
    manager_->Save();
    const std::string good = SaveStore::ReadRaw("Save-2");
    std::ofstream(folder_ / "Save-2", std::ios::binary | std::ios::trunc) << good.substr(0, good.size() / 2);
    fs::create_directory(folder_ / "Damaged-Save-2");
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "First");
    EXPECT_FALSE(manager_->SaveRefused());
    // Names are tried in order: "Damaged-Save-2" is taken by the directory, so the bytes go to
    // "Damaged-Save-2.1". Failing to use the first name is no reason to turn saving off while
    // another works.
    EXPECT_EQ(SaveStore::ReadRaw("Damaged-Save-2.1"), good.substr(0, good.size() / 2));
}

TEST_F(SaveManagerTest, AnIoErrorTidyingTheCopiesAfterAGoodLoadIsAWarning) {
    manager_->Load();
    Rename("Kept");
    manager_->Save();
    SaveStore::Copy("Save-2", "Save-2-backup");
    NewRun();
    SaveStore::SetStepHook([](std::string_view step, std::string_view name) {
        // Armed from the hook, at the very delete it is meant for; armed before the load, the
        // failure could be spent on an earlier delete.
        if (step == "before-delete" && name == "Save-2-backup") SaveStore::FailNext(Host::SaveGame::StoreOp::Delete, EIO);
    });
    Host::LogCapture log;
    manager_->Load();
    // Cleared before the later saves and loads, which would otherwise meet the same failure
    // whenever they delete the backup.
    SaveStore::SetStepHook(nullptr);
    EXPECT_EQ(HeroName(), "Kept");
    EXPECT_FALSE(manager_->SaveRefused());
    EXPECT_TRUE(log.ContainsSubstring("The save could not remove its backup"));
    Rename("Later");
    manager_->Save();
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "Later");
}

// Every copy the load refused, not only the main file, keeps its bytes: the new profile's saves
// replace the names of the copies.
TEST_F(SaveManagerTest, AGoodCopyThatCannotBeReadIsKeptAsideAndNeverOverwritten) {
    manager_->Load();
    Rename("Good");
    manager_->Save();
    Rename("Second");
    manager_->Save();  // LastGood-2 holds "Good"
    const std::string good = SaveStore::ReadRaw("LastGood-2");
    const std::string main = SaveStore::ReadRaw("Save-2");
    std::ofstream(folder_ / "Save-2", std::ios::binary | std::ios::trunc) << main.substr(0, main.size() / 2);
    // One byte short is enough: a good copy of 900 bytes meets a cap of 899 and cannot be read,
    // though nothing is wrong with it.
    const std::size_t cap = good.size() - 1;  // the good copy is over this run's size cap
    // Each run saves twice, since the first save replaces Save-2 and the next one rotates into
    // LastGood-2. Three runs show that the copy set aside also outlives later rotations.
    for (int run = 0; run < 3; ++run) {
        NewRun();
        SaveStore::SetSource(std::make_shared<Host::FolderFileSource>(folder_, cap));
        manager_->Load();
        EXPECT_FALSE(manager_->SaveRefused());
        manager_->Save();
        manager_->Save();
    }
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        if (!entry.is_regular_file()) continue;
        // Reads with a plain stream, which the store's size cap does not touch, and compares
        // bytes, so the good save counts under whatever name it was kept.
        std::ifstream in(entry.path(), std::ios::binary);
        kept = kept || std::string(std::istreambuf_iterator<char>(in), {}) == good;
    }
    EXPECT_TRUE(kept);
    SaveStore::SetFolder(folder_);  // without the cap
    EXPECT_EQ(SaveStore::ReadRaw("Damaged-LastGood-2"), good);
}

TEST_F(SaveManagerTest, ACopyThatCannotBeReadNorKeptAsideStopsSavingForTheRun) {
    manager_->Load();
    Rename("Good");
    manager_->Save();
    manager_->Save();
    const std::string good = SaveStore::ReadRaw("LastGood-2");
    std::ofstream(folder_ / "Save-2", std::ios::binary | std::ios::trunc) << "torn";
    NewRun();
    SaveStore::SetSource(std::make_shared<Host::FolderFileSource>(folder_, good.size() - 1));
    SaveStore::SetStepHook([](std::string_view step, std::string_view name) {
        // Only the copy of the last-good file fails; the torn main file can still be set aside.
        // That ties the refusal to the copy alone, and the prefix match also covers numbered
        // names.
        if (step == "before-copy" && name.starts_with("Damaged-LastGood"))
            SaveStore::FailNext(Host::SaveGame::StoreOp::Copy, ENOSPC);
    });
    manager_->Load();
    SaveStore::SetStepHook(nullptr);
    EXPECT_TRUE(manager_->SaveRefused());
    EXPECT_FALSE(Notices().empty());
    manager_->Save();
    SaveStore::SetFolder(folder_);  // without the cap
    EXPECT_EQ(SaveStore::ReadRaw("LastGood-2"), good);
}

TEST_F(SaveManagerTest, AWaitingServerSaveIsSwappedInAndConverted) {
    manager_->Load();
    Rename("Local");
    manager_->Save();
    // The server's save is only parked under a "-new" name here. The live files change at the next
    // load, which swaps it in as version 0 and converts it to Save-2.
    manager_->ParseRootToSaveFile(RootNamed("Server"), 0);
    EXPECT_TRUE(SaveStore::Exists("Save-0-new"));
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "Server");
    EXPECT_FALSE(SaveStore::Exists("Save-0"));
    EXPECT_FALSE(SaveStore::Exists("Save-0-new"));
    EXPECT_FALSE(SaveStore::Exists("Save-2-backup"));
    // Save was never called after the swap, so this second load passes only if the first one wrote
    // the converted save to disk itself.
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "Server");
}

TEST_F(SaveManagerTest, OnlyASave0IsConvertedIntoSave2) {
    SaveRootVer0 old = RootNamed("Old");
    old.PlayerInfoSave.SelectedCharacter = CharacterType::None;
    old.InventorySave.Equipments.push_back(EquipmentSave{.IsEquipped = true, .EquippedCharacter = CharacterType::None,
                                                         .Slot = Data::SlotType::Weapon, .ItemType = Data::ItemType::Bow,
                                                         .BaseTypeId = std::string("bow1")});
    SaveStore::Write("Save-0", Json(old), SettingsForVersion(0));
    Host::LogCapture log;
    manager_->Load();
    EXPECT_TRUE(log.Contains("Player have no witch save game. Not run merger code"));
    // The load alone wrote Save-2 and removed Save-0; the old file may go only once its
    // replacement exists.
    EXPECT_EQ(Files(), std::vector<std::string>{"Save-2"});
    EXPECT_EQ(HeroName(), "Old");
    // The one-hero era's equipped item goes to the Warrior.
    EXPECT_NE(hub_->PlayerData->GetEquipmentHandler(CharacterType::Warrior).GetEquipableItem(Data::SlotType::Weapon), nullptr);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(SaveManagerTest, AFailedConversionKeepsTheOldFilesAndRefusesToSave) {
    SaveRootVer0 warrior = RootNamed("Warrior");
    SaveRootVer0 witch = RootNamed("Witch");  // neither has an Orb mastery: the merge fails
    SaveStore::Write("Save-0", Json(warrior), SettingsForVersion(0));
    SaveStore::Write("Save-Witch-0", Json(witch), SettingsForVersion(0));
    EXPECT_THROW(manager_->Load(), std::runtime_error);
    EXPECT_TRUE(manager_->SaveRefused());
    Host::LogCapture log;
    manager_->Save();
    EXPECT_TRUE(log.ContainsSubstring("Game is not saved"));
    // No half-converted Save-2 is left, and both inputs are still there, so a later start can try
    // the conversion again.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Save-0", "Save-Witch-0"}));
    // A cloud restore is still allowed.
    manager_->ParseRootToSaveFile(RootNamed("Server"), 0);
    EXPECT_TRUE(SaveStore::Exists("Save-0-new"));
}

TEST_F(SaveManagerTest, ALoadThatRaisesBeforeTheLoadersKeepsACopyOfTheMainFileAndRefusesToSave) {
    manager_->Load();
    Rename("Veteran");
    manager_->Save();
    SaveStore::Copy("Save-2", "Save-2-Recovery");
    std::string progress = SaveStore::ReadRaw("Save-2");
    progress[40] = static_cast<char>(progress[40] ^ 0x04);  // a main file that does not read
    std::ofstream(folder_ / "Save-2", std::ios::binary | std::ios::trunc) << progress;
    // The restore of the recovery copy is the first step of a load, ahead of every loader.
    NewRun();
    // The main file is unreadable, so the load must move the recovery copy over it, and that move
    // fails. Unlike a failed tidy-up after a good load, this error leaves Load as an exception.
    SaveStore::FailNext(Host::SaveGame::StoreOp::Move, EIO);
    EXPECT_THROW(manager_->Load(), Host::FileError);
    EXPECT_TRUE(manager_->SaveRefused());
    manager_->Save();  // a pause now must not put a fresh profile over the player's file
    EXPECT_TRUE(SaveStore::ReadRaw("Save-2") == progress);
    // Set aside even though the load threw, so the bytes survive when a later start replaces the
    // main file with the recovery copy.
    ASSERT_TRUE(SaveStore::Exists("Damaged-Save-2"));
    EXPECT_TRUE(SaveStore::ReadRaw("Damaged-Save-2") == progress);
    EXPECT_TRUE(SaveStore::Exists("Save-2-Recovery"));  // left for the next start to retry

    // The armed failure has been used up, so the same restore now succeeds and brings back
    // "Veteran".
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "Veteran");
}

TEST_F(SaveManagerTest, DamagedFilesAreKeptAsideAndTheLastGoodCopyLoads) {
    manager_->Load();
    Rename("First");
    manager_->Save();
    Rename("Second");
    manager_->Save();  // LastGood-2 now holds "First"
    const std::string good = SaveStore::ReadRaw("Save-2");
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    flipped[40] = static_cast<char>(flipped[40] ^ 0x04);
    // Written only to obtain bytes encoded with another version's settings. They are read into the
    // case table before the file is deleted, and the deletion comes before the loads so that no
    // Save-1 takes part in them.
    SaveStore::Write("Save-1", Json(RootNamed("x")), SettingsForVersion(1));
    const Case cases[] = {{"a flipped byte", flipped},
                          {"a truncated file", good.substr(0, good.size() / 2)},
                          {"another version's file", SaveStore::ReadRaw("Save-1")}};
    SaveStore::Delete("Save-1");
    int kept = 0;
    for (const Case& c : cases) {
        std::ofstream(folder_ / "Save-2", std::ios::binary | std::ios::trunc) << c.bytes;
        NewRun();
        manager_->Load();
        EXPECT_EQ(HeroName(), "First") << c.what;
        // The first damaged file gets the bare name and later ones a number: "Damaged-Save-2",
        // then ".1" and ".2" for the three cases, and ".3" for the one after the loop.
        const std::string aside = kept == 0 ? "Damaged-Save-2" : "Damaged-Save-2." + std::to_string(kept);
        ASSERT_TRUE(SaveStore::Exists(aside)) << c.what;
        EXPECT_EQ(SaveStore::ReadRaw(aside), c.bytes) << c.what;
        ++kept;
    }
    // Without any copy a new profile starts, and the damaged file is still kept.
    SaveStore::Delete("LastGood-2");
    std::ofstream(folder_ / "Save-2", std::ios::binary | std::ios::trunc) << flipped;
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "Nameless");
    // The same bytes already lie in "Damaged-Save-2" from the first case, but they still get a
    // name of their own, and the earlier file is left alone.
    EXPECT_EQ(SaveStore::ReadRaw("Damaged-Save-2.3"), flipped);
    EXPECT_EQ(SaveStore::ReadRaw("Damaged-Save-2"), cases[0].bytes);
}

TEST_F(SaveManagerTest, ADamagedFileReplacedByASaveNeverBecomesTheLastGoodCopy) {
    manager_->Load();
    Rename("First");
    manager_->Save();
    Rename("Second");
    manager_->Save();
    std::string flipped = SaveStore::ReadRaw("Save-2");
    flipped[40] = static_cast<char>(flipped[40] ^ 0x04);
    std::ofstream(folder_ / "Save-2", std::ios::binary | std::ios::trunc) << flipped;
    NewRun();
    manager_->Load();  // from the last-good copy
    // Tells which profile LastGood-2 holds. Saving "Third" over the damaged main file must leave
    // "First" there; saving "Fourth" then moves "Third" in, because that main file was written by
    // this run.
    auto lastGoodHolds = [](const std::string& name) {
        return SaveStore::ReadText("LastGood-2", SettingsForVersion(2)).find('"' + name + '"') != std::string::npos;
    };
    Rename("Third");
    manager_->Save();
    EXPECT_TRUE(lastGoodHolds("First"));
    // The file this run wrote is a good copy.
    Rename("Fourth");
    manager_->Save();
    EXPECT_TRUE(lastGoodHolds("Third"));
}

TEST_F(SaveManagerTest, AFullDiskDuringTheRecoveryCopyShowsTheNoticeAndStillSaves) {
    manager_->Load();
    // Puts a main file in place, as the recovery copy that fails below is made from it.
    manager_->Save();
    Rename("After");
    SaveStore::FailNext(Host::SaveGame::StoreOp::Copy, ENOSPC);
    manager_->Save();
    EXPECT_EQ(Notices(), std::vector<std::string>{"Cannot create recovery data because of full disk. Please clean up storage!"});
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "After");

    // The same step with another error code: a full disk and a general I/O error lead to different
    // notices.
    SaveStore::FailNext(Host::SaveGame::StoreOp::Copy, EIO);
    manager_->Save();
    EXPECT_EQ(Notices().back(), "Cannot create recovery data. Please contact us for support!");
}

TEST_F(SaveManagerTest, AFailedWriteKeepsThePreviousFileAndTheRecoveryCopy) {
    manager_->Load();
    Rename("Kept");
    manager_->Save();
    Rename("Lost");
    SaveStore::FailNext(Host::SaveGame::StoreOp::Write, ENOSPC);
    Host::LogCapture log;
    manager_->Save();
    EXPECT_TRUE(log.Contains("Failed to save game version 2"));
    EXPECT_EQ(Notices(), std::vector<std::string>{"Cannot load data because of full disk. Please clean up storage!"});
    // The recovery copy was made before the write failed and is not cleaned up, so "Kept" exists
    // twice until the next load.
    EXPECT_TRUE(SaveStore::Exists("Save-2-Recovery"));
    EXPECT_FALSE(SaveStore::Exists("Save-2-backup"));
    NewRun();
    manager_->Load();
    EXPECT_EQ(HeroName(), "Kept");
}

TEST_F(SaveManagerTest, LookupsAndMissingVersions) {
    EXPECT_EQ(manager_->GetRawFileContent(), "");
    // An unknown version, above or below the range, yields null and not an exception, so callers
    // must check the result.
    EXPECT_EQ(manager_->GetSaver(3), nullptr);
    EXPECT_EQ(manager_->GetLoader(-1), nullptr);
    EXPECT_EQ(manager_->GetSaver(2)->SaveFileVersion(), 2);
    Host::LogCapture log;
    manager_->ParseRootToSaveFile(RootNamed("x"), 5);
    EXPECT_TRUE(log.Contains("gameLoader 5 not exist. Cannot parse raw string into save file"));
    EXPECT_TRUE(Files().empty());
    manager_->Load();
    manager_->Save();
    // Returns decoded text: the quoted name could be searched for only after decoding what Save
    // wrote.
    EXPECT_NE(manager_->GetRawFileContent().find("\"Nameless\""), std::string::npos);
}

TEST_F(SaveManagerTest, RawTextThatIsNoSaveFailsWithoutLoggingIt) {
    auto* loader = manager_->GetLoader(0);
    std::unique_ptr<ISaveRoot> root;
    Host::LogCapture log;
    // Well-formed JSON with a number where an object belongs, so parsing works and the conversion
    // to a save fails. The user id sits in the same text to prove that the error log does not
    // quote its input.
    EXPECT_FALSE(loader->LoadFromRaw(R"({"AccountSave": {"UserId": "secret-user"}, "PlayerInfoSave": 5})", root, false));
    EXPECT_EQ(root, nullptr);
    EXPECT_FALSE(log.ContainsSubstring("secret-user"));
    EXPECT_TRUE(log.ContainsSubstring("Load raw text Failed"));
    EXPECT_TRUE(loader->LoadFromRaw(Json(RootNamed("Raw")).dump(), root, false));
    EXPECT_NE(root, nullptr);
    // A successful raw load only builds a root object; putting it into the live player data is a
    // separate step.
    EXPECT_FALSE(hub_->PlayerData->PlayerInfo.Players.has_value());  // no live state changed
}

}  // namespace
}  // namespace SaveTest
