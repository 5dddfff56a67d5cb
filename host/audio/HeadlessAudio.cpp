/*
 * Keeps sound groups and buses in maps by name and turns a play into bookkeeping: a voice with an
 * end time and a record of its volume. Play and PlayLooping both go through Start, which needs the
 * group to be defined beforehand. Nothing ticks here: whether a voice still plays is worked out on
 * request by comparing its end with the unscaled clock. DefineGroupsFromJson is the data route,
 * turning JSON entries into DefineGroup calls on whichever implementation it is handed.
 */
#include "host/audio/HeadlessAudio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "host/io/JsonText.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Host::Audio {

namespace {
// NaN and both infinities give 0, so a broken volume goes silent; std::clamp alone would let NaN
// through.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
}  // namespace

HeadlessAudio::HeadlessAudio() {
    buses_[std::string(kMusicBus)] = {};
    buses_[std::string(kSfxBus)] = {};
}

double HeadlessAudio::Now() { return Time::unscaledTime(); }

// A presentation draw, so a sound never shifts a gameplay roll.
float HeadlessAudio::VariationDraw() { return RandomStreams::Get("audio").value(); }

void HeadlessAudio::DefineGroup(SoundGroup group) {
    // A bus that is already known keeps its volume and mute, so these may be set before the first
    // group that uses the bus.
    if (!buses_.contains(group.bus)) buses_[group.bus] = {};
    // The key is copied out first because the whole group is moved in the next statement.
    std::string name = group.name;
    groups_[std::move(name)] = std::move(group);
}

bool HeadlessAudio::HasGroup(std::string_view name) const { return groups_.find(name) != groups_.end(); }

VoiceId HeadlessAudio::Start(std::string_view name, float volume, bool forceLoop) {
    auto it = groups_.find(name);
    if (it == groups_.end()) {
        // insert reports true only for a new name, so a missing sound asked for on every frame
        // logs a single line.
        if (reportedUnknown_.insert(std::string(name)).second)
            {
            std::string text = "Sound group not found: \"";
            text.append(name).append("\"");
            Log::Warning(text);
        }
        return 0;
    }
    const SoundGroup& g = it->second;
    const bool looping = forceLoop || g.loop;
    float v = Clamp01(volume) * Clamp01(g.volume);
    // Example: 0.5 requested on a group at 0.8 gives 0.4; variation 0.1 with a draw of 0.5 scales
    // that by 0.95 to 0.38. Without variation no draw is taken.
    if (g.volumeVariation > 0.f) v *= 1.f - Clamp01(g.volumeVariation) * VariationDraw();
    const Bus& bus = buses_[g.bus];
    const VoiceId id = nextVoice_++;
    const double now = Now();
    // A length of 0 puts the end at now, and as the queries test now < end, such a voice does not
    // count as playing.
    voices_.push_back({id, g.name, g.bus, looping ? std::numeric_limits<double>::infinity() : now + g.length});
    // The audible volume is fixed here; changing the bus later does not rewrite the record.
    played_.push_back({g.name, g.bus, now, v, bus.muted ? 0.f : v * bus.volume, looping, id});
    return id;
}

VoiceId HeadlessAudio::Play(std::string_view group, float volume) { return Start(group, volume, false); }
VoiceId HeadlessAudio::PlayLooping(std::string_view group, float volume) { return Start(group, volume, true); }

void HeadlessAudio::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}
void HeadlessAudio::StopGroup(std::string_view group) {
    std::erase_if(voices_, [group](const Voice& v) { return v.group == group; });
}
void HeadlessAudio::StopBus(std::string_view bus) {
    std::erase_if(voices_, [bus](const Voice& v) { return v.bus == bus; });
}
void HeadlessAudio::StopAll() { voices_.clear(); }

bool HeadlessAudio::IsPlaying(VoiceId voice) const {
    const double now = Now();
    // The end is tested as well as the id, because a voice that ran out stays in the list until it
    // is stopped.
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice && now < v.end; });
}

bool HeadlessAudio::IsGroupPlaying(std::string_view group) const {
    const double now = Now();
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.group == group && now < v.end; });
}

void HeadlessAudio::SetBusVolume(std::string_view bus, float volume) {
    auto it = buses_.find(bus);
    if (it == buses_.end()) it = buses_.emplace(std::string(bus), Bus{}).first;
    it->second.volume = Clamp01(volume);
}

float HeadlessAudio::BusVolume(std::string_view bus) const {
    auto it = buses_.find(bus);
    return it == buses_.end() ? 1.f : it->second.volume;
}

void HeadlessAudio::SetBusMuted(std::string_view bus, bool muted) {
    auto it = buses_.find(bus);
    if (it == buses_.end()) it = buses_.emplace(std::string(bus), Bus{}).first;
    it->second.muted = muted;
}

bool HeadlessAudio::IsBusMuted(std::string_view bus) const {
    auto it = buses_.find(bus);
    return it != buses_.end() && it->second.muted;
}

int DefineGroupsFromJson(IAudio& audio, std::string_view text, std::string_view source) {
    using Json = nlohmann::json;
    std::string where = "Sound groups \"";
    where.append(source).append("\": ");
    Json doc;
    try {
        doc = JsonText::Parse<Json>(text, source);
    } catch (const Json::exception& e) {
        // Any fault of the library, a number out of range (1e999) as well as bad syntax.
        Log::Error(where + "not valid JSON (" + e.what() + ")");
        return 0;
    } catch (const JsonText::TooDeep&) {
        Log::Error(where + "nested deeper than " + std::to_string(JsonText::kMaxDepth) + " levels");
        return 0;
    }
    if (!doc.is_array()) {
        Log::Error(where + "the document is not a list of groups");
        return 0;
    }
    int defined = 0;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const Json& item = doc[i];
        const std::string entry = "group " + std::to_string(i + 1);
        // The order of the tests matters: the const operator[] of nlohmann::json must not be asked
        // for a missing key, so contains comes before it.
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || item["name"].get<std::string>().empty()) {
            Log::Error(where + entry + " has no name; skipped");
            continue;
        }
        SoundGroup g;
        g.name = item["name"].get<std::string>();
        // value() uses its default only when the key is absent; a value of the wrong type throws,
        // which skips this entry and leaves the rest of the list to be read.
        try {
            g.bus = item.value("bus", std::string(kSfxBus));
            g.volume = item.value("volume", 1.f);
            g.volumeVariation = item.value("volumeVariation", 0.f);
            g.length = item.value("length", 0.f);
            g.loop = item.value("loop", false);
        } catch (const Json::exception&) {
            Log::Error(where + "group \"" + g.name + "\" has a value of the wrong type; skipped");
            continue;
        }
        audio.DefineGroup(std::move(g));
        ++defined;
    }
    return defined;
}

}  // namespace Host::Audio
