#include "platform/reflect/Copy.h"

namespace engine {
namespace {

bool NeedsDeepCopy(const TypeOps& type) {
  switch (type.kind) {
    case Kind::Shared:
      return true;
    case Kind::Record:
    case Kind::List:
    case Kind::Map:
    case Kind::Optional:
      return true;
    default:
      return false;
  }
}

// After a plain assignment, replaces every shared record reached from `destination` by a copy.
void Unshare(const TypeOps& type, void* destination) {
  switch (type.kind) {
    case Kind::Shared: {
      const void* shared = type.shared->get(destination);
      if (!shared) return;
      // The source still holds the shared value, so it outlives the replacement.
      void* fresh = type.shared->make(destination);
      DeepCopyValue(*type.element, fresh, shared);
      return;
    }
    case Kind::Record:
      type.Record().ForEachField([&](const FieldInfo& field) {
        if (NeedsDeepCopy(*field.type)) Unshare(*field.type, field.address(destination));
      });
      return;
    case Kind::List:
      if (!NeedsDeepCopy(*type.element)) return;
      for (size_t i = 0, n = type.list->size(destination); i < n; ++i)
        Unshare(*type.element, type.list->at(destination, i));
      return;
    case Kind::Map:
      if (!NeedsDeepCopy(*type.element)) return;
      for (size_t i = 0, n = type.map->size(destination); i < n; ++i) {
        Unshare(*type.element, type.map->valueAt(destination, i));
      }
      return;
    case Kind::Optional:
      if (type.optional->has(destination)) Unshare(*type.element, type.optional->emplace(destination));
      return;
    default:
      return;
  }
}

}  // namespace

void DeepCopyValue(const TypeOps& type, void* destination, const void* source) {
  type.assign(destination, source);
  Unshare(type, destination);
}

}  // namespace engine
