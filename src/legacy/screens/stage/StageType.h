// The mode of the first-generation stage select, and the chapter kind of its chapter tiles.
#pragma once

#include <cstdint>

#include "platform/reflect/Describe.h"

namespace legacy {

enum class StageType : int32_t { Story = 0, Dungeon = 1, Dispatch = 2 };
DESCRIBE_ENUM(StageType, Story, Dungeon, Dispatch)

}  // namespace legacy
