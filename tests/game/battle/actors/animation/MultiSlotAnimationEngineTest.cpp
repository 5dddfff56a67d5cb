/*
 * Checks a body built from several skeletons, one per worn part, that has to act as a single
 * animated figure. Parts are attached from templates; the chest is the master, whose animation is
 * reported as the current one and whose slot order layers the rest on Tick. Animation changes and
 * drawing settings are passed on to the parts, and a part swapped in during play resumes where the
 * old one was. The second fixture adds the equipment mixer, which turns a set id and an item type
 * into template paths and fills the same slots.
 */
#include "game/battle/actors/animation/MultiSlotAnimationEngine.h"

#include "game/battle/actors/animation/EquipmentMixers.h"
#include "game/core/AssetCache.h"
#include "game/data/rows/ItemRows.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/AllocationCount.h"
#include "tests/game/battle/actors/animation/AnimationTestKit.h"

namespace {

using namespace Framework::Character;
using AnimationTestKit::Parse;
using AnimationTestKit::PartJson;
namespace Sk = Host::Skeleton;

// A part template: a root object with one skeleton over `data`.
Host::GameObject& PartTemplate(const std::string& key, std::shared_ptr<const Sk::SkeletonData> data) {
    // Capturing the shared pointer by value keeps the skeleton data alive for as long as the
    // registry holds this builder.
    Host::TemplateRegistry::Register(key, [data](Host::GameObject& root) {
        root.AddComponent<Sk::SkeletonAnimation>().SetSkeletonData(data);
    });
    return *Host::TemplateRegistry::Get(key);
}

class MultiSlotAnimationEngineTest : public AnimationTestKit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = Parse(PartJson());
        hero = &Host::GameObject::Create("Hero");
        graphic = &Host::GameObject::Create("Graphic", &hero->transform()).transform();
        engine = &hero->AddComponent<MultiSlotAnimationEngine>();
        // Attached parts become children of this transform, which the first case checks through
        // the helm's parent.
        engine->_graphicTransform = Host::Handle<Host::Transform>(*graphic);
    }
    // Null when nothing is attached for the type. Playing does not check for that, so it may only
    // be asked about attached parts.
    Sk::SkeletonAnimation* Part(ItemSkeleton type) {
        auto* slot = engine->FindItemSkeletonSlot(type);
        return slot ? slot->SkeletonAnimation() : nullptr;
    }
    const std::string& Playing(ItemSkeleton type) {
        // Static because the function returns a reference. It stands for a part that is attached
        // but has nothing on track 0.
        static const std::string none = "<none>";
        const Sk::TrackEntry* e = Part(type)->state()->GetCurrent(0);
        return e ? e->animationName() : none;
    }
    void Attach(ItemSkeleton type, const std::string& key) { engine->SetGraphicSlot(type, PartTemplate(key, data)); }

    std::shared_ptr<const Sk::SkeletonData> data;
    Host::GameObject* hero = nullptr;
    Host::Transform* graphic = nullptr;
    MultiSlotAnimationEngine* engine = nullptr;
};

TEST_F(MultiSlotAnimationEngineTest, ChangesReachEveryPartInTheSameCall) {
    Attach(ItemSkeleton::Chest, "parts/chest");
    Attach(ItemSkeleton::Helm, "parts/helm");
    Attach(ItemSkeleton::Weapon, "parts/weapon");
    EXPECT_EQ(&Part(ItemSkeleton::Helm)->transform().parent()->gameObject(), &graphic->gameObject());
    engine->ChangeAnimation("run", true, false);
    for (ItemSkeleton t : {ItemSkeleton::Chest, ItemSkeleton::Helm, ItemSkeleton::Weapon}) EXPECT_EQ(Playing(t), "run");
    // No skeleton here has an animation of this name, so the request is dropped and the parts keep
    // running.
    engine->ChangeAnimation("dance", true, false);  // not in the first set
    EXPECT_EQ(Playing(ItemSkeleton::Helm), "run");
    // An unknown name counts as done, so a caller that repeats Ensure until it returns true does
    // not wait forever.
    EXPECT_TRUE(engine->EnsureSetAnimation("dance", true, false));
}

