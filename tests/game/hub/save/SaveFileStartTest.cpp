// Starts over one save file after another on one hub, as the save-file fuzz target runs them: each
// ends as it would alone, whatever ran before it.

#include "tests/support/SaveFileStart.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/features/items/Runes.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "game/hub/save/SaveContracts.h"

namespace {

using namespace Framework;

struct Input {
    const char* what;
    std::string bytes;
    bool sealed;
};

struct Outcome {
    std::map<std::string, std::string> files;
    bool saveRefused;
};

Outcome RunOn(SaveFileStart& start, const Input& input) {
    start.Run(input.bytes, input.sealed);
    return {start.Files(), start.SaveRefused()};
}

// A played profile as the game writes it: a name, gold, runes and black-market slots, each of
// which a load sets only where its file names it.
std::string PlayedProfile() {
    SaveFileStart start;
    start.Run("{}", true);
    GameSceneManager& hub = start.Hub();
    hub.PlayerData->PlayerInfo.SetName(Data::CharacterType::Warrior, "Veteran");
    hub.PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gold, 500);
    hub.PlayerData->RuneBag.SetRuneAmount(Data::RuneType::Power, 3, 7);
    hub.BlackMarketManager->TotalUnlockedSlot = 6;
    hub.SaveLoadManager->Save();
    return start.Files().at("Save-2");
}

TEST(SaveFileStartTest, EachStartEndsAsItWouldAloneWhateverRanBefore) {
    const std::string played = PlayedProfile();
    ASSERT_NE(played.find("Veteran"), std::string::npos);
    const std::vector<Input> inputs = {
        {"a played profile", played, true},
        {"an empty root", "{}", true},
        {"bytes the cipher refuses", "RPGS\x01garbage", false},
        {"sealed text that is no JSON", "not json", true},
    };
    std::vector<Outcome> alone;
    for (const Input& input : inputs) {
        SaveFileStart start;
        alone.push_back(RunOn(start, input));
    }
    // What the starts reach: the played profile loads and is saved again over its last-good copy;
    // a refused file is kept aside and a new profile saved.
    EXPECT_NE(alone[0].files.at("Save-2").find("Veteran"), std::string::npos);
    EXPECT_EQ(alone[0].files.at("LastGood-2"), played);
    EXPECT_EQ(alone[2].files.at("Damaged-Save-2"), inputs[2].bytes);
    EXPECT_EQ(alone[2].files.at("Save-2").find("Veteran"), std::string::npos);
    for (const Outcome& outcome : alone) EXPECT_FALSE(outcome.saveRefused);

    SaveFileStart start;
    for (std::size_t i : {0, 1, 0, 2, 0, 3, 1, 3, 2, 1}) {
        SCOPED_TRACE(std::string(inputs[i].what) + " after earlier starts");
        const Outcome got = RunOn(start, inputs[i]);
        EXPECT_EQ(got.files, alone[i].files);
        EXPECT_EQ(got.saveRefused, alone[i].saveRefused);
    }
}

// A record map keyed by hero number with a key that is no number (found by the fuzz target: the
// load raised a bare conversion error past the loaders): the file is damaged, kept aside, and a
// new profile goes on saving.
TEST(SaveFileStartTest, AHeroMapKeyThatIsNoNumberIsADamagedFileKeptAside) {
    const std::string text = R"({"@ccountSave":{"UserId":"u"},"PlayerInfoSave":{"SelectedCharacter":5,)"
                             R"("CharacterBasicInfos":{"?":{"Name":"Hero"}}},"CurrencySave":{}})";
    for (const char* key : {"?", "", "3x", "99999999999"}) {
        SCOPED_TRACE(std::string("key \"") + key + "\"");
        std::string bytes = text;
        bytes.replace(bytes.find("\"?\""), 3, std::string("\"") + key + "\"");
        SaveFileStart start;
        const Outcome got = RunOn(start, {"a bad key", bytes, true});
        EXPECT_TRUE(got.files.contains("Damaged-Save-2"));
        EXPECT_TRUE(got.files.contains("Save-2"));
        EXPECT_FALSE(got.saveRefused);
    }
}

}  // namespace
