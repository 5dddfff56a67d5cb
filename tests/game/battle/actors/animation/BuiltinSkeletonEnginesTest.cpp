// The engines over the game's own skeletons (data/skeletons): the hero set up as a stage does it,
// dressed by the skin mixer, a multi-slot body from the part files and a monster playing the
// status animations, all without a warning or an error.

#include <cstdlib>
#include <filesystem>

#include "game/battle/actors/animation/EquipmentMixers.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/core/AssetCache.h"
#include "game/data/rows/ItemRows.h"
#include "game/features/items/ItemDatabase.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/actors/animation/AnimationTestKit.h"

namespace {

using namespace Framework::Character;
using Framework::Data::ItemType;
namespace Sk = Host::Skeleton;

std::filesystem::path DataDir() {
    // The environment variable comes first, so a test run can use a data folder outside the source
    // tree.
    if (const char* dir = std::getenv("RPG_DATA_DIR")) return dir;
    return std::filesystem::path(RPG_SOURCE_DIR) / "data";
}

// A template whose skeleton loads `key` from the skeletons folder.
Host::GameObject& SkeletonTemplate(const std::string& key) {
    // The key is captured by value because the registry keeps this builder after the function has
    // returned.
    Host::TemplateRegistry::Register(key, [key](Host::GameObject& root) {
        root.AddComponent<Sk::SkeletonAnimation>().skeletonDataKey = key;
    });
    return *Host::TemplateRegistry::Get(key);
}

class BuiltinSkeletonEnginesTest : public AnimationTestKit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before a case loads anything, as the skeleton keys used below are relative to this
        // folder.
        Sk::SkeletonDataCache::SetFolder(DataDir() / "skeletons");
    }
    // Ensures `name` once per frame until it has played out; false when it never completes.
    static bool PlaysOut(IAnimationEngine& engine, const char* name, bool loop) {
        // At 1/60 s a frame, 600 frames allow 10 s for one animation.
        for (int frame = 0; frame < 600; ++frame) {
            // Completion is read only once Ensure returns true. Before that, parts may not have
            // started yet and the engine could still report on the previous animation.
            if (engine.EnsureSetAnimation(name, loop, false) && engine.IsCurrentAnimationComplete()) return true;
            Frames(1);
        }
        return false;
    }
    // Being a member, it records from before SetUp, so messages from building the objects count as
    // well as those from playing.
    Host::LogCapture log;
};

TEST_F(BuiltinSkeletonEnginesTest, TheHeroIsSetUpDressedAndPlaysWithItsWeaponEffect) {
    Host::GameObject& hero = Host::GameObject::Create("Hero");
    Host::GameObject& graphic = Host::GameObject::Create("Graphic", &hero.transform());
    graphic.AddComponent<Sk::SkeletonAnimation>();
    auto& engine = hero.AddComponent<PlayerAnimationEngine>();
    engine._graphicTransform = Host::Handle<Host::Transform>(graphic.transform());

    engine.SetSkeletonDataAsset(Sk::SkeletonDataCache::Load("hero/GreatSword"));
    engine.CleanAnimationSet();
    // The set puts "sword/" before plain names: asking for "idle" plays "sword/idle".
    engine.AddNewAnimationSet("GreatSword", "sword/");
    engine.ChangeAnimationSet("GreatSword");
    engine.SpawEffect(SkeletonTemplate("hero/effect/GreatSword"));

    std::vector<Framework::EquipmentSetData> sets(1);
    sets[0].Id = "Set1";
    sets[0].GraphicSetId = "Set1";
    // The graphic set ids go into the static item database and not to the mixer, so this comes
    // before the mixer dresses the hero in "Set1".
    Framework::Items::ItemDatabase::SetGraphicSetIds(sets);
    SkinEquipmentMixer mixer(engine);
    for (ItemType type : {ItemType::Helm, ItemType::Chest, ItemType::Gloves, ItemType::Boots, ItemType::GreatSword})
        mixer.SetItemSlot("Set1", type, true);

    for (const char* name : {"idle", "attack-to-idle", "hit", "knock-down-1", "X1", "stun"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(engine.HasAnimation(name));
        EXPECT_TRUE(PlaysOut(engine, name, false));
        // The weapon effect is a separate skeleton and has to be on the same prefixed animation as
        // the body, or the two would drift apart.
        EXPECT_EQ(engine.EffectSkeleton()->state()->GetCurrent(0)->animationName(), std::string("sword/") + name);
    }
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty log.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
}

TEST_F(BuiltinSkeletonEnginesTest, AMultiSlotBodyAssemblesFromThePartFiles) {
    Host::GameObject& hero = Host::GameObject::Create("Hero");
    auto& engine = hero.AddComponent<MultiSlotAnimationEngine>();
    std::vector<Framework::EquipmentSetData> sets(2);
    sets[0].Id = "Set0";
    sets[1].Id = "Set2";
    Framework::ResourceAssetCache cache;
    MultiSlotEquipmentMixer mixer("parts/", cache, sets);
    for (const auto& set : sets)
        for (const char* piece : {"/head", "/body", "/Rearhand", "/Fronthand", "/Rearleg", "/Frontleg"})
            SkeletonTemplate("parts/" + set.Id + piece);
    // The weapon and its effect lie outside the set folders, because one weapon serves whichever
    // set is worn.
    SkeletonTemplate("parts/OHSword/sword1");
    SkeletonTemplate("parts/OHSword/effect");

    for (ItemType type : {ItemType::Chest, ItemType::Helm, ItemType::Gloves, ItemType::Boots, ItemType::GreatSword})
        mixer.SetSkeletonDataAsset(engine, "Set0", type);
    // Five item types fill eight slots: chest and helm take one each, gloves and boots two each,
    // and the sword adds a weapon and its effect.
    EXPECT_EQ(engine.Slots().size(), 8u);
    for (const char* name : {"run", "attack-to-idle", "hit"}) EXPECT_TRUE(PlaysOut(engine, name, false)) << name;
    mixer.SetSkeletonDataAsset(engine, "Set2", ItemType::Helm);  // replaced while playing
    // Layers are assigned in Tick, so it has to run after the helm is swapped and before the slots
    // are read.
    engine.Tick();
    for (const auto& slot : engine.Slots()) EXPECT_GE(slot.Slot, 0) << slot.SlotName();
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
}

TEST_F(BuiltinSkeletonEnginesTest, AMonsterPlaysTheStatusAnimations) {
    Host::GameObject& monster = Host::GameObject::Create("Goblin");
    Host::GameObject::Create("Graphic", &monster.transform()).AddComponent<Sk::SkeletonAnimation>().skeletonDataKey =
        "monsters/m0_goblin";
    // No graphic transform is assigned here, unlike for the hero: the engine has to find the
    // skeleton on the child by itself.
    auto& engine = monster.AddComponent<SpineAnimationEngine>();
    // None of these is looped, so each has to reach its end within the frame limit of PlaysOut.
    for (const char* name : {"idle", "run", "X1", "X2", "X3", "knockDown", "stun", "kk", "bound", "up", "knock-back", "die"})
        EXPECT_TRUE(PlaysOut(engine, name, false)) << name;
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
}

}  // namespace