TEST_F(MultiSlotAnimationEngineTest, EnsureStartsTheMasterFirstAndTheOtherPartsOnTheNextCall) {
    Attach(ItemSkeleton::Chest, "parts/chest");
    Attach(ItemSkeleton::Helm, "parts/helm");
    Attach(ItemSkeleton::Weapon, "parts/weapon");
    // False because only the chest has started. The call after the next frame starts the helm and
    // the weapon too and returns true.
    EXPECT_FALSE(engine->EnsureSetAnimation("attack", false, false));
    EXPECT_EQ(Playing(ItemSkeleton::Chest), "attack");
    EXPECT_EQ(Playing(ItemSkeleton::Helm), "<none>");
    Frames(1);
    EXPECT_TRUE(engine->EnsureSetAnimation("attack", false, false));
    EXPECT_EQ(Playing(ItemSkeleton::Helm), "attack");
    EXPECT_EQ(Playing(ItemSkeleton::Weapon), "attack");
    EXPECT_FALSE(engine->IsCurrentAnimationComplete());
    // The attack lasts 0.5 s, 30 frames at 1/60 s. With 31 it is over even for the parts that
    // started a frame after the chest.
    Frames(31);
    EXPECT_TRUE(engine->IsCurrentAnimationComplete());
}

TEST_F(MultiSlotAnimationEngineTest, AReplacedPartResumesTheOldPartsAnimationAtItsTime) {
    Attach(ItemSkeleton::Chest, "parts/chest");
    Attach(ItemSkeleton::Helm, "parts/helm");
    engine->ChangeAnimation("run", true, false);
    // One long step puts "run" at 0.4 s, a time that a part starting from the beginning could not
    // show.
    Frames(1, 0.4f);
    Host::GameObject* oldHelm = &Part(ItemSkeleton::Helm)->gameObject();

    Attach(ItemSkeleton::Helm, "parts/helm2");
    Sk::SkeletonAnimation* helm = Part(ItemSkeleton::Helm);
    ASSERT_NE(&helm->gameObject(), oldHelm);
    EXPECT_FALSE(oldHelm->activeSelf()) << "the old part went back to its pool";
    const Sk::TrackEntry* entry = helm->state()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animationName(), "run");
    EXPECT_TRUE(entry->loop);
    EXPECT_FLOAT_EQ(entry->trackTime(), 0.4f);
    // The new helm took over the old one's slot: a third entry would mean that it had been
    // appended.
    EXPECT_EQ(engine->Slots().size(), 2u);
}

