#pragma once
// The cloud-save dialog over the hub: what the dialog facade opens it with, and the facade's
// services as the hub fills them.

#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/ui/SaveGameDialog.h"

namespace Framework {

class GameSceneManager;

// The restart after a restore: the hub reset, then the start-up scene, whose load converts the
// waiting file.
Tallowpine::UI::SaveGameDialogServices MakeSaveGameDialogServices(GameSceneManager& hub);
// Every service of the dialog facade, the cloud-save dialog's opener among them.
DialogHelperServices MakeDialogHelperServices(GameSceneManager& hub);

}  // namespace Framework
