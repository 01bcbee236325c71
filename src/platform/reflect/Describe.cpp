/*
 * Holds the process-wide index of described types and answers questions about types and
 * enumerations from it. DEFINE_DESCRIPTION reaches RegisterType during static initialisation, and
 * lookups by name or pointer type then return pointers into that one store. Nothing here locks, so
 * registration must not overlap a lookup on another thread.
 */
#include "platform/reflect/Describe.h"

#include "platform/reflect/Types.h"

#include <charconv>
#include <functional>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

// By short name; several types may share one (a record and a component in different namespaces).
std::unordered_map<std::string_view, std::vector<const TypeInfo*>>& Registry() {
  // Being local to the function, the map is built on first use, so a static initialiser in another
  // source can register before this source's own statics are set up.
  static std::unordered_map<std::string_view, std::vector<const TypeInfo*>> registry;
  return registry;
}

// A base comes before its derived types, because MakeTypeInfo calls the base's StaticType() before
// the derived description is registered.
std::vector<const TypeInfo*>& InOrder() {
  static std::vector<const TypeInfo*> types;
  return types;
}

std::unordered_map<std::type_index, const TypeInfo*>& PointerRegistry() {
  static std::unordered_map<std::type_index, const TypeInfo*> registry;
  return registry;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only; other bytes must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

const TypeInfo& RegisterType(const TypeInfo& type) {
  static std::vector<std::unique_ptr<TypeInfo>> kept;
  // Each copy has its own allocation, so its address survives growth of the vector; the indexes,
  // `base` links and TypeInfo::Is depend on that.
  kept.push_back(std::make_unique<TypeInfo>(type));
  const TypeInfo& stored = *kept.back();
  Registry()[stored.name].push_back(&stored);
  InOrder().push_back(&stored);
  if (stored.pointerType) PointerRegistry()[std::type_index(*stored.pointerType)] = &stored;
  return stored;
}

const TypeInfo* FindTypeOfPointer(const std::type_info& pointerType) {
  auto found = PointerRegistry().find(std::type_index(pointerType));
  return found == PointerRegistry().end() ? nullptr : found->second;
}

const TypeInfo* FindType(std::string_view name) {
  return FindType(name, nullptr);
}

const TypeInfo* FindType(std::string_view name, const TypeInfo* base) {
  auto found = Registry().find(name);
  if (found == Registry().end()) return nullptr;
  // The last registered wins, as a later definition of a name replaces an earlier one.
  for (auto type = found->second.rbegin(); type != found->second.rend(); ++type) {
    // A null base accepts the newest type of that name.
    if (!base || (*type)->Is(*base)) return *type;
  }
  return nullptr;
}

void ForEachType(const std::function<void(const TypeInfo&)>& visit) {
  for (const TypeInfo* type : InOrder()) visit(*type);
}

bool TypeInfo::Is(const TypeInfo& other) const {
  for (const TypeInfo* type = this; type; type = type->base) {
    if (type == &other) return true;
  }
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  // Searches the derived class first, so its field hides an inherited one of the same name.
  for (const TypeInfo* type = this; type; type = type->base) {
    for (const FieldInfo& field : type->fields) {
      if (field.name == fieldName) return &field;
    }
  }
  return nullptr;
}

std::string_view EnumInfo::NameOf(int64_t value) const {
  for (const Entry& entry : entries) {
    if (entry.value == value) return entry.name;
  }
  // Combined flags have no name unless declared: with entries 1 and 2, the value 3 gives empty.
  return {};
}

std::optional<int64_t> EnumInfo::Parse(std::string_view text) const {
  // An exact match goes first, so names differing only in case stay distinct.
  for (const Entry& entry : entries) {
    if (entry.name == text) return entry.value;
  }
  for (const Entry& entry : entries) {
    if (EqualsIgnoringCase(entry.name, text)) return entry.value;
  }
  int64_t number = 0;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(text.data(), last, number);
  // The whole text must be a number in range: "12" gives 12 even if undeclared, "12x" gives
  // nothing.
  if (error == std::errc() && end == last && !text.empty()) return number;
  return std::nullopt;
}

}  // namespace engine
