/*
 * Registers the sock dialog with the host, alongside its base dialog type.
 */
#include "game/features/quests/QuestStandIns.h"

#include "host/core/TypeRegistry.h"

HOST_REGISTER_TYPE(Framework::Quests::XmasSockOpenDialog, Tallowpine::UI::SimpleAnimModalDialog);
