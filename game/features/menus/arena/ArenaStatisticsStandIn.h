#pragma once
// The arena screen's statistics tab until its own module lands: it takes the activation with the
// player's record and the server state, and the reset, and remembers them.

#include <memory>

#include "framework/ui/BaseViewPresenter.h"
#include "game/features/arena/ArenaRecords.h"
#include "host/deferred/CancellationToken.h"

namespace Framework::Menus {

class ArenaStatPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

    void ActivatePresenter(std::shared_ptr<Arena::ArenaData> arenaData, std::shared_ptr<const Arena::ArenaServerData> serverInfo,
                           Host::CancellationToken token) {
        (void)token;
        ActivatedRecord = std::move(arenaData);
        ServerInfo = std::move(serverInfo);
        ++Activations;
    }
    void Reset() {
        ActivatedRecord.reset();
        ++Resets;
    }

    std::shared_ptr<Arena::ArenaData> ActivatedRecord;
    std::shared_ptr<const Arena::ArenaServerData> ServerInfo;
    int Activations = 0, Resets = 0;

protected:
    void AddViews() override {}
    void AddChildren() override {}
};

}  // namespace Framework::Menus
