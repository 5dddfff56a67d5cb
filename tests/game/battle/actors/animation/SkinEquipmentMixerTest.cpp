/*
 * Checks how SkinEquipmentMixer combines one skin per armour slot into a single mixed skin on the
 * skeleton. An item's set id is translated to a graphic set id by ItemDatabase, the skin is looked
 * up as graphic set plus slot name, and the result is merged with the skins of the other slots.
 * The mixer also keeps a record of the chosen skin per item type, and the tests compare that
 * record with what the slots really show, because the two may differ when a skin is absent.
 */
#include "game/battle/actors/animation/EquipmentMixers.h"

#include "game/battle/actors/animation/SpineAnimationEngine.h"
#include "game/data/rows/ItemRows.h"
#include "game/features/items/ItemDatabase.h"
#include "tests/game/battle/actors/animation/AnimationTestKit.h"

namespace {

using namespace Framework::Character;
using Framework::Data::ItemType;
namespace Sk = Host::Skeleton;

// Skins of the four armour slots in "Set0", a helm in graphic set "G1", and a helm skin named after
// the set id itself, which the mixer must never use.
const char* kMixerHeroJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "head", "bone": "root", "attachment": "head"}, {"name": "torso", "bone": "root", "attachment": "torso"},
            {"name": "hand", "bone": "root", "attachment": "hand"}, {"name": "leg", "bone": "root", "attachment": "leg"}],
  "skins": [
    {"name": "default", "attachments": {"head": ["head"]}},
    {"name": "Set0/Head", "attachments": {"head": [{"name": "head", "path": "Set0/head"}]}},
    {"name": "Set0/Body", "attachments": {"torso": [{"name": "torso", "path": "Set0/torso"}]}},
    {"name": "Set0/Hand", "attachments": {"hand": [{"name": "hand", "path": "Set0/hand"}]}},
    {"name": "Set0/Leg", "attachments": {"leg": [{"name": "leg", "path": "Set0/leg"}]}},
    {"name": "G1/Head", "attachments": {"head": [{"name": "head", "path": "G1/head"}]}},
    {"name": "G1/Body", "attachments": {"torso": [{"name": "torso", "path": "G1/torso"}]}},
    {"name": "S1/Head", "attachments": {"head": [{"name": "head", "path": "S1/head"}]}}
  ],
  "animations": [{"name": "idle", "duration": 1}]})";

// The mixer works through the engine, and the engine through the skeleton on the same object, so
// they are built in that order. The graphic set ids are registered before the mixer exists.
class SkinEquipmentMixerTest : public AnimationTestKit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Host::GameObject& hero = Host::GameObject::Create("Hero");
        skeleton = &AnimationTestKit::AddSkeleton(hero, AnimationTestKit::Parse(kMixerHeroJson, "hero"));
        engine = &hero.AddComponent<SpineAnimationEngine>();
        std::vector<Framework::EquipmentSetData> sets(2);
        sets[0].Id = "S1";
        sets[0].GraphicSetId = "G1";
        sets[1].Id = "S2";
        sets[1].GraphicSetId = "G2";  // a graphic set the skeleton lacks
        Framework::Items::ItemDatabase::SetGraphicSetIds(sets);
        mixer = std::make_unique<SkinEquipmentMixer>(*engine);
    }
    // Returns the attachment's path and not its name: the head attachment is called "head" in each
    // skin, so only the path, such as "G1/head", tells which skin supplied it.
    std::string Shown(const char* slot) const {
        const Sk::Slot* s = skeleton->skeleton()->FindSlot(slot);
        return s && s->attachment() ? s->attachment()->path : "<none>";
    }
    // Skin names in the order EquipSkins yields them: helm first, then chest, hand and leg. The
    // tests index into this, with 0 for the helm and 1 for the chest.
    std::vector<std::string> Recorded() const {
        std::vector<std::string> names;
        for (const auto& [type, name] : mixer->EquipSkins()) names.push_back(name);
        return names;
    }

    Sk::SkeletonAnimation* skeleton = nullptr;
    SpineAnimationEngine* engine = nullptr;
    std::unique_ptr<SkinEquipmentMixer> mixer;
};

