// Discovery of the described classes that derive from a given class: the view controller collects every
// view class, and with it every view declaration, this way.
#pragma once

#include <vector>

#include "platform/reflect/Describe.h"
#include "platform/reflect/Types.h"

class ReflectionHelpers {
 public:
  // Every described class that derives from `aType`, directly or through others, abstract ones included,
  // in the order the classes were registered; `aType` itself is not among them.
  static std::vector<const engine::TypeInfo*> GetAllDerivedTypes(const engine::TypeInfo& aType) {
    std::vector<const engine::TypeInfo*> derived;
    engine::ForEachType([&](const engine::TypeInfo& type) {
      if (&type != &aType && type.Is(aType)) derived.push_back(&type);
    });
    return derived;
  }
};
