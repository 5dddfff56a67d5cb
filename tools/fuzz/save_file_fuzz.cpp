// Any bytes as a save file, read by a new start of the game: the first byte chooses whether they
// are the stored file (the cipher must refuse them) or the decoded text of a well-sealed one (the
// records and every loader read them). A load keeps a bad file aside and goes on; nothing escapes.
// The bare hub is built once per process; each input is a start of its own, with what an earlier
// one could have changed put back first (SaveFileStart), so an input found to fail fails alone too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/log/Log.h"
#include "tests/support/SaveFileStart.h"
#include "tools/fuzz/FuzzTarget.h"

// Every input runs the whole load and save, some five thousand edges: the entropic schedule's
// bookkeeping of rare features cost a sixth of each run. The plain schedule picks inputs without
// weighing how rare their features are.
[[maybe_unused]] static const bool save_file_flags = Fuzz::DefaultFlags("save_file", {"-entropic=0"});

RPG_FUZZ_TARGET(save_file) {
    static Framework::SaveFileStart start;
    static const bool quiet = (Host::Log::SetEnabled(false), true);  // every refused file logs
    (void)quiet;
    if (size == 0) return 0;
    start.Run(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), data[0] & 1);
    return 0;
}
