// The director's staging keeps each unit's latest move only while it glides.
#pragma once

#include <cstddef>

// How many units have a move under way.
size_t StagedMoves();
