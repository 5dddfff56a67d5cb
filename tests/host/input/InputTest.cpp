/*
 * Checks how presses and releases made between frames turn into the down, held and up states a
 * frame reports. The input state is static and shared by the tests, so the fixture resets the
 * engine before and after each one; Frame then steps the engine to let queued changes take effect.
 */
#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/input/Input.h"

namespace {

using Host::Input;
using Host::KeyCode;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
    static void Frame() { Host::Engine::Step(0.02f); }
    // Down, held, up in the current frame.
    static std::string State(KeyCode key) {
        // One string covers all three queries: "DH-" is the frame a press arrives, "-H-" a later
        // held frame, "--U" the frame of the release.
        std::string s;
        s += Input::GetKeyDown(key) ? 'D' : '-';
        s += Input::GetKey(key) ? 'H' : '-';
        s += Input::GetKeyUp(key) ? 'U' : '-';
        return s;
    }
};

TEST_F(InputTest, APressCountsFromTheNextFrameAndDownLastsOneFrame) {
    Input::PressKey(KeyCode::Return);
    EXPECT_EQ(State(KeyCode::Return), "---");  // between frames nothing changes yet
    Frame();
    EXPECT_EQ(State(KeyCode::Return), "DH-");
    Frame();
    EXPECT_EQ(State(KeyCode::Return), "-H-");
    Input::PressKey(KeyCode::Return);  // already held: no second down
    Frame();
    EXPECT_EQ(State(KeyCode::Return), "-H-");
    Input::ReleaseKey(KeyCode::Return);
    Frame();
    EXPECT_EQ(State(KeyCode::Return), "--U");
    Frame();
    EXPECT_EQ(State(KeyCode::Return), "---");
    EXPECT_EQ(State(KeyCode::Space), "---");  // other keys untouched
}

TEST_F(InputTest, ATapOfTheBackKeyIsDownOneFrameAndUpTheNext) {
    Input::TapBackKey();
    Frame();
    EXPECT_EQ(State(KeyCode::Escape), "DH-");
    Frame();
    EXPECT_EQ(State(KeyCode::Escape), "--U");
    Frame();
    EXPECT_EQ(State(KeyCode::Escape), "---");
}

TEST_F(InputTest, AResetForgetsHeldAndPendingKeys) {
    Input::PressKey(KeyCode::Space);
    Frame();
    // No frame runs before the reset, so Escape is still pending while Space is already held.
    Input::PressKey(KeyCode::Escape);
    Host::Engine::Reset();
    Frame();
    EXPECT_EQ(State(KeyCode::Space), "---");
    EXPECT_EQ(State(KeyCode::Escape), "---");
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));  // out of range reads as up
}

}  // namespace
