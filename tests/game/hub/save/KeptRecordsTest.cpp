// Records no feature of this build both loads and saves travel through a load and a save exactly
// as they were read: a server file, an older file or a newer build's file loses none of them.

#include "game/hub/save/PlayerInfoRecords.h"
#include "game/data/save/SaveSettings.h"
#include "tests/game/hub/save/SaveTestFixture.h"
#include "game/hub/save/KeptSaveRecords.h"

namespace SaveTest {
namespace {

// Records with no loader or saver yet, a key only a newer build knows, and a fraction and an
// inner key no record declares: all must come back byte for byte.
Json ProfileWithUnloadedRecords() {
    return Json::parse(R"({
        "AccountSave": {"UserId": "u-42", "LoginType": 2, "FutureInnerKey": [1, 2]},
        "PlayerInfoSave": {"CharacterBasicInfos": {"1": {"Name": "Kept", "Exp": 0}}, "SelectedCharacter": 1},
        "CurrencySave": {"Gold": 1234.5, "Gem": 77, "GoldDungeonTicket": null},
        "TowerSave": {"Unlock": true, "CurrentFloorId": 3, "FloorSaves": [{"FloorId": 0, "Complete": true}]},
        "PetRootSave": {"EquippedPetId": "Cat", "PetSaves": [{"Id": "Cat", "Exp": 10, "Rarity": 2, "PetItem": null}]},
        "XmasSave": null,
        "SeasonPassSave": {"Tier": 9}
    })");
}

// A loader or saver of one version with the profile's strategy only: the other records have no
// feature in this build, as a newer build's records have none.
template <class Loader>
struct ProfileOnlyLoader : Loader {
    explicit ProfileOnlyLoader(RecordOwners& owners) : Loader(owners) {
        this->LoadStrategies_.clear();
        this->AddLoadStrategy(std::make_shared<PlayerInfoLoaderVer0>());
    }
};
template <class Saver>
struct ProfileOnlySaver : Saver {
    explicit ProfileOnlySaver(RecordOwners& owners) : Saver(owners) {
        this->_saveStrategies.clear();
        this->AddSaveStrategy(std::make_shared<PlayerInfoSaveVer0>());
    }
};

class KeptRecordsTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        NewProfileOnlyRun();
    }
    // A new start whose build loads and saves the profile only.
    void NewProfileOnlyRun() {
        NewRun();
        auto manager = std::make_unique<ConvertibleSaveManager>(*hub_->DialogManager());
        manager->AddSaveLoadStrategy(std::make_shared<ProfileOnlySaver<GameSaverVer0>>(hub_->RecordOwners()),
                                     std::make_shared<ProfileOnlyLoader<GameLoaderVer0>>(hub_->RecordOwners()));
        manager->AddSaveLoadStrategy(std::make_shared<ProfileOnlySaver<GameSaverVer1>>(hub_->RecordOwners()),
                                     std::make_shared<ProfileOnlyLoader<GameLoaderVer1>>(hub_->RecordOwners()));
        manager->AddSaveLoadStrategy(std::make_shared<ProfileOnlySaver<GameSaverVer2>>(hub_->RecordOwners()),
                                     std::make_shared<ProfileOnlyLoader<GameLoaderVer2>>(hub_->RecordOwners()));
        manager_ = manager.get();
        // The bare hub's own manager stays alive: its daily rewards and store refer to it.
        fullManager_ = std::move(hub_->SaveLoadManager);
        hub_->SaveLoadManager = std::move(manager);
    }
    std::shared_ptr<ISaveLoadManager> fullManager_;
    static Json WrittenSave2() { return SaveStore::Read("Save-2", SettingsForVersion(2)); }
    static void ExpectKept(const Json& written, const Json& file) {
        for (const char* key : {"AccountSave", "CurrencySave", "TowerSave", "PetRootSave", "XmasSave", "SeasonPassSave"})
            EXPECT_EQ(written.at(key).dump(), file.at(key).dump()) << key;
    }
};

TEST_F(KeptRecordsTest, RecordsNoLoaderReadsAreWrittenBackAsReadAtTheirPlaces) {
    const Json file = ProfileWithUnloadedRecords();
    SaveStore::Write("Save-2", file, SettingsForVersion(2));
    manager_->Load();
    EXPECT_EQ(HeroName(), "Kept");
    Rename("Renamed");
    manager_->Save();

    const Json written = WrittenSave2();
    ExpectKept(written, file);
    // The records this build loads and saves are live state.
    EXPECT_EQ(written.at("PlayerInfoSave").at("CharacterBasicInfos").at("1").at("Name"), "Renamed");
    // Declared records stay in the root's order; an unknown one comes after them.
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    ASSERT_EQ(keys.size(), SaveRootVer0::RecordNames().size() + 1);
    for (std::size_t i = 0; i < SaveRootVer0::RecordNames().size(); ++i) EXPECT_EQ(keys[i], SaveRootVer0::RecordNames()[i]);
    EXPECT_EQ(keys.back(), "SeasonPassSave");

    // And again through a second run and save.
    NewProfileOnlyRun();
    manager_->Load();
    manager_->Save();
    ExpectKept(WrittenSave2(), file);
}

