// The save's text written straight from the records is byte for byte what their JSON tree dumps
// to, for the values where a hand-written writer could go wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/save/SaveRootVer0.h"
#include "game/data/save/SaveText.h"

namespace SaveTextTests {

using Framework::Save::AffixSave;
using Framework::Save::CharacterInfo;
using Framework::Save::EnumMap;
using Framework::Save::EquipmentSave;
using Framework::Save::ItemRarity;
using Framework::Save::SaveRootVer0;
using Framework::Save::SaveTextWriter;
using SaveJson = Framework::Save::Json;

std::string TreeText(const SaveRootVer0& root) {
    SaveJson tree = root;
    return tree.dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

std::string DirectText(const SaveRootVer0& root) {
    SaveTextWriter writer;
    WriteText(writer, root);
    return writer.Text();
}

TEST(SaveTextTest, AFreshRootWritesAsItsTree) {
    const SaveRootVer0 root;
    EXPECT_EQ(DirectText(root), TreeText(root));
}

TEST(SaveTextTest, TextsNeedingEscapesOrReplacementWriteAsTheTree) {
    std::vector<std::string> texts{
        "", "plain", "quote \" and backslash \\", "tab\tnew\nline\r", std::string("nul\0in", 6), "\x01\x1f\x7f",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "cut \xc3", "bad \xff\xfe bytes", "/slash/",
    };
    // Each byte at the edges of what is written as it is, at every place of a text longer than
    // two words (the plain test reads eight bytes at a time, then the tail byte by byte).
    for (const char c : {'\x1f', ' ', '!', '"', '#', '[', '\\', ']', '~', '\x7f', '\x80', '\0'}) {
        for (std::size_t at = 0; at < 17; ++at) {
            std::string text(17, 'a');
            text[at] = c;
            texts.push_back(text);
        }
    }
    for (const auto& text : texts) {
        SaveRootVer0 root;
        root.PlayerInfoSave.PatchCode = text;
        root.PlayerInfoSave.ClientVersion = text;
        root.StatisticSave.Statistics[text] = text;
        EquipmentSave item;
        item.PrimaryAffixIds.push_back({.Id = text, .SerializedValues = {text, "x"}});
        root.InventorySave.Equipments.push_back(item);
        EXPECT_EQ(DirectText(root), TreeText(root)) << "text: " << text;
    }
}

TEST(SaveTextTest, NumbersWriteAsTheTree) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> floats{0.f, -0.f, 1.f, 12.f, 0.1f, 5400.5f, 1e20f, 1e-7f, -3.25e-5f, 16777217.f,
                                    std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                                    inf, -inf, std::nanf("")};
    for (float value : floats) {
        SaveRootVer0 root;
        root.PlayerInfoSave.Exp = value;
        root.PlayerInfoSave.LastShopRandomSeed = std::numeric_limits<int>::min();
        root.PlayerInfoSave.CharacterBasicInfos = EnumMap<Framework::Data::CharacterType, CharacterInfo>{};
        (*root.PlayerInfoSave.CharacterBasicInfos)[Framework::Data::CharacterType::Warrior].Exp = value;
        EquipmentSave item;
        item.Exp = value;
        item.Rarity = ItemRarity::Rare;
        root.InventorySave.Equipments.push_back(item);
        EXPECT_EQ(DirectText(root), TreeText(root)) << "value: " << value;
    }
}

TEST(SaveTextTest, KeptRecordsTakeTheirPlaceAndUnknownOnesComeLast) {
    SaveRootVer0 root;
    root.ShopSave.FreeGoldCount = 3;
    root.KeptRecords["ShopSave"] = SaveJson{{"FreeGoldCount", 9}, {"Extra", {1, 2.5, nullptr, "t\u00e9"}}};
    root.KeptRecords["FromANewerBuild"] = SaveJson{{"b", true}, {"a", SaveJson::array()}};
    const std::string text = DirectText(root);
    EXPECT_EQ(text, TreeText(root));
    EXPECT_NE(text.find(R"("ShopSave":{"FreeGoldCount":9,"Extra")"), std::string::npos);
    EXPECT_TRUE(text.ends_with(R"(,"FromANewerBuild":{"b":true,"a":[]}})")) << text;
}

// A file need not list a record's fields in the order this game writes them: reversed, rotated
// or with a field missing and a stranger's key among them, every field present reads the same.
TEST(SaveTextTest, RecordFieldsReadInAnyOrder) {
    EquipmentSave item;
    item.IsEquipped = true;
    item.ItemLevel = 41;
    item.BaseTypeId = "Sword";
    item.SpecialAffixIds = {AffixSave{"Fire", {"3"}}};
    const SaveJson written = item;
    const auto& members = written.get_ref<const SaveJson::object_t&>();

    auto readFrom = [](const std::vector<std::pair<std::string, SaveJson>>& order) {
        SaveJson object = SaveJson::object();
        for (const auto& [key, value] : order) object[key] = value;
        return SaveJson(object.get<EquipmentSave>());
    };
    std::vector<std::pair<std::string, SaveJson>> reversed(members.rbegin(), members.rend());
    EXPECT_EQ(readFrom(reversed), written);
    std::vector<std::pair<std::string, SaveJson>> rotated(members.begin(), members.end());
    std::rotate(rotated.begin(), rotated.begin() + 7, rotated.end());
    EXPECT_EQ(readFrom(rotated), written);

    // ItemLevel gone (its default stays), an unknown key first.
    std::vector<std::pair<std::string, SaveJson>> gaps{{"Unknown", 5}};
    for (const auto& [key, value] : members)
        if (key != "ItemLevel") gaps.emplace_back(key, value);
    SaveJson expected = written;
    expected["ItemLevel"] = 0;
    EXPECT_EQ(readFrom(gaps), expected);
}

}  // namespace SaveTextTests
