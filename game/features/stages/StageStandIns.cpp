#include "game/features/stages/StageStandIns.h"

#include "game/data/rows/StageRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "host/core/TypeRegistry.h"
