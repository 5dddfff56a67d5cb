#include "game/features/stages/StageStandIns.h"

#include "host/core/TypeRegistry.h"

HOST_REGISTER_TYPE(Framework::Stages::AdventureSceneController, Framework::WatchedAdventureScene);
HOST_REGISTER_TYPE(Framework::Stages::RaidModeDialogPresenter, Tallowpine::UI::SimpleAnimModalDialog);
