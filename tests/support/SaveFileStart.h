#pragma once
// Starts of the game over a save file of any bytes, one after another in one process, each as
// if it were the first: the fuzz target of the save file runs one per input, and its test runs
// them in any order. The bare hub is built once (building its profile again costs ten starts).
// Each start gets a new save manager (over savers and loaders built once), and before it the
// process-wide state a start reads or changes (the shared generator, the clock, the current hero,
// the preferences, the store) is put back as the build left it, and so are the parts of the
// profile a load does not set whole: the runes, the market's open slots and the statistics,
// which it only adds to, and the wallet, whose change counts into the statistics. The test checks
// that a start after a played profile ends as it does alone.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/BareHub.h"

namespace Framework {

namespace Quests {
class BaseStatisticTracker;
}
namespace Save {
class IGameSaver;
class IGameLoader;
}  // namespace Save

class SaveFileStart {
public:
    SaveFileStart();
    ~SaveFileStart();
    SaveFileStart(const SaveFileStart&) = delete;
    SaveFileStart& operator=(const SaveFileStart&) = delete;

    // `bytes` as Save-2 (sealed: encoded by the save cipher first, so the records are read),
    // then the start's load, with its fallbacks, and one save.
    void Run(std::string_view bytes, bool sealed);

    // What the last start left: each file of the store, decoded to its text when it decodes.
    std::map<std::string, std::string> Files() const;
    bool SaveRefused() const;
    GameSceneManager& Hub() { return *hub_; }

private:
    void PutProfileBack();

    BareHubPtr hub_;
    // The profile's parts as the build left them.
    std::vector<float> currencies_;
    std::vector<int> runes_;
    int marketSlots_ = 0;
    std::vector<std::pair<std::shared_ptr<Quests::BaseStatisticTracker>, std::string>>
        statistics_;  // saved values
    // Every version's saver and loader, built once for all the starts' managers.
    std::vector<std::pair<std::shared_ptr<Save::IGameSaver>, std::shared_ptr<Save::IGameLoader>>> versions_;
};

}  // namespace Framework
