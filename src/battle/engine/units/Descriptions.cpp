// The descriptions of the classes that this folder's headers declare without a source of their own.
#include "battle/engine/units/SpineAnimEvents.h"
#include "battle/engine/units/UnitFigure.h"

DEFINE_DESCRIPTION(SpineEventData)
DEFINE_DESCRIPTION(SpineAnimationEvent)
DEFINE_DESCRIPTION(SpineAnimationEventScrObj)

DEFINE_DESCRIPTION(UnitFigure)
