/*
 * Declares an IAudio that only keeps state. The voices are what may still be sounding, while
 * played_ is a separate log that stopping leaves alone and that ClearPlayed empties without
 * stopping anything.
 */
#pragma once
// The audio implementation without a sound device: voices with start and end times, bus state,
// and the record of every play.

#include <map>
#include <set>

#include "host/audio/Audio.h"

namespace Host::Audio {

class HeadlessAudio : public IAudio {
public:
    HeadlessAudio();

    void DefineGroup(SoundGroup group) override;
    bool HasGroup(std::string_view name) const override;
    VoiceId Play(std::string_view group, float volume = 1.f) override;
    VoiceId PlayLooping(std::string_view group, float volume = 1.f) override;
    void Stop(VoiceId voice) override;
    void StopGroup(std::string_view group) override;
    void StopBus(std::string_view bus) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsGroupPlaying(std::string_view group) const override;
    void SetBusVolume(std::string_view bus, float volume) override;
    float BusVolume(std::string_view bus) const override;
    void SetBusMuted(std::string_view bus, bool muted) override;
    bool IsBusMuted(std::string_view bus) const override;

    const std::vector<PlayRecord>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

private:
    // Holds its own group and bus names, so a voice stays on the bus it started on even when its
    // group is redefined on another.
    struct Voice {
        VoiceId id;
        std::string group;
        std::string bus;
        double end;  // real time; infinity while looping
    };
    struct Bus {
        float volume = 1.f;
        bool muted = false;
    };
    // forceLoop makes a single-play group loop; false still leaves a looping group looping.
    VoiceId Start(std::string_view group, float volume, bool forceLoop);
    float VariationDraw();
    static double Now();

    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, SoundGroup, std::less<>> groups_;
    std::map<std::string, Bus, std::less<>> buses_;
    std::vector<Voice> voices_;
    std::vector<PlayRecord> played_;
    std::set<std::string, std::less<>> reportedUnknown_;
    // Starts at 1 because 0 means nothing played.
    VoiceId nextVoice_ = 1;
};

}  // namespace Host::Audio
