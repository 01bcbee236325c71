// Deep copies of described values: records held through shared pointers are copied too, so the
// copy shares nothing with its source. (A plain C++ copy of a record shares its shared records.)
// DeepCopy gives every reference a record of its own; DeepCopyGraph copies the graph as it stands: a record
// that the source reaches more than once, or through a cycle, is copied once and reached the same way.
#pragma once

#include "platform/reflect/Describe.h"

namespace engine {

void DeepCopyValue(const TypeOps& type, void* destination, const void* source);
void DeepCopyGraphValue(const TypeOps& type, void* destination, const void* source);

namespace reflect {
using CopyValue = void (*)(const TypeOps& type, void* destination, const void* source);

template <class T>
T CopyWith(CopyValue copyValue, const T& source) {
  T copy{};
  copyValue(OpsOf<T>(), &copy, &source);
  return copy;
}

template <class T>
std::shared_ptr<T> CopyWith(CopyValue copyValue, const std::shared_ptr<T>& source) {
  if (!source) return nullptr;
  auto copy = std::make_shared<T>();
  copyValue(OpsOf<T>(), copy.get(), source.get());
  return copy;
}
}  // namespace reflect

template <class T>
T DeepCopy(const T& source) {
  return reflect::CopyWith(&DeepCopyValue, source);
}

template <class T>
T DeepCopyGraph(const T& source) {
  return reflect::CopyWith(&DeepCopyGraphValue, source);
}

}  // namespace engine
