// The JSON text of a described record object, read through its run-time type: the records' ToJson.
#pragma once

#include <string>

#include "platform/reflect/Describe.h"

namespace Ulmar::Korvex {

// `object` points at the most derived object of `type`.
std::string WriteRecordJson(const engine::TypeInfo& type, const void* object);

}  // namespace Ulmar::Korvex