TEST_F(KeptRecordsTest, AServerSaveAndAnOldFileKeepTheirRecordsThroughTheSwapAndTheConversion) {
    const Json file = ProfileWithUnloadedRecords();
    for (bool fromServer : {true, false}) {
        SCOPED_TRACE(fromServer ? "server save" : "Save-0");
        for (const auto& name : SaveStore::List()) SaveStore::Delete(name);
        NewProfileOnlyRun();
        if (fromServer) {
            manager_->Load();
            manager_->Save();  // a local profile the server's replaces
            std::unique_ptr<ISaveRoot> root;
            ASSERT_TRUE(manager_->GetLoader(0)->LoadFromRaw(file.dump(), root, false));
            manager_->ParseRootToSaveFile(*root, 0);
        } else {
            SaveStore::Write("Save-0", file, SettingsForVersion(0));
        }
        NewProfileOnlyRun();
        manager_->Load();
        EXPECT_EQ(HeroName(), "Kept");
        manager_->Save();
        const Json written = WrittenSave2();
        // Declared records the conversion passes as typed records keep their values.
        EXPECT_EQ(written.at("CurrencySave").at("Gem"), 77);
        EXPECT_EQ(written.at("TowerSave").dump(), file.at("TowerSave").dump());
        EXPECT_EQ(written.at("SeasonPassSave").dump(), file.at("SeasonPassSave").dump());
        EXPECT_EQ(written.at("PetRootSave").at("EquippedPetId"), "Cat");
    }
}

// A test feature with both strategies over the currency record: what it writes replaces the file's
// record only when its loader took the record in.
struct CurrencyProbe {
    struct Loader : ILoadStrategy<SaveRootVer0> {
        bool fail = false;
        void Load(int, SaveRootVer0&, RecordOwners&, bool) override {
            if (fail) throw std::runtime_error("currency loader broke");
        }
        std::string TypeName() const override { return "CurrencyProbeLoader"; }
        std::string RecordName() const override { return "CurrencySave"; }
    };
    struct Saver : ISaveStrategy<SaveRootVer0> {
        void Save(int, SaveRootVer0& root, RecordOwners&) override { root.CurrencySave.Gem = 1; }
        std::string TypeName() const override { return "CurrencyProbeSaver"; }
        std::string RecordName() const override { return "CurrencySave"; }
    };
};

TEST_F(KeptRecordsTest, ARecordIsLiveOnlyWhenBothItsLoaderRanAndItsSaverWrites) {
    struct Case {
        const char* name;
        bool withLoader, loaderFails, withSaver;
        double gem;
    };
    const Case cases[] = {
        {"loader and saver", true, false, true, 1},
        {"loader failed", true, true, true, 77},
        {"saver only", false, false, true, 77},
        {"loader only", true, false, false, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : SaveStore::List()) SaveStore::Delete(name);
        NewProfileOnlyRun();
        SaveStore::Write("Save-2", ProfileWithUnloadedRecords(), SettingsForVersion(2));
        auto* loader = dynamic_cast<GameLoaderVer2*>(manager_->GetLoader(2));
        auto* saver = dynamic_cast<GameSaverVer2*>(manager_->GetSaver(2));
        if (c.withLoader) {
            auto probe = std::make_shared<CurrencyProbe::Loader>();
            probe->fail = c.loaderFails;
            loader->AddLoadStrategy(probe);
        }
        if (c.withSaver) saver->AddSaveStrategy(std::make_shared<CurrencyProbe::Saver>());
        manager_->Load();
        manager_->Save();
        EXPECT_EQ(WrittenSave2().at("CurrencySave").at("Gem").get<double>(), c.gem);
    }
}

TEST_F(KeptRecordsTest, AFirstRunKeepsNothingAndACloudTextReadWithoutLoadersChangesNothing) {
    manager_->Load();
    std::unique_ptr<ISaveRoot> root;
    ASSERT_TRUE(manager_->GetLoader(0)->LoadFromRaw(ProfileWithUnloadedRecords().dump(), root, false));
    EXPECT_TRUE(hub_->KeptSaveRecords().KeptNames({}).empty());
    manager_->Save();
    const Json written = WrittenSave2();
    EXPECT_EQ(written.at("CurrencySave").at("Gem"), 0);
    EXPECT_FALSE(written.contains("SeasonPassSave"));
}

}  // namespace
}  // namespace SaveTest
