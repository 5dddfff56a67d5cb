#pragma once
// The named-move tests' hero: any weapon, its move in the first skill slot, a recording audio
// whose sound groups exist, and a cast that runs the move to its end or for a number of frames.

#include <memory>
#include <string>
#include <vector>

#include "host/audio/HeadlessAudio.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/moves/AttackKit.h"
#include "tests/game/battle/status/StatusFixture.h"

namespace HeroStateKit {

class NamedMoveTest : public AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        audio = std::make_shared<Host::Audio::HeadlessAudio>();
        Host::Audio::SetCurrent(audio);
    }
    void TearDown() override {
        audio.reset();
        Host::Audio::Reset();
        AttackTest::TearDown();
    }
    // Sound groups the moves play; a looping one keeps playing until stopped.
    void DefineSounds(std::initializer_list<const char*> names, bool loop = false) {
        for (const char* name : names) audio->DefineGroup({.name = name, .length = 10.f, .loop = loop});
    }
    int Plays(const std::string& group) const {
        int n = 0;
        for (const auto& play : audio->played()) n += play.group == group;
        return n;
    }
    // A status template of the recording kind, kept in the registry under `key`.
    static void RegisterStatus(const char* key, float duration = 5.f) {
        Host::TemplateRegistry::Register(key, [duration](Host::GameObject& root) {
            root.AddComponent<StatusTest::RecordingStatus>().SetDuration(duration);
        });
    }
    // Casts the move in the first slot from standing; on return the move is current.
    static void Cast(const Hero& hero) {
        hero->ChangeState(typeid(IFirstSkill));
        Frames(1);
        ASSERT_TRUE(InA<IFirstSkill>(hero));
    }
    // Steps until the move has left (true) or `limit` frames have passed.
    static bool RunOut(const Hero& hero, int limit = 600) {
        return StepUntil([&] { return !InA<IFirstSkill>(hero); }, limit);
    }

    std::shared_ptr<Host::Audio::HeadlessAudio> audio;
};

}  // namespace HeroStateKit
