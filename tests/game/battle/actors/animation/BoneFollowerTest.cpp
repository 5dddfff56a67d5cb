/*
 * Checks that an object can be pinned to a skeleton's bone and that a monster can burst into
 * pooled pieces. A follower copies the bone's place and angle when Update is called, in local
 * space if the object is a direct child of the skeleton and in world space otherwise. The follower
 * cases call Update by hand, while the exploder cases run on engine frames and follow the pieces
 * from their start through landing and fading to their return to the pool.
 */
#include "game/battle/actors/animation/BoneFollower.h"

#include <cmath>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/animation/BoneExploder.h"
#include "host/core/Transform.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Renderer.h"
#include "tests/game/battle/actors/animation/AnimationTestKit.h"

namespace {

using namespace Framework::Character;
namespace Sk = Host::Skeleton;

// "hand" turned 30 degrees in the world, at (0.5, 1); "back" has a negative x scale.
const char* kJson = R"({"bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 50, "y": 100, "rotation": 30},
    {"name": "back", "parent": "root", "scaleX": -1, "scaleY": 2}]})";

class BoneFollowerTest : public AnimationTestKit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        skeletonObject = &Host::GameObject::Create("Skeleton");
        // Away from the origin, so local and world results differ. Skeleton units are hundredths
        // of world units: the hand at (50, 100) is 0.5 and 1 from here.
        skeletonObject->transform().SetPosition({2.f, 0.f, 3.f});
        skeleton = &AnimationTestKit::AddSkeleton(*skeletonObject, AnimationTestKit::Parse(kJson));
        child = &Host::GameObject::Create("Muzzle", &skeletonObject->transform()).transform();
        // A depth of 5 at the start, so the 0 read later shows that Update wrote it.
        child->SetLocalPosition({0.f, 0.f, 5.f});
    }
    Host::GameObject* skeletonObject = nullptr;
    Sk::SkeletonAnimation* skeleton = nullptr;
    Host::Transform* child = nullptr;
};

TEST_F(BoneFollowerTest, AChildOfTheSkeletonTakesTheBonesLocalPlaceAndAngle) {
    BoneFollower follower(skeleton, child, "hand");
    ASSERT_TRUE(follower.valid());
    EXPECT_TRUE(follower.skeletonTransformIsParent());
    follower.Update();
    EXPECT_NEAR(child->localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(child->localPosition().y, 1.f, 1e-5f);
    EXPECT_EQ(child->localPosition().z, 0.f);
    const Sk::Bone* hand = follower.bone();
    // The angle comes from the bone's x axis (a, c) in radians, times 57.2957795 for degrees: the
    // hand's axis is (cos 30, sin 30), which gives 30.
    EXPECT_NEAR(child->localRotation().z, std::atan2(hand->c(), hand->a()) * 57.2957795f, 1e-3f);
    EXPECT_NEAR(child->localRotation().z, 30.f, 1e-3f);
    EXPECT_EQ(child->localScale(), (Host::Vector3{1.f, 1.f, 1.f}));
}

TEST_F(BoneFollowerTest, ScaleAndFlipRules) {
    struct Case {
        const char* name;
        bool localScale;
        float skeletonScaleX;
        Host::Vector3 scale;
    };
    // The bone's own scale is (-1, 2). Following local scale copies it, otherwise the scale stays
    // 1, and a negative skeleton x scale negates y on top: (-1, 2) becomes (-1, -2) with both.
    for (const Case c : {Case{"plain", false, 1.f, {1.f, 1.f, 1.f}}, Case{"local scale", true, 1.f, {-1.f, 2.f, 1.f}},
                         Case{"flipped", false, -1.f, {1.f, -1.f, 1.f}}, Case{"both", true, -1.f, {-1.f, -2.f, 1.f}}}) {
        SCOPED_TRACE(c.name);
        skeleton->skeleton()->scaleX = c.skeletonScaleX;
        // No frame runs here, so the bone's world matrix has to be recomputed by hand before the
        // follower reads the new scale.
        skeleton->skeleton()->UpdateWorldTransform();
        BoneFollower follower(skeleton, child, "back");
        follower.FollowLocalScale = c.localScale;
        follower.Update();
        EXPECT_EQ(child->localScale(), c.scale);
        // A negative x scale turns the bone half a turn (its angle reads 180 or, flipped back, 0),
        // and the local-scale rule adds another half turn.
        const float expected = std::fmod(std::atan2(follower.bone()->c(), follower.bone()->a()) * 57.2957795f +
                                             (c.localScale ? 180.f : 0.f) + 720.f, 360.f);
        // Unflipped, the bone reads 180, and the local-scale half turn brings it to 360, so 0.
        // Flipped it reads 0, or 180 with local scale. The 720 keeps the remainder positive when
        // atan2 gives -180: 540 becomes 180.
        EXPECT_NEAR(child->localRotation().z, expected, 1e-3f);
    }
}

TEST_F(BoneFollowerTest, AnObjectElsewhereFollowsInWorldSpaceAndAMirroredParentReversesTheAngle) {
    Host::GameObject& holder = Host::GameObject::Create("Holder");
    // The parent is the holder and not the skeleton, which is what puts the follower into world
    // space.
    Host::Transform& shot = Host::GameObject::Create("Shot", &holder.transform()).transform();
    shot.SetPosition({0.f, 0.f, 7.f});
    BoneFollower follower(skeleton, &shot, "hand");
    EXPECT_FALSE(follower.skeletonTransformIsParent());
    follower.Update();
    // The skeleton's x of 2 plus the bone's 0.5.
    EXPECT_NEAR(shot.position().x, 2.5f, 1e-5f);
    EXPECT_NEAR(shot.position().y, 1.f, 1e-5f);
    EXPECT_NEAR(shot.position().z, 3.f, 1e-5f) << "the skeleton's depth";
    EXPECT_NEAR(shot.rotation().z, 30.f, 1e-3f);

    holder.transform().SetLocalRotation(Host::Rotation::Flip());
    follower.FollowZPosition = false;
    const float ownDepth = shot.position().z;  // the flip mirrored it
    follower.Update();
    EXPECT_NEAR(shot.position().z, ownDepth, 1e-5f) << "its own depth kept";
    EXPECT_NEAR(shot.rotation().z, 330.f, 1e-3f) << "-30 under a mirrored parent";
}

TEST_F(BoneFollowerTest, AMissingBoneIsAnErrorAndARebuildLooksTheBoneUpAgain) {
    BoneFollower follower(skeleton, child, "hand");
    Host::LogCapture log;
    // A failed lookup leaves the follower without a bone, so the Update below must not move the
    // child.
    EXPECT_FALSE(follower.SetBone("tail"));
    EXPECT_TRUE(log.Contains("Bone not found: tail"));
    child->SetLocalPosition({9.f, 9.f, 9.f});
    follower.Update();
    EXPECT_EQ(child->localPosition(), (Host::Vector3{9.f, 9.f, 9.f}));

    EXPECT_TRUE(follower.SetBone("hand"));
    skeleton->Initialize(true);  // rebuilt: the follower's bone is looked up in the new skeleton
    // Compares pointers, since a bone kept from before the rebuild would belong to the old
    // skeleton.
    EXPECT_EQ(follower.bone(), skeleton->skeleton()->FindBone("hand"));

    BoneFollower none(nullptr, child, "hand");
    EXPECT_FALSE(none.valid());
    // Without a skeleton this has to return without touching anything.
    none.Update();
}

// ---- exploding parts

class BoneExploderTest : public AnimationTestKit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Host::TemplateRegistry::Register("piece", [](Host::GameObject& root) {
            root.AddComponent<Host::SpriteRenderer>();
            root.AddComponent<BonePart>();
        });
        Host::GameObject& monster = Host::GameObject::Create("Monster");
        exploder = &monster.AddComponent<BoneExploder>();
        exploder->_pieceTemplate = Host::TemplateRegistry::Get("piece");
    }
    std::vector<BonePart*> ActivePieces() const {
        std::vector<BonePart*> pieces;
        // Returned pieces are kept as inactive objects, so they have to be filtered out here.
        for (BonePart* p : Host::FindObjectsOfType<BonePart>())
            if (p->gameObject().activeInHierarchy()) pieces.push_back(p);
        return pieces;
    }
    BoneExploder* exploder = nullptr;
};