TEST_F(MultiSlotAnimationEngineTest, ANewChestBecomesTheMasterAndLayersThePartsByItsSlots) {
    Attach(ItemSkeleton::Chest, "parts/chest");
    Attach(ItemSkeleton::Helm, "parts/helm");
    Attach(ItemSkeleton::GloveL, "parts/gloveL");
    Attach(ItemSkeleton::WeaponEffect, "parts/effect");
    engine->ChangeAnimation("run", true, false);
    engine->Tick();
    auto order = [&](ItemSkeleton t) { return Part(t)->meshRenderer().sortingOrder; };
    // The sorting order is the index of the matching slot in the chest's skeleton, where
    // "Rear-foot-1" is 0, "Rear-arm" 1, "torso" 2 and "head" 3.
    EXPECT_EQ(order(ItemSkeleton::Chest), 2);   // "torso"
    EXPECT_EQ(order(ItemSkeleton::Helm), 3);    // "head"
    EXPECT_EQ(order(ItemSkeleton::GloveL), 1);  // "Rear-arm"
    // A fixed value and not a slot index, which draws the effect over the other parts.
    EXPECT_EQ(order(ItemSkeleton::WeaponEffect), 100);

    // Another chest, its slots in another order, playing nothing yet.
    auto reordered = Parse(PartJson(R"({"name": "head", "bone": "root"}, {"name": "torso", "bone": "root"},
        {"name": "Rear-arm", "bone": "root"}, {"name": "Front-arm", "bone": "arm"})"));
    engine->SetGraphicSlot(ItemSkeleton::Chest, PartTemplate("parts/chest2", reordered));
    EXPECT_EQ(engine->SkeletonAnimation()->skeletonData(), reordered);
    EXPECT_EQ(engine->CurrentAnimationName(), "run") << "the new chest resumes the old one's animation";
    // Only the chest is cleared. The engine then reports no name and a finished animation although
    // the helm's track was left alone, because it asks the master alone.
    Part(ItemSkeleton::Chest)->state()->ClearTracks();
    EXPECT_EQ(engine->CurrentAnimationName(), "");
    EXPECT_TRUE(engine->IsCurrentAnimationComplete());
    engine->Tick();
    // In the new chest "head" is 0, "torso" 1 and "Rear-arm" 2. The helm and the glove were not
    // replaced, yet they move to the new chest's order.
    EXPECT_EQ(order(ItemSkeleton::Helm), 0);
    EXPECT_EQ(order(ItemSkeleton::GloveL), 2);
    EXPECT_EQ(order(ItemSkeleton::Chest), 1);
}

TEST_F(MultiSlotAnimationEngineTest, DrawingSettingsReachEveryPart) {
    Attach(ItemSkeleton::Chest, "parts/chest");
    Attach(ItemSkeleton::Helm, "parts/helm");
    // With the lock on, the tint goes into each part's own material instance and not into the
    // property block, as the expectations below show. The flash amount goes through the block all
    // the same.
    engine->_lockColor = true;
    engine->SetTintColor({1.f, 0.f, 0.f, 1.f});
    // Called after the tint, since it replaces just the alpha: 1 becomes 0.3.
    engine->SetTintColorAlpha(0.3f);
    engine->SetWhiteFadingAmount(0.5f);
    engine->SetFlipX(true);
    engine->SetTimeScale(2.f);
    for (ItemSkeleton t : {ItemSkeleton::Chest, ItemSkeleton::Helm}) {
        Sk::SkeletonAnimation* p = Part(t);
        EXPECT_FALSE(p->meshRenderer().propertyBlock().GetColor("_Color").has_value());
        ASSERT_TRUE(p->meshRenderer().hasMaterialInstance());
        EXPECT_FLOAT_EQ(p->meshRenderer().material().GetColor("_Color")->a, 0.3f);
        EXPECT_EQ(p->meshRenderer().propertyBlock().GetFloat("_FlashAmount"), 0.5f);
        // Flipping is done by the skeleton's x scale.
        EXPECT_EQ(p->skeleton()->scaleX, -1.f);
        EXPECT_EQ(p->timeScale, 2.f);
    }
    // Null even though each part's skeleton has an "arm" bone: this engine does not offer bone
    // lookup over its parts.
    EXPECT_EQ(engine->FindBone("arm"), nullptr);
    EXPECT_EQ(engine->ObjectRelativeScale(), 1.f);
    // Animation frames are counted at 30 a second, whatever the engine's step is.
    EXPECT_FLOAT_EQ(engine->FrameToSeconds(30), 1.f);
}

TEST_F(MultiSlotAnimationEngineTest, AWarmedFrameAllocatesNothing) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    for (auto [type, key] : {std::pair{ItemSkeleton::Chest, "parts/chest"}, std::pair{ItemSkeleton::Helm, "parts/helm"},
                             std::pair{ItemSkeleton::Weapon, "parts/weapon"}, std::pair{ItemSkeleton::WeaponEffect, "parts/effect"}})
        Attach(type, key);
    // Each frame ensures one animation, switching between two, as a fighting actor does.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Switches every 20 frames: 0 to 19 run, 20 to 39 attack, 40 to 59 run again.
            const char* name = (i / 20) % 2 ? "attack" : "run";
            if (engine->EnsureSetAnimation(name, true, false)) (void)engine->IsCurrentAnimationComplete();
            (void)engine->IsPlaying(name);
            engine->Tick();
            Frames(1);
        }
    };
    // The first batch is the warm-up, in which buffers may still grow. 200 frames are five full
    // run and attack cycles, so the counted batch repeats exactly the same requests.
    frames(200);
    const long before = GameTest::AllocationCount();
    frames(200);
    EXPECT_EQ(GameTest::AllocationCount() - before, 0);
}

// ---- the mixer that attaches parts by path

