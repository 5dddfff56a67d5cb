// The bullet-pattern kit: where a fan and a ring turn their bullets, copies given back and reused,
// and a routine that ends after its volleys or when stopped.

#include <gtest/gtest.h>

#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/shots/PatternShot.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;

// The fixture builds a kit object with a shot and a controller, plus a bullet template, and
// records each bullet the shot reports. The cases read angles, reuse and timing from that one
// list.
class PatternShotTest : public HostTest::HostFixture {
protected:
    void SetUp() override {
        HostTest::HostFixture::SetUp();
        bullet = &GameObject::Create("Bullet");
        // Only a template: it stays switched off, while the copies laid from it are active.
        bullet->SetActive(false);
        GameObject& kit = GameObject::Create("Kit");
        kit.transform().SetPosition({1.f, 2.f, 0.f});
        shot = &kit.AddComponent<Shots::PatternShot>();
        shot->SetBulletTemplate(bullet);
        controller = &kit.AddComponent<Shots::ShotController>();
        laid = shot->OnBulletSpawned().Subscribe([this](GameObject& go) { spawned.push_back(&go); });
    }
    // Takes a starting index, because the list keeps growing and a case may want only its latest
    // volley.
    std::vector<float> Angles(std::size_t from) const {
        std::vector<float> out;
        for (std::size_t i = from; i < spawned.size(); ++i) out.push_back(spawned[i]->transform().rotation().z);
        return out;
    }

    GameObject* bullet = nullptr;
    Shots::PatternShot* shot = nullptr;
    Shots::ShotController* controller = nullptr;
    std::vector<GameObject*> spawned;
    EventSubscription laid;
};

TEST_F(PatternShotTest, AFanSpreadsAroundTheShotsAngleAndARingSharesAFullTurn) {
    shot->SetPattern(3, 90.f, false);
    shot->Fire();
    // The spread of 90 has 3 - 1 = 2 gaps of 45, centred on the shot's angle 0: -45, given as 315,
    // then 0 and 45.
    EXPECT_EQ(Angles(0), (std::vector<float>{315.f, 0.f, 45.f}));
    EXPECT_FLOAT_EQ(spawned[0]->transform().position().x, 1.f);
    EXPECT_TRUE(spawned[0]->activeSelf());
    shot->SetPattern(4, 0.f, true);
    shot->Fire();
    // A ring divides 360 by the count, 4, and so stops at 270; a bullet at 360 would lie on the
    // first. The spread of 0 plays no part.
    EXPECT_EQ(Angles(3), (std::vector<float>{0.f, 90.f, 180.f, 270.f}));
}

TEST_F(PatternShotTest, CopiesGivenBackAreLaidAgainBeforeNewOnesAreMade) {
    shot->SetPattern(2, 10.f, false);
    shot->Fire();
    // Switching a bullet off is what gives it back.
    for (GameObject* go : spawned) go->SetActive(false);
    shot->Fire();
    ASSERT_EQ(spawned.size(), 4u);
    // The same objects in the same order. A reused copy is reported through the event like a new
    // one, hence four entries for two bullets.
    EXPECT_EQ(spawned[2], spawned[0]);
    EXPECT_EQ(spawned[3], spawned[1]);
}

TEST_F(PatternShotTest, ARoutineFiresAtOnceThenEachIntervalUntilItsVolleysOrItsStop) {
    shot->SetTiming(0.25f, 3);
    controller->StartShotRoutine();
    EXPECT_EQ(spawned.size(), 1u);
    // 1/64 is exact in binary, so an interval of 0.25 is exactly 16 steps. Volleys fall at steps
    // 0, 16 and 32, and 60 steps leave room for a fourth that must not come.
    for (int i = 0; i < 60; ++i) Engine::Step(1.f / 64.f);
    EXPECT_EQ(spawned.size(), 3u);
    EXPECT_FALSE(controller->IsShooting());

    shot->SetTiming(0.25f, 0);  // until stopped
    controller->StartShotRoutine();
    for (int i = 0; i < 16; ++i) Engine::Step(1.f / 64.f);
    controller->StopShotRoutine();
    for (int i = 0; i < 32; ++i) Engine::Step(1.f / 64.f);
    // Three from before, one at once and one after 16 steps. The 32 steps after the stop would
    // have brought two more.
    EXPECT_EQ(spawned.size(), 5u);
}

}  // namespace
