// Sounds by name on buses, recorded by the headless implementation.

#include <gtest/gtest.h>

#include "host/audio/HeadlessAudio.h"
#include "host/random/Random.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;
using namespace Host::Audio;

// Installs a recording implementation with three groups. SFX_Hit names no bus and is recorded on
// "SFX"; BGM_Title names no volume and is recorded at 1.
class AudioTest : public HostTest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        auto headless = std::make_unique<HeadlessAudio>();
        // Kept to read the records after ownership has moved to SetCurrent. It points to this one
        // implementation, so it must not be used once another has taken its place, as after an
        // engine reset.
        audio = headless.get();
        SetCurrent(std::move(headless));
        DefineGroupsFromJson(Current(), R"([
            {"name": "SFX_Hit", "volume": 0.5, "length": 0.25},
            {"name": "BGM_Title", "bus": "Music", "loop": true},
            {"name": "SFX_Step", "volume": 1, "volumeVariation": 0.5}
        ])", "test");
    }
    HeadlessAudio* audio = nullptr;
};

TEST_F(AudioTest, APlayedSoundIsRecordedWithItsBusTimeAndVolume) {
    Engine::StepFrames(3, 0.25f);
    Audio::Current().SetBusVolume("SFX", 0.5f);
    const VoiceId hit = Audio::Current().Play("SFX_Hit", 0.8f);
    ASSERT_NE(hit, 0);
    const VoiceId music = Audio::Current().PlayLooping("BGM_Title");
    ASSERT_EQ(audio->played().size(), 2u);
    // Started after three steps of 0.25 s, hence 0.75. The requested 0.8 times the group's 0.5
    // gives 0.4, and the bus volume of 0.5 brings what is heard down to 0.2.
    EXPECT_EQ(audio->played()[0], (PlayRecord{"SFX_Hit", "SFX", 0.75, 0.4f, 0.2f, false, hit}));
    EXPECT_EQ(audio->played()[1], (PlayRecord{"BGM_Title", "Music", 0.75, 1.f, 1.f, true, music}));

    EXPECT_TRUE(Audio::Current().IsPlaying(hit));
    // One step equals the group's length of 0.25 s, so the voice has ended by its close.
    Engine::Step(0.25f);
    EXPECT_FALSE(Audio::Current().IsPlaying(hit)) << "a single play lasts its group's length";
    EXPECT_TRUE(Audio::Current().IsGroupPlaying("BGM_Title")) << "a loop plays until stopped";
}

TEST_F(AudioTest, BusesMuteAndStop) {
    Audio::Current().SetBusMuted("Music", true);
    Audio::Current().PlayLooping("BGM_Title");
    const VoiceId hit = Audio::Current().PlayLooping("SFX_Hit");
    // A muted bus does not prevent the play: the voice is recorded and runs, with an audible
    // volume of zero.
    EXPECT_FLOAT_EQ(audio->played()[0].audibleVolume, 0.f);
    EXPECT_TRUE(Audio::Current().IsBusMuted("Music"));
    Audio::Current().StopBus("Music");
    EXPECT_FALSE(Audio::Current().IsGroupPlaying("BGM_Title"));
    EXPECT_TRUE(Audio::Current().IsPlaying(hit));
    Audio::Current().Stop(hit);
    EXPECT_FALSE(Audio::Current().IsPlaying(hit));
    Audio::Current().PlayLooping("SFX_Hit");
    Audio::Current().StopAll();
    EXPECT_FALSE(Audio::Current().IsGroupPlaying("SFX_Hit"));
}

// Both ways of playing return 0 for the unknown name, yet only the first writes the warning.
TEST_F(AudioTest, AnUnknownNameIsLoggedOnceAndPlaysNothing) {
    LogCapture log;
    EXPECT_EQ(Audio::Current().Play("SFX_Nope"), 0);
    EXPECT_EQ(Audio::Current().PlayLooping("SFX_Nope"), 0);
    EXPECT_EQ(log.texts(LogLevel::Warning), (std::vector<std::string>{"Sound group not found: \"SFX_Nope\""}));
    EXPECT_TRUE(audio->played().empty());
}

TEST_F(AudioTest, VolumeVariationStaysInRangeAndLeavesTheGameplayGeneratorAlone) {
    const RandomState before = Random::state();
    for (int i = 0; i < 50; ++i) Audio::Current().Play("SFX_Step");
    // Fifty varied plays leave the gameplay state as it was, so the variation must be drawn
    // elsewhere.
    EXPECT_EQ(Random::state(), before);
    float lowest = 1.f;
    for (const auto& r : audio->played()) {
        // A volume of 1 with a variation of 0.5 may fall to 0.5 but never rises above 1.
        EXPECT_GE(r.volume, 0.5f);
        EXPECT_LE(r.volume, 1.f);
        lowest = std::min(lowest, r.volume);
    }
    EXPECT_LT(lowest, 0.9f) << "the variation is drawn";
}

TEST_F(AudioTest, BadGroupEntriesAreSkippedWithAMessage) {
    LogCapture log;
    // Returns the number of groups defined. Only "B" is, as a bad entry costs just itself; the
    // messages count entries from 1.
    EXPECT_EQ(DefineGroupsFromJson(Current(), R"([{"bus": "SFX"}, {"name": "A", "volume": "loud"}, {"name": "B"}])", "groups.json"), 1);
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"Sound groups \"groups.json\": group 1 has no name; skipped",
                                        "Sound groups \"groups.json\": group \"A\" has a value of the wrong type; skipped"}));
    EXPECT_TRUE(Current().HasGroup("B"));
    EXPECT_EQ(DefineGroupsFromJson(Current(), "[{", "broken.json"), 0);
    // A number the library cannot hold is a bad file too, not an exception out of the reader.
    LogCapture overflow;
    EXPECT_EQ(DefineGroupsFromJson(Current(), R"([{"name": "C", "volume": 1e999}])", "huge.json"), 0);
    ASSERT_EQ(overflow.texts(LogLevel::Error).size(), 1u);
    // rfind from position 0 tests the start of the text only, leaving the parser's own wording
    // after the bracket open.
    EXPECT_EQ(overflow.texts(LogLevel::Error)[0].rfind("Sound groups \"huge.json\": not valid JSON (", 0), 0u);
    EXPECT_EQ(DefineGroupsFromJson(Current(), std::string(5000, '[') + std::string(5000, ']'), "deep.json"), 0);
}

TEST_F(AudioTest, ResetGivesAFreshHeadlessImplementation) {
    Engine::Reset();
    // Reads through Current(), because the pointer held by the fixture belongs to the
    // implementation before the reset.
    EXPECT_FALSE(Current().HasGroup("SFX_Hit"));
    EXPECT_FLOAT_EQ(Current().BusVolume("SFX"), 1.f);
}

}  // namespace
