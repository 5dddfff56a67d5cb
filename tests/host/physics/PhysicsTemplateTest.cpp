// Physics components in template files, and copies of them that work on their own.

#include "PhysicsTestSupport.h"

#include <filesystem>
#include <fstream>

#include "host/templates/TemplateRegistry.h"

namespace PhysicsTest {
namespace {

using PhysicsTemplateTest = PhysicsFixture;

TEST_F(PhysicsTemplateTest, TemplatesCarryBodiesAndCollidersWithTheirSettings) {
    const auto folder = std::filesystem::temp_directory_path() / "physics-template-test";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, destroyed at the end of the statement. That flushes and closes
    // the file before the registry is pointed at the folder.
    std::ofstream(folder / "Arrow.json") << R"({"name": "Arrow", "layer": 9, "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 2, "constraints": 2}},
        {"type": "CircleCollider2D", "fields": {"radius": 0.75, "isTrigger": true, "offset": [0.5, 0]}},
        {"type": "BoxCollider2D", "fields": {"size": [2, 0.5], "bounciness": 0.5}}]})";
    TemplateRegistry::SetFolder(folder);
    Handle<GameObject> asset = TemplateRegistry::Get("Arrow");
    ASSERT_TRUE(asset);

    // The copies stand 10 apart, far more than their shapes reach, so a point inside one copy
    // cannot lie in the other.
    GameObject& a = Instantiate(*asset, {0.f, 0.f, 0.f}, Rotation::identity());
    GameObject& b = Instantiate(*asset, {10.f, 0.f, 0.f}, Rotation::identity());
    auto* rb = a.GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FLOAT_EQ(rb->gravityScale(), 2.f);
    // The template gives the constraints as the number 2, which must come back as the flag for a
    // frozen Y position.
    EXPECT_TRUE(HasConstraint(rb->constraints(), RigidbodyConstraints2D::FreezePositionY));
    auto* circle = a.GetComponent<CircleCollider2D>();
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    EXPECT_FLOAT_EQ(a.GetComponent<BoxCollider2D>()->sharedMaterial().bounciness, 0.5f);
    // Each copy has its own body and shapes where it stands.
    EXPECT_TRUE(circle->OverlapPoint({1.2f, 0.f}));
    // The circle's offset 0.5 and radius 0.75 make it span x from -0.25 to 1.25 around the first
    // copy and from 9.75 to 11.25 around the second, so 1.2 and 11.2 are each just inside their
    // own.
    EXPECT_TRUE(b.GetComponent<CircleCollider2D>()->OverlapPoint({11.2f, 0.f}));
    EXPECT_FALSE(b.GetComponent<CircleCollider2D>()->OverlapPoint({1.2f, 0.f}));
    Collider2D* found[4]{};
    // Exactly one result: the first copy's box is 2 wide and ends at x = 1, so only its circle
    // covers 1.2.
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 0.f}, found), 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace PhysicsTest
