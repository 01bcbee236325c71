/*
 * Pairs with the header's DESCRIBE to describe the marker component.
 */
#include "battle/engine/director/NonNetworkBattleData.h"

DEFINE_DESCRIPTION(NonNetworkBattleData)
