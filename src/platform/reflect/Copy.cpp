#include "platform/reflect/Copy.h"

#include <unordered_map>

namespace engine {
namespace {

// The shared records copied so far, by the source record, each with the first slot that took its copy: a
// record that the source reaches twice (or through a cycle) is copied once and shared the same way. Without
// it every reference gets a copy of its own.
using Copied = std::unordered_map<const void*, void*>;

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
void Unshare(const TypeOps& type, void* destination, Copied* copied) {
  switch (type.kind) {
    case Kind::Shared: {
      const void* shared = type.shared->get(destination);
      if (!shared) return;
      if (copied) {
        if (const auto found = copied->find(shared); found != copied->end()) {
          type.assign(destination, found->second);
          return;
        }
      }
      // The source still holds the shared value, so it outlives the replacement.
      void* fresh = type.shared->make(destination);
      if (copied) copied->emplace(shared, destination);
      type.element->assign(fresh, shared);
      Unshare(*type.element, fresh, copied);
      return;
    }
    case Kind::Record:
      type.Record().ForEachField([&](const FieldInfo& field) {
        if (NeedsDeepCopy(*field.type)) Unshare(*field.type, field.address(destination), copied);
      });
      return;
    case Kind::List:
      if (!NeedsDeepCopy(*type.element)) return;
      for (size_t i = 0, n = type.list->size(destination); i < n; ++i)
        Unshare(*type.element, type.list->at(destination, i), copied);
      return;
    case Kind::Map:
      if (!NeedsDeepCopy(*type.element)) return;
      for (size_t i = 0, n = type.map->size(destination); i < n; ++i) {
        Unshare(*type.element, type.map->valueAt(destination, i), copied);
      }
      return;
    case Kind::Optional:
      if (type.optional->has(destination)) Unshare(*type.element, type.optional->emplace(destination), copied);
      return;
    default:
      return;
  }
}

}  // namespace

void DeepCopyValue(const TypeOps& type, void* destination, const void* source) {
  type.assign(destination, source);
  Unshare(type, destination, nullptr);
}

void DeepCopyGraphValue(const TypeOps& type, void* destination, const void* source) {
  type.assign(destination, source);
  Copied copied;
  Unshare(type, destination, &copied);
}

}  // namespace engine
