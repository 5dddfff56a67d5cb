#include "game/features/stages/StageStandIns.h"

#include "game/data/rows/StageRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Stages {

std::shared_ptr<AdventureLevelData> AdventureMapDatabase::GetLevelData(Data::Difficulty difficulty, int mapId,
                                                                       int stageId) const {
    for (const auto& row : core_.GetSheet<AdventureLevelData>())
        if (row && row->Difficulty == difficulty && row->MapId == mapId && row->StageId == stageId) return row;
    Host::Log::Error("Map Id " + std::to_string(mapId) + " StageId " + std::to_string(stageId) + " Difficulty " +
                     std::string(Tallowpine::Util::EnumName(difficulty)) + " does not exist");
    return nullptr;
}

}  // namespace Framework::Stages


HOST_REGISTER_TYPE(Framework::Stages::RaidModeDialogPresenter, Tallowpine::UI::SimpleAnimModalDialog);
