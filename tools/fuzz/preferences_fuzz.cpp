// Any bytes as the preferences file: values are read or the file is kept aside, and the next save
// never throws.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "tools/fuzz/FuzzTarget.h"

using Host::Preferences;

RPG_FUZZ_TARGET(preferences) {
    static const bool quiet = (Host::Log::SetEnabled(false), true);  // a refused file logs
    (void)quiet;
    auto files = std::make_shared<Host::MemoryFileSource>();
    files->Add(std::string(Preferences::FileName()), std::string(reinterpret_cast<const char*>(data), size));
    Preferences::Reset();
    Preferences::SetSource(files);
    (void)Preferences::GetString("CloudDeviceSecret:dev");
    (void)Preferences::GetInt("Level", 1);
    (void)Preferences::GetFloat("Volume", 1.f);
    Preferences::SetInt("Level", 2);
    (void)Preferences::Save();
    Preferences::Reset();
    return 0;
}
