// The modifier interfaces and tables live with the character model.
#pragma once

#include "core/character/Modifiers.h"