TEST_F(BoneExploderTest, PiecesStartRoundTheCentreLandAtTheFloorAndGoBackToThePool) {
    // Three arms and two heads make the five pieces. The last pair is a range with equal ends, so
    // each piece flies for the same 0.6 s.
    ExplodeData arm{"arm", 3, {-1.f, 1.f}, {0.f, 1.f}, {0.6f, 0.6f}};
    ExplodeData head{"head", 2, {-2.f, 2.f}, {1.f, 2.f}, {0.6f, 0.6f}};
    exploder->_explodeData = {arm, head};
    const Host::Vector3 center{4.f, 2.f, 1.5f};
    exploder->Explode(center);
    std::vector<BonePart*> pieces = ActivePieces();
    ASSERT_EQ(pieces.size(), 5u);
    int heads = 0;
    for (BonePart* p : pieces) {
        const Host::Vector3 at = p->transform().position();
        EXPECT_LE(std::hypot(at.x - center.x, at.y - center.y), 1.f);
        EXPECT_EQ(at.z, center.z);
        const auto* sprite = p->GetComponent<Host::SpriteRenderer>();
        heads += sprite->sprite == "head";
        EXPECT_EQ(sprite->color.a, 1.f);
    }
    EXPECT_EQ(heads, 2);

    Frames(31, 0.02f);  // 0.62 s: every piece has landed
    for (BonePart* p : pieces) {
        EXPECT_NEAR(p->transform().position().y, BonePart::kFloorY, 1e-4f);
        EXPECT_TRUE(p->gameObject().activeInHierarchy()) << "lying there, fading";
    }
    Frames(20, 0.02f);  // 0.4 s of the fade
    EXPECT_EQ(ActivePieces().size(), 5u);
    // 57 frames of 0.02 s make 1.14 s, just past the 0.6 s flight plus the 0.5 s fade.
    Frames(6, 0.02f);  // past 0.5 s
    EXPECT_TRUE(ActivePieces().empty()) << "back in the pool";

    // The pieces went back faded out, so without a reset of their alpha they would start the next
    // burst invisible.
    exploder->Explode(center);  // reused pieces are visible again
    for (BonePart* p : ActivePieces()) EXPECT_EQ(p->GetComponent<Host::SpriteRenderer>()->color.a, 1.f);
}

}  // namespace
