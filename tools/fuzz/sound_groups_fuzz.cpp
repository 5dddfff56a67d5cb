// Any bytes as audio/SoundGroups.json: the groups that read are defined, the others refused with
// the file's name; nothing escapes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/audio/HeadlessAudio.h"
#include "host/log/Log.h"
#include "tools/fuzz/FuzzTarget.h"

RPG_FUZZ_TARGET(sound_groups) {
    static const bool quiet = (Host::Log::SetEnabled(false), true);  // every refused group logs
    (void)quiet;
    Host::Audio::HeadlessAudio audio;
    (void)Host::Audio::DefineGroupsFromJson(
        audio, std::string_view(reinterpret_cast<const char*>(data), size), "audio/SoundGroups.json");
    return 0;
}
