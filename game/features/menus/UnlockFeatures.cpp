#include "game/features/menus/UnlockFeatures.h"

#include <stdexcept>

#include "framework/localization/LocalizationService.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "game/features/profile/SceneMemories.h"

namespace Framework {

std::string BaseUnlockFeature::UnlockConfigKey() const {
    return std::string(Tallowpine::Util::EnumName(GameModeId())) + "UnlockStage";
}

void BaseUnlockFeature::InitGameMode() {
    // Permanent, so a win in the adventure scene still reaches the gate after the scene change;
    // made afresh on each load, so a gate listens once.
    _completeStage = Tallowpine::EventSystem::Subscription(
            "cadstage", Tallowpine::EventSystem::Callback<int, int, int>::Bind<&BaseUnlockFeature::OnCompleteAdventureStage>(*this), true);
    const std::string key = UnlockConfigKey();
    const auto text = _config.GetConfigValue(key);
    if (!text) throw std::runtime_error("Missing configuration value " + key);
    const auto count = Data::RSDConverterStagehostAOT::ParseStrict<int>(*text);
    if (!count) throw std::runtime_error("Configuration value " + key + " is not a whole number: " + *text);

    const auto stage = _adventureProgression.ConvertStageCountToIndex(*count);
    _unlockedDifficulty = stage.Difficulty;
    _unlockedMapId = stage.MapId;
    _unlockedStageId = stage.StageId;
    const auto* map = _adventureProgression.GetMapProgression(_unlockedDifficulty, _unlockedMapId);
    _unlocked = map && !map->IsStageLocked(_unlockedStageId);
}

void BaseUnlockFeature::OnCompleteAdventureStage(int difficulty, int mapId, int stageId) {
    if (_unlocked || difficulty != static_cast<int>(_unlockedDifficulty) || mapId != _unlockedMapId || stageId != _unlockedStageId)
        return;
    _unlocked = true;
    // Replaces a record already there: after one win only the last gate it opened is announced.
    _shortTermMemory.Remember(UnlockGameModeMemory(GameModeId()));
}

std::string BaseNormalGameMode::LocalizedText(const char* key) {
    if (auto manager = Tallowpine::Localization::LocalizationService::Current()) return manager->GetLocalizedString(key);
    return key;
}

}  // namespace Framework
