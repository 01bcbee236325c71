// The descriptions of the classes that this folder's headers declare without a source of their own.
#include "battle/engine/field/BattleRecords.h"
#include "battle/engine/field/CastingArea.h"

DEFINE_DESCRIPTION(UnitDetails)
DEFINE_DESCRIPTION(RecordBattlePVEData)
DEFINE_DESCRIPTION(RecordBattlePVPData)
DEFINE_DESCRIPTION(CastingArea)
