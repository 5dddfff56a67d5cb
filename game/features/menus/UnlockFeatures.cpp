/*
 * Turns a configured stage count into a map and stage pair, and opens the gate when that stage is
 * already playable or later when "cadstage" reports it won on Normal. InitGameMode must run first:
 * it sets the ids that OnCompleteStage compares and adds the listener that the destructor removes.
 */
#include "game/features/menus/UnlockFeatures.h"

#include <charconv>

#include "game/core/ServiceLocator.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/stages/StageStandIns.h"
#include "host/log/Log.h"

namespace Framework {

namespace {
using Tallowpine::EventSystem::Callback;
using Tallowpine::EventSystem::Messenger;
constexpr int kStagesPerMap = 12;
}  // namespace

BaseUnlockFeature::~BaseUnlockFeature() {
    if (_listening)
        Messenger::RemoveListener("cadstage",
                                  Callback<int, int, int>::Bind<&BaseUnlockFeature::OnCompleteStage>(*this), true);
}

void BaseUnlockFeature::InitGameMode() {
    const std::string key = std::string(Tallowpine::Util::EnumName(GameModeId())) + "UnlockStage";
    const auto text = _config.GetConfigValue(key);
    int count = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), count).ec != std::errc{}) {
        Host::Log::Error("Missing unlock stage " + key);
        return;
    }
    // A count of stages: the first stage of the first map is 1.
    const int index = count > 0 ? count - 1 : 0;
    // With 12 stages a map, a count of 15 gives index 14, so map 1 and stage 2, both counted from
    // 0.
    _mapId = index / kStagesPerMap;
    _stageId = index % kStagesPerMap;
    const auto* unlockMap = _adventureProgression.GetMapProgression(Data::Difficulty::Normal, _mapId);
    _unlocked = unlockMap && !unlockMap->IsStageLocked(_stageId);
    Messenger::AddListener("cadstage", Callback<int, int, int>::Bind<&BaseUnlockFeature::OnCompleteStage>(*this), true);
    _listening = true;
}

void BaseUnlockFeature::OnCompleteStage(int difficulty, int mapId, int stageId) {
    // An open gate returns first, so winning the stage again leaves no second memory.
    if (_unlocked || difficulty != static_cast<int>(Data::Difficulty::Normal) || mapId != _mapId || stageId != _stageId) return;
    _unlocked = true;
    _shortTermMemory.Remember(UnlockGameModeMemory(GameModeId()));
}

std::string Stages::RaidModeUnlockMode::GameModeDesc() const { return ServiceLocatorUtils::Localize("RaidConditionButton"); }

}  // namespace Framework