class MultiSlotEquipmentMixerTest : public MultiSlotAnimationEngineTest {
protected:
    void SetUp() override {
        // Must come first: it creates the skeleton data that the templates below share, and the
        // engine.
        MultiSlotAnimationEngineTest::SetUp();
        Framework::EquipmentSetData set;
        set.Id = "Set3";
        mixer = std::make_unique<MultiSlotEquipmentMixer>("parts/", cache, std::vector<Framework::EquipmentSetData>{set});
        // No glove templates are registered for this set, so the cases must not attach gloves.
        for (const char* key : {"parts/Set3/body", "parts/Set3/head", "parts/Set3/Rearleg", "parts/Set3/Frontleg",
                                "parts/OHSword/sword1", "parts/OHSword/effect"})
            PartTemplate(key, data);
    }
    std::string TemplateOf(ItemSkeleton t) {
        // Copies are named after their template.
        return Part(t)->gameObject().name();
    }
    Framework::ResourceAssetCache cache;
    std::unique_ptr<MultiSlotEquipmentMixer> mixer;
};

TEST_F(MultiSlotEquipmentMixerTest, PathsPerSetAndTheWeaponWhateverTheSet) {
    // The path is put together from the prefix, the set id and the piece name, and does not need a
    // template to exist: none is registered for this one.
    EXPECT_EQ(mixer->GetArmorPath("Set3", ItemSkeleton::GloveL), "parts/Set3/Rearhand");
    EXPECT_EQ(mixer->GetArmorPath("Set3", ItemSkeleton::BootR), "parts/Set3/Frontleg");
    mixer->SetSkeletonDataAsset(*engine, "Set3", Framework::Data::ItemType::Chest);
    mixer->SetSkeletonDataAsset(*engine, "Set3", Framework::Data::ItemType::Boots);
    // An unknown set still attaches the weapon and its effect, since their paths do not contain
    // the set id.
    mixer->SetSkeletonDataAsset(*engine, "Nope", Framework::Data::ItemType::GreatSword);
    // A ring has no part on the body, so this call must add no slot.
    mixer->SetSkeletonDataAsset(*engine, "Set3", Framework::Data::ItemType::Ring);
    std::vector<ItemSkeleton> attached;
    for (const auto& slot : engine->Slots()) attached.push_back(slot.type());
    // The slots stand in the order of attaching: one for the chest, two for the boots and two for
    // the sword.
    EXPECT_EQ(attached, (std::vector<ItemSkeleton>{ItemSkeleton::Chest, ItemSkeleton::BootL, ItemSkeleton::BootR,
                                                    ItemSkeleton::Weapon, ItemSkeleton::WeaponEffect}));
    EXPECT_TRUE(cache.HasCache("parts/OHSword/sword1")) << "a template loaded now is cached";
    EXPECT_TRUE(cache.HasCache("parts/Set3/Rearleg"));
}

TEST_F(MultiSlotEquipmentMixerTest, TheCacheComesBeforeTheBuiltInTemplates) {
    Host::GameObject& other = PartTemplate("parts/cached-helm", data);
    // Stored under the same path as the registered head template but pointing to a different one,
    // so the name of the attached copy tells which source was used.
    cache.CacheAsset("parts/Set3/head", std::make_shared<PartTemplateAsset>(PartTemplateAsset{Host::Handle<Host::GameObject>(other)}), false);
    mixer->SetSkeletonDataAsset(*engine, "Set3", Framework::Data::ItemType::Helm);
    ASSERT_NE(Part(ItemSkeleton::Helm), nullptr);
    EXPECT_NE(TemplateOf(ItemSkeleton::Helm).find("cached-helm"), std::string::npos) << TemplateOf(ItemSkeleton::Helm);
}

TEST_F(MultiSlotEquipmentMixerTest, AsynchronousPartsAttachWhenTheyArrive) {
    mixer->SetSkeletonDataAssetAsync(*engine, "Set3", Framework::Data::ItemType::Chest);
    // A few frames for the load to arrive. The case does not fix the exact frame on which the part
    // appears.
    Frames(3);
    ASSERT_NE(Part(ItemSkeleton::Chest), nullptr);
    EXPECT_TRUE(cache.HasCache("parts/Set3/body"));
    mixer->SetSkeletonDataAssetAsync(*engine, "Set3", Framework::Data::ItemType::Chest);  // cached: at once
    // Read without a frame in between. The repeated chest takes the slot it already had, so the
    // count stays at 1.
    EXPECT_EQ(engine->Slots().size(), 1u);
}

}  // namespace
