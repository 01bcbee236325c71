/*
 * Defines the component's description and adds no behaviour of its own.
 */
#include "screens/character/CP_Transition_PopupView_v2.h"

DEFINE_DESCRIPTION(CP_Transition_PopupView_v2)