TEST_F(SkinEquipmentMixerTest, ANewMixerRecordsTheDefaultSkinsTheSkeletonHas) {
    // Creating the mixer is enough to dress the skeleton: all four Set0 skins are recorded and the
    // mixed skin is already the active one.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"Set0/Head", "Set0/Body", "Set0/Hand", "Set0/Leg"}));
    EXPECT_EQ(skeleton->skeleton()->skin(), mixer->MixedSkin());
    EXPECT_EQ(mixer->MixedSkin()->name(), "MixedSkin");
    // An id that was never registered maps to the default graphic set, so such an item would look
    // like Set0.
    EXPECT_EQ(Framework::Items::ItemDatabase::GetGraphicSetId("unknown"), "Set0");
}

TEST_F(SkinEquipmentMixerTest, AnItemShowsItsGraphicSetsSkinAmongTheOthers) {
    // "S1" becomes graphic set "G1", a helm becomes "Head", and the skin is "G1/Head". Had the set
    // id been used directly, "S1/Head" would also be found and show "S1/head".
    mixer->SetItemSlot("S1", ItemType::Helm, true);
    EXPECT_EQ(Shown("head"), "G1/head") << "looked up through the graphic set id, never the set id";
    EXPECT_EQ(Shown("torso"), "Set0/torso");
    EXPECT_EQ(Recorded()[0], "G1/Head");

    mixer->SetItemSlot("S1", ItemType::Ring, true);  // no skin slot: nothing changes
    EXPECT_EQ(Shown("head"), "G1/head");
    EXPECT_EQ(Recorded().size(), 4u);
}

TEST_F(SkinEquipmentMixerTest, AMissingSkinFallsBackToTheDefaultAndKeepsTheRecord) {
    mixer->SetItemSlot("S1", ItemType::Helm, true);
    Host::LogCapture log;
    // "S2" maps to "G2", which has no skins here. The slot shows the default, yet the record still
    // names the last helm skin that was found, so the record alone does not tell what is visible.
    mixer->SetItemSlot("S2", ItemType::Helm, true);
    EXPECT_EQ(log.texts(Host::LogLevel::Warning), (std::vector<std::string>{"Cannot find skin G2/Head. Use default Set0/Head"}));
    EXPECT_EQ(Shown("head"), "Set0/head");
    EXPECT_EQ(Recorded()[0], "G1/Head") << "the record of the type stays as it was";
}

TEST_F(SkinEquipmentMixerTest, ARecordedSkinThatDisappearedShowsItsDefault) {
    mixer->SetItemSlot("S1", ItemType::Chest, true);
    EXPECT_EQ(Shown("torso"), "G1/torso");
    // The data is replaced by one without the G1 skins.
    std::string json = kMixerHeroJson;
    // Replaces the first match, which is the skin's name. Its attachment path "G1/torso" is
    // untouched, so the lookup by name is what fails.
    json.replace(json.find("G1/Body"), 7, "Gx/Body");
    skeleton->SetSkeletonData(AnimationTestKit::Parse(json, "hero2"));
    skeleton->Initialize(true);
    // Initialize(true) rebuilds the skeleton, so the mixer's skin is set on it again before the
    // next change.
    engine->SetSkin(mixer->MixedSkin());
    Host::LogCapture log;
    // Changing the helm rebuilds the mix from every recorded type. That is why the chest, which
    // was not touched, is looked up again and falls back to "Set0/torso" while its record stays.
    mixer->SetItemSlot("S1", ItemType::Helm, true);
    EXPECT_TRUE(log.Contains("Not found skin G1/Body. Use Default"));
    EXPECT_EQ(Shown("torso"), "Set0/torso");
    EXPECT_EQ(Recorded()[1], "G1/Body");
}

TEST_F(SkinEquipmentMixerTest, SetToMixedSkinPutsEverySlotBackToTheDefaultSet) {
    mixer->SetItemSlot("S1", ItemType::Helm, true);
    mixer->SetItemSlot("S1", ItemType::Chest, true);
    // Resets both sides: the visible slots and the records return to Set0, so no earlier item
    // comes back on the next change.
    mixer->SetToMixedSkin();
    EXPECT_EQ(Shown("head"), "Set0/head");
    EXPECT_EQ(Shown("torso"), "Set0/torso");
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"Set0/Head", "Set0/Body", "Set0/Hand", "Set0/Leg"}));
    // Takes the graphic set id itself, with no lookup through ItemDatabase. G1 has only a head and
    // a body skin, so the record shrinks from four entries to two.
    mixer->ApplySkinSet("G1");
    EXPECT_EQ(Shown("torso"), "G1/torso");
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"G1/Head", "G1/Body"}));
}

}  // namespace
