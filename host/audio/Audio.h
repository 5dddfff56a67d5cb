#pragma once
// Sounds by name: named sound groups, each on a bus ("Music", "SFX") with its own volume; buses
// with volume and mute; play once or looping, stop one voice, a group, a bus or everything. The
// game calls IAudio only; the headless implementation records what played for tests and for a
// later windowed back end. An unknown name is logged once and plays nothing; nothing is fatal.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Host::Audio {

inline constexpr std::string_view kMusicBus = "Music";
inline constexpr std::string_view kSfxBus = "SFX";

struct SoundGroup {
    std::string name;
    std::string bus{kSfxBus};
    float volume = 1.f;
    float volumeVariation = 0.f;  // each play is quieter by up to this fraction, drawn at random
    float length = 0.f;           // seconds a single play lasts (0: ends at once)
    bool loop = false;            // Play of a looping group loops too
};

// One play, as it started.
struct PlayRecord {
    std::string group;
    std::string bus;
    double time = 0.0;          // real seconds since start (Time::unscaledTime): sounds ignore the time scale
    float volume = 0.f;         // the voice's: requested x group x variation
    float audibleVolume = 0.f;  // times the bus volume; 0 on a muted bus
    bool looping = false;
    int voice = 0;
    bool operator==(const PlayRecord&) const = default;
};

using VoiceId = int;  // 0: nothing played

class IAudio {
public:
    virtual ~IAudio() = default;

    virtual void DefineGroup(SoundGroup group) = 0;  // a name defined again is replaced
    virtual bool HasGroup(std::string_view name) const = 0;

    virtual VoiceId Play(std::string_view group, float volume = 1.f) = 0;
    virtual VoiceId PlayLooping(std::string_view group, float volume = 1.f) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopGroup(std::string_view group) = 0;
    virtual void StopBus(std::string_view bus) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsGroupPlaying(std::string_view group) const = 0;

    virtual void SetBusVolume(std::string_view bus, float volume) = 0;
    virtual float BusVolume(std::string_view bus) const = 0;
    virtual void SetBusMuted(std::string_view bus, bool muted) = 0;
    virtual bool IsBusMuted(std::string_view bus) const = 0;
};

// Reads groups from JSON text: [{"name": "SFX_Hit", "bus": "SFX", "volume": 0.8, "volumeVariation":
// 0.1, "length": 0.4, "loop": false}, ...]. A bad entry is logged (naming `source`) and skipped.
int DefineGroupsFromJson(IAudio& audio, std::string_view text, std::string_view source);

// The current implementation: the set one, else a headless one made on first use.
IAudio& Current();
void SetCurrent(std::shared_ptr<IAudio> audio);
void Reset();  // drops both; the next Current() is a fresh headless one

}  // namespace Host::Audio
