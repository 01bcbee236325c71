// Looking types up beyond the plain name: several described types may share a short name (a record and a
// component in different namespaces), and some callers walk every type.
#pragma once

#include <functional>
#include <string_view>

#include "platform/reflect/Describe.h"

namespace engine {

// The last registered type of that short name that is or derives from `base`.
const TypeInfo* FindType(std::string_view name, const TypeInfo* base);
// Every described type, in the order they were registered.
void ForEachType(const std::function<void(const TypeInfo&)>& visit);

}  // namespace engine
