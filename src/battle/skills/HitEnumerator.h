// How hits and enumerated effects walk the targets of a skill.
#pragma once

#include <cstdint>

#include "platform/reflect/Describe.h"

enum class HitEnumerator : int32_t { Default = 0, Random = 1, Order = 2 };
DESCRIBE_ENUM(HitEnumerator, Default, Random, Order)
