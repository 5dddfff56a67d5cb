#pragma once
// Which template of a dialog class a caller wants. An id is not a dialog by itself: the OK
// dialog, the loading overlay and many others are each `GenericOk` of their own class.

#include <cstdint>

#include "framework/util/EnumNames.h"

namespace Framework {

enum class DialogId : std::int32_t {
    GenericOk = 0,
    GenericYesNo = 1,
    GenericAutoHide = 2,
    GenericSliderValue = 3,
    QuestComplete = 100,
    ReceiveLootPopup = 101,
    PatchNotes = 200,
};
TALLOWPINE_ENUM(DialogId, GenericOk, GenericYesNo, GenericAutoHide, GenericSliderValue, QuestComplete,
                ReceiveLootPopup, PatchNotes)

}  // namespace Framework
