#include "game/features/quests/QuestStandIns.h"

#include "host/core/TypeRegistry.h"

HOST_REGISTER_TYPE(Framework::Quests::XmasSockOpenDialog, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Framework::Quests::CollectDailyRewardsX2, Tallowpine::UI::SimpleAnimModalDialog)
    .Field("iconSlot", &Framework::Quests::CollectDailyRewardsX2::iconSlot);  // a copy points at its own slot
