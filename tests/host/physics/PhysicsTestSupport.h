/*
 * Gives each physics test an empty engine and an empty log, and builds its objects in one call
 * each. A test makes objects with Make, adds shapes and a body, runs Steps, and then compares what
 * TakeLog returns with the callbacks it expects. The recorders and the tests meet only in the one
 * log behind Log(), so a test that checks several phases takes the log after each of them.
 */
#pragma once
// Shared pieces of the physics tests: a clean engine per case, frames of exactly one physics step,
// object builders and a behaviour that records the contacts it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Contact2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/time/Time.h"

namespace PhysicsTest {

using namespace Host;
using namespace Host::Physics;

// An inline function's static is a single object for the whole program, so every source file that
// includes this header shares one log.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Records "<object>:<Callback>:<other object>" for every contact it receives.
class ContactRecorder : public Behaviour, public ITriggerListener2D, public ICollisionListener2D {
public:
    void OnTriggerEnter2D(const Contact2D& c) override { Record("TriggerEnter", c); }
    void OnTriggerStay2D(const Contact2D& c) override { Record("TriggerStay", c); }
    void OnTriggerExit2D(const Contact2D& c) override { Record("TriggerExit", c); }
    void OnCollisionEnter2D(const Contact2D& c) override { Record("CollisionEnter", c); }
    void OnCollisionExit2D(const Contact2D& c) override { Record("CollisionExit", c); }

private:
    void Record(const char* what, const Contact2D& c) {
        // The handle yields null once the other object is destroyed, as in an exit caused by its
        // destruction; the entry then ends in "(gone)".
        const GameObject* other = c.otherGameObject.get();
        Log().push_back(gameObject().name() + ":" + what + ":" +
                        (other ? other->name() : std::string("(gone)")));
    }
};

inline constexpr float kStep = 0.02f;

// Frames of one fixed step each.
inline void Steps(int count = 1) {
    Engine::StepFrames(count, kStep);
}

inline std::vector<std::string> TakeLog() {
    auto out = std::move(Log());
    // A moved-from vector is valid but its content is unspecified, so the clear is what guarantees
    // an empty log for the next phase.
    Log().clear();
    return out;
}

inline GameObject& Make(const std::string& name, Vector2 at, int layer = 0) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    go.SetLayer(layer);
    return go;
}
inline BoxCollider2D& Box(GameObject& go, Vector2 size, bool trigger = false) {
    auto& box = go.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
}
inline CircleCollider2D& Circle(GameObject& go, float radius, bool trigger = false) {
    auto& c = go.AddComponent<CircleCollider2D>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    return c;
}
inline Rigidbody2D& Body(GameObject& go, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto& rb = go.AddComponent<Rigidbody2D>();
    rb.SetBodyType(type);
    return rb;
}

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Host::Log is spelled out because a plain Log in this namespace finds the function above.
        Host::Log::SetConsoleLevel(LogLevel::Exception);
        Engine::Reset();
        Log().clear();
    }
    void TearDown() override {
        // The engine goes first and the log second, so anything a recorder writes while its
        // objects are torn down is dropped too.
        Engine::Reset();
        Log().clear();
        Host::Log::Reset();
    }
};

}  // namespace PhysicsTest
